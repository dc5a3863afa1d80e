#!/usr/bin/env python3
"""Tests of the page's one-file build (make_page.py), of the box's caption
from the page's address and of the choice among the core's builds, run
under node. The arguments are node's command line."""

import base64
import hashlib
import json
import pathlib
import re
import subprocess
import sys
import tempfile
import unittest
import urllib.parse

import make_page

Here = pathlib.Path(__file__).resolve().parent
Node = []


def run_node(script):
    return subprocess.run(Node + ["-e", script], capture_output=True, text=True, check=True).stdout


class TModules(unittest.TestCase):
    def setUp(self):
        self.folder = pathlib.Path(tempfile.mkdtemp())

    def write(self, name, text):
        (self.folder / name).write_text(text, encoding="utf-8")
        return self.folder / name

    def test_joins_each_module_once_after_those_it_imports(self):
        self.write("c.js", "export const C = 'c';\n")
        self.write("b.js", "import { C } from './c.js';\nexport function B() {\n  return C + 'b';\n}\n")
        entry = self.write(
            "a.js",
            "import { B } from './b.js';\nimport { C } from './c.js';\nconsole.log(JSON.stringify([B(), C]));\n",
        )
        script = make_page.joined_modules(entry, "")
        self.assertNotRegex(script, r"(?m)^\s*(import|export)\b")
        self.assertLess(script.index("// c.js"), script.index("// b.js"))
        self.assertEqual(script.count("const C"), 1)
        self.assertEqual(json.loads(run_node(script)), ["cb", "c"])

    def test_the_carried_modules_come_from_the_build(self):
        entry = self.write("a.js", "import { PlainModule } from './carried_modules.js';\nconsole.log(PlainModule);\n")
        script = make_page.joined_modules(entry, "const PlainModule = 'made';\n")
        self.assertEqual(run_node(script).strip(), "made")

    def test_refuses_what_joining_would_break(self):
        cases = {
            "a default export": {"a.js": "export default 1;\n"},
            "a list of exports": {"a.js": "const x = 1;\nexport { x };\n"},
            "a renamed import": {"a.js": "import { x as y } from './b.js';\n", "b.js": "export const x = 1;\n"},
            "a name it lacks": {"a.js": "import { y } from './b.js';\n", "b.js": "export const x = 1;\n"},
            "one name twice": {
                "a.js": "import { x } from './b.js';\nconst y = 2;\n",
                "b.js": "export const x = 1;\nlet y;\n",
            },
            "a cycle": {
                "a.js": "import { x } from './b.js';\n",
                "b.js": "import { y } from './a.js';\nexport const x = 1;\n",
            },
            "a dynamic import": {"a.js": "import('./b.js');\n"},
        }
        for case, files in cases.items():
            with self.subTest(case):
                self.folder = pathlib.Path(tempfile.mkdtemp())
                for name, text in files.items():
                    self.write(name, text)
                with self.assertRaises(make_page.PageError):
                    make_page.joined_modules(self.folder / "a.js", "")

    Html = '<html><head>\n<meta charset="utf-8">\n<title>T</title>\n</head><body></body></html>\n'

    def test_the_policy_allows_exactly_the_inline_scripts_and_style(self):
        page = make_page.page(self.Html, "let x = 'ä';\n", ["a { color: red; }", "b { color: blue; }"], "var y = 1;\n")
        policy = re.search(r'http-equiv="Content-Security-Policy" content="([^"]*)"', page).group(1)
        script = re.search(r'<script type="module">(.*?)</script>', page, re.S).group(1)
        # A data block, which the browser does not run by itself.
        build = re.search(r'<script type="text/plain" id="JavaScriptBuild">(.*?)</script>', page, re.S).group(1)
        style = re.search(r"<style>(.*)</style>", page, re.S).group(1)

        def source(text):
            return "'sha256-" + base64.b64encode(hashlib.sha256(text.encode()).digest()).decode() + "'"

        self.assertEqual(build, "var y = 1;\n")
        self.assertEqual(
            policy,
            f"default-src 'none'; script-src {source(script)} {source(build)} 'wasm-unsafe-eval'; "
            f"style-src {source(style)}; worker-src blob:; font-src data:",
        )
        self.assertLess(page.index("Content-Security-Policy"), page.index("<style>"))

    def test_refuses_scripts_that_would_end_early_or_evaluate_a_string(self):
        for text in ("x </script> y", "<!-- x"):
            for script, build in ((text, ""), ("", text)):
                with self.subTest(text=text, build=bool(build)), self.assertRaises(make_page.PageError):
                    make_page.page(self.Html, script, [], build)
        for build in ("var f = eval ('1');", "var g = new Function('return 1');", "Function('x')"):
            with self.subTest(build), self.assertRaises(make_page.PageError):
                make_page.page(self.Html, "", [], build)
        # A name that only holds the word passes.
        make_page.page(self.Html, "", [], "var evaluation = 1; var myFunction = function () {};")


