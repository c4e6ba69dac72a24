# Assembles the browser page: copies the static files, wraps the engine in a
# function (the page turns its text into the worker) and writes the examples.
file(MAKE_DIRECTORY ${PAGE_DIR})
foreach(file index.html style.css app.js)
  configure_file(${SOURCE_DIR}/${file} ${PAGE_DIR}/${file} COPYONLY)
endforeach()

file(READ ${ENGINE} engine)
file(WRITE ${PAGE_DIR}/engine.js
  "// The lossless engine (WebAssembly inside), run only as the page's worker.\n"
  "function losslessWorkerMain() {\n"
  "// The module is inside this script: hiding fetch and XMLHttpRequest keeps the\n"
  "// engine from asking for it by address, which the page's policy forbids.\n"
  "var fetch, XMLHttpRequest;\n${engine}\n}\n")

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
    string(APPEND examples "  {name: \"${name}\", text: \"${text}\"},\n")
  endforeach()
  string(APPEND examples "];\n")
endforeach()
file(WRITE ${PAGE_DIR}/examples.js "${examples}")
