#!/usr/bin/env bash
# Builds the core and its tests with Debian's emscripten as the builds the
# browser chooses between (WebAssembly with relaxed SIMD and its kernel, with
# 128-bit SIMD and its kernels, WebAssembly without SIMD, and JavaScript for
# a browser without WebAssembly), and runs every test of each under node;
# then opens the page that the `web` tree makes of them in three browser
# engines (Chromium, WebKitGTK, Firefox ESR) on a private X server, its start
# in Chromium without the JIT and where it fails, and the hosted form in
# Chromium from a server on 127.0.0.1 (web/tests/).
#
# Debian's emscripten brings its libraries ready built, in a cache of its own
# that it keeps frozen (/usr/share/emscripten/cache): the builds use that one,
# since a cache elsewhere (EM_CACHE) would have to be built anew. Firefox is
# driven through puppeteer-core, at the version web/tests/package.json pins,
# installed from npm once per machine into a cache outside the clone.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
cd "$(dirname "$0")/.."

scripts/install-dependencies.sh web

# puppeteer-core and what it needs, as web/tests/package-lock.json has them;
# installed beside the cache and moved into place whole, so that an install
# that breaks off leaves no half of it.
cache=/var/cache/geschenk-simulation
puppeteer_version=$(sed -nE 's/^ *"puppeteer-core": "([^"]+)".*/\1/p' web/tests/package.json)
puppeteer=$cache/npm-puppeteer-core-$puppeteer_version
if [[ ! -f $puppeteer/node_modules/puppeteer-core/package.json ]]; then
  if [[ ! -w $cache ]] && ! mkdir -p "$cache" 2>/dev/null; then
    become_root "to install puppeteer-core $puppeteer_version into $cache" "$@"
  fi
  echo "Installing puppeteer-core $puppeteer_version into $puppeteer"
  staging=$(mktemp -d "$cache/.npm-puppeteer-core.XXXXXX")
  trap 'rm -rf "$staging"' EXIT
  cp web/tests/package.json web/tests/package-lock.json "$staging/"
  (cd "$staging" && npm ci --ignore-scripts --no-audit --no-fund --cache "$staging/.npm" && rm -rf .npm)
  chmod 755 "$staging"
  rm -rf "$puppeteer"
  mv "$staging" "$puppeteer"
  trap - EXIT
fi
export GESCHENK_PUPPETEER_MODULES=$puppeteer/node_modules

# node 20 takes relaxed SIMD's final opcodes behind a flag (the preset's);
# Debian 12's own node 18 knows only the drafts' ones, which no browser takes
# any more: there the relaxed SIMD tree is built for the page, and its
# module runs in the page's tests in Chromium and Firefox, but its own tests
# cannot run under node.
relaxed_simd_probe='[0,97,115,109,1,0,0,0,1,5,1,96,0,1,123,3,2,1,0,10,11,1,9,0,65,0,253,15,253,129,2,11]'
for preset in web web-simd web-relaxed-simd web-js; do
  cmake --preset "$preset"
  cmake --build --preset "$preset"
  if [[ $preset == web-relaxed-simd ]] &&
    ! /usr/bin/node --experimental-wasm-relaxed-simd -e "process.exit(WebAssembly.validate(new Uint8Array($relaxed_simd_probe)) ? 0 : 1)"; then
    echo "node $(/usr/bin/node --version) has no relaxed SIMD with its final opcodes: the $preset tree's tests do not run here (node 20 runs them)"
    continue
  fi
  ctest --preset "$preset" --parallel "$(nproc)"
done

# The web release: its two zips, checked, and built again elsewhere to the same bytes.
scripts/build-release.sh --package web-release
web_zips=(dist/geschenk-simulation-*-web.zip dist/geschenk-simulation-*-web-hosted.zip)
packaging/tests/check-web-packages.sh "${web_zips[@]}"
packaging/tests/check-web-reproducible.sh "${web_zips[@]}"

# The page from file:// in the three engines, its start in Chromium without
# the JIT and where it fails, then the hosted form from 127.0.0.1 in
# Chromium; each starts its own X server. The Debian interpreter, which has
# python3-selenium, whichever python3 comes first on PATH.
/usr/bin/python3 web/tests/page_test.py build-web/web/geschenk-simulation.html build-web/web/tests
/usr/bin/python3 web/tests/start_test.py build-web/web/geschenk-simulation.html build-web/web/tests
/usr/bin/python3 web/tests/hosted_test.py build-web/web/hosted build-web/web/tests
