#!/usr/bin/python3
"""Makes the hosted form of the page from the single file: a folder for a
web server with the page as index.html, a web app manifest, the program's
icon at the sizes the manifest names, and a service worker that keeps these
files for a start without the network. The page stays as it is but for its
head: the manifest's and the icon's links, the program's name, which
captions the error box whatever the page's file is called, and a
Content-Security-Policy that allows, besides what the single file's
allows, the folder's own worker, service worker, manifest and icons
('self'). The same inputs give the same bytes.
Needs rsvg-convert (librsvg2-bin).
usage: make_hosted.py VERSION PAGE ICON.svg FOLDER"""

import hashlib
import os
import re
import shutil
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
# The program's name, the hosted page's caption and its cache's.
NAME = "geschenk-simulation"
ICON_SIZES = (192, 512)
ICON = "icons/geschenk-simulation-{}.png"

POLICY = re.compile(r'(<meta\s+http-equiv="Content-Security-Policy"\s+content=")([^"]*)("\s*/?>)', re.IGNORECASE)

# What the hosted form's files need of the policy: its own worker script
# besides the blob: one, the manifest, and the icons the manifest names.
SELF_SOURCES = ("worker-src", "manifest-src", "img-src")


def hosted_policy(policy):
    directives = [d.split() for d in policy.split(";") if d.strip()]
    names = [d[0] for d in directives]
    for name in SELF_SOURCES:
        if name in names:
            directive = directives[names.index(name)]
            if "'none'" in directive:
                directive.remove("'none'")
            if "'self'" not in directive:
                directive.append("'self'")
        else:
            directives.append([name, "'self'"])
    return "; ".join(" ".join(d) for d in directives)


def hosted_page(page):
    found = POLICY.findall(page)
    if len(found) != 1:
        sys.exit(f"make_hosted.py: the page holds {len(found)} Content-Security-Policy meta tags, not one")
    links = (
        f'<meta name="application-name" content="{NAME}">'
        '<link rel="manifest" href="manifest.webmanifest">'
        f'<link rel="icon" href="{ICON.format(192)}">'
        f'<link rel="apple-touch-icon" href="{ICON.format(192)}">'
    )
    return POLICY.sub(lambda m: m.group(1) + hosted_policy(m.group(2)) + m.group(3) + links, page)


def write_service_worker(folder, version):
    """Writes the folder's service worker, its cache named by the version and
    the files it keeps."""
    # The cache's name follows every byte it keeps: a rebuilt page with a
    # change of its own replaces the cache even before the version moves.
    digest = hashlib.sha256()
    for name in ["index.html", "manifest.webmanifest"] + [ICON.format(size) for size in ICON_SIZES]:
        with open(os.path.join(folder, name), "rb") as kept:
            digest.update(kept.read())
    with open(os.path.join(HERE, "service-worker.js"), encoding="utf-8") as worker_file:
        worker = worker_file.read()
    cache_name = f"{NAME}-{version}-{digest.hexdigest()[:16]}"
    with open(os.path.join(folder, "service-worker.js"), "w", encoding="utf-8", newline="") as out:
        out.write(worker.replace("@CACHE_NAME@", cache_name))


def main():
    if len(sys.argv) != 5:
        sys.exit(__doc__.rsplit("\n", 1)[-1])
    version, page_path, icon, folder = sys.argv[1:]
    with open(page_path, encoding="utf-8") as page_file:
        page = hosted_page(page_file.read())

    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(os.path.join(folder, "icons"))
    with open(os.path.join(folder, "index.html"), "w", encoding="utf-8", newline="") as out:
        out.write(page)
    shutil.copyfile(os.path.join(HERE, "manifest.webmanifest"), os.path.join(folder, "manifest.webmanifest"))
    for size in ICON_SIZES:
        subprocess.run(
            ["rsvg-convert", "--width", str(size), "--height", str(size), icon, "--output", ICON.format(size)],
            cwd=folder,
            check=True,
        )

    write_service_worker(folder, version)


if __name__ == "__main__":
    main()
