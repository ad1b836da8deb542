#pragma once
// Keeps one game to one save file: an exclusive advisory lock (flock) on the file for as long as the
// store uses it. flock locks are apart from the POSIX locks SQLite takes, but closing any descriptor
// of a file drops this process's POSIX locks on it, so the store closes its SQLite connection before
// it releases this lock, and reads the header through this descriptor rather than another.
#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>

namespace engine::detail {

class SaveFileLock {
 public:
  enum class Result {
    Locked,      ///< the file is open and locked by us
    InUse,       ///< another process (or store) holds the lock
    Missing,     ///< the file does not exist and cannot be created
    Unreadable,  ///< the file exists but cannot be opened for reading
  };

  SaveFileLock() = default;
  ~SaveFileLock() { Release(); }
  SaveFileLock(const SaveFileLock&) = delete;
  SaveFileLock& operator=(const SaveFileLock&) = delete;

  /// Opens `file` (creating an empty one when missing) and locks it, waiting up to `wait` for another
  /// holder; `error` gets the system's message when it fails. A lock held on the same file is kept.
  Result Acquire(const std::filesystem::path& file, std::chrono::milliseconds wait, std::string& error);
  void Release();
  bool held() const { return fd_ >= 0; }
  /// Reads up to `size` bytes from the start of the locked file; false on a read error.
  bool ReadStart(std::string& out, std::size_t size, std::string& error) const;
  /// Size of the locked file in bytes.
  std::uint64_t Size() const;

 private:
  int fd_ = -1;
  dev_t device_ = 0;
  ino_t inode_ = 0;
};

}  // namespace engine::detail
