// The trevanix program as a user runs it: exit codes and what it prints.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/ProgramRun.h"

namespace {

namespace fs = std::filesystem;
using Outcome = apptest::ProgramOutput;

// Each test goes through Trevanix() and judges the exit code, the printed lines and the error text
// it hands back. Files a test needs for itself go below dir, while the checked-in test data is
// only read.
class CliTest : public apptest::ProgramRun {
 protected:
  // Also serves as a line prefix: the check test takes the printed lines that begin with this path
  // as the problems found.
  const std::string fixtures = std::string(TREVANIX_TEST_DATA) + "/scene/cli";
};

TEST_F(CliTest, CheckPrintsEachProblemOfAFolderAndFails) {
  Outcome r = Trevanix({"check", "--assets", fixtures});
  EXPECT_EQ(r.code, 1) << r.out << r.err;
  // These are pieces of lines. The last one stops after "malformed JSON: ", so the parser's own
  // wording may change without failing the test.
  const std::vector<std::string> want = {
      fixtures + "/scenes/Broken.json: Announcer: Interval: must be above 0",
      fixtures + "/scenes/Broken.json: Spinner: Speed: DemoSpinner has no field 'Speed'",
      fixtures + "/templates/BadCrate.json: BadCrate: DegreesPerSecond: expected a number, got a string",
      fixtures + "/scenes/Crates.json: Spawner: Template: template 'BadCrate' has errors (" + fixtures +
          "/templates/BadCrate.json)",
      fixtures + "/resources/Bad.json: -: a[2]: malformed JSON: ",
  };
  std::vector<std::string> problems;
  // The closing count of errors is not a problem line, so it must not begin with the folder's path
  // or the size below would be one too high.
  for (auto& l : r.lines)
    if (l.starts_with(fixtures)) problems.push_back(l);
  // Finding the wanted lines alone would let an extra complaint pass. Five problems in all, with
  // each wanted text found once, rules out both surplus and repeated ones.
  ASSERT_EQ(problems.size(), want.size()) << r.out;
  for (auto& w : want) EXPECT_EQ(r.Count(w), 1) << w << "\n" << r.out;
  EXPECT_EQ(r.Count("5 errors"), 1) << r.out;
}

TEST_F(CliTest, CheckPassesOnThePackagedAssets) {
  Outcome r = Trevanix({"check", "--assets", TREVANIX_ASSETS});
  EXPECT_EQ(r.code, 0) << r.out << r.err;
  // The colon and space before the 0 keep a total such as "10 errors" from matching.
  EXPECT_EQ(r.Count(": 0 errors"), 1) << r.out;
}

TEST_F(CliTest, CheckNamesAMissingOrUnreadableModelAndAClipOrBoneAModelLacks) {
  const fs::path assets = dir / "models";
  fs::create_directories(assets / "models");
  fs::create_directories(assets / "templates");
  fs::create_directories(assets / "scenes");
  // A scene without objects adds no problem of its own, so the errors counted at the end come from
  // the template alone.
  std::ofstream(assets / "scenes" / "Empty.json") << R"({"objects": []})";
  // A real model has to load here, because a clip or a bone can only be reported as lacking from a
  // model that was read.
  fs::copy_file(fs::path(TREVANIX_ASSETS) / "models" / "Soldier.glb", assets / "models" / "Soldier.glb");
  // The file exists but its content is no model, which separates this case from "Lost", where
  // there is no file at all.
  std::ofstream(assets / "models" / "Scrap.glb") << "not a model";
  // There is one fault per child. Dancer's Animator asks for a clip of the model on the same
  // object. Tail names only a bone and no model, so the bone must be looked up in the Soldier
  // model of its parent, and the error names both objects.
  std::ofstream(assets / "templates" / "Figures.json") << R"({"name": "Figures", "children": [
    {"name": "Lost", "components": [{"type": "ModelRenderer", "fields": {"model": "Lost"}}]},
    {"name": "Scrap", "components": [{"type": "ModelRenderer", "fields": {"model": "Scrap"}}]},
    {"name": "Dancer", "components": [
      {"type": "Animator", "fields": {"controller": {"states": [{"name": "Idle", "modelClip": "Dance"}]}}},
      {"type": "ModelRenderer", "fields": {"model": "Soldier"}}],
     "children": [{"name": "Tail", "components": [{"type": "ModelRenderer", "fields": {"bone": "Tail"}}]}]}]})";
  Outcome r = Trevanix({"check", "--assets", assets.string()});
  EXPECT_EQ(r.code, 1) << r.out << r.err;
  const std::string file = assets.string() + "/templates/Figures.json: ";
  for (const std::string& want : {
           file + "Figures/Lost: model: model 'Lost': " + assets.string() + "/models/Lost.glb: no such model file",
           file + "Figures/Scrap: model: model 'Scrap': " + assets.string() + "/models/Scrap.glb: ",
           file + "Figures/Dancer: controller: state 'Idle': model 'Soldier' (on Figures/Dancer) has no clip 'Dance'",
           file + "Figures/Dancer/Tail: bone: model 'Soldier' (on Figures/Dancer) has no bone 'Tail'",
       })
    EXPECT_EQ(r.Count(want), 1) << want << "\n" << r.out;
  // One error for each of Lost, Scrap, Dancer and Tail. A fifth would mean that a fault was
  // reported twice or that a sound part was refused.
  EXPECT_EQ(r.Count("4 errors"), 1) << r.out;
}

