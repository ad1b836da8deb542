#pragma once
// The include graph of a source tree, read from its `#include "..."` lines and resolved the way the
// build finds them, folder by folder.
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace layers {

/// Folder → the folders its files may include (its own always allowed).
using AllowedIncludes = std::map<std::string, std::set<std::string>>;

/// One quoted include line.
struct Include {
  std::string file;    // including file, relative to the tree's root ("engine/core/World.h")
  int line = 0;        // 1-based
  std::string spelled; // as written between the quotes
  std::string target;  // resolved file relative to the root; empty when it names no file of the tree
};

/// Folder a file of the tree belongs to: "engine/<folder>" inside the engine ("engine" for its own root
/// files), else the top folder ("shooter", "ads").
std::string FolderOf(const std::string& relativePath);

/// Every quoted include of the .h and .cpp files under `root`, sorted by file and line. A name is looked
/// for next to the including file, then under root/engine, root/ads and root, as the build's include
/// folders offer it.
std::vector<Include> ReadIncludes(const std::filesystem::path& root);

/// One line per include that breaks `allowed`: "file:line: from -> to (include "name")", or
/// "file:line: include "name" names no file under the tree" for one that resolves to none.
std::vector<std::string> LayerBreaks(const std::vector<Include>& includes, const AllowedIncludes& allowed);

}  // namespace layers
