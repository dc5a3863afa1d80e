// The worker that runs the Start command, so that a long run (999,000,000
// trials take most of a minute) never holds the page's thread. It runs the
// page's own script, which calls this when it finds no document, and the
// scripts of the build it is to run.

// Trials played once at start where the build asks for it (builds.js): a
// run that begins in the engine's first tier stays there (WebAssembly has no
// switch of tier within a call), and a first click would take half as long
// again as the next.
const WarmUpTrials = '300000';
// Trials of a timed run: some 15 to 25 ms, against a clock as coarse as a
// millisecond (Firefox's and WebKit's in a worker).
const TimedTrials = '600000';

// Plays the warm-up, and where the module has several lane kernels (which
// count the same hits; which is fastest depends on the engine) with each of
// them, to keep the fastest. Three rounds: the first may run in the
// engine's first tier and is not timed; the other two, timed, add up, forth
// and back so that a drift of the machine's speed weighs on each kernel
// alike.
export function warmUp(core) {
  const kernels = core.kernelsToTime;
  if (kernels === 0) {
    core.runStartCommand(WarmUpTrials, '.');
    return;
  }
  const times = new Array(kernels).fill(0);
  for (let round = 0; round < 3; ++round) {
    for (let step = 0; step < kernels; ++step) {
      const kernel = round % 2 === 0 ? step : kernels - 1 - step;
      core.chooseKernel(kernel);
      const began = performance.now();
      core.runStartCommand(round === 0 ? WarmUpTrials : TimedTrials, '.');
      if (round > 0) times[kernel] += performance.now() - began;
    }
  }
  core.chooseKernel(times.indexOf(Math.min(...times)));
}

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
          if (build.warmUp) warmUp(started);
          return started;
        });
      core.catch(() => scope.postMessage({ started: false }));
      return;
    }
    const { text, separator } = event.data;
    core.then((started) => scope.postMessage(started.runStartCommand(text, separator)));
  };
}
