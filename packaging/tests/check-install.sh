#!/usr/bin/env bash
# Checks the Debian package $1 on the Debian this runs on, as root: apt
# installs it with what it depends on, the installed program shows its window
# on an X server, and purging the package leaves none of its files behind.
# Meant for a fresh system (a chroot, say): it installs and removes for real.
set -euo pipefail
source "$(dirname "$0")/../../scripts/lib.sh"
package=$1
[[ $package == */* ]] || package=./$package

apt-get -o DPkg::Lock::Timeout=1200 update -qq
apt-get -o DPkg::Lock::Timeout=1200 install -y -qq --no-install-recommends "$package" >/dev/null
name=$(dpkg-deb --field "$package" Package)
program=/usr/bin/$name
[[ -x $program ]] || { echo "FAILED: $program not installed" >&2; exit 1; }
echo "$name installed; Depends: $(dpkg-deb --field "$package" Depends)"

# The X server and the window lookup come after the package, so that they
# cannot have brought in anything the package forgot to depend on.
apt-get -o DPkg::Lock::Timeout=1200 install -y -qq --no-install-recommends xvfb xauth xdotool >/dev/null
scratch=$(mktemp -d)
pids=()
finish() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$scratch"
}
trap finish EXIT

start_xvfb
pids+=("$xvfb_pid")
"$program" >"$scratch/program.log" 2>&1 &
pids+=($!)
if ! window=$(timeout 60 xdotool search --sync --onlyvisible --name '^Simulation$'); then
  cat "$scratch/program.log" >&2
  echo "FAILED: the installed $program showed no window" >&2
  exit 1
fi
echo "$program shows its window: $(xdotool getwindowname "$window"), $(xdotool getwindowgeometry "$window" | grep Geometry)"
finish
pids=()
trap - EXIT

files=$(dpkg-query --listfiles "$name" | while read -r path; do if [[ -f $path ]]; then echo "$path"; fi; done)
apt-get -o DPkg::Lock::Timeout=1200 purge -y -qq "$name" >/dev/null
if dpkg-query -W -f='${db:Status-Status}' "$name" 2>/dev/null | grep -qv '^not-installed$'; then
  echo "FAILED: $name is still known to dpkg after purge" >&2
  exit 1
fi
left=$(while read -r path; do if [[ -e $path ]]; then echo "$path"; fi; done <<<"$files")
[[ -z $left ]] || { echo "FAILED: purge left behind:" >&2; echo "$left" >&2; exit 1; }
echo "$name purged, none of its $(wc -l <<<"$files") files left"
