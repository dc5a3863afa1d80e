"""The page's speed in headless Chromium, against the native SSSE3 kernel in
the same run. A benchmark, not a test: it prints figures and fails only
where it cannot measure.

    /usr/bin/python3 web/benchmarks/page_benchmark.py [--long] [--rounds N]

It opens the built page from file:// in three headless Chromiums side by
side, one as shipped, one with WebAssembly's SIMD switched off in V8, so that
the page's own probe picks the module without SIMD, and one with its JIT
switched off (--jitless: no WebAssembly, and the page runs its JavaScript
build in V8's interpreter), and in each round:

- loads the page in the first and in the third and takes, from the page's
  clock (whose zero is the start of navigation), the moment the form became
  usable: the count focused and the form no longer inert, the core started;
- plays one run of --trials in the first two and one of --jitless-trials in
  the third as a user does (the count typed, a click on Start) and times it
  in the page from the click's event to the result shown;
- runs the native benchmark's Kernel/Ssse3 once.

Then it prints the medians and the ratio of the SIMD module to SSSE3.
--long then plays 999,000,000 trials once with the SIMD module and measures
the longest gap of a timer and of animation frames on the page's thread
meanwhile: the page answering throughout.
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

# Whether the browser validates the page's SIMD probe, which decides the module.
SIMD_SCRIPT = """
const probe = new Uint8Array([0, 97, 115, 109, 1, 0, 0, 0, 1, 5, 1, 96, 0, 1, 123, 3, 2, 1, 0, 10, 10, 1, 8, 0,
  65, 0, 253, 15, 253, 98, 11]);
return WebAssembly.validate(probe);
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
const answer = arguments[arguments.length - 1];
const run = window.geschenkRun;
const result = document.getElementById('Edit_relH0');
const form = document.getElementById('Form1');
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
"""


class HeadlessChromium(browsers.Chromium):
    extra_arguments = ("--headless=new",)

    def start(self):
        driver = super().start()
        driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": USABLE_PROBE})
        return driver


class HeadlessChromiumWithoutSimd(HeadlessChromium):
    name = "chromium-without-simd"
    extra_arguments = ("--headless=new", NO_SIMD)


class HeadlessChromiumWithoutJit(HeadlessChromium):
    name = "chromium-without-jit"
    extra_arguments = ("--headless=new", "--js-flags=--jitless")


class DisplaySession(x11_test.X11Session):
    """A private X server only, for the browsers' sake."""

    def start(self):
        self.start_display()


