// The IDBFS mount and its copies. IDBFS writes every changed file of one copy in a single
// database transaction, so a tab closed during a copy leaves the previous copy whole; with the
// world files' and the store's own write-then-rename, the last complete save always reads.
#include "platform/web/web_storage.h"

#include <cstdlib>

#include <emscripten.h>

#include "platform/store/storage_writes.h"

// The page-side code is JavaScript; the formatter would break its operators.
// clang-format off
// State in the page: 0 reading, 1 ready, 2 ready after a failed read.
EM_JS(void, hm_storage_mount, (const char* folder), {
    var path = UTF8ToString(folder);
    var state = {ready : 0, problem : "", syncing : false, again : false, synced : 0};
    Module.hmStorage = state;
    try {
        FS.mkdirTree(path);
        FS.mount(IDBFS, {}, path);
    } catch (e) {
        state.ready = 2;
        state.problem = "the save folder could not be mounted: " + e;
        return;
    }
    FS.syncfs(
        true, function(error) {
            if (error)
                state.problem = "saved games could not be read from the browser: " + error;
            state.ready = error ? 2 : 1;
        });
});

EM_JS(int, hm_storage_state, (), { return Module.hmStorage ? Module.hmStorage.ready : 0; });

EM_JS(char*, hm_storage_problem, (), {
    var text = Module.hmStorage ? Module.hmStorage.problem : "";
    var size = lengthBytesUTF8(text) + 1;
    var at = _malloc(size);
    stringToUTF8(text, at, size);
    return at;
});

EM_JS(void, hm_storage_sync, (), {
    var state = Module.hmStorage;
    if (!state || state.ready === 0)
        return;
    if (state.syncing) {
        state.again = true;
        return;
    }
    var run = function() {
        state.syncing = true;
        state.again = false;
        FS.syncfs(
            false, function(error) {
                state.syncing = false;
                if (error)
                    console.error("hollowmere: saving to the browser failed: " + error);
                else
                    state.synced++;
                if (state.again)
                    run();
            });
    };
    run();
});

EM_JS(int, hm_storage_synced, (), { return Module.hmStorage ? Module.hmStorage.synced : 0; });
// clang-format on

namespace hm {

void WebStorage::Mount(const std::string& folder) {
    hm_storage_mount(folder.c_str());
}

bool WebStorage::IsReady() {
    return hm_storage_state() != 0;
}

std::string WebStorage::Problem() {
    char* text = hm_storage_problem();
    std::string problem = text;
    free(text);
    return problem;
}

void WebStorage::SyncIfWritten() {
    if (IsReady() && TakeStorageWritten())
        hm_storage_sync();
}

void WebStorage::SyncNow() {
    TakeStorageWritten();
    hm_storage_sync();
}

int WebStorage::CompletedSyncs() {
    return hm_storage_synced();
}

} // namespace hm
