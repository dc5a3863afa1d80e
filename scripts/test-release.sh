#!/usr/bin/env bash
# Checks the release that the earlier stages of .ci/run left in dist/, built
# with test values of the publisher's identity (which .ci/run sets, and which
# this needs too), as scripts/release.sh --packaged does: the program's
# source archive, the source packages looked up in the archive without
# downloading them, the placeholder, AppStream and source-offer checks, and
# the sums, signed with a throwaway OpenPGP key made for the run outside the
# tree and removed with it; then verifies them as a user would, with
# sha256sum -c and gpgv against the public key alone.
#
# First, the checks' own rules on small cases: the identity's syntax, and
# the placeholder search's reach into nested files, UTF-16 and names.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
cd "$(dirname "$0")/.."

scratch=$(mktemp -d)
finish() {
  if [[ -d $scratch/gnupg ]]; then GNUPGHOME=$scratch/gnupg gpgconf --kill all 2>/dev/null || true; fi
  rm -rf "$scratch"
}
trap finish EXIT

# Each value kept or refused by packaging/identity.cmake.
identity() {
  local expected=$1 got
  shift
  if cmake -DGESCHENK_APP_ID="$1" -DGESCHENK_MAINTAINER="$2" -DGESCHENK_HOMEPAGE="$3" \
    -P packaging/identity.cmake >/dev/null 2>&1; then got=kept; else got=refused; fi
  [[ $got == "$expected" ]] || fail "identity $got, not $expected: '$1' '$2' '$3'"
}
while IFS='|' read -r expected app_id maintainer homepage; do
  identity "$expected" "$app_id" "$maintainer" "$homepage"
done <<'EOF'
kept|org.example.GeschenkSimulation|Geschenk-Simulation maintainers <maintainers@users.noreply.c-seed-866c3d87.example>|https://example.org/geschenk-simulation
kept|de.your_school.Geschenk_Simulation|Jürgen Müller-Lüdenscheidt <j.mueller+release@mail.your-school.de>|
kept|test.geschenk_simulation.App|O'Brien (Release) <ob@geschenk-simulation.test>|https://geschenk-simulation.test:8443/a/b~c%20d
refused|geschenk_simulation|A <a@b.de>|
refused|de.Your_School.App|A <a@b.de>|
refused|de.1school.App|A <a@b.de>|
refused|de.school.App-Name|A <a@b.de>|
refused|de.school.App;id|A <a@b.de>|
refused|de.school.$(id)|A <a@b.de>|
refused|de.school.App|A, B <a@b.de>|
refused|de.school.App|"A" <a@b.de>|
refused|de.school.App|A\B <a@b.de>|
refused|de.school.App|A <a@b.de>, C <c@d.de>|
refused|de.school.App|A <a@b>|
refused|de.school.App|<a@b.de>|
refused|de.school.App|A <a@b.de>|http://your-school.de/
refused|de.school.App|A <a@b.de>|https://your-school.de/?page=1&x=2
refused|de.school.App|A <a@b.de>|https://your-school.de/"><script>
refused|de.school.App|A <a@b.de>|https://Your-School.de/
EOF
identity refused de.school.App $'A <a@b.de>\nHomepage: https://elsewhere.test/' ""
identity refused de.school.App "A <a@b.de>" $'https://your-school.de/\rX'
passed "The identity's syntax keeps and refuses what it should"

