// Wipes the key store and requests quit.
#include "core/erase_store_and_quit.h"

#include "platform/engine/engine.h"

namespace hm {

void EraseStoreAndQuit::Start() {
    GetEngine().Store().DeleteAll();
    GetEngine().RequestQuit();
}

} // namespace hm
