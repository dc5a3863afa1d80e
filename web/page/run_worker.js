// The worker that runs the Start command, so that a long run (999,000,000
// trials take most of a minute) never holds the page's thread. It runs the
// page's own script, which calls this when it finds no document.

import { instantiateCore } from './core.js';

// Trials played once at start: a run that begins in the engine's first tier
// stays there (WebAssembly has no switch of tier within a call), and a first
// click would take half as long again as the next.
const WarmUpTrials = '300000';

// Serves the page's messages in `scope`, the worker's global scope: first the
// compiled module, `{ module }`, then runs, `{ text, separator }`, each
// answered with the core's outcome in the order they came.
export function serveRuns(scope, createModule) {
  let core = null;
  scope.onmessage = (event) => {
    if (core === null) {
      core = instantiateCore(createModule, event.data.module, { synchronous: true }).then((started) => {
        started.runStartCommand(WarmUpTrials, '.');
        return started;
      });
      return;
    }
    const { text, separator } = event.data;
    core.then((started) => scope.postMessage(started.runStartCommand(text, separator)));
  };
}
