#!/usr/bin/env bash
# Cross-builds the program for 64-bit Windows with mingw-w64 against a static
# Qt built from Debian's own source (once, then cached: see
# scripts/build-qt-windows.sh), runs every test under Wine on a private X
# server, and writes and checks the portable zip and the MSI in dist/.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
cd "$(dirname "$0")/.."

scripts/install-dependencies.sh windows
# The last line the Qt script prints is the static Qt's folder.
GESCHENK_QT_WINDOWS=$(scripts/build-qt-windows.sh | tail -n 1)
export GESCHENK_QT_WINDOWS

configure_windows_preset windows build-windows
cmake --build --preset windows

# The kernels spill vectors to a stack that Windows aligns to 16 bytes only:
# no aligned vector move may touch it.
aligned=$(find build-windows -name 'lane_kernel_*.obj' -exec x86_64-w64-mingw32-objdump -d {} + |
  grep -E 'vmov(dqa|dqa32|dqa64|aps|apd)\s.*\(%r(sp|bp)' || true)
if [[ -n $aligned ]]; then
  echo "$0: aligned vector moves on the stack in the kernels:" >&2
  echo "$aligned" >&2
  exit 1
fi

# Wine draws its windows on a private X server. Its prefix lives in the build
# tree, made once; one Wine server stays up for all the test programs.
wine_environment "$PWD/build-windows/wine"
start_xvfb
stop() {
  wineserver -k 2>/dev/null || true
  stop_xvfb
}
trap stop EXIT
mkdir -p "$WINEPREFIX"
wineserver -p
# Starts the prefix's services before the first test, whose output pipe they
# would otherwise keep open until ctest gives up on it.
wineboot -i </dev/null >/dev/null 2>&1
ctest --preset windows

# The packages are signed as a publisher's would be, with a throwaway
# certificate made for this run outside the tree and removed with it. No time
# stamp: the second build of the reproducibility check must match.
signing=$(mktemp -d)
trap 'stop; rm -rf "$signing"' EXIT
(
  umask 077
  openssl rand -hex 32 >"$signing/password"
  openssl req -x509 -newkey rsa:3072 -sha256 -days 2 -noenc -subj '/CN=Geschenk-Simulation test signer' \
    -addext extendedKeyUsage=codeSigning -keyout "$signing/key.pem" -out "$signing/certificate.pem" 2>/dev/null
  openssl pkcs12 -export -inkey "$signing/key.pem" -in "$signing/certificate.pem" \
    -passout "file:$signing/password" -out "$signing/signer.pfx"
  rm "$signing/key.pem"
)
export GESCHENK_SIGN_PFX=$signing/signer.pfx GESCHENK_SIGN_PASSWORD_FILE=$signing/password
unset GESCHENK_SIGN_TIMESTAMP_URL

rm -f dist/geschenk-simulation-*-windows-x64.zip dist/geschenk-simulation-*-x64.msi
scripts/build-release.sh --package windows-release
packaging/tests/check-windows-packages.sh --signed-by "$signing/certificate.pem" \
  dist/geschenk-simulation-*-windows-x64.zip dist/geschenk-simulation-*-x64.msi
packaging/tests/check-windows-reproducible.sh dist/geschenk-simulation-*-windows-x64.zip dist/geschenk-simulation-*-x64.msi

# Nothing of the tests' prefix reached the menus of $HOME (the package
# check looks after its own).
left=$(wine_menu_entries "$WINEPREFIX")
if [[ -n $left ]]; then
  echo "$0: the tests left menu entries in $HOME:" >&2
  echo "$left" >&2
  exit 1
fi
