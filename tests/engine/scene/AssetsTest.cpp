// Packaged resources by name, asset names that must stay inside the asset folder, and the check of a
// whole asset folder.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <fstream>
#include <filesystem>
#include <unistd.h>

#include "engine/scene/SceneTestTypes.h"
#include "core/World.h"
#include "scene/AssetCheck.h"
#include "scene/AssetLibrary.h"
#include "scene/Resources.h"
#include "ui/UiTypes.h"

namespace scenetest {
namespace {

class ResourcesTest : public SceneTest {};

// A scene file is parsed once and kept while it stays as it was: the same document comes back, a file
// written anew is read anew, and a file gone or broken is an error, never the kept document.
TEST(SceneJson, KeptWhileTheFileStaysAsItWas) {
  World w;
  AssetLibrary& library = AssetLibrary::Of(w);
  // The process id keeps test processes that run at the same time from writing each other's file.
  const std::filesystem::path file = std::filesystem::temp_directory_path() / ("trevanix-scenejson-" + std::to_string(::getpid()) + ".json");
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // library reads it.
  std::ofstream(file) << R"({"objects": []})";
  LoadError error;
  auto first = library.SceneJson(file.string(), &error);
  ASSERT_TRUE(first);
  EXPECT_EQ(library.SceneJson(file.string(), &error), first) << "the kept document";

  // The three versions have different lengths, 15, 30 and 22 characters, so the file's size
  // changes even where two writes fall within one tick of the file clock.
  std::ofstream(file) << R"({"objects": [{"name": "New"}]})";
  auto rewritten = library.SceneJson(file.string(), &error);
  ASSERT_TRUE(rewritten);
  EXPECT_EQ((*rewritten)["objects"].size(), 1u) << "written anew, read anew";

  // Cut off in the middle of an object. A good document is still held from the read before, and it
  // must not be handed out in place of the error.
  std::ofstream(file) << R"({"objects": [{"name": )";
  EXPECT_FALSE(library.SceneJson(file.string(), &error)) << "broken now";
  EXPECT_NE(error.message.find("malformed JSON"), std::string::npos) << error.message;
  std::filesystem::remove(file);
  EXPECT_FALSE(library.SceneJson(file.string(), &error)) << "gone";
}

// A slash in the name leads into a subfolder, and the name carries no extension.
TEST_F(ResourcesTest, LoadsByNameAlsoInAFolder) {
  auto config = Resources::Load("Config");
  ASSERT_TRUE(config);
  EXPECT_EQ((*config)["value"], 3);
  auto nested = Resources::Load("nested/Sequence");
  ASSERT_TRUE(nested);
  EXPECT_EQ((*nested)["steps"].size(), 2u);
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// Two names reach a file that is absent or unreadable as JSON, and their errors give its path with
// dashes for object and field. The other two are refused for the name itself.
TEST_F(ResourcesTest, MissingMalformedOrOutsideIsAnErrorAndNothing) {
  struct Case {
    const char* name;
    const char* logged;
  };
  for (Case c : {Case{"Missing", "resources/Missing.json: -: -: cannot open the file"},
                 Case{"Broken", "resources/Broken.json: -: -: malformed JSON"},
                 Case{"../scenes/Alpha", "not a resource name"}, Case{"", "not a resource name"}}) {
    SCOPED_TRACE(c.name);
    // Emptied for each name, so the single error expected below belongs to this call.
    log.Clear();
    EXPECT_FALSE(Resources::Load(c.name));
    auto errors = log.lines(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(c.logged), std::string::npos) << errors[0];
  }
}

TEST(AssetNames, OnlyNamesInsideTheAssetFolderAreSafe) {
  struct Case {
    const char* name;
    bool safe;
  };
  // The rule works on the parts between slashes: empty parts, "." and ".." are refused wherever
  // they stand, while a dot within a part, as in "a.b", is fine. A leading slash and a backslash
  // are refused too.
  for (Case c : {Case{"Demo", true}, Case{"levels/Level 1", true}, Case{"a.b", true}, Case{"", false},
                 Case{"/etc/passwd", false}, Case{"../x", false}, Case{"a/../../x", false}, Case{"a/./b", false},
                 Case{"a//b", false}, Case{"a/", false}, Case{"..", false}, Case{"a\\b", false}})
    EXPECT_EQ(AssetLibrary::SafeName(c.name), c.safe) << c.name;
}

class AssetCheckTest : public ::testing::Test {
 protected:
  AssetCheckTest() {
    RegisterSceneTestTypes();
    // The fixture is constructed anew for every test but the checks stay registered for the whole
    // process, so the flag has them added once.
    static bool added = false;
    if (!added) {
      added = true;
      for (const char* name : {"Limits", "Fine"})
        AddResourceCheck(name, [](const nlohmann::json& r, const std::string& file, std::vector<LoadError>& errors,
                                  std::vector<LoadError>&) {
          // A file without "max" reads as 0 and fails like one that says 0; the smallest value
          // that passes is 1.
          if (r.value("max", 0) < 1) errors.push_back({file, "", "max", "must be at least 1"});
        });
    }
    // The journal is shared between tests, and notes left by an earlier one would look like
    // behaviours woken by the check.
    Journal().clear();
  }
  std::string root = std::string(TREVANIX_TEST_DATA) + "/scene/check";
};

TEST_F(AssetCheckTest, ReportsEveryProblemOnceWithoutRunningBehaviours) {
  CheckReport report = CheckAssets(root);
  // Compared in this order and only from the start of each line, since the parser's own wording
  // follows "malformed JSON: ". The size is asserted first, which keeps the indexing below in
  // range.
  const std::vector<std::string> want = {"scenes/Bad.json: Root: components[0]: unknown type 'Ghost'",
                                         "templates/Shared.json: Shared: Speed: expected a number, got a string",
                                         "resources/Broken.json: -: max: malformed JSON: ",
                                         "resources/Limits.json: -: max: must be at least 1"};
  std::string all;
  for (auto& e : report.errors) all += "\n  " + e.ToString();
  ASSERT_EQ(report.errors.size(), want.size()) << all;
  for (size_t i = 0; i < want.size(); ++i) EXPECT_TRUE(report.errors[i].ToString().starts_with(root + "/" + want[i])) << all;
  EXPECT_EQ(report.filesChecked, 6);
  // The streamed part is evaluated only when the expectation fails, so front() is not called on an
  // empty journal.
  EXPECT_TRUE(Journal().empty()) << "nothing woke: " << Journal().front();
}

// One folder does not exist and the other is a part of an asset folder. Both give a single error
// that names the folder itself, not a file in it.
TEST_F(AssetCheckTest, AFolderThatIsNoAssetFolderFails) {
  for (std::string folder : {root + "/nowhere", root + "/scenes"}) {
    CheckReport report = CheckAssets(folder);
    ASSERT_EQ(report.errors.size(), 1u) << folder;
    EXPECT_EQ(report.errors[0].file, folder);
  }
}

// Whatever the check does with worlds of its own, the caller's must be the current one again when
// it returns.
TEST_F(AssetCheckTest, LeavesTheCurrentWorldCurrent) {
  World mine;
  CheckAssets(root);
  EXPECT_EQ(World::CurrentOrNull(), &mine);
}

TEST_F(AssetCheckTest, WarnsOfSpritesWithoutAPictureWhereTheFolderHasPictures) {
  // The menu scene uses UI components, which would otherwise be reported as unknown types. The
  // registry is global, so they stay registered for later tests.
  RegisterUiTypes(TypeRegistry::Global());
  std::string withPictures = std::string(TREVANIX_TEST_DATA) + "/scene/sprites";
  CheckReport report = CheckAssets(withPictures);
  // A missing picture is a warning and leaves the errors empty, because the sprite can still be
  // drawn as a rectangle.
  EXPECT_TRUE(report.errors.empty());
  ASSERT_EQ(report.warnings.size(), 1u) << "only the sprite without a file; the window's own shapes need none";
  EXPECT_EQ(report.warnings[0].ToString(), withPictures +
                                               "/scenes/Menu.json: Missing: sprite: no picture sprites/Gone.png; it "
                                               "draws as a plain rectangle");

  // Without a sprites folder (data made for tests) nothing is expected to have a picture.
  CheckReport bare = CheckAssets(std::string(TREVANIX_TEST_DATA) + "/scene/nosprites");
  EXPECT_TRUE(bare.errors.empty());
  EXPECT_TRUE(bare.warnings.empty()) << bare.warnings.front().ToString();
}

}  // namespace
}  // namespace scenetest
