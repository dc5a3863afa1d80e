// The text rules' methods of `core`, over the module's C functions.
export function textMethods(module) {
  // Copies `text` into the module's memory; the caller frees it.
  const writeText = (text) => {
    const pointer = module._TextBuffer(text.length * 2);
    const units = module.HEAPU16;
    for (let i = 0; i < text.length; ++i) units[(pointer >> 1) + i] = text.charCodeAt(i);
    return pointer;
  };
  const writeOffsets = (offsets) => {
    const pointer = module._TextBuffer(offsets.length * 4);
    module.HEAPU32.set(offsets, pointer >> 2);
    return pointer;
  };
  // Unit by unit, never through a decoder, so that a lone surrogate survives.
  const readText = (pointer, length) => {
    const units = module.HEAPU16.subarray(pointer >> 1, (pointer >> 1) + length);
    let text = '';
    for (let i = 0; i < units.length; i += 8192) text += String.fromCharCode.apply(null, units.subarray(i, i + 8192));
    return text;
  };
  // The module's one result: start, end, text, text's length, offsets, their count.
  const readResult = (pointer) => {
    const [start, end, text, textSize, offsets, offsetCount] = module.HEAPU32.subarray(pointer >> 2, (pointer >> 2) + 6);
    return {
      start,
      end,
      text: readText(text, textSize),
      offsets: Array.from(module.HEAPU32.subarray(offsets >> 2, (offsets >> 2) + offsetCount)),
    };
  };
  // Calls `use` with the texts and offset lists in the module's memory, and frees them.
  const withBuffers = (texts, offsetLists, use) => {
    const buffers = [...texts.map(writeText), ...offsetLists.map(writeOffsets)];
    try {
      return use(...buffers);
    } finally {
      buffers.forEach((pointer) => module._FreeTextBuffer(pointer));
    }
  };
  const shares = ['whole', 'part', 'nothing'];

  return {
    // How many units of a text the edits' rule needs boundaries for.
    editSegmentedUnits: module._EditSegmentedUnits(),

    arrival({ kind, entry, held, heldBoundaries, start, end, inserted, insertedBoundaries }) {
      return withBuffers([held, inserted], [heldBoundaries, insertedBoundaries], (h, i, hb, ib) => {
        const result = readResult(
          module._EditArrival(kind === 'memo' ? 1 : 0, entry === 'written' ? 1 : 0, h, held.length, hb,
            heldBoundaries.length, start, end, i, inserted.length, ib, insertedBoundaries.length));
        return { start: result.start, end: result.end, text: result.text };
      });
    },

    // 'whole', 'part' or 'nothing'.
    shareOf(dragged, taken) {
      return withBuffers([dragged, taken], [], (d, t) => shares[module._DropShareOf(d, dragged.length, t, taken.length)]);
    },

    mayTake(share, copyOffered) {
      return module._DropMayTake(shares.indexOf(share), copyOffered ? 1 : 0) !== 0;
    },

    errorBoxText(message, boundaries) {
      return withBuffers([message], [boundaries], (m, b) => {
        const result = readResult(module._BoxText(m, message.length, b, boundaries.length));
        return { text: result.text, breakChances: result.offsets };
      });
    },

    errorBoxSpokenText(text) {
      return withBuffers([text], [], (t) => readResult(module._BoxSpokenText(t, text.length)).text);
    },
  };
}
