// Runs inside the program's module before its main: the browser's storage
// (IndexedDB) at /data, where the first visit copies the default book, and
// every file the program writes there saved back to storage at once.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  var page = Module.page;
  var persistent = typeof indexedDB !== 'undefined';
  var syncing = false;
  var again = false;
  var mount = null;
  FS.mkdir('/data');
  try {
    FS.mount(IDBFS, {}, '/data');
    mount = FS.lookupPath('/data').node.mount;
    // The program's fsync would make emscripten sync the whole storage and
    // fail where the browser refuses it; the page syncs after every write
    // by itself, so fsync needs to do nothing more.
    mount.type = Object.assign({}, IDBFS, { syncfs: undefined });
  } catch (e) {
    persistent = false;
  }
  function sync(populate, done) {
    IDBFS.syncfs(mount, populate, done);
  }

  // Saves shortly after the last change, so that a burst of writes (the
  // first copy of the book) becomes one transaction. A sync that met a file
  // the program moved meanwhile is simply made again.
  var saveTimer = 0;
  function save() {
    if (!persistent) return;
    if (syncing) {
      again = true;
      return;
    }
    clearTimeout(saveTimer);
    page.storageBusy(true);
    saveTimer = setTimeout(function () {
      saveTimer = 0;
      syncing = true;
      sync(false, function (err) {
        syncing = false;
        if (err && err.errno !== undefined) again = true;
        else if (err) page.storageFailed(String((err && (err.message || err.name)) || err));
        if (again) {
          again = false;
          save();
        } else {
          page.storageBusy(false);
        }
      });
    }, 30);
  }

  function inData(path) {
    return typeof path === 'string' && path.indexOf('/data/') === 0;
  }
  // A file closed after writing, renamed or removed changes the book.
  var close = FS.close;
  FS.close = function (stream) {
    var wrote = stream && inData(stream.path) && (stream.flags & 3) !== 0;
    var result = close.apply(this, arguments);
    if (wrote) save();
    return result;
  };
  ['rename', 'unlink', 'rmdir'].forEach(function (name) {
    var original = FS[name];
    FS[name] = function (path) {
      var result = original.apply(this, arguments);
      if (inData(path)) save();
      return result;
    };
  });

  page.book = {
    // Removes the coloured copy; the next start copies the default book.
    wipe: function (done) {
      function remove(path) {
        var node = FS.lookupPath(path).node;
        if (FS.isDir(node.mode)) {
          FS.readdir(path).forEach(function (name) {
            if (name !== '.' && name !== '..') remove(path + '/' + name);
          });
          if (path !== '/data') FS.rmdir(path);
        } else {
          FS.unlink(path);
        }
      }
      try {
        remove('/data');
      } catch (e) {}
      if (!persistent) return done();
      sync(false, function () {
        done();
      });
    },
    pending: function () {
      return syncing || saveTimer !== 0;
    },
  };

  if (!persistent) {
    page.storageRefused('this browser keeps no storage for the page');
    return;
  }
  addRunDependency('tintamo-storage');
  sync(true, function (err) {
    if (err) {
      persistent = false;
      page.storageRefused(String(err && (err.message || err.name) || err));
    }
    removeRunDependency('tintamo-storage');
  });
});
