# The translations, compiled into the core library from po/LANG.po at build time: the programs
# need no library and no files beside them (the Windows .exe and the browser's module alike).
foreach(language hu:Hungarian)
  string(REPLACE ":" ";" language "${language}")
  list(GET language 0 code)
  list(GET language 1 name)
  set(po ${PROJECT_SOURCE_DIR}/po/${code}.po)
  set(generated ${PROJECT_BINARY_DIR}/generated/i18n/catalogue_${code}.cpp)
  add_custom_command(
    OUTPUT ${generated}
    COMMAND ${CMAKE_COMMAND} -DPO=${po} -DOUTPUT=${generated} -DLANGUAGE_NAME=${name}
            -P ${PROJECT_SOURCE_DIR}/cmake/PoCatalogue.cmake
    DEPENDS ${po} ${PROJECT_SOURCE_DIR}/cmake/PoCatalogue.cmake
    COMMENT "Compiling the ${name} catalogue from po/${code}.po" VERBATIM)
  target_sources(lossless_core PRIVATE ${generated})
endforeach()
