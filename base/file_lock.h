// An exclusive lock that several copies of the game (or the game and its runner) take before
// they read, change and write back the same file.
#pragma once

#include <string>

class TFileLock {
  public:
    // Waits for the lock of path: flock on a hidden file ".<name>.lock" beside it, which is never
    // replaced, unlike the file itself. Where the folder refuses the lock file, goes on unlocked:
    // the save that follows fails there anyway and says so.
    explicit TFileLock(const std::string& path);
    ~TFileLock();
    TFileLock(const TFileLock&) = delete;
    TFileLock& operator=(const TFileLock&) = delete;

  private:
    int fd = -1;
};
