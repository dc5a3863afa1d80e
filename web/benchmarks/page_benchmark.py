"""The page's speed in the three browser engines, against the native SSSE3
kernel in the same run. A benchmark, not a test: it prints figures and fails
only where it cannot measure.

    /usr/bin/python3 web/benchmarks/page_benchmark.py [--long] [--rounds N]

It opens the built page from file:// in the browsers of BROWSERS side by
side, each engine as shipped and with features withdrawn, so that the page's
own probes pick each module in it, and in each round:

- loads the page in each browser, and takes in the Chromiums, from the
  page's clock (whose zero is the start of navigation), the moment the form
  became usable: the count focused and the form no longer inert, the core
  started; plays one run of 100 trials in each, whose answer waits for the
  worker's warm-up (which times the module's kernels and keeps the
  fastest);
- plays one run of --trials in each browser as a user does (the count
  typed, a click on Start), timed in the page from the click's event to the
  result shown; in the Chromium with its JIT switched off (--jitless: no
  WebAssembly, and the page runs its JavaScript build in V8's interpreter)
  one of --jitless-trials;
- runs the native benchmark's Kernel/Ssse3 once.

Then it prints the medians and each browser's ratio to SSSE3, with the load
average of every round. --long then plays 999,000,000 trials once in the
first browser and measures the longest gap of a timer and of animation
frames on the page's thread meanwhile: the page answering throughout.
"""

import argparse
import json
import os
import pathlib
import statistics
import subprocess
import sys
import tempfile
import time

HERE = pathlib.Path(__file__).resolve().parent
ROOT = HERE.parent.parent
sys.path.insert(0, str(HERE.parent / "tests"))
sys.path.insert(0, str(ROOT / "e2e"))

import browsers  # noqa: E402
import x11_test  # noqa: E402
from harness import wait_for  # noqa: E402

# V8 offers WebAssembly's SIMD only on processors with SSE4.1; withdrawing
# that from it is the one switch of Chromium 156 that makes the page's probe
# fail (--no-experimental-wasm-simd and --no-wasm-simd are gone). It also
# takes SSE4.1 from the scalar code V8 makes, which the plain module's
# integer kernel hardly uses.
NO_SIMD = "--js-flags=--no-enable-sse4-1"

# Chromium 156 has no switch that withdraws relaxed SIMD (neither V8's
# --no-experimental-wasm-relaxed-simd nor a feature), so a script before
# the page's makes WebAssembly.validate refuse a small module that holds a
# relaxed SIMD instruction (0xfd, then 0x100..0x113 as LEB128), as an engine
# without it does; the page then takes the SIMD module, which runs as ever.
NO_RELAXED_SIMD_PROBE = """
const validate = WebAssembly.validate;
WebAssembly.validate = function (bytes) {
  const b = ArrayBuffer.isView(bytes) ? new Uint8Array(bytes.buffer, bytes.byteOffset, bytes.byteLength)
    : new Uint8Array(bytes);
  for (let i = 0; b.length < 100 && i + 2 < b.length; ++i) {
    if (b[i] === 0xfd && b[i + 1] >= 0x80 && b[i + 1] <= 0x93 && b[i + 2] === 0x02) return false;
  }
  return validate.call(WebAssembly, bytes);
};
"""

# Where scripts/test-web.sh installs puppeteer-core, which drives Firefox.
PUPPETEER_CACHE = pathlib.Path("/var/cache/geschenk-simulation")

# Before the page's own script: notes when the form becomes usable, by the
# page's clock. The focus comes right after the form stops being inert, in
# the same task; the observer sees the state at the end of that task too,
# where a page without the window's focus fires no focus event.
USABLE_PROBE = """
window.geschenkUsable = null;
const note = () => {
  const form = document.getElementById('Form1');
  if (window.geschenkUsable === null && form !== null && !form.inert &&
      document.activeElement !== null && document.activeElement.id === 'Edit_AnzahlVersuche') {
    window.geschenkUsable = performance.now();
  }
};
document.addEventListener('focusin', note, true);
new MutationObserver(note).observe(document, { attributes: true, subtree: true, attributeFilter: ['inert'] });
"""

USABLE_SCRIPT = """
const navigation = performance.getEntriesByType('navigation')[0];
return window.geschenkUsable === null ? null : {
  usable: window.geschenkUsable,
  domContentLoaded: navigation.domContentLoadedEventEnd,
  load: navigation.loadEventEnd,
};
"""

