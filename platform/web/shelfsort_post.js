// Runs at the end of the loader, on the page and in each worker thread, while the code is still
// on its way: everything the loader defines exists, nothing of the game has run. What the page
// can start here, it starts, so main() finds it done (the page, index.html, starts the code's
// download, the saves' database and the drawing and sound contexts).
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
})();
