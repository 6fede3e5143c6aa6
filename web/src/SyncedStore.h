#pragma once

namespace kelvane {

// The store's SQLite database lives in the browser's IndexedDB (emscripten's IDBFS, mounted by the
// page), which holds files in memory and writes them out only when asked. This makes the default
// SQLite file system write a file out at every sync SQLite performs on it, which it does for each
// committed write, so a write whose setter has returned is on its way to IndexedDB at once, not at
// some later tick; a file SQLite deletes leaves IndexedDB too.
// Call before the store is first opened.
bool installSyncedStore();

}  // namespace kelvane
