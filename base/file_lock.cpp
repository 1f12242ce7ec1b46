/*
 * Keeps a read-change-write of one file by several processes in turn. The constructor blocks on
 * flock over a hidden sibling file, and the lock lasts until the destructor closes the descriptor.
 */
#include "base/file_lock.h"

#include "base/atomic_file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

std::string lock_path(const std::string& path) {
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::string hidden = ".", suffix = ".lock";
    // "saves/hi.dat" becomes "saves/.hi.dat.lock"; the stem gets room for the added dot and
    // suffix.
    return folder + hidden + name_stem_with_room(name, hidden.size() + suffix.size()) + suffix;
}

} // namespace

TFileLock::TFileLock(const std::string& path) {
    if (path.empty()) return;
    fd = ::open(lock_path(path).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) return;
    // A signal wakes flock early, so it is retried; any other failure leaves the object unlocked.
    while (::flock(fd, LOCK_EX) != 0) {
        if (errno == EINTR) continue;
        ::close(fd);
        fd = -1;
        return;
    }
}

TFileLock::~TFileLock() {
    if (fd >= 0) ::close(fd);
}
