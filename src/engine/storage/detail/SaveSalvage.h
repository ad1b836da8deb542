#pragma once
// Reads what can still be read from a damaged save, so that moving it aside loses as little as
// possible: every row that reads and fits the saved-state table's constraints.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine::detail {

struct SalvagedRow {
  std::string key;
  bool isInt = false;
  std::int64_t number = 0;  ///< the stored integer, for an int row (it may not fit 32 bits)
  std::string text;         ///< the stored string, for a string row
};

struct Salvage {
  std::vector<SalvagedRow> rows;      ///< one per key, in key order
  std::vector<std::string> dropped;  ///< each row left behind, with why
};

/// Reads the rows of `damaged` (a file moved aside, with its write-ahead log beside it) through a
/// copy in a temporary folder, so nothing is written beside it; nothing when its application id is
/// not `applicationId`.
Salvage SalvageRows(const std::filesystem::path& damaged, std::uint32_t applicationId);

}  // namespace engine::detail