# The module the page's probes choose in this browser (web/page/main.js).
MODULE_SCRIPT = """
const simd = new Uint8Array([0, 97, 115, 109, 1, 0, 0, 0, 1, 5, 1, 96, 0, 1, 123, 3, 2, 1, 0, 10, 10, 1, 8, 0,
  65, 0, 253, 15, 253, 98, 11]);
const relaxed = new Uint8Array([0, 97, 115, 109, 1, 0, 0, 0, 1, 5, 1, 96, 0, 1, 123, 3, 2, 1, 0, 10, 11, 1, 9, 0,
  65, 0, 253, 15, 253, 129, 2, 11]);
if (typeof WebAssembly !== 'object') return 'JavaScript';
return WebAssembly.validate(relaxed) ? 'relaxed SIMD' : WebAssembly.validate(simd) ? 'SIMD' : 'plain';
"""

# Empties the result and notes the time of the next click on Start; with
# heartbeats, the longest gaps of a 10 ms timer and of animation frames
# from then on.
ARM_SCRIPT = """
const heartbeats = arguments[0];
document.getElementById('Edit_relH0').value = '';
window.geschenkRun = { clicked: null, timerGap: 0, frameGap: 0, frames: 0, done: false };
const run = window.geschenkRun;
document.getElementById('Start_Button').addEventListener('click', (event) => {
  run.clicked = event.timeStamp;
}, { capture: true, once: true });
if (heartbeats) {
  let lastTimer = performance.now();
  const timer = () => {
    const now = performance.now();
    run.timerGap = Math.max(run.timerGap, now - lastTimer);
    lastTimer = now;
    if (!run.done) setTimeout(timer, 10);
  };
  setTimeout(timer, 10);
  let lastFrame = null;
  const frame = (now) => {
    if (lastFrame !== null) run.frameGap = Math.max(run.frameGap, now - lastFrame);
    lastFrame = now;
    ++run.frames;
    if (!run.done) requestAnimationFrame(frame);
  };
  requestAnimationFrame(frame);
}
const box = document.getElementById('Start_Button').getBoundingClientRect();
return [Math.round(box.left + box.width / 2), Math.round(box.top + box.height / 2)];
"""

# Waits for the result after the click; answers the run's time in ms, the
# result and the gaps.
RESULT_SCRIPT = """
const run = window.geschenkRun;
const result = document.getElementById('Edit_relH0');
const form = document.getElementById('Form1');
return new Promise((answer) => {
  const poll = () => {
    if (run.clicked !== null && result.value !== '' && !form.hasAttribute('aria-busy')) {
      run.done = true;
      answer({ ms: performance.now() - run.clicked, text: result.value, timerGap: run.timerGap,
               frameGap: run.frameGap, frames: run.frames });
    } else {
      setTimeout(poll, 1);
    }
  };
  poll();
});
"""


class HeadlessChromium(browsers.Chromium):
    extra_arguments = ("--headless=new",)
    # Scripts before the page's, each as CDP takes it.
    preloaded = (USABLE_PROBE,)

    def start(self):
        driver = super().start()
        for source in self.preloaded:
            driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": source})
        driver.set_script_timeout(300)
        return driver


class HeadlessChromiumWithoutRelaxedSimd(HeadlessChromium):
    name = "chromium-without-relaxed-simd"
    preloaded = (NO_RELAXED_SIMD_PROBE,)


class HeadlessChromiumWithoutSimd(HeadlessChromium):
    name = "chromium-without-simd"
    extra_arguments = ("--headless=new", NO_SIMD)
    preloaded = ()


class HeadlessChromiumWithoutJit(HeadlessChromium):
    name = "chromium-without-jit"
    extra_arguments = ("--headless=new", "--js-flags=--jitless")


class FirefoxWithoutRelaxedSimd(browsers.Firefox):
    name = "firefox-without-relaxed-simd"
    extra_prefs = {"javascript.options.wasm_relaxed_simd": False}


