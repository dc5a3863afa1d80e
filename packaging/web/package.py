#!/usr/bin/python3
"""Writes the web release into DIST: geschenk-simulation-VERSION-web.zip,
the single page in a folder of that name with a German README for teachers,
the notices and the licence texts; and geschenk-simulation-VERSION-web-hosted.zip,
the hosted form's folder (make_hosted.py) with the same notices and
licences, to copy onto a web server. Both come out the same, byte for
byte, from the same files and SOURCE_DATE_EPOCH: the members in sorted
order, all with that time and the same modes, no folder entries. TEXTS is
the folder of the README (with Windows' line ends, as a teacher opens it on
Windows as often as anywhere) and the notices, which the build makes from
their templates (web/CMakeLists.txt).
usage: package.py VERSION TEXTS PAGE HOSTED_FOLDER DIST"""

import os
import re
import sys
import time
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE_DIR = os.path.dirname(os.path.dirname(HERE))

# Each licence text with its name in the release's licenses folder: the
# host's Debian packages give the texts of what the build puts in the page.
LICENSES = (
    (os.path.join(SOURCE_DIR, "LICENSE"), "Geschenk-Simulation-MIT.txt"),
    ("/usr/share/doc/emscripten/copyright", "emscripten-copyright.txt"),
    ("/usr/share/doc/fonts-urw-base35/copyright", "fonts/URW-base35-copyright.txt"),
    ("/usr/share/doc/fonts-dejavu-core/copyright", "fonts/DejaVu-copyright.txt"),
    ("/usr/share/doc/fonts-goudybookletter/copyright", "fonts/GoudyBookletter1911-copyright.txt"),
    ("/usr/share/doc/fonts-freefont-ttf/copyright", "fonts/FreeFont-copyright.txt"),
)


def read(path):
    with open(path, "rb") as file:
        return file.read()


def write_zip(path, top, members, date_time):
    with zipfile.ZipFile(path + ".part", "w") as archive:
        for name in sorted(members):
            info = zipfile.ZipInfo(f"{top}/{name}", date_time)
            info.create_system = 3
            info.external_attr = 0o100644 << 16
            info.compress_type = zipfile.ZIP_DEFLATED
            archive.writestr(info, members[name], compresslevel=9)
    os.replace(path + ".part", path)


def main():
    if len(sys.argv) != 6:
        sys.exit(__doc__.rsplit("\n", 1)[-1])
    version, texts, page, hosted, dist = sys.argv[1:]
    if "SOURCE_DATE_EPOCH" not in os.environ:
        sys.exit(
            "package.py takes the members' times from SOURCE_DATE_EPOCH, which is not set "
            "(scripts/build-release.sh sets it from packaging/changelog)."
        )
    date_time = time.gmtime(int(os.environ["SOURCE_DATE_EPOCH"]))[:6]

    shared = {"THIRD-PARTY-NOTICES.txt": read(os.path.join(texts, "THIRD-PARTY-NOTICES.txt"))}
    missing = [source for source, _ in LICENSES if not os.path.isfile(source)]
    if missing:
        sys.exit("The web release needs these licence texts, which are missing:\n  " + "\n  ".join(missing))
    shared.update({f"licenses/{name}": read(source) for source, name in LICENSES})

    single = dict(shared)
    single["geschenk-simulation.html"] = read(page)
    single["README.txt"] = read(os.path.join(texts, "README.txt"))
    hosted_members = dict(shared)
    for folder, _, files in os.walk(hosted):
        for name in files:
            path = os.path.join(folder, name)
            hosted_members[os.path.relpath(path, hosted).replace(os.sep, "/")] = read(path)

    os.makedirs(dist, exist_ok=True)
    # Only this version's web zips stay in dist/, beside the other packages.
    for name in os.listdir(dist):
        if re.fullmatch(r"geschenk-simulation-.*-web(-hosted)?\.zip", name):
            os.remove(os.path.join(dist, name))
    for top, members in (
        (f"geschenk-simulation-{version}-web", single),
        (f"geschenk-simulation-{version}-web-hosted", hosted_members),
    ):
        write_zip(os.path.join(dist, top + ".zip"), top, members, date_time)
        print(f"{os.path.join(dist, top + '.zip')}: {len(members)} files")


if __name__ == "__main__":
    main()
