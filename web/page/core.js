// The program's core as the page's script sees it: the module's raw C
// functions wrapped in one object, `core`, whose strings are JavaScript's
// own, passed as UTF-16 code units so that a lone surrogate survives.

// Instantiates the compiled `wasmModule` through the module's own glue
// (`createModule`, emscripten's factory), synchronously where asked (a
// worker: WebKit's never settles an asynchronous instantiation there), and
// resolves to the core once the module's runtime has started.
export function instantiateCore(createModule, wasmModule, { synchronous }) {
  let exports = null;
  const started = createModule({
    instantiateWasm(imports, receive) {
      if (synchronous) {
        const instance = new WebAssembly.Instance(wasmModule, imports);
        exports = instance.exports;
        receive(instance, wasmModule);
        return instance.exports;
      }
      WebAssembly.instantiate(wasmModule, imports).then((instance) => {
        exports = instance.exports;
        receive(instance, wasmModule);
      });
      return {};
    },
  });
  return started.then(() => createCore(exports));
}

// The core over the module's exports.
export function createCore(exports) {
  const units = () => new Uint16Array(exports.memory.buffer);

  // Calls `use` with the address of `text` copied into the module's memory,
  // which is freed afterwards.
  function withText(text, use) {
    const address = exports.malloc(Math.max(text.length, 1) * 2);
    const view = units();
    for (let i = 0; i < text.length; ++i) view[address / 2 + i] = text.charCodeAt(i);
    try {
      return use(address, text.length);
    } finally {
      exports.free(address);
    }
  }

  // The `length` code units at `address`, read in slices so that a long text
  // never exceeds the engine's limit on a call's arguments.
  function textAt(address, length) {
    const view = units().subarray(address / 2, address / 2 + length);
    let text = '';
    for (let start = 0; start < length; start += 8192) {
      text += String.fromCharCode.apply(null, view.subarray(start, start + 8192));
    }
    return text;
  }

  return {
    withText,
    textAt,

    // The Start command: the count's text in, the result text out, or the
    // message of the error, without the full stop the box adds.
    runStartCommand(text, separator) {
      const succeeded = withText(text, (address, length) =>
        exports.geschenk_run_start_command(address, length, separator.charCodeAt(0)));
      const outcome = textAt(exports.geschenk_outcome_text(), exports.geschenk_outcome_length());
      return succeeded ? { ok: true, text: outcome } : { ok: false, message: outcome };
    },

    // The name of the kernel that plays the runs.
    kernelName() {
      const bytes = new Uint8Array(exports.memory.buffer);
      let name = '';
      for (let address = exports.geschenk_kernel_name(); bytes[address] !== 0; ++address) {
        name += String.fromCharCode(bytes[address]);
      }
      return name;
    },
  };
}
