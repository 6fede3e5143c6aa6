#include "web/src/SyncedStore.h"

#include <emscripten.h>
#include <sqlite3.h>

namespace kelvane {

namespace {

// Copies one file of an IndexedDB-backed folder (emscripten's IDBFS) to its database entry, or
// removes the entry, in IndexedDB's own format for that folder, so the next visit loads it back.
// The transaction is made and committed at once: the browser finishes it even if the tab closes
// right after, where a copy of the whole folder would still be waiting for its turn.
EM_JS(void, persistFile, (const char* name, int removed), {
    var path = UTF8ToString(name);
    var folder;
    try {
        folder = FS.lookupPath(path.substring(0, path.lastIndexOf('/')) || '/').node;
    } catch (error) {
        return;
    }
    if (folder.mount.type !== IDBFS) return;
    var entry = null;
    if (!removed) {
        try {
            var stat = FS.stat(path);
            entry = {
                'timestamp': stat.mtime,
                'mode': stat.mode,
                'contents': MEMFS.getFileDataAsTypedArray(FS.lookupPath(path).node)
            };
        } catch (error) {
            return;
        }
    }
    IDBFS.getDB(folder.mount.mountpoint, function(error, db) {
        if (error) {
            console.error('store: cannot open IndexedDB', error);
            return;
        }
        var transaction = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
        var files = transaction.objectStore(IDBFS.DB_STORE_NAME);
        if (entry) {
            files.put(entry, path);
        } else {
            files.delete(path);
        }
        transaction.onerror = function(event) {
            console.error('store: cannot write ' + path + ' to IndexedDB', transaction.error);
            event.preventDefault();
        };
        transaction.oncomplete = function() { Module.storeWrites = (Module.storeWrites || 0) + 1; };
        if (transaction.commit) transaction.commit();
    });
});

sqlite3_vfs* base = nullptr;
sqlite3_vfs synced;
sqlite3_io_methods methods;

// Our file is a header in front of the base file system's own, aligned for its 64-bit fields.
struct alignas(8) SyncedFile {
    sqlite3_file header;
    const char* name;  // SQLite keeps it until the file is closed; null for temporary files
    sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

sqlite3_file* real(sqlite3_file* file) {
    return reinterpret_cast<SyncedFile*>(file)->real();
}

int closeFile(sqlite3_file* f) {
    return real(f)->pMethods->xClose(real(f));
}
int readFile(sqlite3_file* f, void* data, int amount, sqlite3_int64 offset) {
    return real(f)->pMethods->xRead(real(f), data, amount, offset);
}
int writeFile(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
    return real(f)->pMethods->xWrite(real(f), data, amount, offset);
}
int truncateFile(sqlite3_file* f, sqlite3_int64 size) {
    return real(f)->pMethods->xTruncate(real(f), size);
}
int syncFile(sqlite3_file* f, int flags) {
    const int result = real(f)->pMethods->xSync(real(f), flags);
    const char* name = reinterpret_cast<SyncedFile*>(f)->name;
    if (result == SQLITE_OK && name) persistFile(name, 0);
    return result;
}
int fileSize(sqlite3_file* f, sqlite3_int64* size) {
    return real(f)->pMethods->xFileSize(real(f), size);
}
int lockFile(sqlite3_file* f, int level) {
    return real(f)->pMethods->xLock(real(f), level);
}
int unlockFile(sqlite3_file* f, int level) {
    return real(f)->pMethods->xUnlock(real(f), level);
}
int checkReservedLock(sqlite3_file* f, int* out) {
    return real(f)->pMethods->xCheckReservedLock(real(f), out);
}
int fileControl(sqlite3_file* f, int op, void* arg) {
    return real(f)->pMethods->xFileControl(real(f), op, arg);
}
int sectorSize(sqlite3_file* f) {
    return real(f)->pMethods->xSectorSize(real(f));
}
int deviceCharacteristics(sqlite3_file* f) {
    return real(f)->pMethods->xDeviceCharacteristics(real(f));
}
int shmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    return real(f)->pMethods->xShmMap(real(f), region, size, extend, out);
}
int shmLock(sqlite3_file* f, int offset, int n, int flags) {
    return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
}
void shmBarrier(sqlite3_file* f) {
    real(f)->pMethods->xShmBarrier(real(f));
}
int shmUnmap(sqlite3_file* f, int deleteFlag) {
    return real(f)->pMethods->xShmUnmap(real(f), deleteFlag);
}
int fetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
    return real(f)->pMethods->xFetch(real(f), offset, amount, out);
}
int unfetch(sqlite3_file* f, sqlite3_int64 offset, void* page) {
    return real(f)->pMethods->xUnfetch(real(f), offset, page);
}

int openFile(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    auto* synced = reinterpret_cast<SyncedFile*>(file);
    synced->name = name;
    const int result = base->xOpen(base, name, synced->real(), flags, outFlags);
    // SQLite closes a file only through the methods it was given, even a failed one.
    file->pMethods = synced->real()->pMethods ? &methods : nullptr;
    return result;
}

// A deleted file (a journal, or the whole store) must leave IndexedDB too.
int deleteFile(sqlite3_vfs*, const char* name, int syncDir) {
    const int result = base->xDelete(base, name, syncDir);
    if (result == SQLITE_OK && name) persistFile(name, 1);
    return result;
}

}  // namespace

bool installSyncedStore() {
    base = sqlite3_vfs_find(nullptr);
    if (!base) return false;
    methods = {};
    methods.iVersion = 3;
    methods.xClose = closeFile;
    methods.xRead = readFile;
    methods.xWrite = writeFile;
    methods.xTruncate = truncateFile;
    methods.xSync = syncFile;
    methods.xFileSize = fileSize;
    methods.xLock = lockFile;
    methods.xUnlock = unlockFile;
    methods.xCheckReservedLock = checkReservedLock;
    methods.xFileControl = fileControl;
    methods.xSectorSize = sectorSize;
    methods.xDeviceCharacteristics = deviceCharacteristics;
    methods.xShmMap = shmMap;
    methods.xShmLock = shmLock;
    methods.xShmBarrier = shmBarrier;
    methods.xShmUnmap = shmUnmap;
    methods.xFetch = fetch;
    methods.xUnfetch = unfetch;

    synced = *base;
    synced.zName = "kelvane-synced";
    synced.szOsFile = static_cast<int>(sizeof(SyncedFile)) + base->szOsFile;
    synced.xOpen = openFile;
    synced.xDelete = deleteFile;
    return sqlite3_vfs_register(&synced, 1) == SQLITE_OK;
}

}  // namespace kelvane
