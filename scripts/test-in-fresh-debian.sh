#!/usr/bin/env bash
# Runs ./test.sh on a fresh minimal Debian of the given suite ("trixie",
# "bookworm"), as a new user would, in a chroot made with debootstrap. With a
# package as second argument (a .deb built elsewhere, say on Debian 12) it
# first checks that the package installs there, shows its window and removes
# cleanly. Tests the committed HEAD of this tree, not uncommitted changes.
#
#   scripts/test-in-fresh-debian.sh trixie [dist/geschenk-simulation_1.0.0_amd64.deb]
#   scripts/test-in-fresh-debian.sh --skip-sanitizers --skip-reproducibility trixie ...
#
# Options before the suite pass on to ./test.sh: for a run right after the
# same passes on the host.
#
# Needs root (or sudo), debootstrap and the network to the host's Debian
# archive, whose address it reads from the host's apt sources. The chroot
# lives in build-fresh-<suite>/root and is removed at the end. Any apt
# setting for the chroot alone goes in FRESH_DEBIAN_APT_CONF, such as
# 'Acquire::Check-Valid-Until "false";' for a testing archive whose Release
# file has expired.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
cd "$(dirname "$0")/.."
arguments=("$@")

test_options=()
while [[ ${1:-} == --skip-* ]]; do
  case $1 in
    --skip-sanitizers | --skip-reproducibility) test_options+=("$1") ;;
    *) echo "$0: unknown option: $1" >&2; exit 2 ;;
  esac
  shift
done
suite=${1:?usage: $0 [--skip-sanitizers] [--skip-reproducibility] SUITE [PACKAGE.deb]}
package=${2:-}
[[ $suite =~ ^[a-z]+$ ]] || { echo "$0: not a suite name: $suite" >&2; exit 2; }
[[ -z $package || -f $package ]] || { echo "$0: no such package: $package" >&2; exit 2; }

become_root "for debootstrap and the chroot's mounts" "${arguments[@]}"
scripts/install-dependencies.sh fresh-debian

tree=$PWD
work=$tree/build-fresh-$suite
root=$work/root

archive=$(host_archive)
[[ -n $archive ]] || { echo "$0: no Debian archive in the host's apt sources" >&2; exit 1; }

# Anything still mounted below the chroot: removing the chroot then would
# reach into whatever is mounted there (a bound /dev is the host's /dev).
mounted_below() {
  awk -v root="$root" '$2 == root || index($2, root "/") == 1 { print $2 }' /proc/mounts
}
remove_chroot() {
  [[ -e $work ]] || return 0
  local mount
  for mount in $(mounted_below | sort -r); do
    umount --lazy "$mount" || true
  done
  if [[ -n $(mounted_below) ]]; then
    echo "$0: still mounted below $root, left in place:" >&2
    mounted_below >&2
    return 1
  fi
  rm -rf --one-file-system "$work"
}
trap remove_chroot EXIT
remove_chroot

started=$SECONDS
phase() { echo "== $(date +%T) [$((SECONDS - started)) s] $*"; }

phase "debootstrap $suite from $archive"
script=/usr/share/debootstrap/scripts/$suite
# The host's debootstrap may predate the suite; a new one bootstraps as
# unstable does.
[[ -e $script ]] || script=/usr/share/debootstrap/scripts/sid
mkdir -p "$root"
debootstrap --variant=minbase "$suite" "$root" "$archive" "$script" >"$work/debootstrap.log" 2>&1 \
  || { tail -n 30 "$work/debootstrap.log" >&2; exit 1; }
cp /etc/resolv.conf "$root/etc/resolv.conf"
# The chroot lives for one run: dpkg need not wait for every file to reach
# the disk, nor keep the index of manual pages up to date. Installing the
# test tools takes a quarter of the time so.
echo force-unsafe-io >"$root/etc/dpkg/dpkg.cfg.d/unsafe-io"
echo "man-db man-db/auto-update boolean false" | chroot "$root" debconf-set-selections
if [[ -n ${FRESH_DEBIAN_APT_CONF:-} ]]; then
  printf '%s\n' "$FRESH_DEBIAN_APT_CONF" >"$root/etc/apt/apt.conf.d/99fresh-debian"
fi

phase "clone $(git rev-parse --short HEAD)"
git clone --quiet --no-hardlinks "$tree" "$root/root/geschenk-simulation"
git -C "$root/root/geschenk-simulation" checkout --quiet --detach "$(git rev-parse HEAD)"
steps=()
if [[ -n $package ]]; then
  cp "$package" "$root/root/package-to-install.deb"
  steps+=("packaging/tests/check-install.sh /root/package-to-install.deb")
fi
# The tests themselves run without the network, once the tools are in: the
# X servers' abstract sockets belong to the network namespace, so no server
# of the host can answer a test in the chroot, nor the other way round.
steps+=("scripts/install-dependencies.sh test" "unshare --net ./test.sh ${test_options[*]}")

# Everything the chroot runs gets its own mount, PID and IPC namespaces: the
# mounts below vanish with the namespace, whatever way it ends, and no process
# started in the chroot outlives it. /dev is a fresh tmpfs with the few nodes
# a build and an X server use, not the host's /dev.
in_chroot=$(cat <<'EOF'
set -euo pipefail
root=$1; shift
mount --make-rprivate /
mount -t proc proc "$root/proc"
mount -t sysfs -o ro sysfs "$root/sys"
mount -t tmpfs -o mode=0755,nosuid dev "$root/dev"
for node in null zero full random urandom tty; do
  touch "$root/dev/$node"
  mount --bind "/dev/$node" "$root/dev/$node"
done
mkdir "$root/dev/pts" "$root/dev/shm"
mount -t devpts -o newinstance,ptmxmode=0666,mode=0620 devpts "$root/dev/pts"
ln -s pts/ptmx "$root/dev/ptmx"
mount -t tmpfs -o mode=1777,nosuid,nodev shm "$root/dev/shm"
ln -s /proc/self/fd "$root/dev/fd"
ln -s /proc/self/fd/0 "$root/dev/stdin"
ln -s /proc/self/fd/1 "$root/dev/stdout"
ln -s /proc/self/fd/2 "$root/dev/stderr"
mount -t tmpfs -o mode=1777,nosuid,nodev tmp "$root/tmp"
for step in "$@"; do
  echo "== $(date +%T) in the chroot: $step"
  start=$SECONDS
  chroot "$root" /usr/bin/env -i HOME=/root LANG=C.UTF-8 TERM=dumb \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    DEBIAN_FRONTEND=noninteractive \
    /bin/bash -c 'cd /root/geschenk-simulation && '"$step"
  echo "== $(date +%T) in the chroot: $step passed in $((SECONDS - start)) s"
done
EOF
)
phase "run in the chroot: ${steps[*]}"
unshare --mount --pid --ipc --fork --kill-child -- bash -c "$in_chroot" in-chroot "$root" "${steps[@]}" &
namespaces=$!
# unshare ignores SIGINT and SIGTERM while it waits; killing it outright takes
# the chroot's first process, and with it every other, along.
trap 'kill -KILL "$namespaces" 2>/dev/null; exit 143' INT TERM
wait "$namespaces"
phase "Debian $suite: all passed"
