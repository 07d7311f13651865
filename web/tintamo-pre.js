// SPDX-License-Identifier: GPL-3.0-or-later
// Runs inside the program's module before its main: the browser's storage
// (IndexedDB) at /data, where the first visit copies the default book, and
// every file the program writes there saved back to storage at once.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  var page = Module.page;
  // The page's translation of a text it shows (tintamo-page.js gives it).
  var tr = page.tr || function (english) { return english; };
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
    keepAside: keepBookAside,
    // The files of the book and of its backup, each with its fingerprint
    // (for the page's tests).
    files: function () {
      return { book: filesBelow(bookPath), backup: filesBelow(backupPath) };
    },
  };

  // ---- the page's changes to the book (web_book.h) ---------------------
  // Each change is made in memory, then saved at once; when the browser
  // refuses the save (storage full or refused), the book in memory is read
  // back from storage, so that it is what it was before.
  function cText(ptr) {
    return UTF8ToString(ptr);
  }
  function withString(text, f) {
    var n = lengthBytesUTF8(text) + 1;
    var p = _malloc(n);
    stringToUTF8(text, p, n);
    try {
      return f(p);
    } finally {
      _free(p);
    }
  }
  function withBytes(bytes, f) {
    var p = _malloc(Math.max(1, bytes.length));
    // Memory the page cannot grow to: refused, never written over address 0.
    if (!p) throw new Error(tr('it is too large for the memory this page has'));
    HEAPU8.set(bytes, p);
    try {
      return f(p);
    } finally {
      _free(p);
    }
  }
  function withInts(count, f) {
    var p = _malloc(4 * count);
    try {
      var answer = f(p);
      var ints = [];
      for (var i = 0; i < count; ++i) ints.push(HEAP32[(p >> 2) + i]);
      return { answer: answer, ints: ints };
    } finally {
      _free(p);
    }
  }
  function saveNow(done) {
    if (!persistent) return done(new Error(tr('this browser keeps no storage for the page')));
    if (syncing || saveTimer) return setTimeout(function () { saveNow(done); }, 20);
    syncing = true;
    sync(false, function (err) {
      syncing = false;
      if (!err) return done(null);
      // What storage holds is the book as it was: memory takes it back.
      syncing = true;
      sync(true, function () {
        syncing = false;
        done(err);
      });
    });
  }
  var kNoStorage = tr('this browser keeps no storage for the page, so the book cannot be changed');
  page.bookEdit = {
    room: function () {
      return _tintamo_book_room();
    },
    // '' or why the image makes no picture.
    make: function (rgba, width, height) {
      return withBytes(rgba, function (p) { return cText(_tintamo_book_make(p, width, height)); });
    },
    preview: function () {
      var r = withInts(2, function (size) { return _tintamo_book_preview(size); });
      var w = r.ints[0], h = r.ints[1];
      return { width: w, height: h, rgb: HEAPU8.slice(r.answer, r.answer + w * h * 3) };
    },
    // done(error or '', position).
    add: function (title, done) {
      if (!persistent) return done(kNoStorage);
      var r = withString(title, function (t) {
        return withInts(1, function (pos) { return cText(_tintamo_book_add(t, pos)); });
      });
      if (r.answer) return done(r.answer);
      saveNow(function (err) { done(err ? storageWhy(err) : '', r.ints[0]); });
    },
    added: function () {
      return cText(_tintamo_book_added()).split('\n').filter(function (l) { return l; }).map(function (l) {
        var tab = l.indexOf('\t');
        return { name: l.slice(0, tab), title: l.slice(tab + 1) };
      });
    },
    remove: function (name, done) {
      if (!persistent) return done(kNoStorage);
      var why = withString(name, function (n) { return cText(_tintamo_book_remove(n)); });
      if (why) return done(why);
      saveNow(function (err) { done(err ? storageWhy(err) : ''); });
    },
    // { error, bytes }.
    exportBook: function () {
      var r = withInts(1, function (size) { return cText(_tintamo_book_export(size)); });
      if (r.answer) return { error: r.answer };
      var at = _tintamo_book_bytes();
      return { error: '', bytes: HEAPU8.slice(at, at + r.ints[0]) };
    },
    importBook: function (bytes, done) {
      if (!persistent) return done(kNoStorage);
      var why;
      try {
        why = withBytes(bytes, function (p) { return cText(_tintamo_book_import(p, bytes.length)); });
      } catch (e) {
        why = e.message;
      }
      if (why) return done(why);
      saveNow(function (err) { done(err ? storageWhy(err) : ''); });
    },
  };
  function storageWhy(err) {
    var name = (err && (err.name || (err.target && err.target.error && err.target.error.name))) || '';
    if (/Quota/.test(name)) return tr("the browser's storage is full; the book is unchanged");
    return tr("the browser's storage refused the change ({why}); the book is unchanged")
      .replace('{why}', function () { return String((err && (err.message || err.name)) || err); });
  }
  // Start afresh: the coloured copy moves aside to one backup beside it (an
  // earlier backup gives way), so the next start copies the default book.
  var bookPath = '/data/tintamo/book';
  var backupPath = '/data/tintamo/book-backup';
  function keepBookAside(done) {
    try {
      if (FS.analyzePath(backupPath).exists) removeTree(backupPath);
      if (FS.analyzePath(bookPath).exists) FS.rename(bookPath, backupPath);
    } catch (e) {}
    if (!persistent) return done();
    (function whenSaved() {
      if (syncing || saveTimer !== 0) setTimeout(whenSaved, 20);
      else done();
    })();
  }
  // A file's length and FNV-1a hash, enough to tell two files apart.
  function fingerprint(bytes) {
    var hash = 0x811c9dc5;
    for (var i = 0; i < bytes.length; i++) hash = Math.imul(hash ^ bytes[i], 0x01000193) >>> 0;
    return bytes.length + ':' + hash.toString(16);
  }
  // Each file below `root`, by path inside it, with its fingerprint.
  function filesBelow(root) {
    var files = {};
    if (!FS.analyzePath(root).exists) return files;
    (function walk(path, inside) {
      FS.readdir(path).forEach(function (name) {
        if (name === '.' || name === '..') return;
        var node = FS.lookupPath(path + '/' + name).node;
        if (FS.isDir(node.mode)) walk(path + '/' + name, inside + name + '/');
        else files[inside + name] = fingerprint(FS.readFile(path + '/' + name));
      });
    })(root, '');
    return files;
  }
  function removeTree(path) {
    var node = FS.lookupPath(path).node;
    if (FS.isDir(node.mode)) {
      FS.readdir(path).forEach(function (name) {
        if (name !== '.' && name !== '..') removeTree(path + '/' + name);
      });
      FS.rmdir(path);
    } else {
      FS.unlink(path);
    }
  }

  if (!persistent) {
    page.storageRefused(tr('this browser keeps no storage for the page'));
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
