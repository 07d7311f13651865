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
  // The book's storage is named by the site's own path, so that copies of
  // the site at two paths of one server keep their own books, and by the
  // child colouring (the page chooses), so that children keep theirs.
  var sitePath = location.pathname.replace(/[^/]*$/, '');
  var pathStore = 'tintamo:' + sitePath;
  var storeName = page.bookStore || pathStore;
  var dbName = storeName;
  var getDB = IDBFS.getDB;
  IDBFS.getDB = function (name, callback) {
    return getDB(name === '/data' ? dbName : name, callback);
  };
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
  // The program opens a picture's file for reading when it shows the
  // picture (its saves write a new file): the page learns the title from
  // the picture list, for the screen reader.
  var openFile = FS.open;
  FS.open = function () {
    var stream = openFile.apply(this, arguments);
    var path = stream && stream.path;
    var picture = inData(path) && (stream.flags & 3) === 0 && /([^/]+)\.[48]pa$/i.exec(path);
    if (picture && page.pictureShown) {
      var title = pictureTitle(path.slice(0, path.length - picture[0].length), picture[1]);
      if (title) page.pictureShown(title);
    }
    return stream;
  };
  // The entry of the list file (in the picture's folder or one above it)
  // whose file name is `name`, its title's lines joined.
  function pictureTitle(folder, name) {
    for (var dir = folder.replace(/\/$/, ''); dir.indexOf('/data/') === 0; dir = dir.replace(/\/[^/]*$/, '')) {
      var listName = null;
      try {
        FS.readdir(dir).forEach(function (n) {
          if (n.toLowerCase() === String(page.listFile || 'kidsbook.txt').toLowerCase()) listName = n;
        });
      } catch (e) {
        return '';
      }
      if (!listName) continue;
      var text;
      try {
        text = FS.readFile(dir + '/' + listName, { encoding: 'binary' });
      } catch (e) {
        return '';
      }
      var entry = /"([^"]*)"\s*([^\s"]+)/g;
      var line = Array.prototype.map.call(text, function (b) { return b >= 32 && b < 127 ? String.fromCharCode(b) : ' '; }).join('');
      for (var m = entry.exec(line); m; m = entry.exec(line)) {
        var file = m[2].split(/[\\/]/).pop();
        var dot = file.indexOf('.', file.match(/^\.*/)[0].length);
        if (dot >= 0) file = file.slice(0, dot);
        if (file.toLowerCase() === name.toLowerCase()) return m[1].split('\\').join(' ').replace(/\s+/g, ' ').trim();
      }
      return '';
    }
    return '';
  }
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
      removeRunDependency('tintamo-storage');
      return;
    }
    // Only the path's own book can be one an earlier build kept.
    if (FS.analyzePath('/data/tintamo').exists || storeName !== pathStore) return removeRunDependency('tintamo-storage');
    takeEarlierBook(function () {
      removeRunDependency('tintamo-storage');
    });
  });

  // Earlier builds kept one book for the whole server, under the storage
  // name '/data', and named their caches 'tintamo-' and a version. That book
  // moves into this path's storage when such a cache shows that it was this
  // path's, or when no such cache is left to tell.
  var earlierName = '/data';
  function earlierCachesHere(done) {
    if (typeof caches === 'undefined') return done(true, []);
    caches.keys().then(function (names) {
      var earlier = names.filter(function (n) { return /^tintamo-[0-9a-f]+$/.test(n); });
      return Promise.all(earlier.map(function (n) {
        return caches.open(n).then(function (c) { return c.keys(); }).then(function (requests) {
          var here = requests.some(function (r) { return new URL(r.url).pathname.replace(/[^/]*$/, '') === sitePath; });
          return here ? n : null;
        });
      })).then(function (found) {
        var here = found.filter(function (n) { return n; });
        done(earlier.length === 0 || here.length > 0, here);
      });
    }).catch(function () { done(true, []); });
  }
  function earlierBookExists(done) {
    var request;
    try {
      request = indexedDB.open(earlierName);
    } catch (e) {
      return done(false);
    }
    // A new database would be made: there is none, and none is left behind.
    request.onupgradeneeded = function (e) { e.target.transaction.abort(); };
    request.onsuccess = function () {
      request.result.close();
      done(true);
    };
    request.onerror = function (e) {
      e.preventDefault();
      done(false);
    };
  }
  function takeEarlierBook(done) {
    earlierCachesHere(function (here, cacheNames) {
      if (!here) return done();
      earlierBookExists(function (exists) {
        if (!exists) return done();
        dbName = earlierName;
        sync(true, function (err) {
          dbName = storeName;
          if (err || !FS.analyzePath('/data/tintamo').exists) return done();
          sync(false, function (err) {
            // Kept where it was until it is safely in its new place.
            if (err) return done();
            var db = IDBFS.dbs[earlierName];
            if (db) db.close();
            delete IDBFS.dbs[earlierName];
            indexedDB.deleteDatabase(earlierName);
            cacheNames.forEach(function (n) { caches.delete(n); });
            console.log('tintamo: the book kept by an earlier version moved to ' + storeName);
            done();
          });
        });
      });
    });
  }
});
