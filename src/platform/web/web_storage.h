// WebStorage: the user's data folder in the browser. The folder lives in memory while the game
// runs and is copied to the page's IndexedDB database after every save, so a reload or a tab
// closed and opened again finds the worlds and the store as they were last saved.
#pragma once

#include <string>

namespace hm {

class WebStorage {
public:
    // Mounts the folder and starts reading the database's copy into it; nothing may read the
    // folder before IsReady().
    static void Mount(const std::string& folder);
    static bool IsReady();
    // The database could not be read (private browsing, storage refused): the game then runs
    // from an empty folder and says so once.
    static std::string Problem();

    // Once a frame: starts a copy to the database when something was saved since the last one
    // (MarkStorageWritten). A save made while a copy runs is taken by the next.
    static void SyncIfWritten();
    // Starts a copy now, or as soon as the running one ends (the page is being hidden).
    static void SyncNow();
    // Copies to the database finished since the page loaded, for the page's own test.
    static int CompletedSyncs();
};

} // namespace hm
