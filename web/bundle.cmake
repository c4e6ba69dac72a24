# Assembles the browser page as one file, index.html, that works opened from
# disk and asks for nothing: the style sheet and the scripts are written into
# it (the examples, the engine wrapped in a function whose text becomes the
# worker, the page's own script), and its content-security policy allows those
# scripts alone, each by its SHA-256.

# The base64 form of a digest written in hex, as a policy names a script by.
function(hex_to_base64 hex result)
  set(alphabet "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/")
  string(LENGTH "${hex}" length)
  set(encoded "")
  set(at 0)
  while(at LESS length)
    string(SUBSTRING "${hex}" ${at} 6 group)
    string(LENGTH "${group}" digits)
    # A short last group is padded with zero bytes; its missing characters become '='.
    math(EXPR bytes "${digits} / 2")
    math(EXPR value "0x${group} << (8 * (3 - ${bytes}))")
    foreach(shift 18 12 6 0)
      math(EXPR index "(${value} >> ${shift}) & 63")
      string(SUBSTRING "${alphabet}" ${index} 1 letter)
      string(APPEND encoded "${letter}")
    endforeach()
    if(bytes LESS 3)
      math(EXPR keep "${bytes} + 1")
      string(LENGTH "${encoded}" encoded_length)
      math(EXPR cut "${encoded_length} - 4 + ${keep}")
      string(SUBSTRING "${encoded}" 0 ${cut} encoded)
      foreach(pad RANGE ${keep} 3)
        string(APPEND encoded "=")
      endforeach()
    endif()
    math(EXPR at "${at} + 6")
  endwhile()
  set(${result} "${encoded}" PARENT_SCOPE)
endfunction()

# Text that goes inside a script element may not end it early.
function(check_script_text name text)
  string(TOLOWER "${text}" lower)
  foreach(marker "</script" "<!--")
    string(FIND "${lower}" "${marker}" found)
    if(NOT found EQUAL -1)
      message(FATAL_ERROR "${name} holds ${marker}, which would end its inline script early")
    endif()
  endforeach()
endfunction()

# The bundled example inputs, offered on the page: the textbook exercises, then examples/.
set(examples "// The bundled example inputs, offered on the page.\n")
foreach(list losslessTextbook losslessExamples)
  if(list STREQUAL losslessTextbook)
    file(GLOB example_files ${SOURCE_DIR}/examples/*.txt)
  else()
    file(GLOB example_files ${EXAMPLES_DIR}/*.txt)
  endif()
  string(APPEND examples "const ${list} = [\n")
  foreach(path ${example_files})
    get_filename_component(name ${path} NAME)
    file(READ ${path} text)
    string(REPLACE "\\" "\\\\" text "${text}")
    string(REPLACE "\"" "\\\"" text "${text}")
    string(REPLACE "\r" "\\r" text "${text}")
    string(REPLACE "\n" "\\n" text "${text}")
    string(REPLACE "<" "\\x3c" text "${text}")  # no example can end the script
    string(APPEND examples "  {name: \"${name}\", text: \"${text}\"},\n")
  endforeach()
  string(APPEND examples "];\n")
endforeach()

file(READ ${ENGINE} engine)
string(CONCAT engine
  "// The lossless engine (WebAssembly inside), run only as the page's worker.\n"
  "function losslessWorkerMain() {\n"
  "// The module is inside this script: hiding fetch and XMLHttpRequest keeps the\n"
  "// engine from asking for it by address, which the page's policy forbids.\n"
  "var fetch, XMLHttpRequest;\n${engine}\n}\n")
file(READ ${SOURCE_DIR}/app.js app)
file(READ ${SOURCE_DIR}/style.css style)
file(READ ${SOURCE_DIR}/index.html page)

set(scripts "")
set(hashes "")
foreach(part examples engine app)
  check_script_text(${part} "${${part}}")
  string(SHA256 digest "${${part}}")
  hex_to_base64(${digest} digest)
  string(APPEND hashes " 'sha256-${digest}'")
  string(APPEND scripts "<script>${${part}}</script>\n")
endforeach()
string(STRIP "${hashes}" hashes)

foreach(placeholder @SCRIPT_HASHES@ @STYLE@ @SCRIPTS@)
  string(FIND "${page}" "${placeholder}" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "web/index.html lacks ${placeholder}")
  endif()
endforeach()
string(REPLACE "@SCRIPT_HASHES@" "${hashes}" page "${page}")
string(REPLACE "@STYLE@" "${style}" page "${page}")
# The scripts go in last, so that nothing inside them is taken for a placeholder.
string(FIND "${page}" "@SCRIPTS@" at)
string(SUBSTRING "${page}" 0 ${at} head)
math(EXPR after "${at} + 9")
string(SUBSTRING "${page}" ${after} -1 tail)
file(MAKE_DIRECTORY ${PAGE_DIR})
# The page was once several files; a folder built then keeps none of them.
file(REMOVE ${PAGE_DIR}/style.css ${PAGE_DIR}/app.js ${PAGE_DIR}/engine.js ${PAGE_DIR}/examples.js)
file(WRITE ${PAGE_DIR}/index.html "${head}${scripts}${tail}")
