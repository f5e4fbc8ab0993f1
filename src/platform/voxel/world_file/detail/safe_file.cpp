// POSIX implementation of the durable write and the aside moves.
#include "platform/voxel/world_file/detail/safe_file.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/store/storage_writes.h"

namespace hm {

namespace fs = std::filesystem;

namespace {

// Replaces, reads and sets aside whole files with POSIX calls, turning each errno into a message.
// A write runs from WriteFileDurably through WriteAll into a temporary file, then fsync, close and
// rename; that order matters, because the target's name must not point at bytes that have not been
// flushed. CopyAside chains ReadWholeFile and WriteFileDurably, while MoveAside renames, and both
// get their target from AsideName. The state they share is this atomic errno value, read on the
// write path, where 0 means normal operation.
std::atomic<int> WRITE_FAULT{0};

std::string Reason(const std::string& what, const fs::path& path, int error) {
    return what + " \"" + path.string() + "\": " + std::strerror(error);
}

bool WriteAll(int fd, const std::uint8_t* data, std::size_t size) {
    // Sits ahead of the loop, so the fault strikes even when there are no bytes to write. Setting
    // errno lets the caller report it like a real failure.
    if (const int fault = WRITE_FAULT.load(); fault != 0 && fault != EROFS) {
        errno = fault;
        return false;
    }
    // write may accept fewer bytes than asked: if 4,096 of 10,000 are taken, the pointer moves on
    // and 5,904 remain for the next pass. A call interrupted by a signal is simply repeated.
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

bool SyncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0 || errno == EINVAL; // some file systems cannot sync folders
    ::close(fd);
    return ok;
}

// Zero padding keeps the width fixed (month 3 prints as 03), so names with the same path and label
// sort by time.
std::string Stamp(const DateTime& when) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02d%02d-%02d%02d%02d", when.Year(), when.Month(),
                  when.Day(), when.Hour(), when.Minute(), when.Second());
    return text;
}

} // namespace

void SetWriteFaultForTests(int error) {
    WRITE_FAULT.store(error);
}

bool WriteFileDurably(const fs::path& path, std::span<const std::uint8_t> bytes,
                      std::string& error) {
    const fs::path folder = path.parent_path();
    std::error_code ec;
    if (!folder.empty()) {
        fs::create_directories(folder, ec);
        if (ec) {
            error = "cannot create the folder \"" + folder.string() + "\": " + ec.message();
            return false;
        }
    }
    fs::path temporary = path;
    temporary += ".tmp";
    const bool isReadOnly = WRITE_FAULT.load() == EROFS;
    // The comma expression sets errno and yields -1, so the simulated case takes the same error
    // branch as a failed open. O_TRUNC discards whatever an interrupted earlier write left under
    // the temporary name.
    const int fd = isReadOnly
                       ? (errno = EROFS, -1)
                       : ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = Reason("cannot create", temporary, errno);
        return false;
    }
    bool ok = WriteAll(fd, bytes.data(), bytes.size());
    // Saved at once because later calls may overwrite errno; the value has meaning only when `ok`
    // is false.
    int failure = errno;
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        failure = errno;
    }
    // The descriptor is closed on either outcome, but a close error counts only if nothing failed
    // before it, so the first cause is the one reported.
    if (::close(fd) != 0 && ok) {
        ok = false;
        failure = errno;
    }
    if (!ok) {
        error = Reason("cannot write", temporary, failure);
        ::unlink(temporary.c_str());
        return false;
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        // The message is built before unlink, which could change errno.
        error = Reason("cannot replace", path, errno);
        ::unlink(temporary.c_str());
        return false;
    }
    if (!folder.empty() && !SyncFolder(folder)) {
        // The new file is in place; only the folder entry may not have reached the disk yet.
        error.clear();
    }
    MarkStorageWritten();
    return true;
}

ReadFileStatus ReadWholeFile(const fs::path& path, std::vector<std::uint8_t>& out,
                             std::string& error) {
    out.clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // Missing is a result of its own, and `error` is left untouched.
        if (errno == ENOENT)
            return ReadFileStatus::Missing;
        error = Reason("cannot open", path, errno);
        return ReadFileStatus::Failed;
    }
    struct stat info {};
    // A folder can also be opened read-only, so the type has to be checked before st_size is used
    // as a byte count.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        error = "\"" + path.string() + "\" is not a regular file";
        ::close(fd);
        return ReadFileStatus::Failed;
    }
    // Tested before the resize, so an oversized file costs no memory; one of exactly the limit
    // still passes.
    if (static_cast<std::uintmax_t>(info.st_size) > SAFE_FILE_READ_LIMIT) {
        error = "\"" + path.string() + "\" is larger than " + std::to_string(SAFE_FILE_READ_LIMIT) +
                " bytes";
        ::close(fd);
        return ReadFileStatus::Failed;
    }
    out.resize(static_cast<std::size_t>(info.st_size));
    std::size_t done = 0;
    // Reads up to the size fstat gave, so bytes appended meanwhile are left out. An empty file
    // skips the loop and returns Ok.
    while (done < out.size()) {
        const ssize_t got = ::read(fd, out.data() + done, out.size() - done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            error = got == 0 ? "\"" + path.string() + "\" became shorter while being read"
                             : Reason("cannot read", path, errno);
            ::close(fd);
            out.clear();
            return ReadFileStatus::Failed;
        }
        done += static_cast<std::size_t>(got);
    }
    ::close(fd);
    return ReadFileStatus::Ok;
}

fs::path AsideName(const fs::path& path, std::string_view label, const DateTime& when) {
    const std::string base = path.string() + "." + std::string(label) + "-" + Stamp(when);
    fs::path candidate = base;
    std::error_code ec;
    // symlink_status does not follow links, so a dangling link also counts as taken. With the base
    // name and "-2" both present, the loop stops at "-3".
    for (int n = 2; fs::exists(fs::symlink_status(candidate, ec)); ++n)
        candidate = base + "-" + std::to_string(n);
    return candidate;
}

std::optional<fs::path> MoveAside(const fs::path& path, std::string_view label,
                                  const DateTime& when, std::string& error) {
    const fs::path target = AsideName(path, label, when);
    if (::rename(path.c_str(), target.c_str()) != 0) {
        error = Reason("cannot move aside", path, errno);
        return std::nullopt;
    }
    SyncFolder(path.parent_path());
    return target;
}

std::optional<fs::path> CopyAside(const fs::path& path, std::string_view label,
                                  const DateTime& when, std::string& error) {
    std::vector<std::uint8_t> bytes;
    // The whole file passes through memory, so the read limit applies to copies but not to
    // MoveAside.
    if (ReadWholeFile(path, bytes, error) != ReadFileStatus::Ok) {
        if (error.empty())
            error = "\"" + path.string() + "\" does not exist";
        return std::nullopt;
    }
    const fs::path target = AsideName(path, label, when);
    if (!WriteFileDurably(target, bytes, error))
        return std::nullopt;
    return target;
}

} // namespace hm
