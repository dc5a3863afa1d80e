#!/usr/bin/env bash
# Checks the web release, the single file's zip and the hosted form's. The
# first holds exactly the page, the README for teachers (with Windows' line
# ends) and the licence texts; the second the hosted folder with the same
# notices and licences. The page is at most 1,000,000 bytes, requests
# nothing from outside and carries a Content-Security-Policy that allows
# exactly its own inline scripts and styles (by their hashes), WebAssembly,
# a blob: worker and data: fonts, and carries every font its styles name;
# the hosted index.html is the same page whose policy adds 'self' for the
# worker, the manifest and the icons, and which links the manifest. The
# manifest names the program, starts standalone in its own folder, and its
# icons are there at their sizes; the service worker keeps files that are
# all there, in a cache named by the version.
# usage: packaging/tests/check-web-packages.sh ZIP HOSTED_ZIP
set -euo pipefail
source "$(dirname "$0")/../../scripts/lib.sh"
zip=$(realpath "$1")
hosted=$(realpath "$2")

licenses=(
  THIRD-PARTY-NOTICES.txt
  licenses/Geschenk-Simulation-MIT.txt
  licenses/emscripten-copyright.txt
  licenses/fonts/DejaVu-copyright.txt
  licenses/fonts/FreeFont-copyright.txt
  licenses/fonts/GoudyBookletter1911-copyright.txt
  licenses/fonts/URW-base35-copyright.txt
)
single_files=(README.txt geschenk-simulation.html "${licenses[@]}")
hosted_files=(
  index.html manifest.webmanifest service-worker.js
  icons/geschenk-simulation-192.png icons/geschenk-simulation-512.png
  "${licenses[@]}"
)
check_members() {
  local archive=$1 top expected members
  shift
  top=$(basename "$archive" .zip)
  expected=$(printf "$top/%s\n" "$@" | LC_ALL=C sort)
  members=$(zipinfo -1 "$archive" | LC_ALL=C sort)
  if [[ $members != "$expected" ]]; then
    fail "$(basename "$archive")'s members are not the expected ones (- expected, + in the zip):"
    diff <(cat <<<"$expected") <(cat <<<"$members") >&2 || true
  fi
}
check_members "$zip" "${single_files[@]}"
check_members "$hosted" "${hosted_files[@]}"
passed "Both zips hold exactly their files below one folder of their own name"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
unzip -q "$zip" -d "$scratch"
unzip -q "$hosted" -d "$scratch"
single_dir=$scratch/$(basename "$zip" .zip)
hosted_dir=$scratch/$(basename "$hosted" .zip)

readme=$single_dir/README.txt
if [[ -f $readme ]]; then
  bare=$(grep -cv $'\r$' "$readme" || true)
  ((bare == 0)) || fail "README.txt has $bare lines without Windows' line end (CR LF)"
  for named in geschenk-simulation.html "$(basename "$hosted")"; do
    grep -qF "$named" "$readme" || fail "README.txt does not name $named"
  done
  passed "README.txt has Windows' line ends and names the page and $(basename "$hosted")"
fi

# The pages, the manifest and the service worker.
if ! /usr/bin/python3 - "$single_dir" "$hosted_dir" <<'EOF'; then
import base64
import hashlib
import html.parser
import json
import os
import re
import struct
import sys

single_dir, hosted_dir = sys.argv[1:]
failures = []
fail = failures.append
MaxBytes = 1_000_000


class Page(html.parser.HTMLParser):
    """The inline scripts and styles, the policy, and every address the
    page's elements would load."""

    def __init__(self, path):
        super().__init__(convert_charrefs=False)
        self.scripts, self.styles, self.policies, self.addresses, self.links = [], [], [], [], []
        self.inside = None
        with open(path, encoding="utf-8") as file:
            self.text = file.read()
        self.feed(self.text)

    def handle_starttag(self, tag, attributes):
        attributes = dict(attributes)
        if tag == "meta" and (attributes.get("http-equiv") or "").lower() == "content-security-policy":
            self.policies.append(attributes.get("content") or "")
        if tag == "link":
            self.links.append((attributes.get("rel"), attributes.get("href")))
        for name in ("src", "href", "action", "srcset", "poster", "data"):
            if attributes.get(name) and tag != "link":
                self.addresses.append(attributes[name])
        if tag in ("script", "style"):
            self.inside = (tag, [])

    def handle_data(self, data):
        if self.inside:
            self.inside[1].append(data)

    def handle_endtag(self, tag):
        if self.inside and self.inside[0] == tag:
            (self.scripts if tag == "script" else self.styles).append("".join(self.inside[1]))
            self.inside = None


def digest(text):
    return "'sha256-" + base64.b64encode(hashlib.sha256(text.encode("utf-8")).digest()).decode() + "'"


def directives(policy):
    return {d.split()[0]: d.split()[1:] for d in policy.split(";") if d.strip()}