# The browsers driven side by side, of which the first also plays --long:
# each with the build its page must choose, and the target of its time
# against native SSSE3's (None: none set).
BROWSERS = (
    (HeadlessChromium, "relaxed SIMD", 1.0),
    (HeadlessChromiumWithoutRelaxedSimd, "SIMD", 1.2),
    (HeadlessChromiumWithoutSimd, "plain", None),
    (HeadlessChromiumWithoutJit, "JavaScript", None),
    (browsers.Firefox, "relaxed SIMD", 1.1),
    (FirefoxWithoutRelaxedSimd, "SIMD", 1.2),
    (browsers.WebKitGTK, "SIMD", 1.45),
)


class DisplaySession(x11_test.X11Session):
    """A private X server only, for the browsers' sake."""

    def start(self):
        self.start_display()


def load_page(browser, url):
    """Loads the page afresh; answers the page's times in ms from the start
    of navigation, where the browser notes them (USABLE_PROBE)."""
    browser.open(url)
    wait_for(
        "the form to become usable",
        lambda: browser.script(
            "const form = document.getElementById('Form1');"
            "return form !== null && !form.inert && document.activeElement.id === 'Edit_AnzahlVersuche';"
        ),
    )
    return browser.script(USABLE_SCRIPT) if USABLE_PROBE in getattr(browser, "preloaded", ()) else None


def enter_count(browser, count):
    """Types the count as a user does: a click into the edit, all selected, the digits."""
    box = browser.script(
        "const b = document.getElementById('Edit_AnzahlVersuche').getBoundingClientRect();"
        "return [Math.round(b.left + b.width / 2), Math.round(b.top + b.height / 2)];"
    )
    browser.click(*box)
    browser.keys("Control+a")
    browser.type(str(count))
    typed = browser.script("return document.getElementById('Edit_AnzahlVersuche').value;")
    if typed != str(count):
        raise RuntimeError(f"{browser.name}: the count reads {typed!r}, not {count}")


def timed_run(browser, heartbeats=False):
    """One click on Start; answers the run's figures from the page."""
    x, y = browser.script(ARM_SCRIPT, heartbeats)
    browser.click(x, y)
    return browser.script(RESULT_SCRIPT)


def warmed_up(browser, trials):
    """A short run, whose answer comes after the worker's warm-up; then the
    count of the timed runs."""
    enter_count(browser, 100)
    timed_run(browser)
    enter_count(browser, trials)


def native_ssse3(program, trials):
    """One measurement of the native SSSE3 kernel: (CPU, wall-clock) ns per trial."""
    with tempfile.NamedTemporaryFile(suffix=".json") as output:
        subprocess.run(
            [
                program,
                f"--benchmark_filter=^Kernel/Ssse3/{trials}$",
                f"--benchmark_out={output.name}",
                "--benchmark_out_format=json",
            ],
            check=True,
            capture_output=True,
        )
        runs = json.load(open(output.name))["benchmarks"]
    if not runs or runs[0].get("error_occurred"):
        raise RuntimeError(f"{program} measured no Kernel/Ssse3/{trials}: does the processor have SSSE3?")
    scale = {"ns": 1, "us": 1e3, "ms": 1e6, "s": 1e9}[runs[0]["time_unit"]] / trials
    return runs[0]["cpu_time"] * scale, runs[0]["real_time"] * scale


def load_average():
    return " ".join(pathlib.Path("/proc/loadavg").read_text().split()[:3])


