/*
 * Turns the quoted include lines of a source tree into edges between files and reports the edges a
 * table does not permit. The disk is read only in the first half: each directive found is resolved
 * to a path relative to the root, or to an empty string when no file under the root matches. The
 * second half works on that list alone, reducing both ends of an edge to their folders before
 * looking them up.
 */
#include "IncludeGraph.h"

#include <algorithm>
#include <fstream>
#include <regex>
#include <system_error>
#include <tuple>

namespace fs = std::filesystem;

namespace layers {

std::string FolderOf(const std::string& relativePath) {
  const fs::path path(relativePath);
  auto part = path.begin();
  // Needs a non-empty path, since the first part is read unchecked.
  // "engine/physics/detail/BulletWorld.h" gives "engine/physics": folders deeper than the second
  // are dropped.
  const std::string top = part->string();
  if (top != "engine") return top;
  ++part;
  // A file of the engine's root (EngineTypes.h) has nothing after its own name.
  if (std::next(part) == path.end()) return top;
  return top + "/" + part->string();
}

namespace {

// The root-relative path of `candidate` when it is a file under the tree.
std::string InsideTree(const fs::path& root, const fs::path& candidate) {
  // With an error code, a candidate that does not exist answers false instead of throwing.
  std::error_code error;
  if (!fs::is_regular_file(candidate, error)) return {};
  // Normalizing first folds "level/../combat/Bullet.h" into "combat/Bullet.h", so a file has one
  // spelling however it was reached. A path that still starts with ".." lies outside the root.
  const fs::path relative = candidate.lexically_normal().lexically_relative(root.lexically_normal());
  if (relative.empty() || *relative.begin() == "..") return {};
  return relative.generic_string();
}

std::string Resolve(const fs::path& root, const fs::path& includer, const std::string& name) {
  // The first hit wins, so a file beside the includer hides one of the same name under the shared
  // bases.
  if (std::string found = InsideTree(root, includer.parent_path() / name); !found.empty()) return found;
  for (const fs::path& base : {root / "engine", root / "ads", root})
    if (std::string found = InsideTree(root, base / name); !found.empty()) return found;
  return {};
}

}  // namespace

std::vector<Include> ReadIncludes(const fs::path& root) {
  // Only a directive opening its line counts: a commented-out include does not.
  static const std::regex directive(R"(^\s*#\s*include\s*"([^"]+)\")");
  std::vector<Include> out;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
    const fs::path& path = entry.path();
    if (!entry.is_regular_file() || (path.extension() != ".h" && path.extension() != ".cpp")) continue;
    const std::string file = path.lexically_relative(root).generic_string();
    std::ifstream in(path);
    std::string text;
    for (int line = 1; std::getline(in, text); ++line) {
      std::smatch match;
      if (!std::regex_search(text, match, directive)) continue;
      out.push_back({file, line, match[1].str(), Resolve(root, path, match[1].str())});
    }
  }
  // Directory iteration has no set order; sorting makes the reports the same on every run.
  std::sort(out.begin(), out.end(),
            [](const Include& a, const Include& b) { return std::tie(a.file, a.line) < std::tie(b.file, b.line); });
  return out;
}

std::vector<std::string> LayerBreaks(const std::vector<Include>& includes, const AllowedIncludes& allowed) {
  std::vector<std::string> out;
  for (const Include& include : includes) {
    const std::string where = include.file + ":" + std::to_string(include.line) + ": ";
    if (include.target.empty()) {
      out.push_back(where + "include \"" + include.spelled + "\" names no file under the tree");
      continue;
    }
    const std::string from = FolderOf(include.file), to = FolderOf(include.target);
    if (from == to) continue;
    const auto row = allowed.find(from);
    // A folder without a row gets no permission beyond itself, so its first include of another
    // folder is reported.
    if (row != allowed.end() && row->second.contains(to)) continue;
    out.push_back(where + from + " -> " + to + " (include \"" + include.spelled + "\")");
  }
  return out;
}

}  // namespace layers
