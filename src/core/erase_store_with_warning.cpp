// Wipes the key store and logs a warning.
#include "core/erase_store_with_warning.h"

#include "platform/engine/engine.h"
#include "platform/engine/log.h"

namespace hm {

void EraseStoreWithWarning::Start() {
    GetEngine().Store().DeleteAll();
    Log::Warning("All player preferences was deleted.");
}

} // namespace hm
