// Runs in the page before the game starts: keeps the game's data folder in IndexedDB, passes
// the page's address query as command-line flags, and pauses sound in a hidden tab.
(function () {
  // The game's worker threads load this file too; the page's work is the main thread's.
  if (typeof document === 'undefined') return;

  // The game's saves live under XDG_DATA_HOME, as on desktop; the browser keeps that folder
  // in IndexedDB, loaded before main() and written back after each save and when the page
  // is hidden.
  var dataHome = '/data';
  // A write IndexedDB has not finished by then counts as failed, so one stuck write does not
  // hold back every later save of the session.
  var syncPatienceMs = 10000;
  // After a failed write the saves are tried again this soon, and at every later save.
  var retryMs = 5000;
  // A start-up read that fails outright (not one that runs out of patience) is tried this many
  // times in all, this far apart, before the game starts without the stored progress.
  var readTries = 3;
  var readRetryMs = 300;

  function say(text) {
    if (Module['notice']) Module['notice'](text);
  }
  function describe(error) {
    if (!error) return 'no reason given';
    if (error.name && error.message) return error.name + ': ' + error.message;
    return String(error.message || error);
  }

  // ?level=3&seed=7&autoplay -> --level=3 --seed=7 --autoplay; the game checks every flag,
  // and ignores the keys it does not know (a shared link carries its own).
  // Without an aspect in the address the game is built for the viewport's shape (9:16 to
  // 9:21), so a phone shows no bars; the game follows later changes of shape itself.
  function flagsFromQuery() {
    var flags = [];
    var query = new URLSearchParams(window.location.search);
    query.forEach(function (value, name) {
      flags.push('--' + name + (value !== '' ? '=' + value : ''));
    });
    if (!query.has('aspect') && window.innerWidth > 0 && window.innerHeight > 0) {
      var aspect = Math.min(21, Math.max(16, 9 * window.innerHeight / window.innerWidth));
      flags.push('--aspect=' + aspect.toFixed(4));
    }
    return flags;
  }

  function indexedDbMissing() {
    try {
      return typeof indexedDB === 'undefined' || !indexedDB;
    } catch (e) {
      return true;  // a page denied storage may throw on the mere look
    }
  }

  // The sync under way settles once: by its own callback, by its transaction aborting (a full
  // store aborts it without calling back), or by running out of patience (then done() is told
  // it stalled: it may still be running).
  var settleSync = null;
  function syncOnce(populate, done) {
    var settled = false;
    var timer = setTimeout(function () {
      settle('IndexedDB did not finish within ' + syncPatienceMs / 1000 + ' s', true);
    }, syncPatienceMs);
    function settle(error, stalled) {
      if (settled) return;
      settled = true;
      clearTimeout(timer);
      if (settleSync === settle) settleSync = null;
      done(error || null, !!stalled);
    }
    settleSync = settle;
    try {
      FS.syncfs(populate, function (error) { settle(error ? describe(error) : null); });
    } catch (e) {
      settle(describe(e));
    }
  }
  // IndexedDB reports a full store as an aborted transaction: each write transaction tells
  // the sync that opened it.
  function watchTransactions() {
    var getDB = IDBFS.getDB;
    IDBFS.getDB = function (name, callback) {
      getDB(name, function (error, db) {
        if (db && !db.shelfsortWatched) {
          db.shelfsortWatched = true;
          var open = db.transaction;
          db.transaction = function () {
            var t = open.apply(db, arguments);
            var owner = settleSync;
            t.addEventListener('abort', function () {
              if (owner) owner('the write was aborted: ' + describe(t.error));
            });
            t.addEventListener('error', function (e) {
              if (owner) owner('the write failed: ' + describe(e.target && e.target.error));
            });
            return t;
          };
        }
        callback(error, db);
      });
    };
  }

  // The page opened the saves' database as it started (index.html), while this loader was on
  // its way: the file system takes that connection instead of opening its own, once it has
  // settled, when it is in the file system's own layout. Where the page's attempt came to
  // nothing (a refusal, another layout) the file system opens it as it always did, and meets
  // any refusal itself.
  function takeEarlyConnection() {
    var early = Module['savesOpening'];
    Module['savesOpening'] = null;
    if (!early || IDBFS.DB_VERSION !== early.version || IDBFS.DB_STORE_NAME !== early.store) return;
    var getDB = IDBFS.getDB;
    IDBFS.getDB = function (name, callback) {
      if (name !== dataHome || !early) return getDB(name, callback);
      early.connection.then(function (db) {
        early = null;
        if (db && !IDBFS.dbs[name]) {
          if (db.objectStoreNames.contains(IDBFS.DB_STORE_NAME)) IDBFS.dbs[name] = db;
          else db.close();
        }
        getDB(name, callback);
      });
    };
  }

  // Only the start-up read copies IndexedDB into the data folder, and only until the game
  // starts. A read that stalled and answers later would swap the files under the running game's
  // store: what it brings stays in IndexedDB, for the next visit.
  var reading = false;
  function refuseLateRead() {
    var told = false;
    ['storeLocalEntry', 'removeLocalEntry'].forEach(function (name) {
      var change = IDBFS[name];
      IDBFS[name] = function () {
        if (reading) return change.apply(IDBFS, arguments);
        if (!told) console.log('shelfsort: IndexedDB answered too late, the game started ' +
                               'without it: the saves it holds are left as they are');
        told = true;
        arguments[arguments.length - 1](new Error('the game started without the saves'));
      };
    });
  }

  // Files changed since IndexedDB last took them; one sync at a time. A tab writes only what
  // it changed, so a second tab of the game left in the background does not overwrite the
  // saves of the one in front with its older copy.
  // A sync writes the whole data folder over IndexedDB's copy (and deletes what the folder
  // lacks), so a session that could not read the stored progress never syncs: its folder
  // started empty, and would wipe that progress.
  var kept = true;  // false: no IndexedDB, or its progress unread; saves last until the tab closes
  var unkept = '';  // why not
  var dirty = false, syncing = false, failing = false, retry = null, waiting = [];
  function flush() {
    if (!kept) {
      waiting.splice(0).forEach(function (done) { done(unkept); });
      return;
    }
    if (!syncing && !dirty) waiting.splice(0).forEach(function (done) { done(); });
    if (syncing || !dirty) return;
    syncing = true;
    dirty = false;
    syncOnce(false, function (error) {
      syncing = false;
      if (error) {
        dirty = true;  // tried again soon, at the next save, and when the page is hidden
        console.error('shelfsort: could not keep the saves in IndexedDB: ' + error);
        if (!failing) say('Progress could not be saved on this device (' + error +
                          '). The game keeps trying.');
        failing = true;
        clearTimeout(retry);
        retry = setTimeout(flush, retryMs);
        waiting.splice(0).forEach(function (done) { done(error); });
        return;
      }
      if (failing) console.log('shelfsort: the saves are kept in IndexedDB again');
      failing = false;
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
  function playWithoutStorage(why, logLine, notice) {
    kept = false;
    unkept = why;
    console.error('shelfsort: ' + logLine + ': ' + why);
    say(notice);
  }
  // Called by the loader's last lines (shelfsort_post.js), once its file system exists but
  // long before the code has arrived: the saves are read from IndexedDB while the code
  // downloads and compiles, and main() still waits until they are in.
  Module['openSaves'] = function () {
    ENV['XDG_DATA_HOME'] = dataHome;
    FS.mkdir(dataHome);
    // Without IndexedDB (a browser that withholds it) the game still plays from memory.
    if (indexedDbMissing()) {
      playWithoutStorage('IndexedDB is not available',
                         'no lasting storage, progress lasts until the tab closes',
                         'This browser lets the game keep nothing: progress will not be kept.');
      return;
    }
    takeEarlyConnection();
    watchTransactions();
    refuseLateRead();
    FS.mount(IDBFS, {}, dataHome);
    addRunDependency('shelfsort-saves');
    reading = true;
    var tries = 0;
    (function read() {
      tries++;
      syncOnce(true, function (error, stalled) {
        // A refusal may pass (a busy disk, the browser's store still opening): asked again
        // soon. One that stalled has held the player long enough.
        if (error && !stalled && tries < readTries) {
          console.error('shelfsort: could not read the saves from IndexedDB, trying again: ' + error);
          setTimeout(read, readRetryMs);
          return;
        }
        reading = false;
        // The game plays on from an empty folder, which never replaces the stored progress:
        // the next visit that reads it plays on from there.
        if (error) {
          playWithoutStorage(error, 'no saved progress from IndexedDB, so this session keeps ' +
                                    'nothing and leaves the stored progress as it is',
                             'Saved progress could not be read (' + error + '): progress ' +
                             'will not be kept this time. Reloading the page tries again.');
        }
        removeRunDependency('shelfsort-saves');
      });
    })();
  };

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
