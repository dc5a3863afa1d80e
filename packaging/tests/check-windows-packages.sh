#!/usr/bin/env bash
# Checks the Windows packages, the portable zip and the MSI. The zip holds
# exactly the program, the README (with Windows' line ends) and the licence
# texts; the program needs no DLL beside the ones Windows has, and its
# version information gives the publisher and the copyright. Under Wine, in a
# fresh prefix of its own: msiexec installs the MSI silently into Program
# Files (or a folder given as INSTALLDIR) with the same files as the zip, a
# Start-menu link and an entry in the installed apps that names the folder,
# and the Start-menu link starts the program, whose window shows; a newer
# version replaces it, an older one is refused; silent removal leaves none of
# it behind but the folders above INSTALLDIR, as they were or, made by the
# install, empty. Starts its own X server for the window, so it needs no
# display. With --signed-by, the program and the MSI carry an intact
# Authenticode signature that the certificate CERT (PEM) vouches for;
# without it, neither is signed.
# usage: packaging/tests/check-windows-packages.sh [--signed-by CERT] ZIP MSI
set -euo pipefail
source "$(dirname "$0")/../../scripts/lib.sh"
signer=
if [[ ${1:-} == --signed-by ]]; then
  signer=$(realpath "$2")
  shift 2
fi
zip=$(realpath "$1")
msi=$(realpath "$2")
started=$SECONDS

scratch=$(mktemp -d)
wine_environment "$scratch/wine"
finish() {
  # Ends this prefix's wine server, and with it anything still running in it.
  if [[ -d $WINEPREFIX ]]; then wineserver -k 2>/dev/null || true; fi
  rm -rf "$scratch"
}
trap finish EXIT

# The portable layout, below the zip's one top folder.
expected_files=(
  README.txt
  THIRD-PARTY-NOTICES.txt
  geschenk-simulation.exe
  licenses/Geschenk-Simulation-MIT.txt
  licenses/Qt/GPL-3.0-only.txt
  licenses/Qt/LGPL-3.0-only.txt
  licenses/Qt/Qt-GPL-exception-1.0.txt
  licenses/Qt/qt6-base-copyright.txt
  licenses/fonts/FreeFont-copyright.txt
  licenses/fonts/GoudyBookletter1911-copyright.txt
  licenses/gcc-runtime-copyright.txt
  licenses/mingw-w64-runtime-copyright.txt
)
expected=$(printf '%s\n' "${expected_files[@]}" | LC_ALL=C sort)
top=$(basename "$zip" .zip)
members=$(zipinfo -1 "$zip" | LC_ALL=C sort)
if [[ $members != "$(sed "s|^|$top/|" <<<"$expected")" ]]; then
  fail "the zip's members are not the expected ones (- expected, + in the zip):"
  diff <(sed "s|^|$top/|" <<<"$expected") <(cat <<<"$members") >&2 || true
fi

# The program: a 64-bit GUI program that imports only what Windows itself
# has; Qt's, GCC's or mingw-w64's DLLs would have to lie beside it.
unzip -q "$zip" -d "$scratch/portable"
program=$scratch/portable/$top/geschenk-simulation.exe
if [[ -f $program ]]; then
  headers=$(x86_64-w64-mingw32-objdump -p "$program")
  grep -q 'file format pei-x86-64' <<<"$headers" || fail "geschenk-simulation.exe is not a 64-bit Windows program"
  grep -q '^Subsystem.*(Windows GUI)' <<<"$headers" || fail "geschenk-simulation.exe is not a GUI program (it would open a console)"
  system_dlls='^(advapi32|authz|comdlg32|d3d11|d3d12|d3d9|dwmapi|dxgi|dwrite|gdi32|imm32|kernel32|msvcrt|netapi32|ole32|oleaut32|setupapi|shcore|shell32|shlwapi|user32|userenv|uxtheme|version|winmm|ws2_32|wtsapi32|api-ms-win-core-[a-z0-9-]+)\.dll$'
  dlls=$(sed -n 's/^[[:space:]]*DLL Name: //p' <<<"$headers")
  [[ -n $dlls ]] || fail "geschenk-simulation.exe imports no DLL at all: objdump's report changed?"
  while read -r dll; do
    [[ -z $dll ]] || grep -qiE "$system_dlls" <<<"$dll" || fail "geschenk-simulation.exe imports $dll, which is not a Windows system DLL"
  done <<<"$dlls"
  echo "geschenk-simulation.exe imports: $(tr '\n' ' ' <<<"$dlls")"
