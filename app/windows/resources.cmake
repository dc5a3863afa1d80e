# What Windows reads from the .exe itself: its icon (MAINICON, made from the
# committed 32 x 32 picture), its version and publisher, and its manifest.
# The icon file also serves the installer's shortcut (packaging/windows/).
set(GESCHENK_WINDOWS_ICON ${CMAKE_CURRENT_BINARY_DIR}/geschenk-simulation.ico CACHE INTERNAL "the program's icon file")
add_custom_command(OUTPUT ${GESCHENK_WINDOWS_ICON}
                   COMMAND icotool -c -o ${GESCHENK_WINDOWS_ICON} ${CMAKE_CURRENT_SOURCE_DIR}/icons/geschenk-simulation-32.png
                   DEPENDS icons/geschenk-simulation-32.png
                   VERBATIM)
add_custom_target(geschenk_windows_icon DEPENDS ${GESCHENK_WINDOWS_ICON})

set(icon ${GESCHENK_WINDOWS_ICON})
set(manifest ${CMAKE_CURRENT_SOURCE_DIR}/windows/geschenk-simulation.manifest)
configure_file(windows/geschenk-simulation.rc.in geschenk-simulation.rc @ONLY)
target_sources(geschenk-simulation PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/geschenk-simulation.rc)
set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/geschenk-simulation.rc PROPERTIES
                            OBJECT_DEPENDS "${GESCHENK_WINDOWS_ICON};${manifest}")
add_dependencies(geschenk-simulation geschenk_windows_icon)
