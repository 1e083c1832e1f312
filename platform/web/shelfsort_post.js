// Runs at the end of the loader, on the page and in each worker thread, while the code is still
// on its way: everything the loader defines exists, nothing of the game has run. What the page
// can start here, it starts, so main() finds it done.
(function () {
  if (ENVIRONMENT_IS_PTHREAD) return;

  // The saves are read from IndexedDB now, beside the download (shelfsort_pre.js).
  Module['openSaves']();

  // The worker threads need not all be up before main() runs. A thread handed to a worker
  // that is still loading waits in the worker's own queue: the worker takes the message to
  // load, which it finishes in one go (the loader and the code, no waiting), before the
  // message to run. So the message to run goes out at once, as to a loaded worker, and the
  // thread starts as soon as its worker is ready, even while the page's thread is busy in
  // the game's start-up (the loader would hold it until the page's thread next went idle).
  var loadWorker = PThread.loadWasmModuleToWorker;
  PThread.loadWasmModuleToWorker = function (worker, onFinishedLoading) {
    loadWorker(worker, onFinishedLoading);
    worker.loaded = true;
  };

  // The drawing context and the sound's context are the slow part of opening the window
  // (a tenth of a second on a desktop, more on a phone): made now, while the code compiles,
  // with what the window asks for (WebGL 1: no alpha, a depth buffer, no stencil, no
  // multisampling), and taken over by the window when it opens. Without WebGL here the
  // window makes its own, or says why it cannot.
  try {
    var gl = Module['canvas'].getContext('webgl',
                                         { alpha: false, depth: true, stencil: false, antialias: false });
    if (gl) {
      // Turned on as the window would turn them on, the slowest part of the context.
      (gl.getSupportedExtensions() || []).forEach(function (name) {
        if (!name.includes('lose_context') && !name.includes('debug')) gl.getExtension(name);
      });
      Module['preinitializedWebGLContext'] = gl;
    }
  } catch (e) {
    console.log('shelfsort: no drawing context made ahead: ' + e);
  }
  try {
    var Audio = typeof AudioContext !== 'undefined' ? AudioContext : undefined;
    if (Audio && !(Module['SDL2'] && Module['SDL2'].audioContext)) {
      Module['SDL2'] = Module['SDL2'] || {};
      Module['SDL2'].audioContext = new Audio();
      autoResumeAudioContext(Module['SDL2'].audioContext);
    }
  } catch (e) {
    console.log('shelfsort: no sound context made ahead: ' + e);
  }
})();
