/*
 * Holds one descriptor on the save file, which carries the flock and also serves the header and
 * size reads. Acquire opens or creates the file, polls for the lock until the deadline, and only
 * then stores the descriptor with the file's device and inode. ReadStart and Size work on that
 * descriptor, so they need a successful Acquire first.
 */
#include "storage/detail/SaveFileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

namespace engine::detail {

SaveFileLock::Result SaveFileLock::Acquire(const std::filesystem::path& file, std::chrono::milliseconds wait,
                                           std::string& error) {
  struct stat now {};
  // Device and inode are compared rather than the path, so a new file put in place of a renamed
  // one gets its own lock. Returning early also keeps the descriptor open, as closing it would
  // drop SQLite's POSIX locks.
  if (held() && ::stat(file.c_str(), &now) == 0 && now.st_dev == device_ && now.st_ino == inode_) return Result::Locked;
  Release();

  int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
  // ENOTDIR: a file stands where the folder should; the save is missing, not unreadable.
  if (fd < 0 && (errno == ENOENT || errno == ENOTDIR)) {
    // Without O_EXCL, a file that another process creates between the two opens is simply opened.
    fd = ::open(file.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NOCTTY, 0644);
    if (fd < 0) {
      error = std::strerror(errno);
      return Result::Missing;
    }
  }
  if (fd < 0) {
    error = std::strerror(errno);
    return Result::Unreadable;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    error = S_ISDIR(info.st_mode) ? "it is a folder" : "it is not a regular file";
    ::close(fd);
    return Result::Unreadable;
  }

  // The lock is polled every 20 ms because a blocking flock has no timeout. The steady clock keeps
  // the wait unaffected by system time changes, and a wait of zero still makes one attempt.
  const auto deadline = std::chrono::steady_clock::now() + wait;
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int e = errno;
    if (e == EINTR) continue;
    // A file system without flock cannot tell; SQLite's own locks still keep the file whole.
    if (e == ENOLCK || e == EOPNOTSUPP || e == EINVAL) break;
    if (e != EWOULDBLOCK || std::chrono::steady_clock::now() >= deadline) {
      error = e == EWOULDBLOCK ? "another Trevanix game has it open" : std::strerror(e);
      ::close(fd);
      return Result::InUse;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  fd_ = fd;
  device_ = info.st_dev;
  inode_ = info.st_ino;
  return Result::Locked;
}

void SaveFileLock::Release() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

bool SaveFileLock::ReadStart(std::string& out, std::size_t size, std::string& error) const {
  out.assign(size, '\0');
  std::size_t done = 0;
  while (done < size) {
    // pread may return fewer bytes than asked, hence the loop. A 40-byte file asked for 100 ends
    // with 40 bytes in `out` and true, so a short file is not an error here.
    const ssize_t n = ::pread(fd_, out.data() + done, size - done, off_t(done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = std::strerror(errno);
      return false;
    }
    if (n == 0) break;
    done += std::size_t(n);
  }
  out.resize(done);
  return true;
}

std::uint64_t SaveFileLock::Size() const {
  struct stat info {};
  return ::fstat(fd_, &info) == 0 ? std::uint64_t(info.st_size) : 0;
}

}  // namespace engine::detail
