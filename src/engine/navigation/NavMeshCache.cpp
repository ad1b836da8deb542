/*
 * Stores a baked mesh as one binary file and rebuilds it from there. Save writes a fixed header
 * followed by a body in which each tile is a 32-bit size and then its raw Detour data. Load tests
 * the header, then the key and settings, then the checksum, and only then lets Detour take the
 * tiles one by one. Both sides copy structures byte for byte, so a change to the header or the
 * tile layout must be made in both.
 */
#include "navigation/NavMeshCache.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <fmt/format.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <type_traits>
#include <vector>

#include "navigation/NavMesh.h"

namespace engine {
namespace {

constexpr char kMagic[8] = {'T', 'R', 'V', 'N', 'A', 'V', 'M', 'S'};
// Raise this when the format changes in a way that leaves the header's size the same.
constexpr uint32_t kVersion = 1;

// Read back only by the build that wrote it: the layout check catches a file from another build.
struct FileHeader {
  char magic[8];
  uint32_t version;
  // Differs when a build lays out the settings or Detour's parameters with another size.
  uint32_t headerSize;
  uint64_t key;
  uint64_t checksum;  // of everything after the header
  uint32_t tileCount;
  uint32_t reserved;
  NavMeshSettings settings;
  dtNavMeshParams params;
};
// The header goes to and from the file as plain bytes, which is only defined for such types.
static_assert(std::is_trivially_copyable_v<FileHeader>);

// 64-bit FNV-1a: xor in a byte, then multiply, wrapping on overflow. A mesh without tiles has an
// empty body and gets the starting value.
uint64_t Fnv(const unsigned char* p, size_t n) {
  uint64_t h = 14695981039346656037ull;
  for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
  return h;
}

template <class T>
void Append(std::vector<unsigned char>& out, const T& value) {
  auto* p = reinterpret_cast<const unsigned char*>(&value);
  out.insert(out.end(), p, p + sizeof value);
}

}  // namespace

bool NavMeshCache::Save(const NavMesh& mesh, uint64_t key, const std::string& path, std::string* error) {
  const dtNavMesh& nav = mesh.detour();
  std::vector<unsigned char> body;
  uint32_t tiles = 0;
  for (int i = 0; i < nav.getMaxTiles(); ++i) {
    const dtMeshTile* tile = nav.getTile(i);
    // getMaxTiles counts slots, and a slot without a header or data holds no tile.
    if (!tile || !tile->header || !tile->data || tile->dataSize <= 0) continue;
    // Tiles of 1000 and 600 bytes make a body of 4 + 1000 + 4 + 600 = 1608 bytes.
    Append(body, uint32_t(tile->dataSize));
    body.insert(body.end(), tile->data, tile->data + tile->dataSize);
    ++tiles;
  }
  FileHeader header;
  std::memset(static_cast<void*>(&header), 0, sizeof header);  // no stray padding bytes in the file
  std::memcpy(header.magic, kMagic, sizeof kMagic);
  header.version = kVersion;
  header.headerSize = sizeof(FileHeader);
  header.key = key;
  header.checksum = Fnv(body.data(), body.size());
  header.tileCount = tiles;
  header.settings = mesh.settings();
  std::memcpy(&header.params, nav.getParams(), sizeof header.params);

  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path target(path);
  // The error code is not looked at here: if the folder is missing, opening the temporary file
  // fails and is reported below.
  if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
  // Beside the target, so that the rename stays within one folder and need not copy between
  // drives.
  fs::path temporary = target;
  temporary += ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(&header), sizeof header);
    out.write(reinterpret_cast<const char*>(body.data()), std::streamsize(body.size()));
    // Closed before the test because buffered bytes are flushed here, and a full disk may only
    // show up now.
    out.close();
    if (!out) {
      if (error) *error = "cannot write " + temporary.string();
      fs::remove(temporary, ec);
      return false;
    }
  }
  fs::rename(temporary, target, ec);
  if (ec) {
    // The message is built first, since the remove below overwrites ec.
    if (error) *error = fmt::format("cannot replace {}: {}", path, ec.message());
    fs::remove(temporary, ec);
    return false;
  }
  return true;
}

// A missing or stale file leaves error untouched, so a caller who passes an empty string can tell
// "bake again" from "damaged".
std::unique_ptr<NavMesh> NavMeshCache::Load(const std::string& path, uint64_t key, const NavMeshSettings& settings,
                                            std::string* error) {
  auto damaged = [&](const char* why) -> std::unique_ptr<NavMesh> {
    if (error) *error = fmt::format("{}: {}", path, why);
    return nullptr;
  };
  std::ifstream in(path, std::ios::binary);
  if (!in) return nullptr;
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  FileHeader header;
  if (bytes.size() < sizeof header) return damaged("shorter than its header");
  std::memcpy(&header, bytes.data(), sizeof header);
  if (std::memcmp(header.magic, kMagic, sizeof kMagic) != 0) return damaged("not a navigation mesh file");
  // Tested before the later fields are used, because another layout would put them at other
  // offsets.
  if (header.version != kVersion || header.headerSize != sizeof(FileHeader)) return nullptr;  // another build's
  if (header.key != key || !(header.settings == settings)) return nullptr;                  // other geometry
  const unsigned char* body = bytes.data() + sizeof header;
  const size_t bodySize = bytes.size() - sizeof header;
  // Comes before any tile reaches Detour, which reads the blocks as structures in place.
  if (Fnv(body, bodySize) != header.checksum) return damaged("checksum mismatch");

  dtNavMesh* nav = dtAllocNavMesh();
  if (!nav || dtStatusFailed(nav->init(&header.params))) {
    dtFreeNavMesh(nav);
    return damaged("its mesh parameters are refused");
  }
  // Tiles added so far belong to nav and go with it on any refusal.
  auto refuse = [&](const char* why) {
    dtFreeNavMesh(nav);
    return damaged(why);
  };
  size_t at = 0;
  for (uint32_t i = 0; i < header.tileCount; ++i) {
    uint32_t size = 0;
    // at does not pass bodySize, so this subtraction cannot wrap, whereas adding a large size to
    // at might. In the 1608-byte example, 604 bytes remain after the first tile: 4 for the size
    // and 600 for the data.
    if (bodySize - at < sizeof size) return refuse("cut short");
    std::memcpy(&size, body + at, sizeof size);
    at += sizeof size;
    if (size == 0 || bodySize - at < size) return refuse("cut short");
    // Taken from Detour's allocator because DT_TILE_FREE_DATA makes the mesh release it with
    // dtFree.
    auto* data = static_cast<unsigned char*>(dtAlloc(size, DT_ALLOC_PERM));
    std::memcpy(data, body + at, size);
    at += size;
    if (dtStatusFailed(nav->addTile(data, int(size), DT_TILE_FREE_DATA, 0, nullptr))) {
      // A refused tile was not taken over, so it is freed here; refuse then frees the mesh with
      // the earlier ones.
      dtFree(data);
      return refuse("a tile is refused");
    }
  }
  // The tile count and the body must end together; leftover bytes mean that the two disagree.
  if (at != bodySize) return refuse("trailing bytes");
  return std::make_unique<NavMesh>(nav, settings);
}

}  // namespace engine