else
  fail "no geschenk-simulation.exe in the zip's top folder $top/"
fi

# The zip's program (which the MSI must install byte for byte, below) and the
# MSI: signed by the given certificate, the signature matching the file.
check_signature() {
  local file=$1 log=$scratch/verify.log
  if [[ -n $signer ]]; then
    if ! osslsigncode verify -CAfile "$signer" -in "$file" >"$log" 2>&1; then
      fail "$(basename "$file") carries no intact signature by $(basename "$signer"):"
      sed 's/^/  /' "$log" >&2
    fi
  elif osslsigncode extract-signature -in "$file" -out "$scratch/signature" >/dev/null 2>&1; then
    fail "$(basename "$file") is signed, but no --signed-by names the certificate to check it with"
  fi
}
[[ ! -f $program ]] || check_signature "$program"
check_signature "$msi"
if [[ -n $signer ]]; then
  passed "The program and the MSI are signed by $(basename "$signer")"
else
  passed "The program and the MSI are not signed"
fi

# The README a Windows user opens beside the program: Windows' line ends
# throughout, and the names of this version's folder and installer.
readme=$scratch/portable/$top/README.txt
if [[ -f $readme ]]; then
  bare=$(grep -cv $'\r$' "$readme" || true)
  ((bare == 0)) || fail "README.txt has $bare lines without Windows' line end (CR LF)"
  [[ $(tail -c 2 "$readme" | od -An -c | tr -d ' ') == '\r\n' ]] || fail "README.txt's last line has no CR LF"
  for named in "$top" "$(basename "$msi")" geschenk-simulation.exe; do
    grep -qF "$named" "$readme" || fail "README.txt does not name $named"
  done
  passed "README.txt has Windows' line ends and names $top and $(basename "$msi")"
fi

# What the MSI says of itself, to compare with what Windows records.
property() { msiinfo export "$msi" Property | tr -d '\r' | awk -F'\t' -v name="$1" '$1 == name { print $2 }'; }
product_code=$(property ProductCode)
version=$(property ProductVersion)
publisher=$(property Manufacturer)
name=$(property ProductName)

# The program's version information, as its file properties show it: the
# publisher, and the copyright with the year of the changelog's latest entry.
version_string() {
  wrestool -x --raw --type=16 "$program" | python3 -c '
import re, sys
text = sys.stdin.buffer.read().decode("utf-16-le", "replace")
found = re.search(sys.argv[1] + "\0+([^\0]*)\0", text)
print(found[1] if found else "")' "$1"
}
if [[ -f $program ]]; then
  changed=$(dpkg-parsechangelog --file "$(dirname "$0")/../changelog" --show-field Timestamp)
  copyright="Copyright © $(date -u -d "@$changed" +%Y) $publisher"
  [[ $(version_string CompanyName) == "$publisher" ]] || fail "the program's publisher is '$(version_string CompanyName)', not '$publisher'"
  [[ $(version_string LegalCopyright) == "$copyright" ]] || fail "the program's copyright is '$(version_string LegalCopyright)', not '$copyright'"
  passed "The program's properties say \"$copyright\""
fi

echo "Making a Wine prefix in $WINEPREFIX"
unset DISPLAY WAYLAND_DISPLAY
wineboot -i >/dev/null 2>&1 || { fail "wineboot could not make a prefix"; exit 1; }
wineserver -w
prepared=$SECONDS
drive_c=$WINEPREFIX/drive_c
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'

msiexec() { wine msiexec "$@" >/dev/null 2>&1; }
windows_path() { echo "Z:${1//\//\\}"; }
# Installs package $1 into the Windows folder $2 with the command line that
# the README gives, typed at a Windows prompt: the quotes go around the
# value. Wine would quote the whole argument instead, which msiexec refuses
# as Windows' does.
msiexec_into() {
  printf 'msiexec /i "%s" /qn INSTALLDIR="%s"\r\nexit /b %%errorlevel%%\r\n' "$(windows_path "$1")" "$2" >"$scratch/install.bat"
  wine cmd /c "$(windows_path "$scratch/install.bat")" >/dev/null 2>&1 \
    || fail "msiexec /i $(basename "$1") /qn INSTALLDIR=... failed"
}
# The installed apps' entry of a product code, as reg prints it; empty if none.
entry() {
  local found
  if found=$(wine reg query "$uninstall_key\\$1" 2>/dev/null); then tr -d '\r' <<<"$found"; fi
}
value() { sed -n "s/^ *$1 *REG_[A-Z_]* *//p" <<<"$2"; }
links() { find "$drive_c" -path '*/Start Menu/Programs/*' -name 'Geschenk-Simulation.lnk'; }
files_in() { (cd "$1" && find . -type f | sed 's|^\./||' | LC_ALL=C sort); }

