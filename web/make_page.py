#!/usr/bin/env python3
"""Makes the page one self-contained file: the HTML with its styles, its
script (the page's JavaScript modules joined into one), the three
WebAssembly modules and their loader, and the core compiled to JavaScript
inside, under a Content-Security-Policy that allows exactly these inline
parts by their hashes.

The modules are joined by a small rule of our own rather than a bundler:
each module is taken once, after the modules it imports, with its relative
imports and its `export` keywords removed. So every module imports with
`import { a, b } from './name.js';` alone, exports declarations alone
(`export function`, `export const`, `export class`), and no two modules
declare the same name at their top level; anything else stops the build.

The module `./carried_modules.js` is made here: emscripten's loader, which
declares `createGeschenkModule`, and the three modules in base64 as
`PlainModule`, `SimdModule` and `RelaxedSimdModule`.

The JavaScript build, for browsers without WebAssembly, is a script of its
own that the browser does not run (a data block, `type="text/plain"`, whose
id is `JavaScriptBuild`): a browser with WebAssembly only reads past it. The
page runs it where it needs it as a script element of the same text, which
the policy allows by its hash, and the worker from the same text.
"""

import argparse
import base64
import hashlib
import pathlib
import re
import sys

CarriedModules = "carried_modules.js"

ImportStatement = re.compile(r"^import\s*\{([^}]*)\}\s*from\s*'(\./[\w.-]+\.js)';[ \t]*\n", re.M)
AnyImport = re.compile(r"^\s*import\b|\bimport\s*\(", re.M)
ExportKeyword = re.compile(r"^export\s+(?=(?:async\s+)?function\b|const\b|let\b|class\b)", re.M)
AnyExport = re.compile(r"^\s*export\b", re.M)
TopLevelName = re.compile(r"^(?:async\s+)?(?:function\*?|const|let|var|class)\s+([\w$]+)", re.M)


class PageError(Exception):
    pass


def read_text(path):
    return pathlib.Path(path).read_text(encoding="utf-8")


def carried_modules(glue, plain_module, simd_module, relaxed_simd_module):
    def encoded(path):
        return base64.b64encode(pathlib.Path(path).read_bytes()).decode("ascii")

    return (
        read_text(glue)
        + "\n"
        + f"const PlainModule = '{encoded(plain_module)}';\n"
        + f"const SimdModule = '{encoded(simd_module)}';\n"
        + f"const RelaxedSimdModule = '{encoded(relaxed_simd_module)}';\n"
    )


def joined_modules(entry, generated):
    """The modules from `entry` on, each after those it imports."""
    order = []
    visiting = set()
    declared = {}

    def visit(path):
        if path in order:
            return
        if path in visiting:
            raise PageError(f"{path.name}: imports itself through its imports")
        visiting.add(path)
        if path.name == CarriedModules:
            declared[path] = {"createGeschenkModule", "PlainModule", "SimdModule", "RelaxedSimdModule"}
            visiting.discard(path)
            order.append(path)
            modules.append(f"// {path.name}\n{generated}")
            return
        text = read_text(path)
        for names, specifier in ImportStatement.findall(text):
            imported = path.parent / specifier
            visit(imported)
            for name in (n.strip() for n in names.split(",")):
                if name and name not in declared.get(imported, ()):
                    raise PageError(f"{path.name}: {imported.name} declares no {name!r} to import")
        body = ImportStatement.sub("", text)
        if AnyImport.search(body):
            raise PageError(f"{path.name}: imports other than `import {{ … }} from './name.js';`")
        body = ExportKeyword.sub("", body)
        if AnyExport.search(body):
            raise PageError(f"{path.name}: exports other than `export` before a declaration")
        names = TopLevelName.findall(body)
        for name in names:
            for other, theirs in declared.items():
                if name in theirs:
                    raise PageError(f"{path.name} and {other.name} both declare {name!r}")
        declared[path] = set(names)
        visiting.discard(path)
        order.append(path)
        modules.append(f"// {path.name}\n{body}")

    modules = []
    visit(pathlib.Path(entry).resolve())
    return '"use strict";\n' + "\n".join(modules)


# The JavaScript build runs under the policy, which evaluates no string.
Evaluation = re.compile(r"\beval\s*\(|\bFunction\s*\(")


def checked_javascript_build(text):
    found = Evaluation.search(text)
    if found:
        raise PageError(f"the JavaScript build evaluates a string ({found.group()!r}), which the policy forbids")
    return text


def checked_inline(kind, text):
    # Where a script or style holds these, the HTML parser ends it early.
    for marker in (f"</{kind}", "<!--"):
        if marker in text.lower():
            raise PageError(f"the inline {kind} holds {marker!r}")
    return text


def source_hash(text):
    return "'sha256-" + base64.b64encode(hashlib.sha256(text.encode("utf-8")).digest()).decode("ascii") + "'"


def page(html, script, styles, javascript_build):
    style = checked_inline("style", "\n".join(styles))
    script = checked_inline("script", script)
    javascript_build = checked_inline("script", checked_javascript_build(javascript_build))
    policy = (
        "default-src 'none'; "
        f"script-src {source_hash(script)} {source_hash(javascript_build)} 'wasm-unsafe-eval'; "
        f"style-src {source_hash(style)}; "
        "worker-src blob:; font-src data:"
    )
    head = '<meta charset="utf-8">\n'
    if html.count(head) != 1 or html.count("</head>") != 1:
        raise PageError('the HTML needs one <meta charset="utf-8"> and one </head>')
    # The policy comes first, before anything it governs.
    html = html.replace(head, head + f'<meta http-equiv="Content-Security-Policy" content="{policy}">\n')
    return html.replace(
        "</head>",
        f'<style>{style}</style>\n<script type="module">{script}</script>\n'
        f'<script type="text/plain" id="JavaScriptBuild">{javascript_build}</script>\n</head>',
    )


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--html", required=True, help="the page's HTML")
    parser.add_argument("--script", required=True, help="the entry module, which imports the others")
    parser.add_argument("--style", action="append", default=[], help="a style sheet, in the order given")
    parser.add_argument("--glue", required=True, help="emscripten's loader of the module without SIMD")
    parser.add_argument("--simd-glue", required=True, help="the SIMD module's, which must be the same")
    parser.add_argument("--relaxed-simd-glue", required=True, help="the relaxed SIMD module's, the same again")
    parser.add_argument("--plain-module", required=True, help="the WebAssembly module without SIMD")
    parser.add_argument("--simd-module", required=True, help="the WebAssembly module with SIMD")
    parser.add_argument("--relaxed-simd-module", required=True, help="the WebAssembly module with relaxed SIMD")
    parser.add_argument("--javascript-build", required=True, help="the core compiled to JavaScript, in one file")
    parser.add_argument("--output", required=True)
    options = parser.parse_args()
    try:
        if not read_text(options.glue) == read_text(options.simd_glue) == read_text(options.relaxed_simd_glue):
            raise PageError("the modules need loaders of their own, and the page carries one")
        modules = carried_modules(options.glue, options.plain_module, options.simd_module, options.relaxed_simd_module)
        script = joined_modules(options.script, modules)
        text = page(
            read_text(options.html),
            script,
            [read_text(style) for style in options.style],
            read_text(options.javascript_build),
        )
    except PageError as error:
        print(f"make_page.py: {error}", file=sys.stderr)
        return 1
    pathlib.Path(options.output).write_text(text, encoding="utf-8")
    return 0


if __name__ == "__main__":
    sys.exit(main())
