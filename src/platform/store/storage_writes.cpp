// The written flag: atomic, because world saves may finish on another thread than the frame's.
#include "platform/store/storage_writes.h"

#include <atomic>

namespace hm {

namespace {
std::atomic<bool> g_written{false};
}

void MarkStorageWritten() {
    g_written.store(true, std::memory_order_release);
}

bool TakeStorageWritten() {
    return g_written.exchange(false, std::memory_order_acq_rel);
}

} // namespace hm
