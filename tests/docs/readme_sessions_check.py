#!/usr/bin/env python3
# Checks that the sessions a Markdown page shows are real output: usage: readme_sessions_check.py
# README.md BUILD_DIR SOURCE_DIR. Not registered with ctest; run it after changing the README.
# In detail: every session in a Markdown file shows real output: in each fenced block, a line
# "$ build-example/lossless-explain ..." (or build/...) is run, and the lines after it, up to the
# next "$ " line, must be the output's lines in order; "..." skips any number of lines.
import re, shlex, subprocess, sys
doc, bindir, cwd = sys.argv[1], sys.argv[2], sys.argv[3]
text = open(doc, encoding='utf-8').read()
failures = 0
for block in re.findall(r'^```[a-z]*\n(.*?)^```', text, re.S | re.M):
    lines = block.split('\n')[:-1]
    i = 0
    while i < len(lines):
        m = re.match(r'\$ (build(?:-example)?/lossless-explain)( .*)$', lines[i])
        if not m:
            i += 1; continue
        cmd = bindir + '/lossless-explain' + m.group(2)
        j = i + 1
        while j < len(lines) and not lines[j].startswith('$ '): j += 1
        expected = lines[i + 1:j]
        out = subprocess.run(cmd, shell=True, cwd=cwd, capture_output=True).stdout.decode('utf-8').split('\n')
        if out and out[-1] == '': out.pop()
        k, skip, ok = 0, False, True
        for e in expected:
            if e == '...': skip = True; continue
            if skip:
                while k < len(out) and out[k] != e: k += 1
            if k >= len(out) or out[k] != e:
                print(f'{doc}: "{m.group(0)}": line not in the output: {e!r}'); ok = False; break
            k += 1; skip = False
        if ok and not skip and k != len(out):
            print(f'{doc}: "{m.group(0)}": output goes on after {expected[-1]!r}'); ok = False
        failures += not ok
        i = j
sys.exit(1 if failures else 0)
