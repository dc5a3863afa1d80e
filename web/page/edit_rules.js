// The edits' input rule from the core (the limit, a written text's first line
// in a single-line edit, the cut between characters, a drop's share) on an
// <input type=text> ('single') or a <textarea> ('memo'), by whichever way
// text arrives: keys, an input method, a paste, a drop, autofill or a
// spelling correction. No `maxlength`: it counts every unit, cuts a pair or
// a cluster in two, and a textarea's would count a pasted CR LF twice.

import { graphemeBoundaries } from './graphemes.js';

// Input types whose text is written rather than typed: a single-line edit
// keeps its first line.
const writtenTypes = new Set(['insertFromPaste', 'insertFromPasteAsQuotation', 'insertFromDrop', 'insertFromYank',
  'insertReplacementText']);

// A drag from one of the page's own edits: its source, and whether a drop
// took it in part, as a copy, so that the source keeps all of it.
let ownDrag = null;

// The longest common start and end of two texts, the start first: the one
// range in which `before` became `after`.
function changedRange(before, after) {
  const shorter = Math.min(before.length, after.length);
  let start = 0;
  while (start < shorter && before.charCodeAt(start) === after.charCodeAt(start)) ++start;
  let end = 0;
  while (end < shorter - start &&
         before.charCodeAt(before.length - 1 - end) === after.charCodeAt(after.length - 1 - end)) ++end;
  return { start, beforeEnd: before.length - end, afterEnd: after.length - end };
}

// Whether the drag offers a copy, by its effectAllowed; a drag from outside
// the browser may not say ('uninitialized'), and offers one.
function offersCopy(effectAllowed) {
  return ['copy', 'copyLink', 'copyMove', 'all', 'uninitialized', undefined, ''].includes(effectAllowed);
}

