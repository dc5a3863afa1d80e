# What the texts of the packages share: their templates, and the source
# packages they name. Included by the folders that make them and by the
# Windows packages' script (package.cmake), which CPack runs.

# Configures the template into the output as configure_file(@ONLY) would,
# with one rule of its own: where the homepage is empty, each line that
# names it (@GESCHENK_HOMEPAGE@) is left out, so such a line holds a whole
# sentence, element or field. Further arguments pass on to file(CONFIGURE),
# such as NEWLINE_STYLE CRLF.
function(geschenk_configure_text template output)
  get_property(role GLOBAL PROPERTY CMAKE_ROLE)
  if(role STREQUAL "PROJECT")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${template})
  endif()
  file(READ ${template} text)
  if("${GESCHENK_HOMEPAGE}" STREQUAL "")
    string(REGEX REPLACE "[^\n]*@GESCHENK_HOMEPAGE@[^\n]*\n" "" text "${text}")
  endif()
  file(CONFIGURE OUTPUT ${output} CONTENT "${text}" @ONLY ${ARGN})
endfunction()

# For each source package named, as scripts/source-packages.sh lists it,
# <name>_version and <name>_dsc (dashes as underscores: fonts_freefont_dsc),
# for the texts that offer the sources. qt is the static Qt's folder, or
# empty where Qt is not among them.
function(geschenk_source_packages qt)
  cmake_path(GET CMAKE_CURRENT_FUNCTION_LIST_DIR PARENT_PATH source_dir)
  set(command ${source_dir}/scripts/source-packages.sh)
  if(qt)
    list(APPEND command --qt ${qt})
  endif()
  execute_process(COMMAND ${command} ${ARGN} OUTPUT_VARIABLE listed COMMAND_ERROR_IS_FATAL ANY)
  string(REPLACE "\n" ";" listed "${listed}")
  foreach(line IN LISTS listed)
    if(line MATCHES "^([^ ]+) ([^ ]+) ([^ ]+)$")
      string(REPLACE "-" "_" name ${CMAKE_MATCH_1})
      set(${name}_version ${CMAKE_MATCH_2} PARENT_SCOPE)
      set(${name}_dsc ${CMAKE_MATCH_3} PARENT_SCOPE)
    endif()
  endforeach()
endfunction()
