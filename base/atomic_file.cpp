#include "base/atomic_file.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <libgen.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Cleaning up after a failure must not hide the reason of the failure.
void remove_keeping_errno(const std::string& path) {
    const int error = errno;
    ::unlink(path.c_str());
    errno = error;
}

bool write_all(int fd, const std::vector<uint8_t>& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        done += static_cast<size_t>(written);
    }
    return true;
}

std::string folder_of(const std::string& path) {
    std::string copy = path;
    return ::dirname(copy.data());
}

std::string name_of(const std::string& path) {
    std::string copy = path;
    return ::basename(copy.data());
}

// Room after the stem of a temporary's name for ".tmp", a process number and an attempt.
constexpr size_t temporary_suffix_room = 32;

// "<folder>/<stem>.tmp<pid>-<attempt>": a temporary of this process beside path.
std::string temporary_name(const std::string& path, int attempt) {
    return folder_of(path) + "/" + name_stem_with_room(name_of(path), temporary_suffix_room) + ".tmp" +
           std::to_string(::getpid()) + "-" + std::to_string(attempt);
}

// The process that made the temporary named entry for file_name, or 0 when it is no such name.
pid_t temporary_owner(const std::string& entry, const std::string& file_name) {
    const std::string start = name_stem_with_room(file_name, temporary_suffix_room) + ".tmp";
    if (entry.compare(0, start.size(), start) != 0) return 0;
    char* end = nullptr;
    const long pid = std::strtol(entry.c_str() + start.size(), &end, 10);
    if (end == entry.c_str() + start.size() || *end != '-' || pid <= 0) return 0;
    char* end_of_attempt = nullptr;
    std::strtol(end + 1, &end_of_attempt, 10);
    if (end_of_attempt == end + 1 || *end_of_attempt != '\0') return 0;
    return static_cast<pid_t>(pid);
}

// A save killed between naming its temporary and renaming it leaves the name behind; its process
// is gone then. Temporaries of a process still running (another copy of the game) are its own.
void remove_stale_temporaries(const std::string& path) {
    const std::string folder = folder_of(path), file_name = name_of(path);
    DIR* listing = ::opendir(folder.c_str());
    if (!listing) return;
    while (const dirent* entry = ::readdir(listing)) {
        const pid_t owner = temporary_owner(entry->d_name, file_name);
        if (owner == 0 || owner == ::getpid()) continue;
        if (::kill(owner, 0) != 0 && errno == ESRCH) ::unlinkat(::dirfd(listing), entry->d_name, 0);
    }
    ::closedir(listing);
}

// The new file keeps the permissions of the one it replaces.
void copy_mode_of(const std::string& path, int fd) {
    struct stat old_file {};
    if (::stat(path.c_str(), &old_file) == 0 && S_ISREG(old_file.st_mode))
        ::fchmod(fd, old_file.st_mode & 07777);
}

bool write_and_flush(int fd, const std::string& path, const std::vector<uint8_t>& bytes) {
    copy_mode_of(path, fd);
    return write_all(fd, bytes) && ::fsync(fd) == 0;
}

// Opens a new file beside path that nobody else uses; -1 when the folder refuses.
int create_temporary(const std::string& path, std::string& temporary) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = temporary_name(path, attempt);
        int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// Gives the unnamed file fd a temporary name beside path.
bool name_unnamed(int fd, const std::string& path, std::string& temporary) {
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = temporary_name(path, attempt);
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, temporary.c_str(), AT_SYMLINK_FOLLOW) == 0)
            return true;
        if (errno != EEXIST) break;
    }
    temporary.clear();
    return false;
}

