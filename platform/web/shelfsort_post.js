// Runs at the end of the loader, on the page and in each worker thread, while the code is still
// on its way: everything the loader defines exists, nothing of the game has run. What the page
// can start here, it starts, so main() finds it done (the page, index.html, starts the code's
// download, the saves' database and the drawing and sound contexts).
(function () {
  if (ENVIRONMENT_IS_PTHREAD) return;

  // The saves are read from IndexedDB now, beside the download (shelfsort_pre.js).
  Module['openSaves']();

  // main() need not wait until every thread's worker has loaded the code (each takes some 50 ms
  // of its own core): a worker handles its messages in order, and loads the code synchronously
  // as it handles the first, so a thread started on it runs as soon as it has. Without this, a
  // thread started before its worker said it had loaded would start only once the page's thread
  // had read that message, which it cannot do while it waits for the thread.
  var loadOnWorker = PThread.loadWasmModuleToWorker;
  PThread.loadWasmModuleToWorker = function(worker, onFinishedLoading) {
    loadOnWorker(worker, null);  // posts the code to the worker
    worker.loaded = true;
    if (onFinishedLoading) onFinishedLoading(worker);
  };
})();
