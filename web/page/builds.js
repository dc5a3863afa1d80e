// The builds of the core that the page carries, fastest first, and the
// choice among them: the page and its worker run the first build that the
// browser offers and that starts. A browser without SIMD (or without relaxed
// SIMD) refuses a module that holds a single such instruction; one whose
// JIT is switched off has no WebAssembly at all, and runs the same core
// compiled to JavaScript.

import { createGeschenkModule, PlainModule, RelaxedSimdModule, SimdModule } from './carried_modules.js';
import { createCore, instantiateCore } from './core.js';

// The smallest module with a SIMD instruction, which a browser without SIMD
// does not validate.
const SimdProbe = new Uint8Array([
  0, 97, 115, 109, 1, 0, 0, 0, 1, 5, 1, 96, 0, 1, 123, 3, 2, 1, 0, 10, 10, 1, 8, 0, 65, 0, 253, 15, 253, 98, 11,
]);
// The same with relaxed SIMD's i32x4.relaxed_trunc_f32x4_s, which the
// relaxed SIMD module's kernel takes.
const RelaxedSimdProbe = new Uint8Array([
  0, 97, 115, 109, 1, 0, 0, 0, 1, 5, 1, 96, 0, 1, 123, 3, 2, 1, 0, 10, 11, 1, 9, 0, 65, 0, 253, 15, 253, 129, 2, 11,
]);

function bytesOf(base64) {
  const text = atob(base64);
  const bytes = new Uint8Array(text.length);
  for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
  return bytes;
}

const hasWebAssembly = () => typeof WebAssembly === 'object';

// A build is `offered()` where the browser may run it. The page starts it
// with `prepare()`, whose result `start(prepared, options)` takes in the
// page and again in the worker, whose script `workerScripts()` extend; the
// worker plays a warm-up run first where `warmUp` says so.

// A WebAssembly module in base64, compiled once in the page, which hands the
// compiled module to its worker. A run that begins in the engine's first
// tier stays there (WebAssembly has no switch of tier within a call): the
// warm-up.
function webAssemblyBuild(base64, offered) {
  return {
    offered,
    prepare: () => WebAssembly.compile(bytesOf(base64)),
    start: (module, options) => instantiateCore(createGeschenkModule, module, options),
    workerScripts: () => [],
    warmUp: true,
  };
}

// The script that make_page.py carries in a data block, which the browser
// does not run by itself.
const javaScriptBuildText = () => document.getElementById('JavaScriptBuild').text;

// The core compiled to JavaScript: its script runs in the page as a script
// element of the block's text, which the page's policy allows by its hash,
// and in the worker as a part of the worker's script. JavaScript tiers up
// within a call, and where the JIT is off a warm-up would only take the
// interpreter's seconds: none.
const JavaScriptBuild = {
  offered: () => true,
  prepare() {
    if (typeof globalThis.createGeschenkJavaScriptBuild !== 'function') {
      const script = document.createElement('script');
      script.text = javaScriptBuildText();
      document.head.append(script);
    }
    return null;
  },
  start: () => globalThis.createGeschenkJavaScriptBuild().then(createCore),
  workerScripts: () => [javaScriptBuildText()],
  warmUp: false,
};

export const Builds = [
  webAssemblyBuild(RelaxedSimdModule, () => hasWebAssembly() && WebAssembly.validate(RelaxedSimdProbe)),
  webAssemblyBuild(SimdModule, () => hasWebAssembly() && WebAssembly.validate(SimdProbe)),
  webAssemblyBuild(PlainModule, hasWebAssembly),
  JavaScriptBuild,
];

// Starts the first build of `builds` that the browser offers and that
// starts in the page, and resolves to `{ build, index, prepared, core }`; a
// build that is refused or fails passes to the next. Resolves to null where
// none starts.
export async function startFirstBuild(builds) {
  for (const [index, build] of builds.entries()) {
    try {
      if (!build.offered()) continue;
      const prepared = await build.prepare();
      const core = await build.start(prepared, { synchronous: false });
      return { build, index, prepared, core };
    } catch {
      // Refused where it was compiled or started: the next build.
    }
  }
  return null;
}
