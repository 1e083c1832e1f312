// Runs in the page before the game starts: keeps the game's data folder in IndexedDB, passes
// the page's address query as command-line flags, and pauses sound in a hidden tab.
(function () {
  // The game's worker threads load this file too; the page's work is the main thread's.
  if (typeof document === 'undefined') return;

  // The game's saves live under XDG_DATA_HOME, as on desktop; the browser keeps that folder
  // in IndexedDB, loaded before main() and written back after each save and when the page
  // is hidden.
  var dataHome = '/data';

  // ?level=3&seed=7&autoplay -> --level 3 --seed 7 --autoplay; the game checks every flag.
  function flagsFromQuery() {
    var flags = [];
    new URLSearchParams(window.location.search).forEach(function (value, name) {
      flags.push('--' + name);
      if (value !== '') flags.push(value);
    });
    return flags;
  }

  // Files changed since IndexedDB last took them; one sync at a time. A tab writes only what
  // it changed, so a second tab of the game left in the background does not overwrite the
  // saves of the one in front with its older copy.
  var dirty = false, syncing = false, waiting = [];
  function flush() {
    if (!syncing && !dirty) waiting.splice(0).forEach(function (done) { done(); });
    if (syncing || !dirty) return;
    syncing = true;
    dirty = false;
    FS.syncfs(false, function (error) {
      syncing = false;
      if (error) {
        dirty = true;  // tried again at the next save, or when the page is hidden
        console.error('shelfsort: could not keep the saves in IndexedDB: ' + error);
        waiting.splice(0).forEach(function (done) { done(error); });
        return;
      }
      flush();
    });
  }
  function persistFiles() {
    dirty = true;
    flush();
  }

  Module['arguments'] = (Module['arguments'] || []).concat(flagsFromQuery());
  Module['persistFiles'] = persistFiles;
  // Resolves once IndexedDB holds every save made so far (with the error, if it could not).
  Module['persisted'] = function () {
    return new Promise(function (done) {
      waiting.push(done);
      flush();
    });
  };
  Module['preRun'] = [].concat(Module['preRun'] || [], function () {
    ENV['XDG_DATA_HOME'] = dataHome;
    FS.mkdir(dataHome);
    FS.mount(IDBFS, {}, dataHome);
    addRunDependency('shelfsort-saves');
    FS.syncfs(true, function (error) {
      // Without IndexedDB (a private window may refuse it) the game still plays; its saves
      // last until the tab closes.
      if (error) console.error('shelfsort: no saved progress from IndexedDB: ' + error);
      removeRunDependency('shelfsort-saves');
    });
  });

  document.addEventListener('visibilitychange', function () {
    var audio = Module['SDL2'] && Module['SDL2'].audioContext;
    if (document.hidden) {
      flush();
      if (audio) audio.suspend();
    } else if (audio) {
      audio.resume();
    }
  });
  window.addEventListener('pagehide', flush);
})();