class TApplicationTitle(unittest.TestCase):
    def titles(self, calls):
        """applicationTitle's answers under node to the calls, each a list of
        its arguments."""
        script = make_page.joined_modules(Here / "page" / "application_title.js", "")
        return json.loads(
            run_node(script + f"console.log(JSON.stringify({json.dumps(calls)}.map((c) => applicationTitle(...c))));")
        )

    def test_by_the_desktop_rule_from_the_file_name(self):
        with open(Here.parent / "testing" / "application_title_cases.json", encoding="utf-8") as table:
            cases = json.load(table)["cases"]
        self.assertTrue(cases)
        titles = self.titles([["/media/stick/" + urllib.parse.quote(case["file"])] for case in cases])
        for case, title in zip(cases, titles):
            with self.subTest(case["file"]):
                self.assertEqual(title, case["title"])

    def test_from_the_address(self):
        cases = [
            (["/schule/"], "geschenk-simulation"),
            (["/"], "geschenk-simulation"),
            (["/C:/Users/Lehrer/%C3%9CBUNG%20Los.html"], "Übung los"),
            (["/100%zz.HTML"], "100%zz"),
            (["/.html"], ""),
            # The hosted form's declared name, whatever its file is called.
            (["/schule/index.html", "geschenk-simulation"], "geschenk-simulation"),
            (["/schule/Simulation.html", "geschenk-simulation"], "geschenk-simulation"),
        ]
        for (call, expected), title in zip(cases, self.titles([call for call, _ in cases])):
            with self.subTest(call):
                self.assertEqual(title, expected)


class TBuildChoice(unittest.TestCase):
    def test_takes_the_first_offered_build_that_starts(self):
        # Each build as (offered, how its start goes), and the index of the
        # build taken, None for none.
        cases = [
            ([(False, "starts"), (True, "rejects"), (True, "throws"), (True, "starts"), (True, "starts")], 3),
            ([(True, "starts"), (True, "starts")], 0),
            ([(True, "rejects"), (False, "starts"), (True, "throws")], None),
        ]
        script = make_page.joined_modules(
            Here / "page" / "builds.js",
            "const createGeschenkModule = null, PlainModule = '', SimdModule = '', RelaxedSimdModule = '';\n",
        )
        chosen = json.loads(
            run_node(
                script
                + f"""
const build = ([offered, start], index) => ({{
  offered: () => offered,
  prepare() {{
    if (start === 'throws') throw new Error('refused');
    return Promise.resolve(index);
  }},
  start: (prepared) => (start === 'starts' ? Promise.resolve(`core ${{prepared}}`) : Promise.reject(new Error('no'))),
}});
Promise.all({json.dumps([builds for builds, _ in cases])}.map((builds) => startFirstBuild(builds.map(build))))
  .then((started) => console.log(JSON.stringify(started.map((s) => s && [s.index, s.prepared, s.core]))));
"""
            )
        )
        for (builds, index), taken in zip(cases, chosen):
            with self.subTest(builds):
                self.assertEqual(taken, None if index is None else [index, index, f"core {index}"])


if __name__ == "__main__":
    Node[:] = sys.argv[1:] or ["node"]
    unittest.main(argv=sys.argv[:1])
