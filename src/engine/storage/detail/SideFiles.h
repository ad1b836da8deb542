#pragma once
// Files kept beside the save: a damaged save moved aside with its journals, and the name of the file
// a session writes to when the save cannot be read.
#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine::detail {

/// Files SQLite keeps beside a database; they belong to it and move with it.
inline constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

bool Exists(const std::filesystem::path& path);
std::filesystem::path WithSuffix(const std::filesystem::path& path, std::string_view suffix);
/// Size of `path` in bytes; 0 when it is missing or unreadable.
std::uint64_t SizeOf(const std::filesystem::path& path);
/// Makes renames and newly created files in the folder of `file` durable.
void SyncFolder(const std::filesystem::path& file);

/// `<file>.<tag>-<UTC time>`, with `-n` added until neither it nor its companions exist.
std::filesystem::path FreeSideName(const std::filesystem::path& file, std::string_view tag,
                                   std::chrono::system_clock::time_point now);

struct MoveResult {
  std::filesystem::path target;
  std::string error;  ///< empty on success
};

/// Renames `file` and its companions to a free `<file>.damaged-<UTC time>` name, all or none.
MoveResult MoveAside(const std::filesystem::path& file, std::chrono::system_clock::time_point now);

}  // namespace engine::detail
