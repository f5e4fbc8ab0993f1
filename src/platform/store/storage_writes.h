// A process-wide note that something was written to the user's data folder, for platforms whose
// files live in memory until they are copied to lasting storage (the browser's database).
#pragma once

namespace hm {

// Called by whatever finished writing a file the player would miss: the store, a world save.
void MarkStorageWritten();
// True once for every run of writes since the last call: the platform copies its files then.
bool TakeStorageWritten();

} // namespace hm
