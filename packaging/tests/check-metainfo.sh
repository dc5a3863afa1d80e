#!/usr/bin/env bash
# Checks the AppStream description in each Debian package given: appstreamcli
# validates it without the network, its id is the application id its file
# and the menu entry are named by, and it names the package's homepage
# exactly where the package has one.
# usage: packaging/tests/check-metainfo.sh DEB...
set -euo pipefail
source "$(dirname "$0")/../../scripts/lib.sh"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
for package in "$@"; do
  rm -rf "$scratch/tree"
  dpkg-deb --extract "$package" "$scratch/tree"
  name=$(basename "$package")
  metainfo=$(find "$scratch/tree/usr/share/metainfo" -name '*.metainfo.xml' 2>/dev/null)
  if [[ $(wc -w <<<"$metainfo") != 1 ]]; then
    fail "$name holds $(wc -w <<<"$metainfo") AppStream files in /usr/share/metainfo, not one"
    continue
  fi
  app_id=$(basename "$metainfo" .metainfo.xml)
  appstreamcli validate --no-net "$metainfo" || fail "appstreamcli validate --no-net on $name's $app_id.metainfo.xml"
  read -r id url < <(/usr/bin/python3 - "$metainfo" <<'EOF'
import sys
import xml.etree.ElementTree as tree

root = tree.parse(sys.argv[1]).getroot()
urls = [url.text for url in root.findall("url") if url.get("type") == "homepage"]
print(root.findtext("id"), " ".join(urls))
EOF
  )
  [[ $id == "$app_id" ]] || fail "$name's metainfo has the id $id in the file named by $app_id"
  [[ -f $scratch/tree/usr/share/applications/$app_id.desktop ]] || fail "$name has no menu entry $app_id.desktop"
  homepage=$(dpkg-deb --field "$package" Homepage)
  [[ $url == "$homepage" ]] || fail "$name's metainfo names the homepage '$url', its control file '$homepage'"
  passed "$name: $app_id.metainfo.xml valid, ${homepage:-without a homepage}"
done
((failures == 0))