# Installs $1 with the further msiexec arguments, expecting the files in the
# Unix folder $2 of the Windows folder $3, the link and the installed apps'
# entry of product code $4, version $5.
check_installed() {
  local package=$1 folder=$2 windows_folder=$3 code=$4 expected_version=$5 registered link
  if [[ ! -d $folder ]]; then
    fail "nothing installed in $windows_folder"
    return
  fi
  [[ $(files_in "$folder") == "$expected" ]] || fail "$windows_folder holds other files than the zip"
  cmp --quiet "$folder/geschenk-simulation.exe" "$program" || fail "the installed program is not the zip's"
  link=$(links)
  if [[ -z $link ]]; then
    fail "no Start-menu link Geschenk-Simulation.lnk"
  elif ! strings -a "$link" | grep -qiF "$windows_folder\\geschenk-simulation.exe"; then
    fail "the Start-menu link does not point at $windows_folder\\geschenk-simulation.exe"
  fi
  registered=$(entry "$code")
  if [[ -z $registered ]]; then
    fail "no entry $code in the installed apps"
  else
    [[ $(value DisplayName "$registered") == "$name" ]] || fail "the installed apps' entry is named '$(value DisplayName "$registered")', not '$name'"
    [[ $(value DisplayVersion "$registered") == "$expected_version" ]] || fail "the installed apps' entry has version '$(value DisplayVersion "$registered")', not '$expected_version'"
    [[ $(value Publisher "$registered") == "$publisher" ]] || fail "the installed apps' entry has publisher '$(value Publisher "$registered")', not '$publisher'"
    [[ $(value InstallLocation "$registered") == "$windows_folder\\" ]] || fail "the installed apps' entry has folder '$(value InstallLocation "$registered")', not '$windows_folder\\'"
  fi
}

# Removes $1 and expects no trace of it: folder $2, link, entry $3.
check_removed() {
  local package=$1 folder=$2 code=$3
  msiexec /x "$(windows_path "$package")" /qn || fail "msiexec /x $(basename "$package") /qn failed"
  [[ ! -e $folder ]] || fail "removal left $(find "$folder" | wc -l) files and folders in $folder"
  [[ -z $(links) ]] || fail "removal left the Start-menu link $(links)"
  [[ -z $(entry "$code") ]] || fail "removal left the installed apps' entry $code"
  ! wine reg query 'HKLM\Software\Geschenk-Simulation' >/dev/null 2>&1 || fail "removal left HKLM\\Software\\Geschenk-Simulation"
}

# Opens the Start-menu link as the shell does and waits up to a minute for
# the window "Simulation", on an X server of its own; then ends the program.
check_starts() {
  local link shown=
  link=$(links)
  [[ -n $link ]] || return 0  # check_installed has said so
  start_xvfb
  # A desktop that Wine started without a display keeps drawing nowhere:
  # the program starts in a new server that finds this display.
  wineserver -k 2>/dev/null || true
  wineserver -w
  wine start /unix "$link" >/dev/null 2>&1 || fail "wine start could not open the Start-menu link"
  for _ in {1..600}; do
    if xdotool search --onlyvisible --name '^Simulation$' >/dev/null 2>&1; then
      shown=1
      break
    fi
    sleep 0.1
  done
  [[ -n $shown ]] || fail "the installed program showed no window \"Simulation\" within a minute"
  wineserver -k 2>/dev/null || true
  wineserver -w
  stop_xvfb
  unset DISPLAY
}

default_folder="$drive_c/Program Files/Geschenk-Simulation"
msiexec /i "$(windows_path "$msi")" /qn || fail "msiexec /i $(basename "$msi") /qn failed"
check_installed "$msi" "$default_folder" 'C:\Program Files\Geschenk-Simulation' "$product_code" "$version"
check_starts
passed "The installed program's Start-menu link opened its window"
check_removed "$msi" "$default_folder" "$product_code"
passed "Installed into C:\\Program Files\\Geschenk-Simulation and removed again"

