#!/usr/bin/env bash
# Builds every file of a release into dist/, from this clone's commit, and
# checks them:
#
#   geschenk-simulation_<version>_amd64.deb, ..._arm64.deb   the Debian packages
#   geschenk-simulation-<version>-windows-x64.zip, ...-x64.msi
#                               the Windows program and its installer, signed
#                               where GESCHENK_SIGN_PFX names a certificate
#   geschenk-simulation-<version>-web.zip, ...-web-hosted.zip  the page
#   sources/geschenk-simulation-<version>.tar.xz
#                               the program's source: git archive of the
#                               commit, its times the changelog's date
#   sources/<package>_<version>.dsc and the files it lists
#                               the Debian source packages of what the files
#                               link or carry under a copyleft licence, at
#                               the versions built from (scripts/source-packages.sh)
#   SHA256SUMS                  the sums of all of them, for sha256sum -c
#   SHA256SUMS.asc              its signature, where GESCHENK_SIGN_GPG_KEY
#                               names an OpenPGP key of the builder's keyring
#
# The publisher's identity comes from the environment: GESCHENK_APP_ID and
# GESCHENK_MAINTAINER, which a release needs, and GESCHENK_HOMEPAGE, which
# it may leave out (see packaging/identity.cmake). No file may hold a
# placeholder of the development builds, not even inside the zips, the
# packages or the MSI; the notices must name the source files of the set;
# the AppStream descriptions must be valid.
#
#   scripts/release.sh             # builds the whole set
#   scripts/release.sh --packaged  # the packages are in dist/ already (CI's earlier
#                                  # stages): the source archive, the checks and the
#                                  # sums; the source packages only looked up in the
#                                  # archive, not downloaded
set -euo pipefail
source "$(dirname "$0")/lib.sh"
cd "$(dirname "$0")/.."

packaged=false
case ${1:-} in
  --packaged) packaged=true ;;
  "") ;;
  *) echo "usage: $0 [--packaged]" >&2; exit 2 ;;
esac
started=$SECONDS

missing=()
for name in GESCHENK_APP_ID GESCHENK_MAINTAINER; do
  [[ -n ${!name:-} ]] || missing+=("$name")
