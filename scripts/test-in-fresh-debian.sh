#!/usr/bin/env bash
# Runs ./test.sh on a fresh minimal Debian of the given suite ("trixie",
# "bookworm"), as a new user would, in a chroot made with mmdebstrap. With a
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
# Needs root (or sudo), mmdebstrap and the network to the host's Debian
# archive, whose address it reads from the host's apt sources. The chroot
# is a temporary folder that mmdebstrap makes and removes. Any apt setting
# for the chroot alone goes in FRESH_DEBIAN_APT_CONF, such as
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

become_root "for mmdebstrap and the chroot's mounts" "${arguments[@]}"
scripts/install-dependencies.sh fresh-debian

archive=$(host_archive)
[[ -n $archive ]] || { echo "$0: no Debian archive in the host's apt sources" >&2; exit 1; }

started=$SECONDS
phase() { echo "== $(date +%T) [$((SECONDS - started)) s] $*"; }

# What the hooks read, through the environment rather than their command
# lines: the tree, its commit and the package.
FRESH_TREE=$PWD
FRESH_COMMIT=$(git rev-parse HEAD)
FRESH_PACKAGE=${package:+$(realpath "$package")}
export FRESH_TREE FRESH_COMMIT FRESH_PACKAGE
steps=()
if [[ -n $package ]]; then
  steps+=("packaging/tests/check-install.sh /root/package-to-install.deb")
fi
# The tests themselves run without the network, once the tools are in: the
# X servers' abstract sockets belong to the network namespace, so no server
# of the host can answer a test in the chroot, nor the other way round.
steps+=("scripts/install-dependencies.sh test" "unshare --net ./test.sh ${test_options[*]}")

# Each step in the chroot with a clean environment, timed.
run_step=$(cat <<'EOF'
echo "== $(date +%T) in the chroot: $2"
start=$(date +%s)
chroot "$1" /usr/bin/env -i HOME=/root LANG=C.UTF-8 TERM=dumb \
  PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
  DEBIAN_FRONTEND=noninteractive \
  /bin/bash -c 'cd /root/geschenk-simulation && '"$2"
echo "== $(date +%T) in the chroot: $2 passed in $(($(date +%s) - start)) s"
EOF
)
hooks=(
  # The chroot lives for one run: no index of manual pages to keep.
  --customize-hook='echo "man-db man-db/auto-update boolean false" | chroot "$1" debconf-set-selections'
  --customize-hook='git clone --quiet --no-hardlinks "$FRESH_TREE" "$1/root/geschenk-simulation" &&
    git -C "$1/root/geschenk-simulation" checkout --quiet --detach "$FRESH_COMMIT"'
  --customize-hook='[ -z "$FRESH_PACKAGE" ] || cp "$FRESH_PACKAGE" "$1/root/package-to-install.deb"'
  --customize-hook='cp /etc/resolv.conf "$1/etc/resolv.conf"'
)
for step in "${steps[@]}"; do
  hooks+=(--customize-hook="set -e; run_step() { $run_step
}; run_step \"\$1\" '$step'")
done
apt_options=()
if [[ -n ${FRESH_DEBIAN_APT_CONF:-} ]]; then
  apt_options+=(--aptopt="$FRESH_DEBIAN_APT_CONF")
fi

# mmdebstrap mounts /proc, /sys, /dev/pts and /dev/shm in the chroot and
# makes its device nodes; its own mount and PID namespaces make sure that
# none of it, nor any process the tests leave, outlives the run. dpkg need
# not wait for every file to reach the disk: installing the test tools takes
# a quarter of the time so.
phase "mmdebstrap $suite from $archive, then in the chroot: ${steps[*]}"
unshare --mount --pid --fork --kill-child -- \
  mmdebstrap --quiet --mode=root --variant=minbase --format=null --dpkgopt=force-unsafe-io "${apt_options[@]}" \
  "${hooks[@]}" "$suite" - "deb $archive $suite main" &
namespaces=$!
# unshare ignores SIGINT and SIGTERM while it waits; killing it outright takes
# the chroot's first process, and with it every other, along.
trap 'kill -KILL "$namespaces" 2>/dev/null; exit 143' INT TERM
wait "$namespaces"
phase "Debian $suite: all passed"
