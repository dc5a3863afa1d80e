// The page: loads the core, attaches the form's rules and runs its two
// commands. The same script runs the worker that plays the runs: there it
// finds no document and serves them.

import { applicationTitle } from './application_title.js';
import { Builds, startFirstBuild } from './builds.js';
import { attachEditRules } from './edit_rules.js';
import { createErrorBox } from './error_box.js';
import { attachFocusRules, focusByKeyboard } from './focus.js';
import { attachFormScale } from './form_scale.js';
import { registerOffline } from './offline.js';
import { serveRuns } from './run_worker.js';

// Why the program cannot start, after "Die Simulation kann in diesem
// Browser nicht starten:"; an error at start gives its own first words.
const NoWorker = 'Er erlaubt der Seite keinen Web Worker.';
const NoCore = 'Er kann keinen ihrer Rechenkerne laden.';

// Where the program cannot start, one German line says why in place of the
// form, as the desktop program's start-up line does, never a form that
// takes nothing.
function showStartFailure(reason) {
  const form = document.getElementById('Form1');
  // Beenden, or an earlier failure, took the form.
  if (form === null) return;
  const line = document.createElement('p');
  line.id = 'StartFailure';
  line.setAttribute('role', 'alert');
  line.textContent = `Die Simulation kann in diesem Browser nicht starten: ${reason}`;
  form.replaceWith(line);
}

const firstWords = (error) => String(error).split('\n')[0];

// What the page shows in the form's place after "Beenden", where the
// browser keeps it open.
const EndedText = 'Das Programm ist beendet. Neu laden startet es wieder.';

// The decimal separator of the browser's language as the browser gives it,
// empty where it cannot; the Start command keeps it or takes a full stop by
// the core's rule, as on the desktop.
function decimalSeparator() {
  try {
    const parts = new Intl.NumberFormat(navigator.language).formatToParts(1.5);
    return parts.find((part) => part.type === 'decimal')?.value ?? '';
  } catch {
    return '';  // a language the browser cannot format in
  }
}

// The worker that plays the runs, from the page's own script and the
// scripts of the build that the page started (`started`, startFirstBuild's);
// runs go to it one after the other, answered in their order. Where it
// cannot start, `failed` hears why; null where there is no worker.
function startWorker(started, failed) {
  const source = [document.querySelector('script[type="module"]').textContent, ...started.build.workerScripts()];
  let worker;
  try {
    worker = new Worker(URL.createObjectURL(new Blob([source.join('\n')], { type: 'text/javascript' })));
  } catch {
    failed(NoWorker);
    return null;
  }
  let serving = false;
  const answers = [];
  worker.onmessage = (event) => {
    if (!('started' in event.data)) answers.shift()(event.data);
    else if (event.data.started) serving = true;
    else failed(NoCore);
  };
  // Before it started: a script it could not load or run.
  worker.onerror = (event) => {
    if (!serving) failed(event.message ? firstWords(event.message) : NoWorker);
  };
  worker.postMessage({ build: started.index, prepared: started.prepared });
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
  attachFormScale(form);

  let separator = decimalSeparator();
  // The page's counterpart of the system's notice of changed settings.
  window.addEventListener('languagechange', () => {
    separator = decimalSeparator();
  });

  let worker = null;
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

  // While a run lasts, the form takes nothing: its edits are read-only, a
  // press leaves the focus and the selection as they are, and only clicks on
  // the two buttons are kept, by pointer or by Enter or Space on the button
  // that has the focus; typing, pastes and drops are not (a page cannot
  // replay them as the user's own input). The form stays as it is for
  // assistive technology, busy, with its buttons' clicks taken as ever; the
  // status tells the result once it is written.
  const edits = [count, result, memo];
  const status = document.getElementById('Status');
  const resultCaption = document.getElementById('Label_Ausgabe').textContent;
  let running = false;
  const hold = (held) => {
    running = held;
    if (held) form.setAttribute('aria-busy', 'true');
    else form.removeAttribute('aria-busy');
    for (const edit of edits) edit.readOnly = held;
  };
  const buttonAt = (x, y) =>
    [start, quit].find((button) => {
      const box = button.getBoundingClientRect();
      return x >= box.left && x < box.right && y >= box.top && y < box.bottom;
    });
  const commandOf = (button) => (button === start ? startClick : quitClick);
  const focusedButton = () => [start, quit].find((button) => button === document.activeElement) ?? null;
  let pressedOn = null;
  let spaceHeld = false;
  window.addEventListener('pointerdown', (event) => {
    if (running) pressedOn = buttonAt(event.clientX, event.clientY);
  }, true);
  window.addEventListener('mousedown', (event) => {
    if (running) event.preventDefault();
  }, true);
  window.addEventListener('click', (event) => {
    if (!running) return;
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
    if (!running) return;
    event.stopImmediatePropagation();
    if (pageKey(event)) event.preventDefault();
    const button = focusedButton();
    if (button === null || modified(event)) return;
    if (event.key === 'Enter') request(commandOf(button));
    if (event.key === ' ') spaceHeld = true;
  }, true);
  window.addEventListener('keyup', (event) => {
    if (!running) return;
    event.stopImmediatePropagation();
    if (pageKey(event)) event.preventDefault();
    const button = focusedButton();
    if (event.key === ' ' && spaceHeld && button !== null) request(commandOf(button));
    spaceHeld = false;
  }, true);

  async function startClick() {
    hold(true);
    // Emptied first, so that a result equal to the last one is told again.
    status.textContent = '';
    const outcome = await worker.run(count.value, separator);
    hold(false);
    spaceHeld = false;
    if (outcome.ok) {
      result.value = outcome.text;
      status.textContent = resultCaption + outcome.text;
      return;
    }
    // The clicks made during the run meet the box, which takes them, as the
    // desktop's box does.
    pending.length = 0;
    await errorBox.show(outcome.message);
  }

  // Ends the program at once: the window closes where the browser lets the
  // page close it; elsewhere the form and the worker are gone, and the
  // status, seen now, says so and that a reload starts the program again.
  function quitClick() {
    pending.length = 0;
    worker.terminate();
    form.remove();
    status.textContent = EndedText;
    status.classList.remove('spoken-only');
    window.close();
  }

  start.addEventListener('click', () => request(startClick));
  quit.addEventListener('click', () => request(quitClick));
  attachFocusRules(document, tabOrder, (button) => button.click());

  const failed = (reason) => {
    if (worker !== null) worker.terminate();
    showStartFailure(reason);
  };
  startFirstBuild(Builds)
    .then((started) => {
      if (started === null) {
        failed(NoCore);
        return;
      }
      worker = startWorker(started, failed);
      if (worker === null) return;
      const { core } = started;
      attachEditRules(count, 'single', core);
      attachEditRules(result, 'single', core);
      attachEditRules(memo, 'memo', core);
      errorBox = createErrorBox(core, applicationTitle(location.pathname));
      form.inert = false;
      // The focus in the count at start, its "100" selected, so that typing
      // replaces it.
      focusByKeyboard(count);
    })
    .catch((error) => failed(firstWords(error)));
  registerOffline();
}

if (typeof document === 'undefined') {
  serveRuns(self, Builds);
} else {
  try {
    startPage();
  } catch (error) {
    showStartFailure(firstWords(error));
  }
}
