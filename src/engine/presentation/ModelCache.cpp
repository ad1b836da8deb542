/*
 * Loads models through one process-wide map keyed by the path as given, parsing a file again only
 * when its write time or size differs from the stored entry.
 */
#include "presentation/ModelCache.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>

#include "presentation/GltfModelReader.h"

namespace engine {

namespace {

struct Entry {
  std::filesystem::file_time_type written;
  uintmax_t size = 0;
  std::shared_ptr<const Model> model;
  std::string error;
};

}  // namespace

std::shared_ptr<const Model> ModelCache::Load(const std::string& file, std::string* error) {
  static std::mutex mutex;
  static std::map<std::string, Entry> entries;
  std::error_code ec;
  auto written = std::filesystem::last_write_time(file, ec);
  uintmax_t size = ec ? 0 : std::filesystem::file_size(file, ec);
  if (ec) {
    if (error) *error = "no such model file";
    return nullptr;
  }
  // Held through reading and parsing, so threads asking for the same file at once parse it once;
  // loads of other files wait too.
  std::lock_guard lock(mutex);
  Entry& e = entries[file];
  // A new entry has neither model nor error, which forces the first read. A stored error counts as
  // a result, so a bad file is not parsed again until it changes.
  if (e.written != written || e.size != size || (!e.model && e.error.empty())) {
    e = Entry{written, size, nullptr, {}};
    std::ifstream in(file, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof()) {
      e.error = "cannot read the file";
    } else {
      std::string name = std::filesystem::path(file).stem().string();
      e.model = ReadGltfModel(bytes, name, &e.error);
    }
  }
  if (!e.model && error) *error = e.error;
  return e.model;
}

}  // namespace engine