done
if ((${#missing[@]} > 0)); then
  names=${missing[*]}
  echo "$lib_script_name: a release needs the publisher's ${names// / and } (see the README, \"Publishing a version\")" >&2
  exit 1
fi
# Set, even empty: a release without a homepage leaves it out, where a
# build without the variable would take the placeholder.
export GESCHENK_HOMEPAGE=${GESCHENK_HOMEPAGE:-}
if ! fault=$(cmake -DGESCHENK_APP_ID="$GESCHENK_APP_ID" -DGESCHENK_MAINTAINER="$GESCHENK_MAINTAINER" \
  -DGESCHENK_HOMEPAGE="$GESCHENK_HOMEPAGE" -P packaging/identity.cmake 2>/dev/null); then
  echo "$lib_script_name: ${fault:-packaging/identity.cmake failed}" >&2
  exit 1
fi
if [[ -n ${GESCHENK_SIGN_GPG_KEY:-} ]] && ! gpg --batch --list-secret-keys -- "$GESCHENK_SIGN_GPG_KEY" >/dev/null 2>&1; then
  echo "$lib_script_name: GESCHENK_SIGN_GPG_KEY=$GESCHENK_SIGN_GPG_KEY names no secret key in the keyring" >&2
  exit 1
fi
# The files must be those of the commit that the source archive holds.
if [[ -n $(git status --porcelain) ]]; then
  echo "$lib_script_name: the tree differs from its commit (git status): commit or stash first" >&2
  exit 1
fi

scripts/install-dependencies.sh release
version=$(dpkg-parsechangelog --file packaging/changelog --show-field Version)
SOURCE_DATE_EPOCH=$(dpkg-parsechangelog --file packaging/changelog --show-field Timestamp)
export SOURCE_DATE_EPOCH
packages=(
  "geschenk-simulation_${version}_amd64.deb"
  "geschenk-simulation_${version}_arm64.deb"
  "geschenk-simulation-$version-windows-x64.zip"
  "geschenk-simulation-$version-x64.msi"
  "geschenk-simulation-$version-web.zip"
  "geschenk-simulation-$version-web-hosted.zip"
)
program_source=sources/geschenk-simulation-$version.tar.xz

# The static Qt the Windows program links, whose source a release carries.
if [[ -z ${GESCHENK_QT_WINDOWS:-} ]]; then
  if $packaged; then
    GESCHENK_QT_WINDOWS=$(scripts/build-qt-windows.sh | tail -n 1)
  else
    GESCHENK_QT_WINDOWS=$(scripts/build-qt-windows.sh --source | tail -n 1)
  fi
  export GESCHENK_QT_WINDOWS
fi

if $packaged; then
  rm -rf dist/sources dist/SHA256SUMS dist/SHA256SUMS.asc
else
  rm -rf dist
  # build-release.sh builds each tree and its packages into dist/; the arm64
  # tree is a cross-build, the Windows one links the Qt above.
  for preset in release arm64-release windows-release web-release; do
    echo "== $(date +%T) $preset"
    scripts/build-release.sh --package "$preset"
  done
fi
present=$(cd dist && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
if [[ $present != "$(printf '%s\n' "${packages[@]}" | LC_ALL=C sort)" ]]; then
  echo "$lib_script_name: dist/ does not hold exactly the release's packages (- expected, + there):" >&2
  diff <(printf '%s\n' "${packages[@]}" | LC_ALL=C sort) <(cat <<<"$present") >&2 || true
  exit 1
fi
mkdir -p dist/sources

# The program's source: the commit's tree as git archive writes it (with the
# commit's id in its header), every member's time the changelog's date, so
# that any clone of the commit gives the same bytes.
git -c tar.umask=0022 archive --format=tar --prefix="geschenk-simulation-$version/" HEAD |
  /usr/bin/python3 -c '
import io, lzma, sys, tarfile
epoch, output = int(sys.argv[1]), sys.argv[2]
with tarfile.open(fileobj=sys.stdin.buffer, mode="r|") as tree:
    members = [(info, tree.extractfile(info).read() if info.isfile() else None) for info in tree]
    headers = tree.pax_headers
with lzma.open(output, "wb", preset=9) as packed:
    with tarfile.open(fileobj=packed, mode="w|", format=tarfile.PAX_FORMAT, pax_headers=headers) as tree:
        for info, data in members:
            info.mtime = epoch
            tree.addfile(info, io.BytesIO(data) if data is not None else None)
' "$SOURCE_DATE_EPOCH" "dist/$program_source"

# The copyleft parts' source packages, or, for CI, that the archive still
# has each of them.
mapfile -t listed < <(scripts/source-packages.sh --qt "$GESCHENK_QT_WINDOWS")
if $packaged; then
  scripts/source-packages.sh --qt "$GESCHENK_QT_WINDOWS" --check
else
  scripts/source-packages.sh --qt "$GESCHENK_QT_WINDOWS" --fetch dist/sources
  # Each .dsc with every file it lists, and those the files it names.
  for line in "${listed[@]}"; do
    read -r _ _ dsc <<<"$line"
    [[ -f dist/sources/$dsc ]] || fail "no $dsc in dist/sources"
    [[ ! -f dist/sources/$dsc ]] ||
      (cd dist/sources && awk '/^Checksums-Sha256:/ { on = 1; next } /^[^ ]/ { on = 0 } on { print $1 "  " $3 }' "$dsc" |
        sha256sum --check --quiet) || fail "the files $dsc lists are not all in dist/sources"
  done
fi
dsc_of() { printf '%s\n' "${listed[@]}" | awk -v name="$1" '$1 == name { print $3 }'; }

# The notices and README.txt of the Windows zip and the page's zips name
# the source files of the set that are theirs, and no others.
check_offer() {
  local zip=$1 texts=$2 top expected named text
  shift 2
  top=$(basename "$zip" .zip)
  expected=$(printf '%s\n' "$(basename "$program_source")" "$@" | LC_ALL=C sort)
  for text in $texts; do
    named=$(unzip -p "dist/$zip" "$top/$text" |
      grep -oE 'geschenk-simulation-[0-9][^ ]*\.tar\.xz|[a-z0-9][a-z0-9.+-]*_[A-Za-z0-9.+~-]+\.dsc' | LC_ALL=C sort -u)
    [[ $named == "$expected" ]] ||
      fail "$zip's $text names the sources $(tr '\n' ' ' <<<"$named")not $(tr '\n' ' ' <<<"$expected")"
  done
}
check_offer "geschenk-simulation-$version-windows-x64.zip" "THIRD-PARTY-NOTICES.txt README.txt" \
  "$(dsc_of qt6-base)" "$(dsc_of fonts-freefont)"
check_offer "geschenk-simulation-$version-web.zip" "THIRD-PARTY-NOTICES.txt README.txt" \
  "$(dsc_of fonts-urw-base35)" "$(dsc_of fonts-freefont)"
check_offer "geschenk-simulation-$version-web-hosted.zip" THIRD-PARTY-NOTICES.txt \
  "$(dsc_of fonts-urw-base35)" "$(dsc_of fonts-freefont)"
passed "The notices name the source files of the set: $(basename "$program_source") and $(printf '%s\n' "${listed[@]}" | awk '{ print $3 }' | tr '\n' ' ')"

(cd dist && ../packaging/tests/check-placeholders.sh "${packages[@]}") || fail "placeholders in the release's files"
packaging/tests/check-metainfo.sh dist/*.deb || fail "the AppStream descriptions"
((failures == 0)) || { echo "$lib_script_name: the release in dist/ is not fit to publish" >&2; exit 1; }

# The sums of every file, as sha256sum -c reads them inside dist/.
(cd dist && find . -type f ! -name SHA256SUMS | sed 's|^\./||' | LC_ALL=C sort | xargs -d '\n' sha256sum >SHA256SUMS)
if [[ -n ${GESCHENK_SIGN_GPG_KEY:-} ]]; then
  # gpg-agent asks for the key's passphrase, if any, on this terminal.
  if [[ -t 0 ]]; then GPG_TTY=$(tty) && export GPG_TTY; fi
  gpg --yes --local-user "$GESCHENK_SIGN_GPG_KEY" --detach-sign --armor --output dist/SHA256SUMS.asc dist/SHA256SUMS
  gpg --batch --verify dist/SHA256SUMS.asc dist/SHA256SUMS 2>/dev/null ||
    { echo "$lib_script_name: the signature dist/SHA256SUMS.asc does not verify" >&2; exit 1; }
  signed="signed by $GESCHENK_SIGN_GPG_KEY"
else
  echo "Not signed: GESCHENK_SIGN_GPG_KEY names no OpenPGP key"
  signed="not signed"
fi
(cd dist && sha256sum --check --quiet SHA256SUMS)

echo "The release $version in dist/, $(find dist -type f | wc -l) files, SHA256SUMS $signed, in $((SECONDS - started)) s:"
(cd dist && find . -type f | sed 's|^\./||' | LC_ALL=C sort | xargs -d '\n' stat -c '  %s	%n')
