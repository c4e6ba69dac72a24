# Compiles a gettext .po file into C++ at build time, so that the programs carry their
# translations and need no runtime library nor files beside them.
# Usage: cmake -DPO=po/hu.po -DOUTPUT=catalogue_hu.cpp -DLANGUAGE_NAME=Hungarian -P PoCatalogue.cmake
# The .po strings are C string literals already (the same escapes), so they are copied as they
# stand. Fuzzy entries and untranslated ones are left out: the program then says the English.
cmake_minimum_required(VERSION 3.20)
foreach(variable PO OUTPUT LANGUAGE_NAME)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "PoCatalogue.cmake needs -D${variable}=...")
  endif()
endforeach()

file(READ "${PO}" content)
# A CMake list splits on ";" and keeps "[...]" together: both are put aside while the lines
# are walked and given back in the output.
string(REPLACE ";" "@SEMICOLON@" content "${content}")
string(REPLACE "[" "@OPEN@" content "${content}")
string(REPLACE "]" "@CLOSE@" content "${content}")
string(REPLACE "\r" "" content "${content}")
string(REPLACE "\n" ";" lines "${content}")
list(APPEND lines "")  # the last entry ends like the others

set(entries "")
set(count 0)
set(plural_rule "")
set(field "")
set(fuzzy OFF)
foreach(name context id plural form0 form1)
  set(${name} "")
  set(has_${name} OFF)
endforeach()

macro(finish_entry)
  if(has_id)
    if(id STREQUAL "" AND NOT has_context)
      # The header: only its plural rule matters here.
      string(REGEX MATCH "Plural-Forms: *([^\\\\]*)" _ "${form0}")
      set(plural_rule "${CMAKE_MATCH_1}")
    elseif(NOT fuzzy AND NOT form0 STREQUAL "" AND (NOT has_plural OR NOT form1 STREQUAL ""))
      if(has_context)
        set(_context "\"${context}\"")
      else()
        set(_context "nullptr")
      endif()
      if(has_plural)
        set(_plural "\"${plural}\"")
        set(_form1 "\"${form1}\"")
      else()
        set(_plural "nullptr")
        set(_form1 "nullptr")
      endif()
      string(APPEND entries "    {${_context},\n     \"${id}\",\n     ${_plural},\n"
                            "     {\"${form0}\", ${_form1}}},\n")
      math(EXPR count "${count} + 1")
    endif()
    foreach(name context id plural form0 form1)
      set(${name} "")
      set(has_${name} OFF)
    endforeach()
    set(field "")
    set(fuzzy OFF)
  endif()
endmacro()

foreach(line IN LISTS lines)
  if(line MATCHES "^#,.*fuzzy")
    finish_entry()
    set(fuzzy ON)
  elseif(line MATCHES "^#" OR line STREQUAL "")
    finish_entry()
  elseif(line MATCHES "^msgctxt \"(.*)\"$")
    finish_entry()
    set(field context)
    set(has_context ON)
    set(context "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^msgid \"(.*)\"$")
    finish_entry()
    set(field id)
    set(has_id ON)
    set(id "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^msgid_plural \"(.*)\"$")
    set(field plural)
    set(has_plural ON)
    set(plural "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^msgstr \"(.*)\"$")
    set(field form0)
    set(form0 "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^msgstr@OPEN@([0-9]+)@CLOSE@ \"(.*)\"$")
    if(CMAKE_MATCH_1 GREATER 1)
      message(FATAL_ERROR "${PO}: more than two plural forms are not supported")
    endif()
    set(field form${CMAKE_MATCH_1})
    set(form${CMAKE_MATCH_1} "${CMAKE_MATCH_2}")
  elseif(line MATCHES "^\"(.*)\"$")
    if(field STREQUAL "")
      message(FATAL_ERROR "${PO}: a string outside an entry: ${line}")
    endif()
    string(APPEND ${field} "${CMAKE_MATCH_1}")
  else()
    message(FATAL_ERROR "${PO}: a line this step does not read: ${line}")
  endif()
endforeach()
finish_entry()

# The plural rules the programs know, by the formula of the Plural-Forms header.
string(REPLACE " " "" rule "${plural_rule}")
if(rule MATCHES "^nplurals=2@SEMICOLON@plural=\\(?n!=1\\)?@SEMICOLON@?$")
  set(rule_name kOneOther)
elseif(rule MATCHES "^nplurals=1@SEMICOLON@plural=0@SEMICOLON@?$")
  set(rule_name kOneForm)
else()
  message(FATAL_ERROR "${PO}: a Plural-Forms rule the programs do not know: ${plural_rule}")
endif()

set(source "// Generated from ${PO} by cmake/PoCatalogue.cmake: edit the .po file, not this.
#include \"i18n/catalogue.hpp\"

namespace lossless {

namespace {
const CatalogueEntry kEntries[] = {
${entries}    {nullptr, \"\", nullptr, {\"\", nullptr}},
}@SEMICOLON@
}  // namespace

const Catalogue k${LANGUAGE_NAME}Catalogue = {PluralRule::${rule_name},
                                          std::span(kEntries, ${count})}@SEMICOLON@

}  // namespace lossless
")
string(REPLACE "@SEMICOLON@" ";" source "${source}")
string(REPLACE "@OPEN@" "[" source "${source}")
string(REPLACE "@CLOSE@" "]" source "${source}")
# Rewritten only when it changes, so that a touched .po with the same entries rebuilds nothing.
set(old "")
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" old)
endif()
if(NOT old STREQUAL source)
  file(WRITE "${OUTPUT}" "${source}")
endif()
