/*
 * Names and moves the files that stand beside a save. A side name is built from the file, a tag
 * and a UTC time, then numbered until neither it nor its companion names are taken. FreeSideName
 * only returns such a name, while MoveAside claims one by renaming, takes the companions along,
 * and undoes the renames if one of them fails. Errors come back as values or text.
 */
#include "storage/detail/SideFiles.h"

#include <date/date.h>
#include <fcntl.h>
#include <fmt/format.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>
#include <utility>
#include <vector>

namespace engine::detail {

namespace fs = std::filesystem;

// symlink_status does not follow links, so a dangling link still counts as existing and its name
// is not reused.
bool Exists(const fs::path& path) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(path, ec));
}

// += appends to the file name itself, whereas / would add a path component.
fs::path WithSuffix(const fs::path& path, std::string_view suffix) {
  fs::path out = path;
  out += suffix;
  return out;
}

std::uint64_t SizeOf(const fs::path& path) {
  std::error_code ec;
  const auto size = fs::file_size(path, ec);
  // On error file_size returns the largest value, not 0, so the error code has to decide.
  return ec ? 0 : std::uint64_t(size);
}

// A rename changes the folder's entries, so it is the folder that needs the fsync. This is best
// effort: a folder that cannot be opened is skipped silently. A bare file name has an empty
// parent, which means the current folder.
void SyncFolder(const fs::path& file) {
  fs::path folder = file.parent_path();
  if (folder.empty()) folder = ".";
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

namespace {

// The time is cut to whole seconds, so two calls within one second get the same base and rely on
// the numbering.
std::string Stamped(const fs::path& file, std::string_view tag, std::chrono::system_clock::time_point now) {
  return fmt::format("{}.{}-{}", file.string(), tag,
                     date::format("%Y%m%dT%H%M%SZ", std::chrono::floor<std::chrono::seconds>(now)));
}

// Companion names count too: SQLite would take a stray -wal at the new name for the log of the
// file moved there.
bool Taken(const fs::path& target) {
  bool taken = Exists(target);
  for (const char* c : kCompanions) taken = taken || Exists(WithSuffix(target, c));
  return taken;
}

// Returns 0 or an errno; never replaces an existing target.
int RenameNoReplace(const fs::path& from, const fs::path& to) {
  // The kernel checks and renames in one step, so a file that appears after Taken() is not
  // overwritten.
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  int error = errno;
  if (error != EINVAL && error != ENOSYS) return error;
  // File systems without RENAME_NOREPLACE: the name was checked free just before.
  if (Exists(to)) return EEXIST;
  return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

constexpr int kMaxNames = 10000;

// The first name has no number; the second ends in -2.
fs::path Numbered(const std::string& base, int n) { return n == 1 ? fs::path(base) : fs::path(fmt::format("{}-{}", base, n)); }

}  // namespace

fs::path FreeSideName(const fs::path& file, std::string_view tag, std::chrono::system_clock::time_point now) {
  const std::string base = Stamped(file, tag, now);
  for (int n = 1; n <= kMaxNames; ++n)
    if (!Taken(Numbered(base, n))) return Numbered(base, n);
  return Numbered(base, kMaxNames + 1);
}

MoveResult MoveAside(const fs::path& file, std::chrono::system_clock::time_point now) {
  const std::string base = Stamped(file, "damaged", now);
  for (int n = 1; n <= kMaxNames; ++n) {
    const fs::path target = Numbered(base, n);
    if (Taken(target)) continue;

    if (int error = RenameNoReplace(file, target); error != 0) {
      // Another process took the name after the check, so the next number is tried. Other errors
      // end the call with nothing moved.
      if (error == EEXIST) continue;
      return {target, std::strerror(error)};
    }
    // Records each finished rename for the undo. If -shm fails after -wal has moved, -wal goes
    // back first and the main file last.
    std::vector<std::pair<fs::path, fs::path>> moved{{file, target}};
    for (const char* c : kCompanions) {
      const fs::path from = WithSuffix(file, c);
      if (!Exists(from)) continue;
      if (int error = RenameNoReplace(from, WithSuffix(target, c)); error != 0) {
        // Half a move would leave a journal that does not match its database: undo it.
        for (auto it = moved.rbegin(); it != moved.rend(); ++it) RenameNoReplace(it->second, it->first);
        return {target, fmt::format("{}: {}", from.string(), std::strerror(error))};
      }
      moved.emplace_back(from, WithSuffix(target, c));
    }
    // Synced once, after the last rename, so one fsync covers the whole set.
    SyncFolder(file);
    return {target, {}};
  }
  return {fs::path(base), "no free name"};
}

}  // namespace engine::detail
