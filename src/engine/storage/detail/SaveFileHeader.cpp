/*
 * Judges a save file purely from header bytes the caller has already read, touching neither disk
 * nor SQLite. The checks run in a fixed order and the first that settles the matter returns:
 * length and magic text, page size, application id, format version, then fields SQLite itself
 * insists on. The length check must stay ahead of the rest, because the byte helpers index the
 * header without bounds checks.
 */
#include "storage/detail/SaveFileHeader.h"

#include <fmt/format.h>

namespace engine::detail {

namespace {

// The most significant byte comes first, so 00 00 01 02 gives 258. The cast stops a byte of 0x80
// or more from sign-extending over the higher bits.
std::uint32_t BigEndian32(std::string_view bytes, std::size_t at) {
  std::uint32_t v = 0;
  for (std::size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
  return v;
}

unsigned Byte(std::string_view bytes, std::size_t at) { return static_cast<unsigned char>(bytes[at]); }

}  // namespace

HeaderVerdict JudgeHeader(std::string_view header, std::uint64_t fileSize, std::uint64_t walBytes,
                          std::uint32_t applicationId, std::uint32_t schemaVersion) {
  // An empty file beside a log with content is not a new save; it falls through to the
  // short-header verdict.
  if (fileSize == 0 && walBytes == 0) return {HeaderVerdict::Empty, {}};
  if (header.size() < kHeaderSize)
    return {HeaderVerdict::Damaged, fmt::format("not a database: a short header of {} bytes", header.size())};
  // The explicit length keeps the closing NUL in the comparison; without it the view would hold 15
  // bytes and never match.
  if (header.substr(0, 16) != std::string_view("SQLite format 3\0", 16))
    return {HeaderVerdict::Damaged, "not a database: no SQLite header"};

  // The field has 16 bits, so 65536 is stored as 1. Bytes 10 00 give 4096, and 4096 & 4095 is 0,
  // which proves a power of two.
  const std::uint32_t pageSize = (Byte(header, 16) << 8) | Byte(header, 17);
  const bool pageSizeValid = pageSize == 1 || (pageSize >= 512 && pageSize <= 32768 && (pageSize & (pageSize - 1)) == 0);
  if (!pageSizeValid) return {HeaderVerdict::Damaged, fmt::format("malformed header: page size {}", pageSize)};

  const std::uint32_t id = BigEndian32(header, 68);
  const std::uint32_t version = BigEndian32(header, 60);
  if (id != applicationId) {
    // SQLite writes a new database's header before any table; one left with nothing in it holds no progress.
    const bool sizeValid = BigEndian32(header, 24) == BigEndian32(header, 92);
    // The page count at 28 counts only when the change counter at 24 matches the copy at 92. A log
    // with content rules out Empty, since its pages may hold tables.
    if (id == 0 && version == 0 && sizeValid && BigEndian32(header, 28) <= 1 && walBytes == 0)
      return {HeaderVerdict::Empty, {}};
    return {HeaderVerdict::Damaged, fmt::format("not a Trevanix save: application id {:#x}", id)};
  }
  // Judged before the remaining fields, so a newer save is left alone even if those fields would
  // look malformed here. With schemaVersion 1, version 2 is Newer and version 0 is Damaged.
  if (version > schemaVersion)
    return {HeaderVerdict::Newer, fmt::format("a save of a newer format, version {}; this game reads version {}",
                                              version, schemaVersion)};
  if (version != schemaVersion) return {HeaderVerdict::Damaged, fmt::format("unknown save format version {}", version)};

  // 1 is a rollback journal, 2 a write-ahead log; SQLite refuses to write (or read) a file marked higher.
  const unsigned writeVersion = Byte(header, 18), readVersion = Byte(header, 19);
  if (writeVersion < 1 || writeVersion > 2 || readVersion < 1 || readVersion > 2)
    return {HeaderVerdict::Damaged,
            fmt::format("malformed header: write version {}, read version {}", writeVersion, readVersion)};
  if (Byte(header, 21) != 64 || Byte(header, 22) != 32 || Byte(header, 23) != 32)
    return {HeaderVerdict::Damaged, "malformed header: payload fractions"};
  const std::uint32_t schemaFormat = BigEndian32(header, 44);
  if (schemaFormat < 1 || schemaFormat > 4)
    return {HeaderVerdict::Damaged, fmt::format("malformed header: schema format {}", schemaFormat)};
  const std::uint32_t encoding = BigEndian32(header, 56);
  if (encoding < 1 || encoding > 3)
    return {HeaderVerdict::Damaged, fmt::format("malformed header: text encoding {}", encoding)};
  return {HeaderVerdict::Ours, {}};
}

}  // namespace engine::detail
