# What the project's shell scripts share, sourced by them (not run):
#
#   source "$(dirname "$0")/lib.sh"   # before the script's first cd
#
# Getting root, the host's Debian archive and source lists made from its
# apt sources, a private X server and the Wine environment, each done one
# way for every script.

# The script that sourced this, as an absolute path (it may have changed
# folder before it asks for root), and as the clone's folders name it.
lib_script=$(realpath -- "$0")
lib_script_name=${lib_script#"$(realpath -- "$(dirname "${BASH_SOURCE[0]}")/..")"/}

# Runs the calling script again as root through sudo, with the arguments
# given, unless it runs as root already. The variables the scripts read come
# along; sudo would drop them. Where sudo is missing, one line says what to
# do instead. $1 says what root is needed for.
become_root() {
  local purpose=$1
  shift
  [[ $(id -u) -ne 0 ]] || return 0
  if ! command -v sudo >/dev/null; then
    echo "$lib_script_name needs root $purpose: run \"$lib_script_name${*:+ $*}\" as root once (su -), then this again; or set up sudo (README, \"Without sudo\")." >&2
    exit 1
  fi
  exec sudo --preserve-env=GESCHENK_QT_WINDOWS_CACHE,FRESH_DEBIAN_APT_CONF,CMAKE_BUILD_PARALLEL_LEVEL \
    -- "$lib_script" "$@"
}

# The host's apt source files, one a line: the deb822 ones (.sources) and
# the one-line ones (.list).
host_apt_sources() {
  local file
  for file in /etc/apt/sources.list.d/*.sources /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    if [[ -f $file ]]; then echo "$file"; fi
  done
}

# The archive that serves the host's own release, from its apt sources; the
# same archive serves every other suite.
host_archive() {
  local codename file found=()
  codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
  while read -r file; do
    case $file in
      *.sources)
        mapfile -t -O "${#found[@]}" found < <(awk -v codename="$codename" '
          function flush() { if (has_suite && uri != "") { print uri; found = 1; exit } uri = ""; has_suite = 0 }
          /^[[:space:]]*$/ { flush(); next }
          /^URIs:/ { uri = $2 }
          /^Suites:/ { for (i = 2; i <= NF; i++) if ($i == codename) has_suite = 1 }
          END { if (!found) flush() }' "$file")
        ;;
      *)
        mapfile -t -O "${#found[@]}" found < <(awk -v codename="$codename" '$1 == "deb" {
            for (i = 2; i < NF; i++) if ($i !~ /^\[/ && $(i + 1) == codename) { print $i; exit } }' "$file")
        ;;
    esac
  done < <(host_apt_sources)
  if ((${#found[@]} > 0)); then echo "${found[0]}"; fi
}

# apt-get with source lists of our own in the folder $1, made from the
# host's binary ones (the security suite included), with their own state and
# cache: the host has no deb-src entries, and its apt configuration stays as
# it is, so no root is needed. Sets source_apt, the command, and updates the
# lists. apt checks the source files against the archive's signed Release
# files, as it does the binary packages.
source_apt_lists() {
  local folder=$1 file
  mkdir -p "$folder/sources.list.d" "$folder/lists/partial" "$folder/cache"
  : >"$folder/sources.list"
  while read -r file; do
    case $file in
      *.sources) sed -E 's/^Types:.*/Types: deb-src/' "$file" >"$folder/sources.list.d/$(basename "$file")" ;;
      *) sed -nE 's/^deb[[:space:]]/deb-src /p' "$file" >>"$folder/sources.list" ;;
    esac
  done < <(host_apt_sources)
  source_apt=(
    apt-get -q -o Dir::Etc::SourceList="$folder/sources.list" -o Dir::Etc::SourceParts="$folder/sources.list.d"
    -o Dir::State::Lists="$folder/lists" -o Dir::Cache="$folder/cache"
  )
  "${source_apt[@]}" update >&2
}

# Fails in one line, naming them, where source packages given as
# NAME=VERSION are not in the archive: it keeps only the current versions.
# Downloads nothing. Needs source_apt.
sources_in_archive() {
  local wanted gone=()
  for wanted in "$@"; do
    "${source_apt[@]}" source --print-uris "$wanted" >/dev/null 2>&1 || gone+=("${wanted/=/ }")
  done
  if ((${#gone[@]} > 0)); then
    local list
    printf -v list '%s, ' "${gone[@]}"
    echo "$lib_script_name: the archive no longer has the source of ${list%, }" >&2
    return 1
  fi
}

# Starts Xvfb on a free display for the rest of the script: exports DISPLAY
# and sets xvfb_pid. Where the server does not start, its own error output
# follows the failure line.
start_xvfb() {
  local log display
  log=$(mktemp "${TMPDIR:-/tmp}/xvfb.XXXXXX")
  # Xvfb writes the display's number to the pipe once it takes connections.
  exec {xvfb_pipe}< <(exec Xvfb -displayfd 1 -screen 0 1280x1024x24 -nolisten tcp 2>"$log")
  xvfb_pid=$!
  if ! read -r -t 60 -u "$xvfb_pipe" display; then
    echo "FAILED: Xvfb did not start; it wrote:" >&2
    cat "$log" >&2
    rm -f "$log"
    exec {xvfb_pipe}<&-
    return 1
  fi
  exec {xvfb_pipe}<&-
  rm -f "$log"
  export DISPLAY=:$display
}

stop_xvfb() {
  kill "$xvfb_pid" 2>/dev/null || true
  wait "$xvfb_pid" 2>/dev/null || true
}

# Wine's environment for the scripts, in the prefix $1 (ctest's is the
# `windows` test preset's): no Mono or Gecko, whose installers' dialogs would
# wait under Xvfb, no menu builder, which would copy the Start-menu entries
# of what the tests install into the menus of $HOME, and no debug channels.
# The fonts are the host's, all of them, as Wine offers them to a user's
# programs.
wine_environment() {
  export WINEPREFIX=$1 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree=;mshtml=;winemenubuilder.exe=d"
}

# Configures the Windows preset $1, whose tree is $2, against the static Qt
# in GESCHENK_QT_WINDOWS, with cmake's further arguments after them: afresh
# where the tree links another Qt, as CMake finds a tree's Qt once and keeps
# it, whatever toolchain file comes later.
configure_windows_preset() {
  local fresh=()
  if [[ -f $2/CMakeCache.txt ]] && ! grep -qxF "Qt6_DIR:PATH=$GESCHENK_QT_WINDOWS/lib/cmake/Qt6" "$2/CMakeCache.txt"; then
    fresh=(--fresh)
  fi
  cmake --preset "$1" "${fresh[@]}" "${@:3}"
}

# The menu entries in $HOME that start a program of the Wine prefix $1, one
# a line: none while the menu builder is off. Entries of other prefixes,
# from other runs on the same machine, do not count.
wine_menu_entries() {
  grep -rlsF -- "WINEPREFIX=\"$1\"" "$HOME/.local/share/applications/wine" "$HOME/.config/menus" || true
}

# The checks' account, for a script that goes on after a failed check and
# reports them all: fail says what failed, passed reports a step done if no
# check failed since its last report.
failures=0
fail() { echo "FAILED: $*" >&2; failures=$((failures + 1)); }
reported=0
passed() {
  ((failures > reported)) || echo "$*"
  reported=$failures
}
