// The program's core as the page's script sees it: the module's raw C
// functions wrapped in one object, `core`, whose strings are JavaScript's
// own, passed as UTF-16 code units so that a lone surrogate survives.

// Instantiates the compiled `wasmModule` through the module's own glue
// (`createModule`, emscripten's factory), synchronously where asked (a
// worker: WebKit's never settles an asynchronous instantiation there), and
// resolves to the core once the module's runtime has started.
export function instantiateCore(createModule, wasmModule, { synchronous }) {
  return createModule({
    instantiateWasm(imports, receive) {
      if (synchronous) {
        const instance = new WebAssembly.Instance(wasmModule, imports);
        receive(instance, wasmModule);
        return instance.exports;
      }
      WebAssembly.instantiate(wasmModule, imports).then((instance) => receive(instance, wasmModule));
      return {};
    },
  }).then(createCore);
}

// The core over the started module (emscripten's `Module`).
export function createCore(module) {
  // Copies `text` into the module's memory; the caller frees it.
  const writeText = (text) => {
    const pointer = module._malloc(Math.max(text.length, 1) * 2);
    const units = module.HEAPU16;
    for (let i = 0; i < text.length; ++i) units[(pointer >> 1) + i] = text.charCodeAt(i);
    return pointer;
  };
  // Unit by unit, never through a decoder, so that a lone surrogate
  // survives; in slices, within the engine's limit on a call's arguments.
  const readText = (pointer, length) => {
    const units = module.HEAPU16.subarray(pointer >> 1, (pointer >> 1) + length);
    let text = '';
    for (let i = 0; i < units.length; i += 8192) text += String.fromCharCode.apply(null, units.subarray(i, i + 8192));
    return text;
  };

  return {
    // The Start command: the count's text in, the result text out, or the
    // message of the error, without the full stop the box adds.
    runStartCommand(text, separator) {
      const pointer = writeText(text);
      let succeeded;
      try {
        succeeded = module._StartCommand(pointer, text.length, separator.charCodeAt(0)) !== 0;
      } finally {
        module._free(pointer);
      }
      const outcome = readText(module._StartOutcomeText(), module._StartOutcomeLength());
      return succeeded ? { ok: true, text: outcome } : { ok: false, message: outcome };
    },

    // The name of the kernel that plays the runs.
    kernelName() {
      let name = '';
      for (let pointer = module._KernelName(); module.HEAPU8[pointer] !== 0; ++pointer) {
        name += String.fromCharCode(module.HEAPU8[pointer]);
      }
      return name;
    },
  };
}