// The bytes are written into a file without a name, so a save killed while writing leaves
// nothing; the name it gets at the end lives only until the rename. False where the file system
// offers no unnamed files (or /proc is missing), and on any failure, with nothing left behind.
bool write_unnamed_temporary(const std::string& path, const std::vector<uint8_t>& bytes,
                             std::string& temporary) {
    int fd = ::open(folder_of(path).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    bool written = write_and_flush(fd, path, bytes) && name_unnamed(fd, path, temporary);
    written = ::close(fd) == 0 && written;
    if (!written && !temporary.empty()) remove_keeping_errno(temporary);
    return written;
}

bool write_named_temporary(const std::string& path, const std::vector<uint8_t>& bytes,
                           std::string& temporary) {
    int fd = create_temporary(path, temporary);
    if (fd < 0) return false;
    bool written = write_and_flush(fd, path, bytes);
    written = ::close(fd) == 0 && written;
    if (!written) remove_keeping_errno(temporary);
    return written;
}

// So the rename itself survives a power cut; a failure here loses nothing already written.
void sync_folder_of(const std::string& path) {
    int fd = ::open(folder_of(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// A file kept elsewhere through a link (say, a read-only game folder linking to the player's
// own copy) is replaced where it really lies, and the link stays.
std::string where_file_lies(const std::string& path) {
    struct stat entry {};
    if (::lstat(path.c_str(), &entry) != 0 || !S_ISLNK(entry.st_mode)) return path;
    char* target = ::realpath(path.c_str(), nullptr);
    if (!target) return path;
    std::string resolved = target;
    std::free(target);
    return resolved;
}

// Where the file system has no hard links (FAT on a memory stick), the name is taken by creating
// it empty and exclusively, and the whole file is renamed over that.
bool reserve_and_rename(const std::string& temporary, const std::string& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    ::close(fd);
    if (::rename(temporary.c_str(), path.c_str()) == 0) return true;
    remove_keeping_errno(path);
    return false;
}

} // namespace

std::string name_stem_with_room(const std::string& file_name, size_t room) {
    if (file_name.size() + room <= longest_file_name) return file_name;
    return file_name.substr(0, longest_file_name - room);
}

bool write_file_atomically(const std::string& link_or_path, const std::vector<uint8_t>& bytes) {
    const std::string path = where_file_lies(link_or_path);
    remove_stale_temporaries(path);
    std::string temporary;
    if (!write_unnamed_temporary(path, bytes, temporary) && !write_named_temporary(path, bytes, temporary))
        return false;
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        remove_keeping_errno(temporary);
        return false;
    }
    sync_folder_of(path);
    return true;
}

bool write_new_file_atomically(const std::string& path, const std::vector<uint8_t>& bytes) {
    remove_stale_temporaries(path);
    std::string temporary;
    if (!write_unnamed_temporary(path, bytes, temporary) && !write_named_temporary(path, bytes, temporary))
        return false;
    // Unlike rename, link never replaces a file that already has the name.
    bool named = ::link(temporary.c_str(), path.c_str()) == 0;
    if (!named && (errno == EPERM || errno == EOPNOTSUPP || errno == ENOSYS))
        named = reserve_and_rename(temporary, path);
    remove_keeping_errno(temporary);
    if (named) sync_folder_of(path);
    return named;
}

bool read_whole_file(const std::string& path, std::vector<uint8_t>& bytes, size_t largest) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    bytes.clear();
    struct stat file {};
    if (::fstat(fd, &file) == 0 && S_ISREG(file.st_mode)) {
        if (static_cast<uintmax_t>(file.st_size) > largest) {
            ::close(fd);
            errno = EFBIG;
            return false;
        }
        bytes.reserve(static_cast<size_t>(file.st_size));
    }
    uint8_t chunk[65536];
    for (;;) {
        ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        // A file that grows while it is read, or a device, is refused once it passes the bound.
        if (got < 0 || bytes.size() + static_cast<size_t>(got) > largest) {
            const int error = got < 0 ? errno : EFBIG;
            ::close(fd);
            bytes.clear();
            errno = error;
            return false;
        }
        if (got == 0) break;
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
    ::close(fd);
    return true;
}

bool read_file_start(const std::string& path, std::vector<uint8_t>& bytes, size_t count) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    bytes.assign(count, 0);
    size_t done = 0;
    while (done < count) {
        const ssize_t got = ::read(fd, bytes.data() + done, count - done);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            const int error = errno;
            ::close(fd);
            bytes.clear();
            errno = error;
            return false;
        }
        if (got == 0) break;
        done += static_cast<size_t>(got);
    }
    ::close(fd);
    bytes.resize(done);
    return true;
}
