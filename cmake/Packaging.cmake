# Installation (programs, manual pages, bash completion, documentation) and the
# packages cpack makes from it: a .deb on Linux, a zip elsewhere.
include(GNUInstallDirs)

install(TARGETS lossless lossless-explain RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
  # Relocations read-only and bound at start (full RELRO), as distributions harden programs.
  foreach(program lossless lossless-explain)
    target_link_options(${program} PRIVATE LINKER:-z,relro,-z,now)
  endforeach()
endif()
install(FILES README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
# The topic pages the README links to, beside it.
install(DIRECTORY docs/ DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs)
install(DIRECTORY examples/ DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples)
if(UNIX)
  # The manual pages carry the project's version.
  foreach(page lossless.1 lossless-explain.1 hu/lossless-explain.1)
    # hu/...: the Hungarian page, under MANDIR/hu/man1.
    get_filename_component(language ${page} DIRECTORY)
    set(section_dir ${CMAKE_INSTALL_MANDIR}/man1)
    if(language)
      set(section_dir ${CMAKE_INSTALL_MANDIR}/${language}/man1)
    endif()
    configure_file(man/${page}.in ${PROJECT_BINARY_DIR}/man/${page} @ONLY)
    install(FILES ${PROJECT_BINARY_DIR}/man/${page} DESTINATION ${section_dir})
  endforeach()
  install(FILES completion/lossless-explain.bash
          DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions
          RENAME lossless-explain)
  # Debian's form of the licence; a second licence file would be redundant there.
  install(FILES packaging/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
else()
  install(FILES LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR})
endif()

set(CPACK_PACKAGE_NAME lossless)
# The project's own version, whatever a subproject (GoogleTest) declared.
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The lossless developers")
set(CPACK_PACKAGE_CONTACT "lossless maintainers <maintainers@lossless.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "decides whether a decomposition of a relation schema is lossless")
set(CPACK_STRIP_FILES ON)
if(NOT CPACK_GENERATOR)
  if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
    set(CPACK_GENERATOR DEB)
  else()
    set(CPACK_GENERATOR ZIP)
  endif()
endif()

# Debian: the file is lossless_<version>_<architecture>.deb, a native package
# whose library dependencies dpkg-shlibdeps works out.
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The synopsis is the summary above; this is the long description.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "lossless reads the schemas of a decomposition and a set of functional
dependencies from a text file and decides with the tableau test (the chase)
whether joining the projections always gives back the original relation.
It writes the input as read and the verdict to a report file.
.
lossless-explain shows the same chase step by step, as text, as one HTML
page or as JSON, with the counterexample for a lossy decomposition, notes on
typing slips, and a tab-separated summary and exit status for batch grading.")
# Debian wants the manual pages and the changelog compressed.
set(CPACK_LOSSLESS_CHANGELOG ${PROJECT_SOURCE_DIR}/packaging/changelog)
set(CPACK_LOSSLESS_MANDIR ${CMAKE_INSTALL_MANDIR})
set(CPACK_LOSSLESS_DOCDIR ${CMAKE_INSTALL_DOCDIR})
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/DebianStaging.cmake)

include(CPack)
