# What Windows reads from the .exe itself: its icon (MAINICON, made from the
# committed 32 x 32 picture), its version, publisher and copyright, and its
# manifest.
# The icon file also serves the installer's shortcut (packaging/windows/).
set(GESCHENK_WINDOWS_ICON ${CMAKE_CURRENT_BINARY_DIR}/geschenk-simulation.ico CACHE INTERNAL "the program's icon file")
add_custom_command(OUTPUT ${GESCHENK_WINDOWS_ICON}
                   COMMAND icotool -c -o ${GESCHENK_WINDOWS_ICON} ${CMAKE_CURRENT_SOURCE_DIR}/icons/geschenk-simulation-32.png
                   DEPENDS icons/geschenk-simulation-32.png
                   VERBATIM)
add_custom_target(geschenk_windows_icon DEPENDS ${GESCHENK_WINDOWS_ICON})

# The copyright's year is that of the changelog's latest entry, the date every
# other time of the build comes from: the same sources give the same bytes
# in any year.
file(STRINGS ${PROJECT_SOURCE_DIR}/packaging/changelog signature REGEX "^ -- " LIMIT_COUNT 1)
if(NOT signature MATCHES ", [0-9]+ [A-Z][a-z][a-z] ([0-9][0-9][0-9][0-9]) ")
  message(FATAL_ERROR "packaging/changelog's latest entry has no date: '${signature}'")
endif()
set(copyright_year ${CMAKE_MATCH_1})

set(icon ${GESCHENK_WINDOWS_ICON})
# The manifest names the program by its application id and version.
set(manifest ${CMAKE_CURRENT_BINARY_DIR}/geschenk-simulation.manifest)
configure_file(windows/geschenk-simulation.manifest.in ${manifest} @ONLY)
configure_file(windows/geschenk-simulation.rc.in geschenk-simulation.rc @ONLY)
target_sources(geschenk-simulation PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/geschenk-simulation.rc)
set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/geschenk-simulation.rc PROPERTIES
                            OBJECT_DEPENDS "${GESCHENK_WINDOWS_ICON};${manifest}")
add_dependencies(geschenk-simulation geschenk_windows_icon)