TEST_F(CliTest, CheckOfAFolderWithoutAssetsFails) {
  // The folder "nowhere" is never created.
  Outcome r = Trevanix({"check", "--assets", (dir / "nowhere").string()});
  EXPECT_EQ(r.code, 1) << r.out;
  EXPECT_EQ(r.Count("not an asset folder"), 1) << r.out;
}

TEST_F(CliTest, RunPlaysTheDemoForTheFramesAsked) {
  // The demo spawns a crate every 1.5 s and announces every 2 s, from its first frame: 200 frames of
  // 1/60 s (3.33 s) hold two spawns and one announcement.
  Outcome r = Trevanix({"run", "Demo", "--frames", "200", "--save", Save(), "--assets", TREVANIX_ASSETS});
  // Stops here on failure, since the counts and the order of lines below mean nothing for a run
  // that did not finish.
  ASSERT_EQ(r.code, 0) << r.out << r.err;
  EXPECT_EQ(r.Count("spawned DemoCrate "), 2) << r.out;
  EXPECT_EQ(r.Count("turntable running "), 1) << r.out;
  // Spawns fall due at 1.5 s and 3 s and the announcement at 2 s, so it has to stand between them.
  // The space after each number keeps 1 from matching 10.
  EXPECT_LT(r.Line("spawned DemoCrate 1 "), r.Line("turntable running 1 "));
  EXPECT_LT(r.Line("turntable running 1 "), r.Line("spawned DemoCrate 2 "));
  EXPECT_EQ(r.Count("ran 200 frames of 'Demo'"), 1) << r.out;
  EXPECT_TRUE(fs::exists(Save()));
}

// 300 frames of 0.02 s are 6 s, so both commands ask for the same run.
TEST_F(CliTest, RunIsTheSameForTheSameFramesHoweverAsked) {
  Outcome byFrames = Trevanix({"run", "Demo", "--frames", "300", "--dt", "0.02", "--save", Save()});
  Outcome bySeconds = Trevanix({"run", "Demo", "--seconds", "6", "--dt", "0.02", "--save", Save()});
  // Both exit codes are checked first, because two runs that failed alike could print equal output
  // and pass the comparison.
  ASSERT_EQ(byFrames.code, 0) << byFrames.err;
  ASSERT_EQ(bySeconds.code, 0) << bySeconds.err;
  // The whole output is compared, so whatever `run` prints must depend on the simulated frames
  // alone. A wall-clock time or a duration in it would break this test.
  EXPECT_EQ(byFrames.out, bySeconds.out);
  // Fixes the number as well: if 6 / 0.02 were turned into 299 or 301 frames, the outputs would
  // differ or this line would fail.
  EXPECT_EQ(byFrames.Count("ran 300 frames"), 1) << byFrames.out;
}

