#!/usr/bin/env python3
"""Tests of the worker's warm-up (page/run_worker.js), which times the
module's lane kernels and keeps the fastest, under node on a stand-in for
the core whose runs take the times a table gives, by a clock of its own.
The arguments are node's command line."""

import json
import pathlib
import subprocess
import sys
import unittest

import make_page

Here = pathlib.Path(__file__).resolve().parent
Node = []

# The stand-in: each kernel's runs, in their order, take the given
# milliseconds; answers the kernels chosen, the runs' counts and by which
# kernel each ran.
Harness = r"""
let clock = 0;
Object.defineProperty(globalThis, 'performance', { value: { now: () => clock } });
const [kernelsToTime, times] = JSON.parse(process.argv[1]);
const played = times.map(() => 0);
const core = {
  kernelsToTime,
  chosen: [],
  runs: [],
  chooseKernel(index) {
    this.chosen.push(index);
  },
  runStartCommand(text, separator) {
    const kernel = this.chosen.length > 0 ? this.chosen[this.chosen.length - 1] : null;
    this.runs.push([kernel, text, separator]);
    if (kernel !== null) clock += times[kernel][played[kernel]++];
    return { ok: true, text: '0.5' };
  },
};
warmUp(core);
console.log(JSON.stringify({ chosen: core.chosen, runs: core.runs }));
"""


def warm_up(kernels_to_time, times):
    script = make_page.joined_modules(Here / "page" / "run_worker.js", "") + Harness
    output = subprocess.run(
        Node + ["-e", script, json.dumps([kernels_to_time, times])], capture_output=True, text=True, check=True
    ).stdout
    return json.loads(output)


class TWarmUp(unittest.TestCase):
    def test_keeps_the_kernel_fastest_over_the_rounds_after_the_first(self):
        cases = [
            ("the fastest throughout", [[9, 3, 3], [9, 2, 2], [9, 4, 4]], 1),
            ("a first run in the engine's first tier not counted", [[1, 3, 3], [30, 2, 2]], 1),
            ("the timed rounds added up, not the single fastest run", [[5, 1, 5], [5, 2, 2]], 1),
            ("the first of equal ones", [[2, 2, 2], [2, 2, 2]], 0),
        ]
        for case, times, fastest in cases:
            with self.subTest(case):
                played = warm_up(len(times), times)
                self.assertEqual(played["chosen"][-1], fastest)
                # Each kernel three times, forth, back and forth again, the
                # first time untimed.
                order = list(range(len(times)))
                self.assertEqual(
                    [(kernel, text, separator) for kernel, text, separator in played["runs"]],
                    [(kernel, "300000", ".") for kernel in order]
                    + [(kernel, "600000", ".") for kernel in order[::-1] + order],
                )

    def test_plays_once_where_there_is_no_kernel_to_choose(self):
        self.assertEqual(warm_up(0, []), {"chosen": [], "runs": [[None, "300000", "."]]})


if __name__ == "__main__":
    Node[:] = sys.argv[1:] or ["node"]
    unittest.main(argv=sys.argv[:1])
