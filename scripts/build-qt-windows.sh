#!/usr/bin/env bash
# Builds the static Qt that the Windows program links, from the source
# package of the host's own Qt (Debian's qt6-base) with the changes in
# scripts/qt-windows-patches/, with mingw-w64, once: the result stays in a
# cache folder outside the clone, named by Qt's version and by the options and
# changes below, and a later run that finds it does nothing. The
# folder's path is written into the program (Qt keeps its prefix), so it is
# one fixed path for every user of the machine.
#
# The source package it was built from stays beside it, in the folder's
# source/ (the .dsc and the files it lists), for the releases that link it.
#
#   scripts/build-qt-windows.sh           # builds it if missing, prints its folder last
#   scripts/build-qt-windows.sh --source  # the same, and fetches the source once for a
#                                         # Qt cached before its source was kept
#
# Finding the cached Qt needs only the packages in place. Building it needs
# root (or sudo) for apt-get and the cache folder, and the network to the
# host's Debian archive, whose address it takes from the host's apt sources.
# The first build is long (see the README).
set -euo pipefail
source "$(dirname "$0")/lib.sh"
cd "$(dirname "$0")/.."
with_source=false
if [[ ${1:-} == --source ]]; then
  with_source=true
elif (($# > 0)); then
  echo "usage: $0 [--source]" >&2
  exit 2
fi

scripts/install-dependencies.sh windows >&2

cache=${GESCHENK_QT_WINDOWS_CACHE:-/var/cache/geschenk-simulation}
toolchain=$PWD/scripts/x86_64-w64-mingw32.cmake
# Only what the program uses: Core, Gui, Widgets, the Windows platform plugin
# and styles, and Test for the tests, with Qt's own copies of the libraries
# it bundles, so that the .exe needs no DLL beside it.
options=(
  -DBUILD_SHARED_LIBS=OFF -DCMAKE_BUILD_TYPE=Release
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
  -DFEATURE_testlib=ON
  -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_printsupport=OFF -DFEATURE_concurrent=OFF
  -DFEATURE_xml=OFF -DFEATURE_dbus=OFF -DFEATURE_vulkan=OFF -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF
  -DFEATURE_freetype=OFF -DFEATURE_fontconfig=OFF
  # With OpenGL off the Windows plugin compiles only without dynamic GL.
  -DFEATURE_opengl=OFF -DFEATURE_dynamicgl=OFF
  # Debian's source has no tablet headers (src/3rdparty/wintab).
  -DFEATURE_tabletevent=OFF
  -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_harfbuzz=OFF
  -DFEATURE_system_pcre2=OFF -DFEATURE_system_doubleconversion=OFF
  # Direct2D stays on: Gui builds the DirectWrite font database, which the
  # Windows plugin always refers to, only together with it. The Direct2D
  # platform plugin, a second copy of the Windows one, is not needed.
  -DFEATURE_direct2d1_1=OFF
  # What the window never shows or uses, to shorten the build. The Windows
  # styles refer to the input dialog, and 6.8's Windows 11 style to graphics
  # views, their effects and command link buttons: those stay.
  -DFEATURE_scroller=OFF
  -DFEATURE_filedialog=OFF -DFEATURE_fscompleter=OFF -DFEATURE_colordialog=OFF -DFEATURE_fontdialog=OFF
  -DFEATURE_progressdialog=OFF -DFEATURE_errormessage=OFF -DFEATURE_wizard=OFF
  -DFEATURE_mdiarea=OFF -DFEATURE_dockwidget=OFF -DFEATURE_toolbox=OFF -DFEATURE_columnview=OFF
  -DFEATURE_calendarwidget=OFF -DFEATURE_datetimeedit=OFF -DFEATURE_keysequenceedit=OFF
  -DFEATURE_lcdnumber=OFF -DFEATURE_dial=OFF -DFEATURE_splashscreen=OFF
  -DFEATURE_fontcombobox=OFF -DFEATURE_textbrowser=OFF -DFEATURE_syntaxhighlighter=OFF
  -DFEATURE_treewidget=OFF -DFEATURE_listwidget=OFF -DFEATURE_tablewidget=OFF -DFEATURE_datawidgetmapper=OFF
  -DFEATURE_undoview=OFF -DFEATURE_undogroup=OFF -DFEATURE_undostack=OFF -DFEATURE_undocommand=OFF
  -DFEATURE_pdf=OFF -DFEATURE_textodfwriter=OFF -DFEATURE_textmarkdownreader=OFF -DFEATURE_textmarkdownwriter=OFF
  -DFEATURE_movie=OFF -DFEATURE_systemtrayicon=OFF -DFEATURE_filesystemmodel=OFF
  -DFEATURE_mimetype=OFF -DFEATURE_filesystemwatcher=OFF -DFEATURE_sharedmemory=OFF -DFEATURE_systemsemaphore=OFF
  -DFEATURE_jalalicalendar=OFF -DFEATURE_islamiccivilcalendar=OFF -DFEATURE_hijricalendar=OFF
  -DFEATURE_transposeproxymodel=OFF -DFEATURE_concatenatetablesproxymodel=OFF -DFEATURE_commandlineparser=OFF
)

# The tools that run here (moc, uic, rcc) must be of the same version as the
# Qt they generate code for: the cached Qt is the host Qt's version. The
# host's own architecture only: the arm64 build may have installed another
# copy of the same package beside it.
host_qt=qt6-base-dev:$(dpkg --print-architecture)
compiler=$(x86_64-w64-mingw32-g++-posix -dumpfullversion)
# Our few changes to Debian's source, each explained at its top.
patches=("$PWD"/scripts/qt-windows-patches/*.patch)
key=$( (printf '%s\n' "${options[@]}" "$compiler"; cat "$toolchain" "${patches[@]}") | sha256sum | cut -c1-12)
cached() {
  version=$(dpkg-query -W -f='${Version}' "$host_qt")
  source_version=$(dpkg-query -W -f='${source:Version}' "$host_qt")
  prefix=$cache/qt-${version//[^0-9A-Za-z.+]/_}-x86_64-w64-mingw32-static-$key
  [[ -f $prefix/.complete ]]
}
# Downloads the source package of the host's Qt, the version the cache is
# named by, into the empty folder $1: the .dsc and the files it lists.
fetch_source() {
  local apt_folder
  apt_folder=$(mktemp -d "${TMPDIR:-/tmp}/qt-source-apt.XXXXXX")
  source_apt_lists "$apt_folder"
  sources_in_archive "qt6-base=$source_version" || { rm -rf "$apt_folder"; return 1; }
  (cd "$1" && "${source_apt[@]}" source --download-only "qt6-base=$source_version" >&2)
  rm -rf "$apt_folder"
}
if cached; then
  if $with_source && ! compgen -G "$prefix/source/*.dsc" >/dev/null; then
    become_root "to keep Qt's source beside $prefix" "$@"
    rm -rf "$prefix/source.partial"
    mkdir "$prefix/source.partial"
    fetch_source "$prefix/source.partial"
    mv "$prefix/source.partial" "$prefix/source"
  fi
  echo "$prefix"
  exit 0
fi

become_root "to build Qt for Windows into $cache" "$@"
# Bring the host's Qt up to the archive's version first: the archive keeps
# the source of the current version only.
candidate=$(apt-cache policy "$host_qt" | awk '/Candidate:/ { print $2 }')
if [[ $candidate != "$version" && $candidate != "(none)" ]]; then
  apt-get -o DPkg::Lock::Timeout=1200 install -y --no-install-recommends qt6-base-dev qt6-base-dev-tools >&2
  if cached; then
    echo "$prefix"
    exit 0
  fi
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/qt-windows.XXXXXX")
trap 'rm -rf "$work"' EXIT
echo "Building Qt $version for Windows into $prefix." >&2
echo "This is done once per Qt version: about 60 minutes of processor time with Qt 6.4, 85 with Qt 6.8 (some 32 and 45 minutes alone on 2 cores)." >&2

mkdir "$work/source"
fetch_source "$work/source"
source_dir=$work/qt6-base
dpkg-source --extract "$work"/source/qt6-base_*.dsc "$source_dir" >&2
for patch in "${patches[@]}"; do
  patch --directory="$source_dir" --strip=1 --forward --quiet <"$patch" >&2
done

# The build's own paths stay out of the objects, and its times are the
# source package's: the program's bytes do not depend on where Qt was built.
SOURCE_DATE_EPOCH=$(dpkg-parsechangelog --file "$source_dir/debian/changelog" --show-field Timestamp)
export SOURCE_DATE_EPOCH
flags="-ffile-prefix-map=$source_dir=/qt6-base -ffile-prefix-map=$work=/qt6-build"
cmake -S "$source_dir" -B "$work/build" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR="/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/cmake" \
  -DCMAKE_INSTALL_PREFIX="$prefix" \
  -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
  "${options[@]}" >&2
started=$SECONDS
cmake --build "$work/build" >&2
rm -rf "$prefix"
cmake --install "$work/build" >&2
# The licences of Qt and of the code it bundles travel with every program
# linked against it.
mkdir -p "$prefix/share/doc/qt6-base"
cp -r "$source_dir/LICENSES" "$source_dir/debian/copyright" "$prefix/share/doc/qt6-base/"
mv "$work/source" "$prefix/source"
touch "$prefix/.complete"
echo "Qt for Windows built in $(((SECONDS - started) / 60)) min." >&2
echo "$prefix"
