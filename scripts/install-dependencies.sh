#!/usr/bin/env bash
# Installs the Debian packages that building ("build"), packaging ("package")
# or testing ("test") needs, or testing an arm64 cross-build ("arm64") or a
# Windows cross-build ("windows"), the core for WebAssembly under node and
# its page in the browsers ("web"), what scripts/test-in-fresh-debian.sh needs
# ("fresh-debian"), what scripts/release.sh needs ("release"), or what all of
# .ci/run's stages need at once ("all"),
# when any of them is missing. Runs as root, or again through sudo when
# something is missing. The same names serve Debian 12 and 13.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

build_packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev qt6-qpa-plugins
  qt6-translations-l10n
  # Qt's CMake files look for it on every configure and report it missing.
  libxkbcommon-dev
  fonts-urw-base35 fonts-texgyre fonts-dejavu-core fonts-goudybookletter
  # Draws the pictures of control characters (U+2400 on) in the error box.
  fonts-freefont-ttf
)
# CPack reads the libraries the program links with dpkg-shlibdeps.
package_packages=(dpkg-dev file)
test_packages=(
  git libgtest-dev libgmock-dev libbenchmark-dev
  # The clang runtime of the release's own clang: 14 on Debian 12, 19 on 13.
  clang libclang-rt-dev
  xvfb xauth openbox xdotool x11-utils imagemagick xclip
  dbus dbus-x11 at-spi2-core python3 python3-pyatspi
  desktop-file-utils appstream clang-format black
  weston qt6-wayland lintian
  # The package's recommended emoji font, so that the box's emoji show in the tests.
  fonts-noto-color-emoji
  # The package's check: two builds byte for byte, and the hardening flags.
  diffoscope-minimal devscripts
)
fresh_debian_packages=(mmdebstrap git)
# The arm64 libraries come as multiarch packages beside the host's; Qt's
# tools (moc, uic, rcc) stay the host's.
arm64_packages=(
  crossbuild-essential-arm64 qemu-user-static
  qt6-base-dev:arm64 libgl-dev:arm64 libxkbcommon-dev:arm64 qt6-qpa-plugins:arm64
  qt6-wayland:arm64 libgtest-dev:arm64 libgmock-dev:arm64 libbenchmark-dev:arm64
)

# Windows: the mingw-w64 compilers build Qt from Debian's source package
# (dpkg-dev unpacks it, patch applies our changes) and the program; Wine runs
# the tests, wixl writes the MSI and msitools sets and reads its tables, zip
# and unzip write and read the portable zip, icotool the icon resource,
# GoogleTest comes as source; the end-to-end test makes the German and
# English locales that Wine takes its regional settings from (locales) and
# reads the clipboard (xclip); osslsigncode signs the program and the MSI
# and checks their signatures, with a throwaway certificate of openssl's.
windows_packages=(
  g++-mingw-w64-x86-64-posix dpkg-dev patch wine wine64 wixl msitools icoutils faketime xclip zip unzip googletest locales
  osslsigncode openssl
)

# WebAssembly: Debian's emscripten compiles the core without Qt, node runs
# its tests, and GoogleTest comes as source, as for Windows.
web_packages=(cmake ninja-build emscripten nodejs googletest)
# The page carries the form's fonts, cut down by fontTools to WOFF2 (which
# brotli compresses), and the hosted form the icon rendered by librsvg.
# The release's times come from the changelog (dpkg-dev reads it), its
# licence texts from the fonts' packages; its check unpacks the zips.
web_packages+=(python3 python3-fonttools python3-brotli librsvg2-bin dpkg-dev unzip
  fonts-urw-base35 fonts-dejavu-core fonts-goudybookletter fonts-freefont-ttf)
# The page's end-to-end test runs three browser engines with their drivers
# (Firefox's through puppeteer-core from npm) on a private X server with a
# window manager; xclip fills the X clipboard and xdotool pastes it, the
# German and English locales give WebKitGTK its language, each browser has
# a session bus of its own, import saves the screen at a failure; the X
# server's accessibility bus, on which pyatspi reads WebKitGTK's page.
web_packages+=(chromium chromium-driver python3-selenium webkit2gtk-driver firefox-esr
  xvfb xauth openbox xdotool x11-utils xclip imagemagick locales dbus at-spi2-core python3-pyatspi)
# A Node.js from elsewhere than Debian brings its own npm, which Debian's
# package conflicts with.
command -v npm >/dev/null || web_packages+=(npm)

# A release builds every package above; it takes its own source from git,
# checks the AppStream descriptions and signs its sums with gpg.
release_packages=(git appstream gpg)

packages=("${build_packages[@]}")
case "${1:-build}" in
  build) ;;
  package) packages+=("${package_packages[@]}") ;;
  test) packages+=("${package_packages[@]}" "${test_packages[@]}") ;;
  arm64) packages+=("${package_packages[@]}" "${test_packages[@]}" "${arm64_packages[@]}") ;;
  windows) packages+=("${package_packages[@]}" "${test_packages[@]}" "${windows_packages[@]}") ;;
  web) packages=("${web_packages[@]}") ;;
  fresh-debian) packages=("${fresh_debian_packages[@]}") ;;
  release)
    packages+=("${package_packages[@]}" "${test_packages[@]}" "${arm64_packages[@]}" "${windows_packages[@]}"
      "${web_packages[@]}" "${release_packages[@]}")
    ;;
  all)
    packages+=("${package_packages[@]}" "${test_packages[@]}" "${arm64_packages[@]}" "${windows_packages[@]}"
      "${web_packages[@]}" "${fresh_debian_packages[@]}" "${release_packages[@]}")
    ;;
  *) echo "usage: $0 [build|package|test|arm64|windows|web|fresh-debian|release|all]" >&2; exit 2 ;;
esac

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

become_root "to install ${missing[*]}" "$@"
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
if [[ ${1:-build} == @(arm64|release|all) ]] && ! dpkg --print-foreign-architectures | grep -qx arm64; then
  dpkg --add-architecture arm64
fi
# Waits for another apt run rather than failing at once.
apt=(apt-get -o DPkg::Lock::Timeout=1200)
"${apt[@]}" update
"${apt[@]}" install -y --no-install-recommends "${missing[@]}"
