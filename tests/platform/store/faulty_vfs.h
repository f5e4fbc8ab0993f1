// A SQLite file layer over the system's that fails the way a sick disk does: writes that find
// the disk full, a folder mounted read-only, reads that hit an I/O error. Registered by name for
// the store's `vfs` parameter, so the store's own handling of each fault can be watched.
#pragma once

#include <cstring>

#include <sqlite3.h>

namespace hm::test {

enum class DiskFault { FullDisk, ReadOnly, ReadError };

class FaultyVfs {
public:
    static constexpr const char* NAME = "hm-faulty";

    // Registers the layer (once) and sets the fault every file opened through it meets.
    static void Use(DiskFault fault) {
        Fault() = fault;
        static const bool registered = Register();
        (void)registered;
    }

private:
    struct File {
        sqlite3_file base; // first, so SQLite's pointer is also ours
        sqlite3_file* real;
    };

    static DiskFault& Fault() {
        static DiskFault fault = DiskFault::FullDisk;
        return fault;
    }
    static sqlite3_vfs*& Real() {
        static sqlite3_vfs* real = nullptr;
        return real;
    }
    static sqlite3_file* R(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

    static int Close(sqlite3_file* f) {
        const int rc = R(f)->pMethods ? R(f)->pMethods->xClose(R(f)) : SQLITE_OK;
        sqlite3_free(R(f));
        return rc;
    }
    static int Read(sqlite3_file* f, void* out, int n, sqlite3_int64 at) {
        if (Fault() == DiskFault::ReadError)
            return SQLITE_IOERR_READ;
        return R(f)->pMethods->xRead(R(f), out, n, at);
    }
    static int Write(sqlite3_file* f, const void* in, int n, sqlite3_int64 at) {
        if (Fault() == DiskFault::FullDisk)
            return SQLITE_FULL;
        if (Fault() == DiskFault::ReadOnly)
            return SQLITE_READONLY;
        return R(f)->pMethods->xWrite(R(f), in, n, at);
    }
    static int Truncate(sqlite3_file* f, sqlite3_int64 size) {
        if (Fault() != DiskFault::ReadError)
            return SQLITE_IOERR_TRUNCATE;
        return R(f)->pMethods->xTruncate(R(f), size);
    }
    static int Sync(sqlite3_file* f, int flags) { return R(f)->pMethods->xSync(R(f), flags); }
    static int Size(sqlite3_file* f, sqlite3_int64* size) {
        return R(f)->pMethods->xFileSize(R(f), size);
    }
    static int Lock(sqlite3_file* f, int level) { return R(f)->pMethods->xLock(R(f), level); }
    static int Unlock(sqlite3_file* f, int level) { return R(f)->pMethods->xUnlock(R(f), level); }
    static int CheckLock(sqlite3_file* f, int* out) {
        return R(f)->pMethods->xCheckReservedLock(R(f), out);
    }
    static int Control(sqlite3_file* f, int op, void* arg) {
        return R(f)->pMethods->xFileControl(R(f), op, arg);
    }
    static int SectorSize(sqlite3_file* f) { return R(f)->pMethods->xSectorSize(R(f)); }
    static int Characteristics(sqlite3_file* f) {
        return R(f)->pMethods->xDeviceCharacteristics(R(f));
    }
    // Without shared memory the log cannot be read either: what a full tmpfs does to "-shm".
    static int ShmMap(sqlite3_file*, int, int, int, void volatile** out) {
        *out = nullptr;
        return SQLITE_IOERR_SHMMAP;
    }
    static int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
        return R(f)->pMethods->xShmLock(R(f), offset, n, flags);
    }
    static void ShmBarrier(sqlite3_file* f) { R(f)->pMethods->xShmBarrier(R(f)); }
    static int ShmUnmap(sqlite3_file* f, int deleteFlag) {
        return R(f)->pMethods->xShmUnmap(R(f), deleteFlag);
    }

    static int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags,
                    int* outFlags) {
        static const sqlite3_io_methods METHODS = {
            2,        Close,     Read,    Write,      Truncate,        Sync,   Size,    Lock,
            Unlock,   CheckLock, Control, SectorSize, Characteristics, ShmMap, ShmLock, ShmBarrier,
            ShmUnmap, nullptr,   nullptr};
        File* file = reinterpret_cast<File*>(f);
        file->base.pMethods = nullptr;
        file->real = static_cast<sqlite3_file*>(sqlite3_malloc(Real()->szOsFile));
        std::memset(file->real, 0, static_cast<std::size_t>(Real()->szOsFile));
        if (Fault() == DiskFault::ReadOnly)
            flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
        const int rc = Real()->xOpen(Real(), name, file->real, flags, outFlags);
        if (rc != SQLITE_OK) {
            sqlite3_free(file->real);
            return rc;
        }
        file->base.pMethods = &METHODS;
        return SQLITE_OK;
    }
    static int Delete(sqlite3_vfs*, const char* name, int sync) {
        return Real()->xDelete(Real(), name, sync);
    }
    static int Access(sqlite3_vfs*, const char* name, int flags, int* out) {
        return Real()->xAccess(Real(), name, flags, out);
    }
    static int FullName(sqlite3_vfs*, const char* name, int n, char* out) {
        return Real()->xFullPathname(Real(), name, n, out);
    }
    static int Random(sqlite3_vfs*, int n, char* out) {
        return Real()->xRandomness(Real(), n, out);
    }
    static int Sleep(sqlite3_vfs*, int us) { return Real()->xSleep(Real(), us); }
    static int Now(sqlite3_vfs*, double* out) { return Real()->xCurrentTime(Real(), out); }

    static bool Register() {
        Real() = sqlite3_vfs_find(nullptr);
        static sqlite3_vfs vfs{};
        vfs.iVersion = 1;
        vfs.szOsFile = static_cast<int>(sizeof(File));
        vfs.mxPathname = Real()->mxPathname;
        vfs.zName = NAME;
        vfs.xOpen = Open;
        vfs.xDelete = Delete;
        vfs.xAccess = Access;
        vfs.xFullPathname = FullName;
        vfs.xRandomness = Random;
        vfs.xSleep = Sleep;
        vfs.xCurrentTime = Now;
        return sqlite3_vfs_register(&vfs, 0) == SQLITE_OK;
    }
};

} // namespace hm::test