TEST_F(CliTest, RunOfASceneThatCannotLoadFails) {
  struct Case {
    std::vector<std::string> args;
    std::string said;  // on stderr
  };
  // The scenes fail for different reasons: no such scene, a scene with a bad field, and a path
  // given in place of a name. The last must be refused for its form, even though a Demo scene
  // exists.
  for (const Case& c : {Case{{"run", "NoSuchScene"}, "NoSuchScene"},
                        Case{{"run", "Broken", "--assets", fixtures}, "Announcer: Interval: must be above 0"},
                        Case{{"run", "../scenes/Demo"}, "not a scene name"}}) {
    std::vector<std::string> args = c.args;
    // The few frames keep the run short should a scene load against expectation.
    args.insert(args.end(), {"--save", Save(), "--frames", "5"});
    Outcome r = Trevanix(args);
    EXPECT_EQ(r.code, 1) << c.args[1] << r.out << r.err;
    EXPECT_NE(r.err.find(c.said), std::string::npos) << c.args[1] << ": " << r.err;
  }
}

TEST_F(CliTest, MalformedDataIsALoadErrorNotAnAbort) {
  // Each case breaks one file of a small asset folder (the demo scene and its template); `check` and, for
  // a scene, `run` must end with 1 and the error naming file, object and field, never with an abort.
  struct Case {
    // Names the case in failure messages and also its folder below dir, so it must be unique and
    // usable as a folder name.
    const char* name;
    std::vector<std::pair<std::string, std::string>> files;  // below the asset folder
    const char* scene;                                        // run too; null for check only
    std::string checkSays;                                    // on stdout, after the asset folder
    std::string runSays;                                      // on stderr; empty: as check says
  };
  // Some expected errors give a column in the first line of this text, so a change to its spacing
  // or names moves them: the first number of the position stands at column 49.
  const std::string demo = R"({"objects": [{"name": "Turntable", "position": [0, 0, 0],
      "components": [{"type": "DemoSpinner", "fields": {"DegreesPerSecond": 45}}]}]})";
  // Replaces the first occurrence. The text to replace must be in the demo scene, otherwise find
  // gives npos and replace throws.
  auto breakDemo = [&](const std::string& from, const std::string& to) {
    std::string s = demo;
    s.replace(s.find(from), from.size(), to);
    return s;
  };
  const std::string spinner = R"({"objects": [{"name": "Prop", "components": [COMPONENT]}]})";
  auto prop = [&](const std::string& component) {
    std::string s = spinner;
    // 9 is the length of the placeholder COMPONENT; the two must change together.
    s.replace(s.find("COMPONENT"), 9, component);
    return s;
  };
  // 1e309 is too large even for a double, while 1e39 fits a double but not a float, so the two are
  // caught at different steps and worded differently. SceneCutShort keeps 54 characters, up to
  // "[0, 0, ", so the parser runs out at column 55 while expecting position[2]. The template case
  // has its own runSays because `run` reports the fault through the object that uses the template.
  const Case cases[] = {
      {"SceneNumberOverflow", {{"scenes/Demo.json", breakDemo("[0, 0, 0]", "[1e309, 0, 0]")}}, "Demo",
       "/scenes/Demo.json: Turntable: position[0]: number 1e309 is out of range (line 1, column 49)", ""},
      {"FieldBeyondFloatRange", {{"scenes/Demo.json", breakDemo("45", "1e39")}}, "Demo",
       "/scenes/Demo.json: Turntable: DegreesPerSecond: number 1e+39 is out of range for a 32-bit float", ""},
      {"FieldOfTheWrongKind", {{"scenes/Demo.json", breakDemo("45", "[45]")}}, "Demo",
       "/scenes/Demo.json: Turntable: DegreesPerSecond: expected a number, got an array", ""},
      {"SceneCutShort", {{"scenes/Demo.json", demo.substr(0, demo.find("0, 0]") + 3)}}, "Demo",
       "/scenes/Demo.json: Turntable: position[2]: malformed JSON: parse error at line 1, column 55", ""},
      {"TemplateNumberOverflow",
       {{"scenes/Demo.json", R"({"objects": [{"template": "Crate", "name": "C"}]})"},
        {"templates/Crate.json", R"({"name": "Crate", "scale": [0.5, -1e400, 0.5]})"}},
       "Demo", "/templates/Crate.json: Crate: scale[1]: number -1e400 is out of range",
       "objects[0]: template: template 'Crate': Crate: scale[1]: number -1e400 is out of range"},
      {"AdSequenceNumberOverflow", {{"resources/Ad Sequence.json", R"({"sequence": [{"iconAd": {"_size": [1e309, 1]}}]})"}},
       nullptr, "/resources/Ad Sequence.json: -: sequence[0].iconAd._size[0]: number 1e309 is out of range", ""},
      {"AdSequenceWrongKind", {{"resources/Ad Sequence.json", R"({"hideAds": "yes"})"}}, nullptr,
       "/resources/Ad Sequence.json: -: hideAds: expected true or false, got a string", ""},
      {"ClipListNumberOverflow",
       {{"scenes/Demo.json", prop(R"({"type": "AudioSource", "fields": {"clip": "Click"}})")},
        {"audio/clips.json", R"({"clips": {"Click": {"length": 1e309}}})"}},
       "Demo", "/audio/clips.json: clips.Click.length: number 1e309 is out of range", ""},
      {"MaterialBeyondFloatRange",
       {{"scenes/Demo.json", prop(R"({"type": "MeshRenderer", "fields": {"mesh": "Cube", "sharedMaterial": "Bad"}})")},
        {"materials/Bad.json", R"({"color": [1, 1e39, 1]})"}},
       "Demo", "/materials/Bad.json: color: element 1: number 1e+39 is out of range", ""},
      {"AnimationNumberOverflow",
       {{"scenes/Demo.json", prop(R"({"type": "Animator", "fields": {"controller": {"states": [{"name": "S", "clip": "Bad"}]}}})")},
        {"animations/Bad.json", R"({"curves": [{"property": "scale", "keys": [{"time": 1e309, "value": [1, 1, 1]}]}]})"}},
       "Demo", "/animations/Bad.json: curves[0].keys[0].time: number 1e309 is out of range", ""},
      {"SpritesCutShort", {{"sprites/sprites.json", R"({"ButtonBlue": {"border": [1, 2)"}}, nullptr,
       "/sprites/sprites.json: -: ButtonBlue.border[2]: malformed JSON", ""},
      {"SpriteBorderBeyondFloatRange", {{"sprites/sprites.json", R"({"ButtonBlue": {"border": [1e39, 0, 0, 0]}})"}},
       nullptr, "/sprites/sprites.json: ButtonBlue: border: must be four non-negative numbers", ""},
  };
  for (const Case& c : cases) {
    // A folder for each case keeps the broken files of one out of the next.
    const fs::path assets = dir / c.name;
    fs::create_directories(assets / "scenes");
    // The sound scene is written first and a case that breaks scenes/Demo.json overwrites it. In
    // the other cases the scene stays valid, so the error comes from the file under test.
    std::ofstream(assets / "scenes" / "Demo.json") << demo;
    for (auto& [path, text] : c.files) {
      fs::create_directories((assets / path).parent_path());
      // The temporary stream closes at the end of the statement, so the text is on disk before the
      // program reads it.
      std::ofstream(assets / path) << text;
    }
    Outcome check = Trevanix({"check", "--assets", assets.string()});
    EXPECT_EQ(check.code, 1) << c.name << "\n" << check.out << check.err;
    EXPECT_EQ(check.Count(assets.string() + c.checkSays), 1) << c.name << "\n" << check.out;
    if (!c.scene) continue;
    Outcome run = Trevanix({"run", c.scene, "--assets", assets.string(), "--save", Save(), "--frames", "5"});
    EXPECT_EQ(run.code, 1) << c.name << "\n" << run.out << run.err;
    // checkSays is stored without the asset folder in front, so it can be searched for in stderr
    // as it stands.
    EXPECT_NE(run.err.find(c.runSays.empty() ? c.checkSays : c.runSays), std::string::npos) << c.name << "\n" << run.err;
    // No "ran" line may appear: the load error has to end the run before it reports any frames.
    EXPECT_EQ(run.Count("ran "), 0) << c.name << "\n" << run.out;
  }
}

