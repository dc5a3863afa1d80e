#!/usr/bin/env bash
# Checks the Debian package $1: lintian finds nothing worth a warning, it
# holds what an installed program and Debian need, its library dependencies
# were read from the binary, its program carries Debian's hardening, and its
# changelog speaks of this version and is signed by the package's maintainer.
set -euo pipefail
package=$1

failures=0
fail() { echo "FAILED: $*" >&2; failures=$((failures + 1)); }

lintian --fail-on warning --info "$package" || fail "lintian on $package"

contents=$(dpkg-deb --contents "$package")
# The application id names the menu entry and the AppStream file alike.
app_id=$(sed -n 's|.* \./usr/share/applications/\(.*\)\.desktop$|\1|p' <<<"$contents")
[[ -n $app_id ]] || fail "no menu entry in /usr/share/applications"
for path in \
    usr/bin/geschenk-simulation \
    usr/share/icons/hicolor/32x32/apps/geschenk-simulation.png \
    usr/share/icons/hicolor/scalable/apps/geschenk-simulation.svg \
    "usr/share/metainfo/$app_id.metainfo.xml" \
    usr/share/doc/geschenk-simulation/copyright \
    usr/share/doc/geschenk-simulation/changelog.gz \
    usr/share/man/man1/geschenk-simulation.1.gz \
    usr/share/man/de/man1/geschenk-simulation.1.gz; do
  grep -q "^-.* \./$path\$" <<<"$contents" || fail "no file /$path in the package"
done
grep -q '^-rwxr-xr-x .* \./usr/bin/geschenk-simulation$' <<<"$contents" \
  || fail "/usr/bin/geschenk-simulation is not executable"

# Without dpkg-shlibdeps CPack only warns and leaves the libraries out.
dpkg-deb --field "$package" Depends | grep -q 'libqt6widgets6' \
  || fail "Depends does not name Qt's widget library"
# Without a colour emoji font the box shows a quoted emoji as an empty box.
dpkg-deb --field "$package" Recommends | grep -q 'fonts-noto-color-emoji' \
  || fail "Recommends does not name a colour emoji font"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
dpkg-deb --extract "$package" "$scratch"
version=$(dpkg-deb --field "$package" Version)
logged=$(zcat "$scratch/usr/share/doc/geschenk-simulation/changelog.gz" \
         | dpkg-parsechangelog --file - --show-field Version)
[[ $logged == "$version" ]] || fail "the changelog's latest entry is $logged, the package $version"
signed=$(zcat "$scratch/usr/share/doc/geschenk-simulation/changelog.gz" \
         | dpkg-parsechangelog --file - --show-field Maintainer)
maintainer=$(dpkg-deb --field "$package" Maintainer)
[[ $signed == "$maintainer" ]] || fail "the changelog is signed by $signed, the package's maintainer is $maintainer"

# Position-independent, stack protector, read-only relocations and immediate
# binding, read from the report, as releases of hardening-check differ in
# what else they check and in their options. Not required: fortified calls,
# which need a call whose buffer size the compiler knows; control-flow
# protection, which the linker drops as the C library's start files carry no
# marks for it; branch protection, an arm64 feature; stack clash probes, which
# only frames larger than a page get.
hardening=$(hardening-check "$scratch/usr/bin/geschenk-simulation" || true)
echo "$hardening"
for feature in "Position Independent Executable" "Stack protected" "Read-only relocations" "Immediate binding"; do
  grep -q "^ $feature: yes" <<<"$hardening" || fail "the program lacks hardening: $feature"
done

((failures == 0)) || exit 1
echo "$package: lintian clean, files, dependencies and changelog in place"
echo "Depends: $(dpkg-deb --field "$package" Depends)"
