/*
 * Carries out file operations with POSIX calls and turns errno into the caller's error text. Each
 * call opens and closes its own descriptor, so nothing is kept between calls. Failure paths share
 * one order: Failed reads errno first, then the descriptor is closed, since close may overwrite
 * errno.
 */
#include "platform/storage/SystemFileOps.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace rd {
namespace {

bool Failed(std::string& error) {
    error = std::strerror(errno);
    return false;
}

}  // namespace

bool SystemFileOps::Stat(const std::string& path, PathKind& kind, std::string& error) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        // ENOTDIR means a parent in the path is a file, as in "a/b" where "a" is a file, so
        // nothing can exist there.
        if (errno == ENOENT || errno == ENOTDIR) {
            kind = PathKind::Missing;
            return true;
        }
        return Failed(error);
    }
    // Whatever is not a folder counts as a file, pipes and devices included.
    kind = S_ISDIR(st.st_mode) ? PathKind::Folder : PathKind::File;
    return true;
}

bool SystemFileOps::Read(const std::string& path, std::string& out, std::string& error) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return Failed(error);
    // A folder opens for reading on Linux and would read as empty; it is no file. Pipes are
    // read like files (a script can come from a process substitution).
    struct stat st {};
    bool isFolder = false;
    if (::fstat(fd, &st) != 0 || (isFolder = S_ISDIR(st.st_mode))) {
        // fstat succeeded in this case and left no error of its own, so one is set for Failed to
        // report.
        if (isFolder) errno = EISDIR;
        Failed(error);
        ::close(fd);
        return false;
    }
    std::string text;
    char buffer[8192];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            Failed(error);
            ::close(fd);
            return false;
        }
        text.append(buffer, size_t(n));
    }
    ::close(fd);
    // Assigned only after the whole file is read, so a failure midway leaves `out` unchanged.
    out = std::move(text);
    return true;
}

bool SystemFileOps::Write(const std::string& path, const std::string& text, bool sync, std::string& error) {
    // O_TRUNC empties an existing file at once, so a later failure leaves it short. O_NOFOLLOW
    // makes the open fail when the last part of the path is a symbolic link.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) return Failed(error);
    size_t written = 0;
    // write may take fewer bytes than asked: if 4096 of 10000 are taken, the next round continues
    // at offset 4096.
    while (written < text.size()) {
        ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write of 0 bytes sets no errno; ending here with EIO avoids looping without
            // progress.
            if (n == 0) errno = EIO;
            Failed(error);
            ::close(fd);
            return false;
        }
        written += size_t(n);
    }
    if (sync && ::fsync(fd) != 0) {
        Failed(error);
        ::close(fd);
        return false;
    }
    // Some file systems report a delayed write error only at close, so its result counts.
    if (::close(fd) != 0) return Failed(error);
    return true;
}

bool SystemFileOps::Rename(const std::string& from, const std::string& to, std::string& error) {
    if (std::rename(from.c_str(), to.c_str()) != 0) return Failed(error);
    return true;
}

bool SystemFileOps::Remove(const std::string& path, std::string& error) {
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) return Failed(error);
    return true;
}

bool SystemFileOps::SyncFolder(const std::string& folder, std::string& error) {
    // The parent of a bare file name is an empty path, which stands for the current directory.
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return Failed(error);
    bool ok = ::fsync(fd) == 0;
    if (!ok) Failed(error);
    ::close(fd);
    return ok;
}

}  // namespace rd
