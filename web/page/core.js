// The program's core as the page's script sees it: the module's raw C
// functions wrapped in one object, `core`, whose strings are JavaScript's
// own, passed as UTF-16 code units so that a lone surrogate survives.

// Instantiates the compiled `wasmModule` through the module's own glue
// (`createModule`, emscripten's factory), synchronously where asked (a
// worker: WebKit's never settles an asynchronous instantiation there), and
// resolves to the core once the module's runtime has started. Rejects where
// the instantiation fails, which the glue would only log, never settling.
export function instantiateCore(createModule, wasmModule, { synchronous }) {
  return new Promise((resolve, reject) => {
    createModule({
      instantiateWasm(imports, receive) {
        if (synchronous) {
          try {
            const instance = new WebAssembly.Instance(wasmModule, imports);
            receive(instance, wasmModule);
            return instance.exports;
          } catch (error) {
            reject(error);
            return {};
          }
        }
        WebAssembly.instantiate(wasmModule, imports).then((instance) => receive(instance, wasmModule)).catch(reject);
        return {};
      },
    }).then(createCore).then(resolve, reject);
  });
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
  const writeOffsets = (offsets) => {
    const pointer = module._malloc(Math.max(offsets.length, 1) * 4);
    module.HEAPU32.set(offsets, pointer >> 2);
    return pointer;
  };
  // The module's one result: start, end, a text and a list of offsets.
  const readResult = (pointer) => {
    const [start, end, text, textSize, offsets, offsetCount] = module.HEAPU32.subarray(pointer >> 2, (pointer >> 2) + 6);
    return {
      start,
      end,
      text: readText(text, textSize),
      offsets: Array.from(module.HEAPU32.subarray(offsets >> 2, (offsets >> 2) + offsetCount)),
    };
  };
  // Calls `use` with the texts and lists of offsets in the module's memory,
  // and frees them again.
  const withBuffers = (texts, offsetLists, use) => {
    const pointers = [];
    try {
      for (const text of texts) pointers.push(writeText(text));
      for (const offsets of offsetLists) pointers.push(writeOffsets(offsets));
      return use(...pointers);
    } finally {
      pointers.forEach((pointer) => module._free(pointer));
    }
  };
  const shares = ['whole', 'part', 'nothing'];

  return {
    // The Start command: the count's text in, the result text out, or the
    // message of the error, without the full stop the box adds.
    runStartCommand(text, separator) {
      return withBuffers([text, separator], [], (t, s) => {
        const outcome = readResult(module._StartCommand(t, text.length, s, separator.length));
        return outcome.start === 1 ? { ok: true, text: outcome.text } : { ok: false, message: outcome.text };
      });
    },

    // How many lane kernels the runs may take, to be timed (run_worker.js);
    // 0 where there is no choice.
    kernelsToTime: module._KernelsToTime(),

    // Runs take the kernel `index` of those from now on.
    chooseKernel(index) {
      module._ChooseKernel(index);
    },

    // How many units of a text the edits' rule needs boundaries for.
    editSegmentedUnits: module._EditSegmentedUnits(),

    // What of `inserted` arrives in place of [start, end) of `held`, in an
    // edit of `kind` 'single' or 'memo', as `entry` 'typed' or 'written'.
    arrival({ kind, entry, held, heldBoundaries, start, end, inserted, insertedBoundaries }) {
      return withBuffers([held, inserted], [heldBoundaries, insertedBoundaries], (h, i, hb, ib) => {
        const result = readResult(module._EditArrival(kind === 'memo' ? 1 : 0, entry === 'written' ? 1 : 0, h,
          held.length, hb, heldBoundaries.length, start, end, i, inserted.length, ib, insertedBoundaries.length));
        return { start: result.start, end: result.end, text: result.text };
      });
    },

    // How much of a dragged text an edit takes: 'whole', 'part' or 'nothing'.
    shareOf(dragged, taken) {
      return withBuffers([dragged, taken], [], (d, t) => shares[module._DropShareOf(d, dragged.length, t, taken.length)]);
    },

    mayTake(share, copyOffered) {
      return module._DropMayTake(shares.indexOf(share), copyOffered ? 1 : 0) !== 0;
    },

    // How many code points of a message a box shows at first.
    errorBoxTextBudget: module._BoxTextBudget(),

    // The box's text for `message`, with the places a long run may wrap,
    // in `budget` code points at most (a longer message shows its start
    // and end).
    errorBoxText(message, boundaries, budget = this.errorBoxTextBudget) {
      return withBuffers([message], [boundaries], (m, b) => {
        const result = readResult(module._BoxText(m, message.length, b, boundaries.length, budget));
        return { text: result.text, breakChances: result.offsets };
      });
    },

    // The budget to try next where the box is higher than the screen; 0 for none.
    shorterErrorBoxTextBudget(budget) {
      return module._ShorterBoxTextBudget(budget);
    },

    // The box's text as a screen reader should speak it.
    errorBoxSpokenText(text) {
      return withBuffers([text], [], (t) => readResult(module._BoxSpokenText(t, text.length)).text);
    },
  };
}
