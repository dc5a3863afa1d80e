# Writes the portable zip and the MSI from the tree CPack installed, run by
# CPack's External generator (see cpack.cmake). Both come out the same, byte
# for byte, from the same installed files, SOURCE_DATE_EPOCH and (if they
# are signed without a time stamp) the same certificate: the zip's
# members in sorted order with that time, the MSI's files in its cabinet
# with that time, and its codes and summary times set from fixed inputs.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../texts.cmake)

if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  message(FATAL_ERROR "The Windows packages take their file times from SOURCE_DATE_EPOCH, which is not set "
                      "(scripts/build-release.sh sets it from packaging/changelog).")
endif()
set(epoch $ENV{SOURCE_DATE_EPOCH})
set(version ${CPACK_PACKAGE_VERSION})
set(program geschenk-simulation.exe)
# Fixed for every version, so that a newer one finds and replaces an older.
set(upgrade_code 6B5B8EC2-6760-4816-8825-DBD57E96C9B8)

# A copy of the installed tree whose files have fixed times and modes, in
# the zip's top folder.
set(work ${CPACK_TOPLEVEL_DIRECTORY}/windows)
set(tree ${work}/${CPACK_PACKAGE_FILE_NAME})
file(REMOVE_RECURSE ${work})
file(MAKE_DIRECTORY ${work})
file(COPY ${CPACK_TEMPORARY_DIRECTORY}/ DESTINATION ${tree})
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${tree} ${tree}/*)
list(SORT files)
if(NOT ${program} IN_LIST files)
  message(FATAL_ERROR "${program} is not installed at the root of the install prefix")
endif()

# Authenticode, where the builder supplies a certificate (see sign.sh): the
# program before it goes into the zip and the MSI, the MSI last.
if("$ENV{GESCHENK_SIGN_PFX}" STREQUAL "")
  message(STATUS "Not signed: GESCHENK_SIGN_PFX names no certificate")
  set(sign)
else()
  set(sign ${CPACK_GESCHENK_SIGN_SCRIPT})
  execute_process(COMMAND ${sign} ${tree}/${program} Geschenk-Simulation "${CPACK_GESCHENK_HOMEPAGE}"
                  COMMAND_ERROR_IS_FATAL ANY)
endif()
execute_process(COMMAND chmod -R u=rwX,go=rX ${tree} COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND chmod 755 ${tree}/${program} COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND find ${tree} -exec touch -h -d @${epoch} {} +
                COMMAND_ERROR_IS_FATAL ANY)

# The zip: no folder entries and no Unix extras, the times in UTC (zip writes
# local times).
set(zip ${work}/${CPACK_PACKAGE_FILE_NAME}.zip)
list(TRANSFORM files PREPEND ${CPACK_PACKAGE_FILE_NAME}/ OUTPUT_VARIABLE members)
execute_process(COMMAND ${CMAKE_COMMAND} -E env TZ=UTC zip -X -D -9 -q ${zip} ${members}
                WORKING_DIRECTORY ${work} COMMAND_ERROR_IS_FATAL ANY)

# The MSI's source: a folder element for each installed folder, a component
# for each file. Ids and component GUIDs are derived from the file's path, so
# that they stay the same from version to version.
function(wix_id prefix path out)
  string(SHA1 hash "${path}")
  string(SUBSTRING ${hash} 0 20 hash)
  set(${out} ${prefix}${hash} PARENT_SCOPE)
endfunction()

set(directories)
foreach(file IN LISTS files)
  cmake_path(GET file PARENT_PATH parent)
  while(parent)
    list(APPEND directories ${parent})
    cmake_path(GET parent PARENT_PATH parent)
  endwhile()
endforeach()
list(REMOVE_DUPLICATES directories)
list(SORT directories)

set(component_refs)
function(emit_directory directory indent out)
  set(xml)
  foreach(file IN LISTS files)
    cmake_path(GET file PARENT_PATH parent)
    if(NOT parent STREQUAL directory)
      continue()
    endif()
    cmake_path(GET file FILENAME name)
    wix_id(c "${file}" component)
    wix_id(f "${file}" file_id)
    string(UUID guid NAMESPACE ${upgrade_code} NAME "component ${file}" TYPE SHA1 UPPER)
    string(APPEND xml "${indent}<Component Id=\"${component}\" Guid=\"${guid}\" Win64=\"yes\">\n"
                      "${indent}  <File Id=\"${file_id}\" Name=\"${name}\" Source=\"${CPACK_PACKAGE_FILE_NAME}/${file}\" KeyPath=\"yes\"/>\n")
    if(file STREQUAL program)
      # Not advertised: a plain link to the program, which Windows and Wine
      # alike start without asking the installer first.
      string(APPEND xml
        "${indent}  <Shortcut Id=\"StartMenuShortcut\" Directory=\"ProgramMenuFolder\" Name=\"Geschenk-Simulation\"\n"
        "${indent}            Description=\"Wie oft bekommt jemand sein eigenes Geschenk?\" Target=\"[#${file_id}]\"\n"
        "${indent}            WorkingDirectory=\"INSTALLDIR\" Icon=\"ProgramIcon.ico\"/>\n")
    endif()
    string(APPEND xml "${indent}</Component>\n")
    list(APPEND component_refs "      <ComponentRef Id=\"${component}\"/>")
  endforeach()
  foreach(subdirectory IN LISTS directories)
    cmake_path(GET subdirectory PARENT_PATH parent)
    if(NOT parent STREQUAL directory)
      continue()
    endif()
    cmake_path(GET subdirectory FILENAME name)
    wix_id(d "${subdirectory}" directory_id)
    emit_directory("${subdirectory}" "${indent}  " inner)
    string(APPEND xml "${indent}<Directory Id=\"${directory_id}\" Name=\"${name}\">\n${inner}${indent}</Directory>\n")
  endforeach()
  set(${out} "${xml}" PARENT_SCOPE)
  set(component_refs ${component_refs} PARENT_SCOPE)
endfunction()
emit_directory("" "          " directory_elements)
list(JOIN component_refs "\n" component_refs)

# The product code is the version's; the package code also follows every
# byte the package installs, so that two different packages never share one.
string(UUID folder_component_guid NAMESPACE ${upgrade_code} NAME "component InstallDir" TYPE SHA1 UPPER)
string(UUID product_code NAMESPACE ${upgrade_code} NAME "product ${version}" TYPE SHA1 UPPER)
set(contents "${version}\n")
foreach(file IN LISTS files)
  file(SHA256 ${tree}/${file} hash)
  string(APPEND contents "${hash}  ${file}\n")
endforeach()
file(SHA256 ${CPACK_GESCHENK_ICON} hash)
string(APPEND contents "${hash}  icon\n")
string(UUID package_code NAMESPACE ${upgrade_code} NAME "package ${contents}" TYPE SHA1 UPPER)
set(publisher ${CPACK_PACKAGE_VENDOR})
set(GESCHENK_HOMEPAGE "${CPACK_GESCHENK_HOMEPAGE}")
# wixl takes no absolute paths: every Source is relative to the work folder.
file(COPY_FILE ${CPACK_GESCHENK_ICON} ${work}/program.ico)
set(icon program.ico)
geschenk_configure_text(${CPACK_GESCHENK_WXS_TEMPLATE} ${work}/geschenk-simulation.wxs)

# wixl writes the summary's and the cabinet's times from the clock and a
# random package code whatever the source says: it runs on a clock stopped at
# SOURCE_DATE_EPOCH, and msibuild then writes the package code (and the
# summary fields it rewrites with it) on the same clock. Stopped, not started
# there: wixl 0.106 reads the clock after some work, whose length varies. The
# monotonic clock keeps running, for whatever waits on it.
set(msi ${work}/${CPACK_GESCHENK_MSI_FILE_NAME})
execute_process(COMMAND date -u -d @${epoch} "+%Y-%m-%d %H:%M:%S"
                OUTPUT_VARIABLE stopped_clock OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
set(on_stopped_clock ${CMAKE_COMMAND} -E env TZ=UTC FAKETIME_DONT_FAKE_MONOTONIC=1 faketime -f ${stopped_clock})
execute_process(COMMAND ${on_stopped_clock} wixl -a x64 -o ${msi} geschenk-simulation.wxs
                WORKING_DIRECTORY ${work} COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${on_stopped_clock} msibuild ${msi}
                        -s "Geschenk-Simulation ${version}" "${publisher}" "x64;1033" "{${package_code}}"
                COMMAND_ERROR_IS_FATAL ANY)
if(sign)
  execute_process(COMMAND ${sign} ${msi} Geschenk-Simulation "${CPACK_GESCHENK_HOMEPAGE}" COMMAND_ERROR_IS_FATAL ANY)
endif()

set(CPACK_EXTERNAL_BUILT_PACKAGES ${zip} ${msi})
