#!/usr/bin/env python3
"""Tests of the edits' rules on the page (page/edit_rules.js) with the page's
own module, under node, on a stand-in for the edit that does what a browser's
does with the events the page hears, and of the error box's text on the
page's own grapheme segmentation. The arguments are the module's glue, then
node's command line."""

import json
import pathlib
import subprocess
import sys
import unittest

import make_page

Here = pathlib.Path(__file__).resolve().parent
Glue = None
Node = []

# An edit as the rules see it: its text, its selection, its events. A
# browser's editing command is not there (execCommand fails), so the rules
# put their text in by setRangeText, as they do where a browser refuses.
Harness = r"""
class InputEvent extends Event {
  constructor(type, init = {}) {
    super(type, init);
    Object.assign(this, { inputType: init.inputType, data: init.data ?? null, isComposing: false });
  }
}
globalThis.InputEvent = InputEvent;
globalThis.document = { execCommand: () => false };

class TEdit extends EventTarget {
  constructor(value, start = value.length, end = start) {
    super();
    Object.assign(this, { value, selectionStart: start, selectionEnd: end });
  }
  setSelectionRange(start, end) {
    Object.assign(this, { selectionStart: start, selectionEnd: end });
  }
  setRangeText(text, start, end) {
    this.value = this.value.slice(0, start) + text + this.value.slice(end);
    this.setSelectionRange(start + text.length, start + text.length);
  }
  // An event as the browser sends it; whether the page let it be.
  send(type, fields = {}) {
    const event = new Event(type, { cancelable: true });
    Object.assign(event, { isComposing: false }, fields);
    return this.dispatchEvent(event);
  }
  // The browser's own change of the text, after a beforeinput it was allowed.
  change(inputType, value, data = null) {
    if (!this.send('beforeinput', { inputType, data })) return;
    this.value = value;
    this.send('input', { inputType, data });
  }
}

const transfer = (text, effectAllowed) => ({
  types: ['text/plain'], getData: () => text, effectAllowed, dropEffect: 'copy',
});

// What a paste into an empty edit of `kind` leaves there.
const pasted = (core, kind, text) => {
  const edit = new TEdit('');
  attachEditRules(edit, kind, core);
  edit.send('paste', { clipboardData: transfer(text) });
  return edit.value;
};

const cases = {
  pasteKeepsTheFirstLine(core) {
    const edit = new TEdit('100', 0, 3);
    attachEditRules(edit, 'single', core);
    const taken = edit.send('paste', { clipboardData: transfer('250\n999') });
    return [taken, edit.value, edit.selectionStart, edit.selectionEnd];
  },
  pasteLeavesAReadOnlyEditToTheBrowser(core) {
    const edit = new TEdit('100', 0, 3);
    edit.readOnly = true;  // as during a run
    attachEditRules(edit, 'single', core);
    const taken = edit.send('paste', { clipboardData: transfer('250') });
    return [taken, edit.value];
  },
  pasteStopsAtAFormFeed: (core) => pasted(core, 'single', '100\f200'),
  dropStopsAtAVerticalTab(core) {
    const edit = new TEdit('');
    attachEditRules(edit, 'single', core);
    const drop = transfer('100\v200', 'copyMove');
    const allowed = edit.send('drop', { dataTransfer: drop });
    edit.change('insertFromDrop', '100\v200');
    return [allowed, drop.dropEffect, edit.value];
  },
  memoKeepsAFormFeedAndAVerticalTab: (core) => pasted(core, 'memo', '1\f2\v3'),
  pasteKeepsALoneSurrogate: (core) => pasted(core, 'single', '\ud800x'),
  typingStopsAtTheLimit(core) {
    const edit = new TEdit('x'.repeat(32767));
    attachEditRules(edit, 'single', core);
    edit.change('insertText', edit.value + 'a', 'a');
    return edit.value.length;
  },
  typingTakesNoHalfPair(core) {
    const edit = new TEdit('x'.repeat(32766));
    attachEditRules(edit, 'single', core);
    edit.change('insertText', edit.value + '\u{1F600}', '\u{1F600}');
    return edit.value.length;
  },
  memoCountsACrLfOnce(core) {
    const edit = new TEdit('x'.repeat(32760));
    attachEditRules(edit, 'memo', core);
    edit.send('paste', { clipboardData: transfer('a\r\nb\r\nc\r\nd\r\ne') });
    return edit.value.slice(32760);
  },
  memoCutsBetweenCharacters(core) {
    const edit = new TEdit('x'.repeat(32764));
    attachEditRules(edit, 'memo', core);
    edit.send('paste', { clipboardData: transfer('e\u0301\u{1F468}\u200d\u{1F469}\u200d\u{1F467}') });
    return edit.value.slice(32764);
  },
  compositionHeldToTheLimit(core) {
    const edit = new TEdit('x'.repeat(32765));
    attachEditRules(edit, 'memo', core);
    edit.send('compositionstart');
    edit.value += '\u65e5\u672c\u8a9e';
    edit.send('input', { inputType: 'insertCompositionText', isComposing: true });
    edit.send('compositionend');
    return [edit.value.slice(32765), edit.selectionStart];
  },
  partialDropIsACopyOfTheFirstLine(core) {
    const edit = new TEdit('1');
    attachEditRules(edit, 'single', core);
    const drop = transfer('45\n67', 'copyMove');
    const allowed = edit.send('drop', { dataTransfer: drop });
    edit.change('insertFromDrop', '14567');  // where the browser joins the lines
    return [allowed, drop.dropEffect, edit.value, edit.selectionStart, edit.selectionEnd];
  },
  memoDropStoresALineFeedForACrLf(core) {
    const edit = new TEdit('x'.repeat(32763), 0);
    attachEditRules(edit, 'memo', core);
    edit.send('drop', { dataTransfer: transfer('a\r\nb\r\nc', 'copyMove') });
    edit.change('insertFromDrop', 'a\nb\nc' + edit.value);  // as a textarea stores it
    return [edit.value.slice(0, 6), edit.value.length, edit.selectionStart, edit.selectionEnd];
  },
  partialDropWithoutCopyIsRefused(core) {
    const edit = new TEdit('1');
    attachEditRules(edit, 'single', core);
    return edit.send('drop', { dataTransfer: transfer('45\n67', 'move') });
  },
  dropIntoAFullEditIsRefused(core) {
    const edit = new TEdit('x'.repeat(32767));
    attachEditRules(edit, 'memo', core);
    return edit.send('drop', { dataTransfer: transfer('a', 'copy') });
  },
  // The box's text from the core's rule on the segmentation the page takes
  // (Intl.Segmenter): emoji sequences and joined letters as typed, a joiner
  // between digits as its code.
  boxShowsSequencesAsTyped(core) {
    return ['\u{1F468}\u200d\u{1F469}\u200d\u{1F467}', '\u2764\ufe0f', '\u0645\u06cc\u200c\u062e', '1\u200d00'].map((quote) => {
      const message = `'${quote}' ist kein gültiger Integerwert`;
      return core.errorBoxText(message, graphemeBoundaries(message)).text;
    });
  },
  autofillHeldToTheRule(core) {
    const edit = new TEdit('');
    attachEditRules(edit, 'single', core);
    edit.value = '12\n34';
    edit.send('input', {});
    return edit.value;
  },
};

const createGeschenkModule = require(process.argv[1]);
const wasm = new WebAssembly.Module(require('fs').readFileSync(process.argv[1].replace(/\.js$/, '.wasm')));
instantiateCore(createGeschenkModule, wasm, { synchronous: true }).then((core) => {
  const results = {};
  for (const [name, run] of Object.entries(cases)) results[name] = run(core);
  console.log(JSON.stringify(results));
});
"""