# A folder of one's own, with a space in its name.
custom_folder="$drive_c/Eigene Programme/Geschenk"
msiexec_into "$msi" 'C:\Eigene Programme\Geschenk'
check_installed "$msi" "$custom_folder" 'C:\Eigene Programme\Geschenk' "$product_code" "$version"
[[ ! -e $default_folder ]] || fail "with INSTALLDIR set, files went to Program Files as well"
check_removed "$msi" "$custom_folder" "$product_code"
# Removal takes the folder INSTALLDIR alone, not the new one above it that
# the install had to make: that stays, empty, as the README says.
parent="$drive_c/Eigene Programme"
if [[ ! -d $parent ]]; then
  fail "removal took C:\\Eigene Programme too, the folder above INSTALLDIR"
elif [[ -n $(ls -A "$parent") ]]; then
  fail "removal left $(ls -A "$parent" | tr '\n' ' ')in C:\\Eigene Programme"
fi
passed "Installed into C:\\Eigene Programme\\Geschenk and removed again, leaving C:\\Eigene Programme empty"

# A newer version: this MSI with the next patch version and a product code
# of its own, as the next release's would have, its upgrade rows moved along.
IFS=. read -r major minor patch <<<"$version"
newer_version=$major.$minor.$((patch + 1))
newer_code={$(tr '[:lower:]' '[:upper:]' </proc/sys/kernel/random/uuid)}
newer=$scratch/newer.msi
cp "$msi" "$newer"
# The upgrade rows' versions are part of the table's key, which SQL's UPDATE
# cannot change: the table goes out and back in.
mkdir "$scratch/tables"
msiinfo export "$msi" Upgrade \
  | awk -F'\t' -v OFS='\t' -v version="$newer_version" '
      NR > 3 && index($7, "WIX_UPGRADE_DETECTED") == 1 { $3 = version; moved++ }
      NR > 3 && index($7, "WIX_DOWNGRADE_DETECTED") == 1 { $2 = version; moved++ }
      { print }
      END { exit moved != 2 }' >"$scratch/tables/Upgrade.idt" \
  || fail "the MSI's Upgrade table lacks the rows that find an older and a newer version"
(cd "$scratch/tables" && msibuild "$newer" -i Upgrade.idt \
   -q "UPDATE Property SET Value = '$newer_version' WHERE Property = 'ProductVersion'" \
   -q "UPDATE Property SET Value = '$newer_code' WHERE Property = 'ProductCode'" \
   -s "$name $newer_version" "$publisher" "x64;1033" "$newer_code")
# Now into a folder whose parent holds a file of the user's.
mkdir -p "$parent"
echo 'Geschenk-Simulation: 1000 Versuche' >"$parent/Notizen.txt"
msiexec_into "$msi" 'C:\Eigene Programme\Geschenk'
msiexec /i "$(windows_path "$newer")" /qn || fail "installing version $newer_version over $version failed"
[[ -z $(entry "$product_code") ]] || fail "version $newer_version left version $version installed beside it"
check_installed "$newer" "$custom_folder" 'C:\Eigene Programme\Geschenk' "$newer_code" "$newer_version"
if msiexec /i "$(windows_path "$msi")" /qn; then
  fail "version $version installed over the newer $newer_version"
fi
[[ -z $(entry "$product_code") ]] || fail "version $version got registered over the newer $newer_version"
check_installed "$newer" "$custom_folder" 'C:\Eigene Programme\Geschenk' "$newer_code" "$newer_version"
check_removed "$newer" "$custom_folder" "$newer_code"
[[ $(ls -A "$parent") == Notizen.txt ]] || fail "removal changed what the user keeps in C:\\Eigene Programme: $(ls -A "$parent" | tr '\n' ' ')"
passed "Version $newer_version replaced $version in its folder, $version was refused over it, and removal was clean"

# The installs' Start-menu links reached no menu of $HOME.
left=$(wine_menu_entries "$WINEPREFIX")
[[ -z $left ]] || fail "the installs left menu entries in $HOME: $(tr '\n' ' ' <<<"$left")"

((failures == 0)) || exit 1
echo "$(basename "$zip") and $(basename "$msi"): checked in $((SECONDS - started)) s ($((prepared - started)) s for the Wine prefix)"
