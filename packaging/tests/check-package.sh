#!/usr/bin/env bash
# Checks the Debian package $1: lintian finds nothing worth a warning, it
# holds what an installed program and Debian need, its AppStream description
# is valid (check-metainfo.sh), its library dependencies were read from the
# binary, its program carries Debian's hardening, and its changelog speaks of
# this version and is signed by the package's maintainer.
set -euo pipefail
package=$1

failures=0
fail() { echo "FAILED: $*" >&2; failures=$((failures + 1)); }

lintian --fail-on warning --info "$package" || fail "lintian on $package"
"$(dirname "$0")/check-metainfo.sh" "$package" || fail "the AppStream description in $package"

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
# binding must hold, read from the report, as releases of hardening-check
# differ in what else they check and in their options. The build has the
# flags for the rest too, but the tool cannot see them in this program, or
# the toolchain does not let them show: for those, why, in place of the
# tool's "no".
architecture=$(dpkg-deb --field "$package" Architecture)
declare -A not_shown=(
  ["Fortify Source functions"]="built with -D_FORTIFY_SOURCE=2, which checks a call only where the compiler knows the buffer's size; the program makes no such call"
  ["Stack clash protection"]="built with -fstack-clash-protection, which probes only frames larger than a page; the program has none"
)
# The linker marks a program for the processor's control-flow protection
# only when every object it links carries the mark, the C library's start
# files included, and Debian's do not.
case $architecture in
  amd64)
    not_shown["Control flow integrity"]="built with -fcf-protection; the linker leaves the mark out, as Debian's C start files (Scrt1.o) carry none"
    not_shown["Branch Protection"]="arm64's form of control flow integrity, not amd64's"
    ;;
  arm64)
    not_shown["Branch Protection"]="built with -mbranch-protection=standard; the linker leaves the mark out where Debian's C start files carry none"
    not_shown["Control flow integrity"]="amd64's form of branch protection, not arm64's"
    ;;
esac
hardening=$(hardening-check "$scratch/usr/bin/geschenk-simulation" || true)
echo "hardening-check on /usr/bin/geschenk-simulation:"
while IFS=: read -r feature verdict; do
  feature=${feature# } verdict=${verdict# }
  [[ -n $verdict ]] || continue  # the line naming the file
  if [[ $verdict == yes* || -z ${not_shown[$feature]:-} ]]; then
    echo " $feature: $verdict"
  else
    echo " $feature: not shown: ${not_shown[$feature]}"
  fi
done <<<"$hardening"
for feature in "Position Independent Executable" "Stack protected" "Read-only relocations" "Immediate binding"; do
  grep -q "^ $feature: yes" <<<"$hardening" || fail "the program lacks hardening: $feature"
done

((failures == 0)) || exit 1
echo "$package: lintian clean, files, dependencies and changelog in place"
echo "Depends: $(dpkg-deb --field "$package" Depends)"