def spread(values, digits=1):
    return f"median {statistics.median(values):.{digits}f} (min {min(values):.{digits}f}, max {max(values):.{digits}f})"


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--page", default=ROOT / "build-release-web/web/geschenk-simulation.html", type=pathlib.Path)
    parser.add_argument("--native", default=ROOT / "build/simulation/simulation_benchmark", type=pathlib.Path)
    parser.add_argument("--rounds", type=int, default=7)
    parser.add_argument("--trials", type=int, default=10_000_000, help="a run's trials (10^7 or more)")
    parser.add_argument("--jitless-trials", type=int, default=1_000_000, help="a run's trials without the JIT")
    parser.add_argument("--long", action="store_true", help="also 999,000,000 trials once (about half a minute)")
    arguments = parser.parse_args()
    for path in (arguments.page, arguments.native):
        if not path.exists():
            parser.error(f"{path} is not built")
    url = arguments.page.resolve().as_uri()
    if "GESCHENK_PUPPETEER_MODULES" not in os.environ:
        version = json.loads((ROOT / "web/tests/package.json").read_text())["dependencies"]["puppeteer-core"]
        modules = PUPPETEER_CACHE / f"npm-puppeteer-core-{version}/node_modules"
        if not modules.exists():
            parser.error(f"{modules} is not there for Firefox: scripts/test-web.sh installs it")
        os.environ["GESCHENK_PUPPETEER_MODULES"] = str(modules)

    session = DisplaySession()
    session.start()
    opened = []
    try:
        for kind, module, _ in BROWSERS:
            opened.append(kind("de-DE"))
        print(f"page {arguments.page} ({arguments.page.stat().st_size} bytes)")
        print(f"load average before: {load_average()}")
        first = [load_page(browser, url) for browser in opened][0]
        for browser, (_, module, _) in zip(opened, BROWSERS):
            chosen = browser.script(MODULE_SCRIPT)
            if chosen != module:
                raise RuntimeError(f"{browser.name}: the page takes the {chosen} build, not the {module} one")
        # A run's trials in each browser: fewer where the page runs in an interpreter.
        trials = [arguments.jitless_trials if module == "JavaScript" else arguments.trials for _, module, _ in BROWSERS]

        native_cpu, native_wall = [], []
        loads = [[] for _ in opened]
        runs = [[] for _ in opened]
        for round_number in range(arguments.rounds):
            # Each page anew, as its warm-up's choice of a kernel may vary.
            for browser, browser_loads, count in zip(opened, loads, trials):
                loaded = load_page(browser, url)
                if loaded is not None:
                    browser_loads.append(loaded)
                warmed_up(browser, count)
            for browser, browser_runs in zip(opened, runs):
                browser_runs.append(timed_run(browser))
            cpu, wall = native_ssse3(str(arguments.native), arguments.trials)
            native_cpu.append(cpu)
            native_wall.append(wall)
            times = ", ".join(
                f"{browser.name} {browser_runs[-1]['ms'] * 1e6 / count:.1f}"
                for browser, browser_runs, count in zip(opened, runs, trials)
            )
            print(
                f"round {round_number + 1}: usable {loads[0][-1]['usable']:.1f} ms; {times}; "
                f"SSSE3 {cpu:.1f} CPU / {wall:.1f} wall ns per trial; load {load_average()}"
            )
        print()
        print(f"form usable in {opened[0].name}, first load: {first['usable']:.1f} ms from the start of navigation")
        for browser, browser_loads in zip(opened, loads):
            if browser_loads:
                print(
                    f"form usable in {browser.name}, {len(browser_loads)} loads: "
                    f"{spread([load['usable'] for load in browser_loads])} ms "
                    f"(DOMContentLoaded {statistics.median(load['domContentLoaded'] for load in browser_loads):.1f} ms, "
                    f"load {statistics.median(load['load'] for load in browser_loads):.1f} ms); target 50 ms"
                )
        print(f"native SSSE3 kernel: {spread(native_cpu)} ns per trial CPU, {spread(native_wall)} wall clock")
        print("a run's ns per trial (wall clock in the page), and against SSSE3's CPU time:")
        for browser, browser_runs, count, (_, module, target) in zip(opened, runs, trials, BROWSERS):
            ns = [run["ms"] * 1e6 / count for run in browser_runs]
            ratio = statistics.median(ns) / statistics.median(native_cpu)
            aim = f"; target {target}" if target is not None else ""
            hours = (
                f"; 999,000,000 trials about {statistics.median(ns) * 999_000_000 / 3.6e12:.1f} h"
                if module == "JavaScript"
                else ""
            )
            print(f"  {browser.name}, {module} build, {count} trials: {spread(ns)}, {ratio:.2f} x SSSE3{aim}{hours}")
        print(f"results: {sorted({run['text'] for browser_runs in runs for run in browser_runs})}")

        if arguments.long:
            enter_count(opened[0], 999_000_000)
            began = time.monotonic()
            run = timed_run(opened[0], heartbeats=True)
            print(
                f"999,000,000 trials in {opened[0].name}: {run['ms'] / 1000:.1f} s in the page "
                f"({time.monotonic() - began:.1f} s for the driver), result {run['text']}; "
                f"longest gap of a 10 ms timer {run['timerGap']:.1f} ms, of {run['frames']} animation frames "
                f"{run['frameGap']:.1f} ms"
            )
        print(f"load average after: {load_average()}")
    finally:
        for browser in opened:
            browser.quit()
        session.stop()


if __name__ == "__main__":
    main()
