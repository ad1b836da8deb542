#pragma once
// What the save store's tests share: a folder and a clock per test, a plain SQLite connection to
// look into a file, and the faults a phone or a desktop puts a save file through (another user, a
// read-only folder or mount, a full disk, a process holding a lock).
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <date/date.h>
#include <filesystem>
#include <functional>
#include <string>

#include "core/Log.h"
#include "device/Clock.h"
#include "engine/storage/TempFolder.h"
#include "storage/SqliteSavedState.h"

namespace engine::test {

namespace fs = std::filesystem;
using Status = SqliteSavedState::Status;

inline fs::path Plus(const fs::path& file, std::string_view suffix) { return fs::path(file.string() + std::string(suffix)); }
inline const char* const kCompanions[] = {"-wal", "-shm", "-journal"};

// A plain connection to look into or tamper with a file as a player's tool would.
class RawDb {
 public:
  explicit RawDb(const fs::path& file) {
    if (sqlite3_open(file.c_str(), &db_) != SQLITE_OK) ADD_FAILURE() << sqlite3_errmsg(db_);
  }
  ~RawDb() { sqlite3_close(db_); }
  RawDb(const RawDb&) = delete;
  RawDb& operator=(const RawDb&) = delete;

  int Exec(const std::string& sql) { return sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr); }
  std::string Text(const std::string& sql) {
    sqlite3_stmt* stmt = nullptr;
    std::string out = "<no row>";
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW) {
      const unsigned char* t = sqlite3_column_text(stmt, 0);
      out = t != nullptr ? reinterpret_cast<const char*>(t) : "<null>";
    }
    sqlite3_finalize(stmt);
    return out;
  }

 private:
  sqlite3* db_ = nullptr;
};

class SqliteStore : public ::testing::Test {
 protected:
  TempFolder folder_;
  fs::path file_ = folder_ / "save.db";
  // Every side file in these tests is dated from this instant.
  ManualClock clock_{date::sys_days{date::year{2026} / 12 / 23} + std::chrono::hours{2} + std::chrono::minutes{15}};
  const std::string movedName_ = file_.string() + ".damaged-20261223T021500Z";
  const std::string unsavedName_ = file_.string() + ".unsaved-20261223T021500Z";
  // Short waits keep the lock cases quick; the game's own are longer.
  SqliteSavedState::Options quick_{std::chrono::milliseconds(300), 2};
  LogCapture log_;
};

/// A save as a player has it after some play: the values the fault tests check were not replaced.
inline void MakeProgress(const fs::path& file, const Clock& clock) {
  SqliteSavedState store(file, clock);
  store.SetInt("TotalCash", 34500);
  store.SetInt("LevelsUnlocked0", 6);
  store.SetString("sysString", "-8584291871842775808");
}

/// Runs the rest of a scope with another effective user, so permissions bind a test run as root;
/// `active()` is false where the user cannot be changed (not root).
class AsUser {
 public:
  explicit AsUser(uid_t uid = kNobody) {
    if (::geteuid() != 0) return;
    active_ = ::setegid(uid) == 0 && ::seteuid(uid) == 0;
    if (!active_) [[maybe_unused]] int restored = ::setegid(0);
  }
  ~AsUser() {
    if (active_) {
      [[maybe_unused]] int a = ::seteuid(0), b = ::setegid(0);
    }
  }
  AsUser(const AsUser&) = delete;
  AsUser& operator=(const AsUser&) = delete;
  bool active() const { return active_; }

  static constexpr uid_t kNobody = 65534;

 private:
  bool active_ = false;
};

/// A small tmpfs mounted on `folder` while it lives (root only); `mounted()` tells whether it is.
class TmpfsMount {
 public:
  TmpfsMount(const fs::path& folder, const std::string& size) : folder_(folder) {
    fs::create_directories(folder_);
    mounted_ = ::mount("tmpfs", folder_.c_str(), "tmpfs", 0, ("size=" + size).c_str()) == 0;
  }
  ~TmpfsMount() {
    if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
  }
  TmpfsMount(const TmpfsMount&) = delete;
  TmpfsMount& operator=(const TmpfsMount&) = delete;
  bool mounted() const { return mounted_; }
  /// Makes the mount read-only or writable again; false when the kernel refuses.
  bool SetReadOnly(bool readOnly) {
    return ::mount(nullptr, folder_.c_str(), nullptr, MS_REMOUNT | (readOnly ? MS_RDONLY : 0), nullptr) == 0;
  }

 private:
  fs::path folder_;
  bool mounted_ = false;
};

/// Fills the file system of `folder` with one file until no byte is left.
inline void FillDisk(const fs::path& filler) {
  std::FILE* f = std::fopen(filler.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  const std::string chunk(4096, 'F');
  while (std::fwrite(chunk.data(), 1, chunk.size(), f) == chunk.size() && std::fflush(f) == 0) {
  }
  std::fclose(f);
  // Whatever the last buffered write could not place.
  while (true) {
    std::FILE* g = std::fopen(filler.c_str(), "ab");
    if (g == nullptr) break;
    const bool wrote = std::fputc('F', g) != EOF && std::fflush(g) == 0;
    std::fclose(g);
    if (!wrote) break;
  }
}

/// A child process that runs `body` while the test goes on; killed and reaped when the test ends.
/// `body` gets a descriptor to tell the parent it is ready (write one byte) and one to wait on.
class Child {
 public:
  explicit Child(const std::function<void(int toParent, int fromParent)>& body) {
    // Sockets rather than pipes: telling a child that has already ended must not raise SIGPIPE.
    int up[2], down[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, up) != 0 || ::socketpair(AF_UNIX, SOCK_STREAM, 0, down) != 0) std::abort();
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(up[0]);
      ::close(down[1]);
      Log::SetConsole(false);
      body(up[1], down[0]);
      ::_exit(0);
    }
    ::close(up[1]);
    ::close(down[0]);
    fromChild_ = up[0];
    toChild_ = down[1];
  }
  ~Child() {
    Kill();
    ::close(fromChild_);
    ::close(toChild_);
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  /// Waits for the child's byte; false when it ended without one.
  bool WaitReady() {
    char c;
    ssize_t n;
    while ((n = ::read(fromChild_, &c, 1)) < 0 && errno == EINTR) {
    }
    return n == 1;
  }
  /// Tells the child to go on (it reads one byte).
  void Tell() { [[maybe_unused]] ssize_t n = ::send(toChild_, "g", 1, MSG_NOSIGNAL); }
  /// Waits for the child to end by itself; its exit status.
  int Wait() {
    int status = 0;
    if (pid_ > 0 && ::waitpid(pid_, &status, 0) == pid_) pid_ = -1;
    return status;
  }
  int Kill() {
    if (pid_ <= 0) return 0;
    ::kill(pid_, SIGKILL);
    return Wait();
  }
  int fromChild() const { return fromChild_; }

 private:
  pid_t pid_ = -1;
  int fromChild_ = -1, toChild_ = -1;
};

/// Reads one byte the parent sent.
inline void AwaitParent(int fd) {
  char c;
  while (::read(fd, &c, 1) < 0 && errno == EINTR) {
  }
}

/// Limits the size of any file this process writes, the way a full disk would.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &old_);
    previousHandler_ = ::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = old_;
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() { Lift(); }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;
  void Lift() {
    if (lifted_) return;
    lifted_ = true;
    ::setrlimit(RLIMIT_FSIZE, &old_);
    ::signal(SIGXFSZ, previousHandler_);
  }

 private:
  rlimit old_{};
  sighandler_t previousHandler_ = SIG_DFL;
  bool lifted_ = false;
};

}  // namespace engine::test