def check_page(name, path, own_sources):
    size = os.path.getsize(path)
    if size > MaxBytes:
        fail(f"{name} has {size} bytes, more than {MaxBytes}")
    page = Page(path)
    if len(page.policies) != 1:
        fail(f"{name} has {len(page.policies)} Content-Security-Policy meta tags, not one")
        return page
    policy = directives(page.policies[0])
    expected = {
        "default-src": ["'none'"],
        "script-src": sorted({digest(s) for s in page.scripts}) + ["'wasm-unsafe-eval'"],
        "style-src": sorted({digest(s) for s in page.styles}),
        "worker-src": ["blob:"],
        "font-src": ["data:"],
    }
    for directive in own_sources:
        expected[directive] = expected.get(directive, []) + ["'self'"]
    found = {key: sorted(value) for key, value in policy.items()}
    if found != {key: sorted(value) for key, value in expected.items()}:
        fail(f"{name}'s policy is not the expected one:\n  found    {policy}\n  expected {expected}")
    if not page.scripts or not page.styles:
        fail(f"{name} has {len(page.scripts)} inline scripts and {len(page.styles)} inline styles")
    # Nothing from outside: the elements load only data: and blob: addresses
    # or the hosted folder's own files, the styles only data: ones, and no
    # address of another server stands anywhere but the XML namespaces that
    # createElementNS names.
    for address in page.addresses:
        if not re.match(r"(data|blob):", address):
            fail(f"{name} loads {address[:80]}")
    for style in page.styles:
        for address in re.findall(r"url\(\s*['\"]?([^'\")]*)", style):
            if not address.startswith("data:"):
                fail(f"{name}'s styles load {address[:80]}")
    namespaces = {"http://www.w3.org/2000/svg", "http://www.w3.org/1999/xhtml", "http://www.w3.org/1999/xlink"}
    for address in set(re.findall(r"(?:https?|wss?|ftp):(?://)?[^\s'\"`<>)]*", page.text)) - namespaces:
        fail(f"{name} names the address {address[:80]}")
    # Every family the styles name is carried inside, so that no text
    # falls back to whatever the browser has.
    styles = "".join(page.styles)
    faces = re.findall(r"@font-face\s*\{[^}]*\}", styles)
    carried = {re.search(r'font-family:\s*"([^"]+)"', face).group(1) for face in faces}
    rules = "".join(re.split(r"@font-face\s*\{[^}]*\}", styles))
    declarations = re.findall(r"\bfont(?:-family)?\s*:([^;}]*)", rules)
    named = {family for value in declarations for family in re.findall(r'"([^"]+)"', value)}
    for family in sorted(named - carried):
        fail(f"{name}'s styles name the font {family!r}, which it does not carry")
    fonts = len(faces)
    print(f"{name}: {size} bytes, {len(page.scripts)} script(s), {len(page.styles)} style(s), {fonts} fonts inside")
    return page


single = check_page("geschenk-simulation.html", os.path.join(single_dir, "geschenk-simulation.html"), [])
hosted = check_page("index.html", os.path.join(hosted_dir, "index.html"), ["worker-src", "manifest-src", "img-src"])
if (single.scripts, single.styles) != (hosted.scripts, hosted.styles):
    fail("index.html's scripts or styles differ from geschenk-simulation.html's")
if ("manifest", "manifest.webmanifest") not in hosted.links:
    fail("index.html links no manifest.webmanifest")
linked = [href for _, href in hosted.links]


def png_size(path):
    with open(path, "rb") as file:
        header = file.read(24)
    if header[:8] != b"\x89PNG\r\n\x1a\n":
        return None
    return struct.unpack(">II", header[16:24])


with open(os.path.join(hosted_dir, "manifest.webmanifest"), encoding="utf-8") as file:
    manifest = json.load(file)
if manifest.get("name") != "Geschenk-Simulation" or manifest.get("display") != "standalone":
    fail(f"the manifest's name or display is not Geschenk-Simulation, standalone: {manifest}")
for key in ("start_url", "scope"):
    if manifest.get(key) != ".":
        fail(f"the manifest's {key} is {manifest.get(key)!r}, not its own folder")
sizes = set()
for icon in manifest.get("icons", []):
    path = os.path.join(hosted_dir, icon["src"])
    width, height = map(int, icon["sizes"].split("x"))
    if not os.path.isfile(path) or png_size(path) != (width, height):
        fail(f"the icon {icon['src']} is not there as a {icon['sizes']} PNG")
    sizes.add(width)
if not {192, 512} <= sizes:
    fail(f"the manifest's icons have the sizes {sorted(sizes)}, not 192 and 512")
for href in linked:
    if not os.path.isfile(os.path.join(hosted_dir, href)):
        fail(f"index.html links {href}, which is not in the folder")

with open(os.path.join(hosted_dir, "service-worker.js"), encoding="utf-8") as file:
    worker = file.read()
cache = re.search(r"const CacheName = '([^' ]+)", worker)
version = os.path.basename(hosted_dir).split("-")[2]
if not cache or not cache.group(1).startswith(f"geschenk-simulation-{version}-"):
    fail(f"the service worker's cache is not named by the version {version}")
kept = re.search(r"const PageFiles = \[([^\]]*)\]", worker)
for name in re.findall(r"'([^']*)'", kept.group(1) if kept else ""):
    if name != "./" and not os.path.isfile(os.path.join(hosted_dir, name)):
        fail(f"the service worker keeps {name}, which is not in the folder")
if not kept or "index.html" not in kept.group(1):
    fail("the service worker keeps no index.html")

for failure in failures:
    print("FAILED: " + failure, file=sys.stderr)
sys.exit(1 if failures else 0)
EOF
  failures=$((failures + 1))
fi
passed "The pages keep to their size and policy and load nothing from outside; the manifest, its icons and the service worker's files are there"

((failures == 0)) || { echo "$failures check(s) of the web release failed" >&2; exit 1; }
echo "The web release is complete"