# The placeholder search: a clean file passes; each placeholder below is
# found and named by the member that holds it, however deep.
fixtures=$scratch/fixtures
mkdir -p "$fixtures/clean" "$fixtures/deep/inner" "$fixtures/deb/DEBIAN" "$fixtures/deb/usr/share/doc" "$fixtures/msi"
echo 'Homepage: https://geschenk-simulation.test/, mail ci@geschenk-simulation.test' >"$fixtures/clean/README.txt"
(cd "$fixtures/clean" && zip -q ../clean.zip README.txt)
printf 'org.example.GeschenkSimulation' | iconv -t UTF-16LE >"$fixtures/deep/inner/program.bin"
gzip -n "$fixtures/deep/inner/program.bin"
: >"$fixtures/deep/inner/example.org.txt"
(cd "$fixtures/deep/inner" && tar -cf ../inner.tar program.bin.gz example.org.txt)
(cd "$fixtures/deep" && zip -q ../deep.zip inner.tar)
cat >"$fixtures/deb/DEBIAN/control" <<'EOF'
Package: fixture
Version: 1.0.0
Architecture: all
Maintainer: Fixture <fixture@users.noreply.fixture.example>
Description: a package whose only placeholder is in its control file
EOF
echo 'nothing here' >"$fixtures/deb/usr/share/doc/note"
dpkg-deb --root-owner-group -Zxz --build "$fixtures/deb" "$fixtures/fixture.deb" >/dev/null
# In an MSI a file's bytes are compressed in its cabinet.
printf 'https://example.com/sources\n' >"$fixtures/msi/README.txt"
cat >"$fixtures/msi/fixture.wxs" <<'EOF'
<?xml version="1.0" encoding="utf-8"?>
<Wix xmlns="http://schemas.microsoft.com/wix/2006/wi">
  <Product Id="*" UpgradeCode="6B5B8EC2-6760-4816-8825-DBD57E96C9B9" Name="Fixture" Version="1.0.0"
           Manufacturer="Fixture" Language="1033">
    <Package InstallerVersion="500" Compressed="yes" InstallScope="perMachine"/>
    <Media Id="1" Cabinet="fixture.cab" EmbedCab="yes"/>
    <Directory Id="TARGETDIR" Name="SourceDir">
      <Directory Id="ProgramFiles64Folder">
        <Directory Id="INSTALLDIR" Name="Fixture">
          <Component Id="Readme" Guid="*" Win64="yes">
            <File Id="Readme" Name="README.txt" Source="README.txt" KeyPath="yes"/>
          </Component>
        </Directory>
      </Directory>
    </Directory>
    <Feature Id="Main" Level="1"><ComponentRef Id="Readme"/></Feature>
  </Product>
</Wix>
EOF
(cd "$fixtures/msi" && wixl -a x64 -o ../fixture.msi fixture.wxs)
checker=$PWD/packaging/tests/check-placeholders.sh
"$checker" "$fixtures/clean.zip" >/dev/null || fail "the placeholder search fails a clean zip"
found=$(cd "$fixtures" && "$checker" deep.zip fixture.deb fixture.msi 2>&1 >/dev/null) &&
  fail "the placeholder search passes files that hold placeholders"
while IFS='|' read -r member fragment; do
  grep -q "^FAILED: $member: .*$fragment" <<<"$found" || fail "the placeholder search did not find $fragment in $member; it said: $found"
done <<'EOF'
deep.zip/inner.tar/program.bin.gz/program.bin|org\.example\.GeschenkSimulation
deep.zip/inner.tar/example.org.txt|example\.org\.txt
fixture.deb/DEBIAN/control|noreply\.fixture\.example>
fixture.msi/files/Fixture/README.txt|https://example\.com/sources
EOF
passed "The placeholder search finds them in zips, tar, gzip, UTF-16, names, control files and cabinets"
((failures == 0)) || exit 1

# The release, signed with a key of this run's own keyring.
export GNUPGHOME=$scratch/gnupg
mkdir -m 700 "$GNUPGHOME"
gpg --batch --quiet --pinentry-mode loopback --passphrase '' \
  --quick-generate-key 'Geschenk-Simulation test signer <signer@geschenk-simulation.test>' ed25519 sign 1d 2>/dev/null
fingerprint=$(gpg --batch --with-colons --list-secret-keys 2>/dev/null | awk -F: '$1 == "fpr" { print $10; exit }')
GESCHENK_SIGN_GPG_KEY=$fingerprint scripts/release.sh --packaged
gpg --batch --export "$fingerprint" >"$scratch/signer.gpg"
(cd dist && sha256sum --check --quiet SHA256SUMS) || fail "sha256sum -c SHA256SUMS in dist/"
gpgv --keyring "$scratch/signer.gpg" dist/SHA256SUMS.asc dist/SHA256SUMS 2>/dev/null ||
  fail "gpgv does not take dist/SHA256SUMS.asc for dist/SHA256SUMS with the signer's public key"
((failures == 0)) || exit 1
echo "dist/SHA256SUMS: every sum right, and its signature good against the public key alone"
