// Runs at the end of the loader, on the page and in each worker thread, while the code is still
// on its way: everything the loader defines exists, nothing of the game has run. What the page
// can start here, it starts, so main() finds it done (the page, index.html, starts the code's
// download, the saves' database and the drawing and sound contexts).
(function () {
  if (ENVIRONMENT_IS_PTHREAD) return;

  // The saves are read from IndexedDB now, beside the download (shelfsort_pre.js).
  Module['openSaves']();
})();
