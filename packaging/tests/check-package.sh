#!/usr/bin/env bash
# Checks the Debian package $1: lintian finds nothing worth a warning, it
# holds what an installed program and Debian need, its library dependencies
# were read from the binary, and its changelog speaks of this version.
set -euo pipefail
package=$1

failures=0
fail() { echo "FAILED: $*" >&2; failures=$((failures + 1)); }

lintian --fail-on warning --info "$package" || fail "lintian on $package"

contents=$(dpkg-deb --contents "$package")
for path in \
    usr/bin/geschenk-simulation \
    usr/share/applications/org.example.GeschenkSimulation.desktop \
    usr/share/icons/hicolor/32x32/apps/geschenk-simulation.png \
    usr/share/icons/hicolor/scalable/apps/geschenk-simulation.svg \
    usr/share/metainfo/org.example.GeschenkSimulation.metainfo.xml \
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

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
dpkg-deb --extract "$package" "$scratch"
version=$(dpkg-deb --field "$package" Version)
logged=$(zcat "$scratch/usr/share/doc/geschenk-simulation/changelog.gz" \
         | dpkg-parsechangelog --file - --show-field Version)
[[ $logged == "$version" ]] || fail "the changelog's latest entry is $logged, the package $version"

((failures == 0)) || exit 1
echo "$package: lintian clean, files, dependencies and changelog in place"