TEST_F(CliTest, RunStartsTheMediationWithTheConfigurationGiven) {
  // The ads fixture's launch scene carries a mediation; the packaged-looking file beside it is replaced by
  // the one given, so its switches decide what starts.
  struct Case {
    const char* name;
    const char* json;
    int code;
    // How many "Korvane Initialized" lines are expected: 0 when ads are hidden or the
    // configuration is refused.
    int initialized;
    const char* printed;
  };
  // Hiding ads is no error: that run still plays its 10 frames and exits with 0. The three faulty
  // configurations end with 1, whether the JSON cannot be parsed, names an unknown value or holds
  // a number out of range.
  const Case cases[] = {
      {"started", R"({"logType": "Full", "sequence": [{"interstitial": {"sequence": ["Admob"], "failOver": "Admob"},
          "rewarded": {"failOver": "Admob"}, "banner": {"failOver": "Admob"}}]})", 0, 1, "Admob Interstitial Initialized"},
      {"hidden", R"({"logType": "Full", "hideAds": true, "sequence": [{"interstitial": {"failOver": "Admob"},
          "rewarded": {"failOver": "Admob"}, "banner": {"failOver": "Admob"}}]})", 0, 0, "ran 10 frames"},
      {"invalid", R"({"sequence": [{"interstitial": {"failOver": "Nope"}}]})", 1, 0,
       "sequence[0].interstitial.failOver: unknown value \"Nope\""},
      {"malformed", "{", 1, 0, "malformed JSON"},
      {"overflowing", R"({"sequence": [{"iconAd": {"_size": [1e309, 1]}}]})", 1, 0,
       "-: sequence[0].iconAd._size[0]: number 1e309 is out of range"},
  };
  for (const Case& c : cases) {
    std::string file = (dir / (std::string(c.name) + ".json")).string();
    std::ofstream(file) << c.json;
    Outcome r = Trevanix({"run", "Launch", "--frames", "10", "--save", Save(), "--assets",
                          std::string(TREVANIX_TEST_DATA) + "/ads", "--ads", file});
    EXPECT_EQ(r.code, c.code) << c.name << r.out << r.err;
    EXPECT_EQ(r.Count("Korvane Initialized"), c.initialized) << c.name << r.out;
    // The text may come on stdout for a good run or on stderr for a refused one. The stderr search
    // adds at most 1, so a sum of 1 means that it was printed once on stdout or appears on stderr,
    // but not both.
    EXPECT_EQ(r.Count(c.printed) + int(r.err.find(c.printed) != std::string::npos), 1) << c.name << r.out << r.err;
  }
  // none.json is never written. A configuration asked for but not found must end the run, not fall
  // back to the one in the asset folder.
  Outcome missing = Trevanix({"run", "Launch", "--frames", "10", "--save", Save(), "--assets",
                              std::string(TREVANIX_TEST_DATA) + "/ads", "--ads", (dir / "none.json").string()});
  EXPECT_EQ(missing.code, 1);
  EXPECT_EQ(missing.Count("ran "), 0) << missing.out;
}

TEST_F(CliTest, BadArgumentsAreRefused) {
  // Besides a lacking or unknown command and a lacking scene, these cover a negative frame count,
  // two lengths at once, a time step of zero, and a duration whose frame count fits no integer
  // type.
  for (std::vector<std::string> args : std::vector<std::vector<std::string>>{
           {},
           {"fly"},
           {"run"},
           {"run", "Demo", "--frames", "-1"},
           {"run", "Demo", "--frames", "5", "--seconds", "1"},
           {"run", "Demo", "--dt", "0"},
           {"run", "Demo", "--seconds", "1e300"}}) {
    // Put together before --save is added, so a failure shows the arguments of the case alone.
    std::string shown;
    for (auto& a : args) shown += a + " ";
    // The first case therefore runs with --save and its path but no command. Any exit code other
    // than 0 will do.
    args.insert(args.end(), {"--save", Save()});
    Outcome r = Trevanix(args);
    EXPECT_NE(r.code, 0) << shown;
    EXPECT_EQ(r.Count("ran "), 0) << shown << r.out;
  }
}

}  // namespace
