// The page: loads the core, attaches the form's rules and runs its two
// commands. The same script runs the worker that plays the runs: there it
// finds no document and serves them.

import { applicationTitle } from './application_title.js';
import { createGeschenkModule, PlainModule, RelaxedSimdModule, SimdModule } from './carried_modules.js';
import { instantiateCore } from './core.js';
import { attachEditRules } from './edit_rules.js';
import { createErrorBox } from './error_box.js';
import { attachFocusRules, focusByKeyboard } from './focus.js';
import { registerOffline } from './offline.js';
import { serveRuns } from './run_worker.js';

// The smallest module with a SIMD instruction: a browser without SIMD
// refuses a module that holds one as a whole, so the page chooses.
const SimdProbe = new Uint8Array([
  0, 97, 115, 109, 1, 0, 0, 0, 1, 5, 1, 96, 0, 1, 123, 3, 2, 1, 0, 10, 10, 1, 8, 0, 65, 0, 253, 15, 253, 98, 11,
]);
// The same with relaxed SIMD's i32x4.relaxed_trunc_f32x4_s, which the
// relaxed SIMD module's kernel takes.
const RelaxedSimdProbe = new Uint8Array([
  0, 97, 115, 109, 1, 0, 0, 0, 1, 5, 1, 96, 0, 1, 123, 3, 2, 1, 0, 10, 11, 1, 9, 0, 65, 0, 253, 15, 253, 129, 2, 11,
]);

// The fastest module that the browser takes.
function carriedModule() {
  if (WebAssembly.validate(RelaxedSimdProbe)) return RelaxedSimdModule;
  return WebAssembly.validate(SimdProbe) ? SimdModule : PlainModule;
}

function bytesOf(base64) {
  const text = atob(base64);
  const bytes = new Uint8Array(text.length);
  for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
  return bytes;
}

// The decimal separator of the browser's language: its single character
// where it is ASCII (the result text is built byte by byte, as on the
// desktop), else a full stop.
function decimalSeparator() {
  try {
    const parts = new Intl.NumberFormat(navigator.language).formatToParts(1.5);
    const decimal = parts.find((part) => part.type === 'decimal');
    if (decimal !== undefined && decimal.value.length === 1 && decimal.value.charCodeAt(0) < 0x80) {
      return decimal.value;
    }
  } catch {
    // A language the browser cannot format in: the full stop.
  }
  return '.';
}

// The worker that plays the runs, from the page's own script; runs go to it
// one after the other, answered in their order.
function startWorker(compiled) {
  const source = document.querySelector('script[type="module"]').textContent;
  const worker = new Worker(URL.createObjectURL(new Blob([source], { type: 'text/javascript' })));
  const answers = [];
  worker.onmessage = (event) => answers.shift()(event.data);
  compiled.then((module) => worker.postMessage({ module }));
  return {
    run(text, separator) {
      return new Promise((resolve) => {
        answers.push(resolve);
        worker.postMessage({ text, separator });
      });
    },
    terminate() {
      worker.terminate();
    },
  };
}

function startPage() {
  const form = document.getElementById('Form1');
  const count = document.getElementById('Edit_AnzahlVersuche');
  const start = document.getElementById('Start_Button');
  const quit = document.getElementById('Button_Beenden');
  const memo = document.getElementById('Memo1');
  const result = document.getElementById('Edit_relH0');
  const tabOrder = [count, start, result, quit, memo];

  let separator = decimalSeparator();
  // The page's counterpart of the system's notice of changed settings.
  window.addEventListener('languagechange', () => {
    separator = decimalSeparator();
  });

  const compiled = WebAssembly.compile(bytesOf(carriedModule()));
  const worker = startWorker(compiled);
  let errorBox = null;

  // The commands in the order they were asked for, one at a time, as the
  // desktop's event queue has them.
  const pending = [];
  let draining = false;
  async function request(command) {
    pending.push(command);
    if (draining) return;
    draining = true;
    while (pending.length > 0) await pending.shift()();
    draining = false;
  }

  // While a run lasts, the form is inert and only clicks on the two buttons
  // are kept, by pointer or by Enter or Space on the button that had the
  // focus; typing, pastes and drops are not (a page cannot replay them as
  // the user's own input).
  let running = null;
  const buttonAt = (x, y) =>
    [start, quit].find((button) => {
      const box = button.getBoundingClientRect();
      return x >= box.left && x < box.right && y >= box.top && y < box.bottom;
    });
  const commandOf = (button) => (button === start ? startClick : quitClick);
  let pressedOn = null;
  let spaceHeld = false;
  window.addEventListener('pointerdown', (event) => {
    if (running !== null) pressedOn = buttonAt(event.clientX, event.clientY);
  }, true);
  window.addEventListener('click', (event) => {
    if (running === null) return;
    event.stopImmediatePropagation();
    event.preventDefault();
    const button = buttonAt(event.clientX, event.clientY);
    if (button !== undefined && button === pressedOn) request(commandOf(button));
    pressedOn = null;
  }, true);
  const modified = (event) => event.shiftKey || event.ctrlKey || event.altKey;
  // The page's own keys do nothing during a run (Space and the arrows would
  // scroll it); the browser's shortcuts stay its own.
  const pageKey = (event) => !event.ctrlKey && !event.metaKey && !event.altKey && !/^F\d+$/.test(event.key);
  window.addEventListener('keydown', (event) => {
    if (running === null) return;
    event.stopImmediatePropagation();
    if (pageKey(event)) event.preventDefault();
    const button = [start, quit].includes(running.focused) ? running.focused : null;
    if (button === null || modified(event)) return;
    if (event.key === 'Enter') request(commandOf(button));
    if (event.key === ' ') spaceHeld = true;
  }, true);
  window.addEventListener('keyup', (event) => {
    if (running === null) return;
    event.stopImmediatePropagation();
    if (pageKey(event)) event.preventDefault();
    if (event.key === ' ' && spaceHeld && [start, quit].includes(running.focused)) {
      request(commandOf(running.focused));
    }
    spaceHeld = false;
  }, true);

  async function startClick() {
    running = { focused: document.activeElement };
    form.inert = true;
    const outcome = await worker.run(count.value, separator);
    const { focused } = running;
    running = null;
    spaceHeld = false;
    form.inert = false;
    // The focus stays where it was, as on the desktop, where it never left.
    if (tabOrder.includes(focused)) focused.focus({ preventScroll: true });
    if (outcome.ok) {
      result.value = outcome.text;
      return;
    }
    // The clicks made during the run meet the box, which takes them, as the
    // desktop's box does.
    pending.length = 0;
    await errorBox.show(outcome.message);
  }

  // Ends the program at once: the window closes where the browser lets the
  // page close it; elsewhere the form and the worker are gone, and an empty
  // page remains, which a reload starts again.
  function quitClick() {
    pending.length = 0;
    worker.terminate();
    form.remove();
    window.close();
  }

  start.addEventListener('click', () => request(startClick));
  quit.addEventListener('click', () => request(quitClick));
  attachFocusRules(document, tabOrder, (button) => button.click());

  compiled
    .then((module) => instantiateCore(createGeschenkModule, module, { synchronous: false }))
    .then((core) => {
      attachEditRules(count, 'single', core);
      attachEditRules(result, 'single', core);
      attachEditRules(memo, 'memo', core);
      errorBox = createErrorBox(core, applicationTitle(location.pathname));
      form.inert = false;
      // The focus in the count at start, its "100" selected, so that typing
      // replaces it.
      focusByKeyboard(count);
    });
  registerOffline();
}

if (typeof document === 'undefined') serveRuns(self, createGeschenkModule);
else startPage();
