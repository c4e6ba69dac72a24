#!/usr/bin/env bash
# The rooms of src/ include only their own and lower rooms, so the layers never
# cycle: platform, the translations (i18n) and input, chase, report and design,
# tables of data, SQL, slips, the narration, the output forms, then the two command lines.
# Usage: tests/rooms_test.sh SRC_DIR
set -euo pipefail
src=${1:?usage: rooms_test.sh SRC_DIR}

declare -A rank=([platform]=0 [i18n]=1 [input]=1 [chase]=2 [report]=3 [design]=3 [table]=4
  [sql]=5 [slips]=6 [explain]=7 [render]=8 [cli]=9 [driver]=9)
status=0
for room in "$src"/*/; do
  room=$(basename "$room")
  [[ -n ${rank[$room]+set} ]] || { echo "src/$room: a room without a rank" >&2; status=1; continue; }
  while IFS=: read -r file _ line; do
    target=${line#*\"}
    target=${target%%/*}
    [[ -n ${rank[$target]+set} ]] || continue
    if [[ $target != "$room" ]] && ((rank[$target] >= rank[$room])); then
      echo "${file#"$src"/}: $room includes $target, a room at its level or above" >&2
      status=1
    fi
  done < <(grep -Hn '^#include "' "$src/$room"/*.{hpp,cpp} 2>/dev/null || true)
done
exit $status
