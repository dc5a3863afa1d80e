// The worker that runs the Start command, so that a long run (999,000,000
// trials take most of a minute) never holds the page's thread. It runs the
// page's own script, which calls this when it finds no document, and the
// scripts of the build it is to run.

// Trials played once at start where the build asks for it (builds.js): a
// first click would otherwise take half as long again as the next.
const WarmUpTrials = '300000';

// Serves the page's messages in `scope`, the worker's global scope: first
// the build to run, `{ build, prepared }` (its index in `builds` and what
// the page prepared of it), answered with `{ started }`, true or false; then
// runs, `{ text, separator }`, each answered with the core's outcome in the
// order they came.
export function serveRuns(scope, builds) {
  let core = null;
  scope.onmessage = (event) => {
    if (core === null) {
      const build = builds[event.data.build];
      core = Promise.resolve()
        .then(() => build.start(event.data.prepared, { synchronous: true }))
        .then((started) => {
          scope.postMessage({ started: true });
          if (build.warmUp) started.runStartCommand(WarmUpTrials, '.');
          return started;
        });
      core.catch(() => scope.postMessage({ started: false }));
      return;
    }
    const { text, separator } = event.data;
    core.then((started) => scope.postMessage(started.runStartCommand(text, separator)));
  };
}
