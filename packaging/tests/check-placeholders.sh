#!/usr/bin/env bash
# Fails where a file given holds one of the placeholders that development
# builds carry in place of the publisher's identity: an address or host
# under the reserved example domains (example.org, example.com, example.net,
# a .example host or mail address) or an id under org.example. It looks
# inside what it knows how to open, at any depth: zips, Debian packages
# (their control files too), MSIs (their tables, summary and files), tar
# and gzip files; and it reads every file as bytes, in UTF-8 and ASCII and
# in UTF-16 (Windows' version resources, Qt's string literals), and every
# member's name.
# usage: packaging/tests/check-placeholders.sh FILE...
set -euo pipefail
source "$(dirname "$0")/../../scripts/lib.sh"

placeholder='example\.(org|com|net)|org\.example|[A-Za-z0-9-]\.example([^A-Za-z0-9-]|$)'
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# Opens $1 into the new folder $2 where it is a kind of file that holds
# others; returns 1 where it is not.
open_into() {
  local file=$1 folder=$2 table
  case ${file##*/} in
    *.zip) mkdir -p "$folder" && unzip -q "$file" -d "$folder" ;;
    *.deb) dpkg-deb --raw-extract "$file" "$folder" ;;
    *.msi)
      mkdir -p "$folder/tables"
      msiextract --directory "$folder/files" "$file" >/dev/null
      msiinfo suminfo "$file" >"$folder/summary"
      # A table's binary column (the icons) goes into a folder of the
      # table's name below the one msiinfo runs in.
      for table in $(msiinfo tables "$file"); do
        (cd "$folder/tables" && msiinfo export "$file" "$table" >"$table.idt")
      done
      ;;
    *.tar | *.tar.*) mkdir -p "$folder" && tar -xf "$file" -C "$folder" ;;
    *.gz) mkdir -p "$folder" && zcat "$file" >"$folder/$(basename "$file" .gz)" ;;
    *) return 1 ;;
  esac
}

# Every file below $1 and what it holds, as "NAME<TAB>PATH" lines, the names
# as the file given and its members are called, below $2.
files_below() {
  local top=$1 shown=$2 path member paths
  mapfile -d '' paths < <(find "$top" -type f -print0 | LC_ALL=C sort -z)
  for path in "${paths[@]}"; do
    member=${shown:+$shown/}${path#"$top"/}
    printf '%s\t%s\n' "$member" "$path"
    if open_into "$path" "$path.opened"; then
      files_below "$path.opened" "$member"
    fi
  done
}

given=0
for file in "$@"; do
  folder=$scratch/$((given += 1))
  mkdir -p "$folder"
  cp "$file" "$folder/"
  while IFS=$'\t' read -r member path; do
    hits=$({
      printf '%s\n' "$member"
      strings -a -n 6 "$path"
      strings -a -n 6 --encoding=l "$path"
    } | grep -aoiE ".{0,40}($placeholder).{0,20}" || true)
    while IFS= read -r hit; do
      [[ -z $hit ]] || fail "$member: $hit"
    done <<<"$hits"
  done < <(files_below "$folder" "")
done
((failures == 0)) || { echo "$failures placeholder(s) in the files given" >&2; exit 1; }
echo "No placeholder in $# files, nor in what they hold"
