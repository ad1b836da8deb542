#pragma once
// Judges a save file from the first 100 bytes of its SQLite header, before SQLite opens it: looking
// at a file must never create journals beside it or roll one back into a file that may not be ours.
#include <cstdint>
#include <string>
#include <string_view>

namespace engine::detail {

struct HeaderVerdict {
  enum Kind {
    Empty,    ///< no bytes, or a database with nothing in it: a new save may start there
    Ours,     ///< our application id and format: SQLite may open it
    Newer,    ///< ours, written by a newer version of the game: leave it alone
    Damaged,  ///< not a save of ours, or a header no SQLite file of ours has
  };
  Kind kind;
  std::string reason;  ///< why, for Newer and Damaged
};

inline constexpr std::size_t kHeaderSize = 100;

/// Judges `header` (at most the first 100 bytes of a file of `fileSize` bytes); `walBytes` is the size
/// of the write-ahead log beside it (0 when there is none).
HeaderVerdict JudgeHeader(std::string_view header, std::uint64_t fileSize, std::uint64_t walBytes,
                          std::uint32_t applicationId, std::uint32_t schemaVersion);

}  // namespace engine::detail