class TEditRules(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        script = (
            make_page.joined_modules(Here / "page" / "core.js", "")
            + make_page.joined_modules(Here / "page" / "edit_rules.js", "")
            + Harness
        )
        output = subprocess.run(Node + ["-e", script, Glue], capture_output=True, text=True, check=True).stdout
        cls.results = json.loads(output)

    def test_each_way_of_entry(self):
        cases = {
            "pasteKeepsTheFirstLine": [False, "250", 3, 3],
            "pasteLeavesAReadOnlyEditToTheBrowser": [True, "100"],
            "pasteStopsAtAFormFeed": "100",
            "dropStopsAtAVerticalTab": [True, "copy", "100"],
            "memoKeepsAFormFeedAndAVerticalTab": "1\f2\v3",
            "pasteKeepsALoneSurrogate": "\ud800x",
            "typingStopsAtTheLimit": 32767,
            "typingTakesNoHalfPair": 32766,
            "memoCountsACrLfOnce": "a\nb\nc\nd",
            "memoCutsBetweenCharacters": "e\u0301",
            "compositionHeldToTheLimit": ["\u65e5\u672c", 32767],
            "partialDropIsACopyOfTheFirstLine": [True, "copy", "145", 1, 3],
            "memoDropStoresALineFeedForACrLf": ["a\nb\nxx", 32767, 0, 4],
            "partialDropWithoutCopyIsRefused": False,
            "dropIntoAFullEditIsRefused": False,
            "autofillHeldToTheRule": "12",
        }
        for name, expected in cases.items():
            with self.subTest(name):
                self.assertEqual(self.results[name], expected)

    def test_the_box_draws_sequences_on_the_pages_segmentation(self):
        quotes = (
            "\U0001f468\u200d\U0001f469\u200d\U0001f467",
            "\u2764\ufe0f",
            "\u0645\u06cc\u200c\u062e",
            "1<U+200D>00",
        )
        self.assertEqual(
            self.results["boxShowsSequencesAsTyped"],
            [f"\u200e'\u2068{quote}\u2069' ist kein gültiger Integerwert." for quote in quotes],
        )


if __name__ == "__main__":
    Glue = sys.argv[1]
    Node[:] = sys.argv[2:] or ["node"]
    unittest.main(argv=sys.argv[:1])
