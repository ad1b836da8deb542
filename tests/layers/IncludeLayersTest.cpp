// The include lines of src/ against the table of layers: no folder includes one above it, and the
// table itself has no cycle.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "IncludeGraph.h"
#include "LayerTable.h"

namespace layers {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

std::string Joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) out += "  " + line + "\n";
  return out;
}

TEST(IncludeLayers, SourcesIncludeOnlyTheLayersTheirFolderMayUse) {
  const std::vector<Include> includes = ReadIncludes(TREVANIX_SOURCE);
  const std::vector<std::string> breaks = LayerBreaks(includes, GameLayers());
  EXPECT_THAT(breaks, IsEmpty()) << "includes under src/ that break the layers of tests/layers/LayerTable.cpp:\n"
                                 << Joined(breaks);

  // Every folder with code has a row, and every row is a folder with code: the table is the tree's.
  std::set<std::string> folders;
  for (const Include& include : includes) folders.insert(FolderOf(include.file));
  std::set<std::string> rows;
  for (const auto& [folder, allowed] : GameLayers()) rows.insert(folder);
  EXPECT_EQ(folders, rows);
}

TEST(IncludeLayers, PlantedBadIncludesAreNamedWithFileLineAndFolders) {
  const std::vector<std::string> breaks = LayerBreaks(ReadIncludes(TREVANIX_TEST_DATA "/layers/src"), GameLayers());
  // The fixture also holds includes that pass: within a folder, down a layer, relative to the file,
  // the engine's and the ads' roots, angle brackets and a commented-out line.
  EXPECT_THAT(breaks, ElementsAre("combat/Bullet.h:3: combat -> ads (include \"mediation/Mediation.h\")",
                                  "engine/core/World.h:3: engine/core -> engine/device (include \"device/Device.h\")",
                                  "engine/core/World.h:4: include \"core/Missing.h\" names no file under the tree",
                                  "level/Objectives.cpp:2: level -> combat (include \"../combat/Bullet.h\")",
                                  "level/Objectives.cpp:3: include \"../../outside.h\" names no file under the tree",
                                  "shooter/Gun.cpp:3: shooter -> level (include \"level/LevelManager.h\")"))
      << Joined(breaks);
}

TEST(IncludeLayers, FilesBelongToTheirTopFolderOrEngineFolder) {
  const std::pair<const char*, const char*> cases[] = {
      {"engine/core/World.h", "engine/core"},
      {"engine/physics/detail/BulletWorld.h", "engine/physics"},
      {"engine/EngineTypes.cpp", "engine"},
      {"ads/mediation/KorvaneAdsMediation.h", "ads"},
      {"ads/AdTypes.h", "ads"},
      {"app/window/Window.cpp", "app"},
      {"shooter/Health.h", "shooter"},
  };
  for (const auto& [file, folder] : cases) EXPECT_EQ(FolderOf(file), folder) << file;
}

TEST(IncludeLayers, TableNamesOnlyItsOwnRowsAndHasNoCycle) {
  const AllowedIncludes& table = GameLayers();
  // 0 unseen, 1 on the path being walked, 2 done.
  std::map<std::string, int> state;
  std::vector<std::string> path;
  const std::function<void(const std::string&)> walk = [&](const std::string& folder) {
    state[folder] = 1;
    path.push_back(folder);
    for (const std::string& next : table.at(folder)) {
      if (next == folder) continue;
      ASSERT_TRUE(table.contains(next)) << folder << " may include " << next << ", which has no row";
      ASSERT_NE(state[next], 1) << "cycle through " << next << " from " << path.front();
      if (state[next] == 0) walk(next);
    }
    path.pop_back();
    state[folder] = 2;
  };
  for (const auto& [folder, allowed] : table)
    if (state[folder] == 0) walk(folder);
  EXPECT_THAT(table.at("engine/core"), IsEmpty()) << "core is the bottom of the engine";
}

}  // namespace
}  // namespace layers
