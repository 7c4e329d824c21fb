/*
 * Replaces a file's contents in one step: the bytes go to a sibling with the suffix .partial, are
 * flushed to disk, and a rename then swaps it in for the old file.
 */
#include "engine/core/OwnerOnlyFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace engine {
namespace {

bool writeAll(int fd, std::span<const unsigned char> bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
        // A signal can interrupt write() before any byte moves, so the same range is tried again;
        // a short write just advances done.
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        done += static_cast<size_t>(written);
    }
    return true;
}

}  // namespace

bool OwnerOnlyFile::replace(const std::string& path, std::span<const unsigned char> bytes) {
    const std::string partial = path + ".partial";
    const int fd = ::open(partial.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return false;
    // A partial file left by an earlier run keeps its mode through O_TRUNC.
    const bool written = ::fchmod(fd, 0600) == 0 && writeAll(fd, bytes) && ::fsync(fd) == 0;
    // Closed even after a failed write so the descriptor does not leak; an error here also blocks
    // the rename.
    const bool closed = ::close(fd) == 0;
    if (written && closed && std::rename(partial.c_str(), path.c_str()) == 0) return true;
    ::unlink(partial.c_str());
    return false;
}

bool OwnerOnlyFile::replace(const std::string& path, const std::string& text) {
    return replace(path, std::span(reinterpret_cast<const unsigned char*>(text.data()), text.size()));
}

}  // namespace engine