export function attachEditRules(element, kind, core) {
  const lookedUnits = core.editSegmentedUnits;
  // The text before the change the browser is about to make, as the rule
  // measures from it.
  let known = element.value;
  let composition = null;
  // The dropped text, from the drop until the browser has put it in.
  let dropped = null;
  // Whether the rule has let the browser's coming change pass as it is.
  let passed = false;

  const arrival = (entry, held, start, end, inserted) => core.arrival({
    kind,
    entry,
    held,
    heldBoundaries: graphemeBoundaries(held, lookedUnits),
    start,
    end,
    inserted,
    insertedBoundaries: graphemeBoundaries(inserted, lookedUnits),
  });

  // A text as the edit stores it: the memo a CR LF, or a CR, as the line
  // feed a textarea keeps.
  const stored = (text) => (kind === 'memo' ? text.replace(/\r\n?/g, '\n') : text);

  // Puts `change` in as the edit would have put in the whole text, with the
  // caret after it; through the browser's editing where it can, so that undo
  // takes it back.
  const put = (change, inputType) => {
    const text = stored(change.text);
    element.setSelectionRange(change.start, change.end);
    if (text === '' && change.start === change.end) return;
    if (document.execCommand(text === '' ? 'delete' : 'insertText', false, text)) return;
    element.setRangeText(text, change.start, change.end, 'end');
    element.dispatchEvent(new InputEvent('input', { inputType, data: text, bubbles: true }));
  };

  // Holds a change the browser has made already to the rule: what of
  // `inserted` (the whole text, where the browser put in what it made of it)
  // arrives in place of [start, end) of `before`; `select` selects it.
  const holdToRule = (entry, before, inserted, select) => {
    const after = element.value;
    const range = changedRange(before, after);
    const text = inserted ?? after.slice(range.start, range.afterEnd);
    const change = arrival(entry, before, range.start, range.beforeEnd, text);
    const arrived = stored(change.text);
    const value = before.slice(0, change.start) + arrived + before.slice(change.end);
    if (value === after) return;
    element.value = value;
    const end = change.start + arrived.length;
    element.setSelectionRange(select ? change.start : end, end);
  };

  element.addEventListener('beforeinput', (event) => {
    known = element.value;
    passed = false;
    if (event.isComposing || event.inputType === 'insertCompositionText' || event.inputType === 'insertFromDrop') {
      return;  // held to the rule once the browser has put it in
    }
    if (event.inputType === 'deleteByDrag' && ownDrag?.copied) {
      event.preventDefault();  // a partial drop took a copy
      return;
    }
    let text = event.data ?? event.dataTransfer?.getData('text/plain') ?? null;
    if (event.inputType === 'insertLineBreak' || event.inputType === 'insertParagraph') text = '\n';
    if (text === null || !event.inputType.startsWith('insert')) return;
    const entry = writtenTypes.has(event.inputType) ? 'written' : 'typed';
    const start = Math.min(element.selectionStart, element.selectionEnd);
    const end = Math.max(element.selectionStart, element.selectionEnd);
    const change = arrival(entry, known, start, end, text);
    if (change.text === text && change.start === start && change.end === end) {
      passed = true;
      return;
    }
    event.preventDefault();
    if (change.text !== '' || entry === 'written') put(change, event.inputType);
  });

  // The clipboard's text with its line breaks, which an <input> would join
  // into one line.
  element.addEventListener('paste', (event) => {
    // A read-only edit takes none, which the browser sees to.
    if (element.readOnly) return;
    const data = event.clipboardData;
    if (!data || !Array.from(data.types).includes('text/plain')) return;
    event.preventDefault();
    const text = data.getData('text/plain');
    known = element.value;
    const start = Math.min(element.selectionStart, element.selectionEnd);
    const end = Math.max(element.selectionStart, element.selectionEnd);
    if (text !== '' || start !== end) put(arrival('written', known, start, end, text), 'insertFromPaste');
  });

  element.addEventListener('dragstart', () => {
    ownDrag = { source: element, copied: false };
  });
  element.addEventListener('dragend', () => {
    ownDrag = null;
  });

  // How much of a drag the edit takes: a drop goes in where it is dropped,
  // so nothing gives way; a move inside the memo takes out what it puts in.
  const shareOf = (text, effect) => {
    if (kind === 'memo' && ownDrag?.source === element && effect === 'move') return 'whole';
    return core.shareOf(text, arrival('written', element.value, 0, 0, text).text);
  };

  element.addEventListener('drop', (event) => {
    const transfer = event.dataTransfer;
    if (!transfer || !Array.from(transfer.types).includes('text/plain')) return;
    const text = transfer.getData('text/plain');
    const share = shareOf(text, transfer.dropEffect);
    if (share === 'whole') return;
    if (!core.mayTake(share, offersCopy(transfer.effectAllowed))) {
      event.preventDefault();
      transfer.dropEffect = 'none';
      return;
    }
    // A copy, where the engine reads the effect from the drop; the page's own
    // edits keep their text by refusing to delete it (deleteByDrag).
    transfer.dropEffect = 'copy';
    if (ownDrag) ownDrag.copied = true;
    dropped = text;
  });

  element.addEventListener('compositionstart', () => {
    composition = element.value;
  });
  // An input method's text cannot be held back while it is composed in
  // every engine: the rule takes the committed text.
  element.addEventListener('compositionend', () => {
    if (composition !== null) holdToRule('typed', composition, null, false);
    composition = null;
    known = element.value;
  });

  // What the browser put in without asking first (a drop, autofill, an
  // engine's text that came without a cancelable beforeinput) is held to
  // the rule once it is there.
  element.addEventListener('input', (event) => {
    if (composition !== null || event.isComposing) return;
    const type = event.inputType ?? '';
    if (passed) {
      passed = false;
    } else if (type === 'insertFromDrop' && dropped !== null) {
      holdToRule('written', known, dropped, true);
    } else if (!type.startsWith('delete') && !type.startsWith('history') && !type.startsWith('format')) {
      holdToRule(writtenTypes.has(type) || type === '' ? 'written' : 'typed', known, null, false);
    }
    dropped = null;
    known = element.value;
  });

  // The page may set the text itself (a run's result); the rule measures
  // from what is there when the user comes.
  element.addEventListener('focus', () => {
    known = element.value;
  });
}