def load_page(browser, url):
    """Loads the page afresh; answers the page's times in ms from the start
    of navigation."""
    browser.open(url)
    return wait_for("the form to become usable", lambda: browser.script(USABLE_SCRIPT))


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
    return browser.driver.execute_async_script(RESULT_SCRIPT)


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
    parser.add_argument("--long", action="store_true", help="also 999,000,000 trials once (about a minute)")
    arguments = parser.parse_args()
    for path in (arguments.page, arguments.native):
        if not path.exists():
            parser.error(f"{path} is not built")
    url = arguments.page.resolve().as_uri()

    session = DisplaySession()
    session.start()
    simd = plain = jitless = None
    try:
        simd = HeadlessChromium("de-DE")
        plain = HeadlessChromiumWithoutSimd("de-DE")
        jitless = HeadlessChromiumWithoutJit("de-DE")
        for browser in (simd, plain, jitless):
            browser.driver.set_script_timeout(300)
        print(
            f"page {arguments.page} ({arguments.page.stat().st_size} bytes), {simd.driver.capabilities['browserVersion']}"
        )
        print(f"load average before: {load_average()}")
        first = load_page(simd, url)
        load_page(plain, url)
        if not simd.script(SIMD_SCRIPT) or plain.script(SIMD_SCRIPT):
            raise RuntimeError(f"{NO_SIMD} did not withdraw WebAssembly's SIMD, or SIMD is missing")
        if jitless.script("return typeof WebAssembly") != "undefined":
            raise RuntimeError("--jitless left WebAssembly in place")
        for browser in (simd, plain):
            enter_count(browser, arguments.trials)

        loads, simd_runs, plain_runs, native_cpu, native_wall = [], [], [], [], []
        jitless_loads, jitless_runs = [], []
        for round_number in range(arguments.rounds):
            loads.append(load_page(simd, url))
            enter_count(simd, arguments.trials)
            simd_runs.append(timed_run(simd))
            plain_runs.append(timed_run(plain))
            jitless_loads.append(load_page(jitless, url))
            enter_count(jitless, arguments.jitless_trials)
            jitless_runs.append(timed_run(jitless))
            cpu, wall = native_ssse3(str(arguments.native), arguments.trials)
            native_cpu.append(cpu)
            native_wall.append(wall)
            print(
                f"round {round_number + 1}: usable {loads[-1]['usable']:.1f} ms, "
                f"SIMD {simd_runs[-1]['ms'] * 1e6 / arguments.trials:.1f}, "
                f"plain {plain_runs[-1]['ms'] * 1e6 / arguments.trials:.1f}, "
                f"without the JIT {jitless_runs[-1]['ms'] * 1e6 / arguments.jitless_trials:.0f} "
                f"(usable {jitless_loads[-1]['usable']:.1f} ms), "
                f"SSSE3 {cpu:.1f} CPU / {wall:.1f} wall ns per trial; load {load_average()}"
            )
        simd_ns = [run["ms"] * 1e6 / arguments.trials for run in simd_runs]
        plain_ns = [run["ms"] * 1e6 / arguments.trials for run in plain_runs]
        print()
        print(f"form usable, first load: {first['usable']:.1f} ms from the start of navigation")
        print(
            f"form usable, {len(loads)} loads: {spread([load['usable'] for load in loads])} ms "
            f"(DOMContentLoaded {statistics.median(load['domContentLoaded'] for load in loads):.1f} ms, "
            f"load {statistics.median(load['load'] for load in loads):.1f} ms); target 300 ms"
        )
        print(f"SIMD module in Chromium, {arguments.trials} trials: {spread(simd_ns)} ns per trial (wall clock)")
        print(f"plain module in Chromium: {spread(plain_ns)} ns per trial (wall clock)")
        print(f"native SSSE3 kernel: {spread(native_cpu)} ns per trial CPU, {spread(native_wall)} wall clock")
        print(
            f"SIMD in Chromium / native SSSE3: {statistics.median(simd_ns) / statistics.median(native_cpu):.2f} "
            f"to CPU time, {statistics.median(simd_ns) / statistics.median(native_wall):.2f} to wall clock; "
            "target 1.6"
        )
        jitless_ns = [run["ms"] * 1e6 / arguments.jitless_trials for run in jitless_runs]
        print(
            f"without the JIT, the JavaScript build: form usable {spread([load['usable'] for load in jitless_loads])} "
            f"ms; {arguments.jitless_trials} trials {spread(jitless_ns, 0)} ns per trial (wall clock), "
            f"so 999,000,000 trials about {statistics.median(jitless_ns) * 999_000_000 / 3.6e12:.1f} h"
        )
        print(f"results: {sorted({run['text'] for run in simd_runs + plain_runs + jitless_runs})}")

        if arguments.long:
            enter_count(simd, 999_000_000)
            began = time.monotonic()
            run = timed_run(simd, heartbeats=True)
            print(
                f"999,000,000 trials with SIMD: {run['ms'] / 1000:.1f} s in the page "
                f"({time.monotonic() - began:.1f} s for the driver), result {run['text']}; "
                f"longest gap of a 10 ms timer {run['timerGap']:.1f} ms, of {run['frames']} animation frames "
                f"{run['frameGap']:.1f} ms"
            )
        print(f"load average after: {load_average()}")
    finally:
        for browser in (simd, plain, jitless):
            if browser is not None:
                browser.quit()
        session.stop()


if __name__ == "__main__":
    main()
