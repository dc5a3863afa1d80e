# What the Windows packages hold beside the program, and the CPack settings
# that write them into dist/: the portable
# geschenk-simulation-<version>-windows-x64.zip and the installer
# geschenk-simulation-<version>-x64.msi. package.cmake makes both from the
# installed tree, so that their member order and times are fixed.
#
# Needs QT6_INSTALL_PREFIX (set by the static Qt), whose share/doc/qt6-base
# holds Qt's LICENSES folder and Debian's copyright file of the Qt source,
# and the program installed at the root of the prefix.
set(package_name geschenk-simulation)
set(windows_dir ${CMAKE_CURRENT_LIST_DIR})
cmake_path(GET windows_dir PARENT_PATH packaging_dir)
cmake_path(GET packaging_dir PARENT_PATH source_dir)

if(NOT QT6_INSTALL_PREFIX)
  message(FATAL_ERROR "The Windows packages take Qt's licence texts from QT6_INSTALL_PREFIX, which is not set")
endif()
set(qt_doc ${QT6_INSTALL_PREFIX}/share/doc/qt6-base)

# Each licence text with the name it has in the packages' licenses/ folder.
# The host's Debian packages give the texts of what the compiler links in and
# of the fonts the program carries: the build uses these very packages.
set(license_files
  ${source_dir}/LICENSE                                    Geschenk-Simulation-MIT.txt
  ${qt_doc}/LICENSES/LGPL-3.0-only.txt                     Qt/LGPL-3.0-only.txt
  ${qt_doc}/LICENSES/GPL-3.0-only.txt                      Qt/GPL-3.0-only.txt
  ${qt_doc}/LICENSES/Qt-GPL-exception-1.0.txt              Qt/Qt-GPL-exception-1.0.txt
  ${qt_doc}/copyright                                      Qt/qt6-base-copyright.txt
  /usr/share/doc/mingw-w64-x86-64-dev/copyright            mingw-w64-runtime-copyright.txt
  /usr/share/doc/gcc-mingw-w64-base/copyright              gcc-runtime-copyright.txt
  /usr/share/doc/fonts-freefont-ttf/copyright              fonts/FreeFont-copyright.txt
  /usr/share/doc/fonts-goudybookletter/copyright           fonts/GoudyBookletter1911-copyright.txt
)
set(missing)
while(license_files)
  list(POP_FRONT license_files from to)
  if(NOT EXISTS ${from})
    list(APPEND missing ${from})
    continue()
  endif()
  cmake_path(GET to PARENT_PATH to_dir)
  cmake_path(GET to FILENAME to_name)
  install(FILES ${from} DESTINATION licenses/${to_dir} RENAME ${to_name})
endwhile()
if(missing)
  list(JOIN missing "\n  " missing)
  message(FATAL_ERROR "The Windows packages need these licence texts, which are missing:\n  ${missing}")
endif()

# The notices and the README name the source packages of what the program
# links and carries under a copyleft licence, which a release puts beside it.
geschenk_source_packages(${QT6_INSTALL_PREFIX} qt6-base fonts-freefont)
geschenk_configure_text(${windows_dir}/THIRD-PARTY-NOTICES.txt.in ${CMAKE_CURRENT_BINARY_DIR}/THIRD-PARTY-NOTICES.txt)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/THIRD-PARTY-NOTICES.txt DESTINATION .)
# A Windows user's README, with Windows' line ends; the developers' stays
# in the sources.
geschenk_configure_text(${windows_dir}/README.txt.in ${CMAKE_CURRENT_BINARY_DIR}/README.txt NEWLINE_STYLE CRLF)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/README.txt DESTINATION .)

# The Start-menu shortcut's and the installed apps' icon: the program's own.
set(icon ${GESCHENK_WINDOWS_ICON})

set(CPACK_PACKAGE_NAME ${package_name})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR ${GESCHENK_PUBLISHER})
set(CPACK_PACKAGE_FILE_NAME ${package_name}-${PROJECT_VERSION}-windows-x64)
set(CPACK_OUTPUT_FILE_PREFIX ${PROJECT_SOURCE_DIR}/dist)
set(CPACK_STRIP_FILES ON)
# CPack's own ZIP generator stores the members in the order the file system
# lists them and their times in local time: package.cmake writes the zip.
set(CPACK_GENERATOR External)
set(CPACK_EXTERNAL_ENABLE_STAGING ON)
set(CPACK_EXTERNAL_PACKAGE_SCRIPT ${windows_dir}/package.cmake)
set(CPACK_GESCHENK_MSI_FILE_NAME ${package_name}-${PROJECT_VERSION}-x64.msi)
set(CPACK_GESCHENK_WXS_TEMPLATE ${windows_dir}/geschenk-simulation.wxs.in)
set(CPACK_GESCHENK_ICON ${icon})
set(CPACK_GESCHENK_SIGN_SCRIPT ${windows_dir}/sign.sh)
set(CPACK_GESCHENK_HOMEPAGE "${GESCHENK_HOMEPAGE}")
include(CPack)
