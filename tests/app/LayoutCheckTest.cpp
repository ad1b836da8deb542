// The layout pass of `trevanix check` on a small asset folder: text too long for its box or broken
// between letters, interactive widgets of one panel that overlap (not hidden alternatives, not
// widgets of two panels), a widget smaller than a finger, one off a portrait screen, and one under the
// banner of the scene's "Ad Sequence" entry as each network's adapter places it; each named by file,
// object path and field with the screens where it shows.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/ProgramRun.h"
#include "app/Types.h"
#include "app/layout/LayoutCheck.h"
#include "core/World.h"
#include "mediation/AdSequence.h"
#include "scene/SceneLoader.h"
#include "scene/TypeRegistry.h"

namespace {

namespace fs = std::filesystem;

// A widget: name, then the RectTransform's fields, then more components.
std::string Widget(const std::string& name, const std::string& rect, const std::string& more, bool active = true) {
  return R"({"name": ")" + name + R"(", "active": )" + (active ? "true" : "false") +
         R"(, "components": [{"type": "RectTransform", "fields": {)" + rect + "}}" + more + "]}";
}
const std::string kButton = R"(, {"type": "Image"}, {"type": "Button"})";
std::string Label(const std::string& text, int size) {
  return R"(, {"type": "Text", "fields": {"text": ")" + text + R"(", "fontSize": )" + std::to_string(size) + "}}";
}

std::string Scene() {
  const std::string stretch = R"("anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0])";
  std::string panel = R"({"name": "Panel", "components": [{"type": "RectTransform", "fields": {)" + stretch +
                      R"(}}], "children": [)" +
                      Widget("Long", R"("anchoredPosition": [0, 400], "sizeDelta": [200, 50])", Label("A sentence far too long for its box", 40)) + "," +
                      Widget("Word", R"("anchoredPosition": [-300, 300], "sizeDelta": [150, 400])", Label("Unbreakable", 60)) + "," +
                      Widget("Fits", R"("anchoredPosition": [300, 300], "sizeDelta": [200, 60])", Label("OK", 40)) + "," +
                      Widget("A", R"("anchoredPosition": [0, 0], "sizeDelta": [300, 150])", kButton) + "," +
                      Widget("B", R"("anchoredPosition": [100, 0], "sizeDelta": [300, 150])", kButton) + "," +
                      Widget("Hidden", R"("anchoredPosition": [0, 0], "sizeDelta": [300, 150])", kButton, false) + "," +
                      Widget("Tiny", R"("anchoredPosition": [-400, -200], "sizeDelta": [100, 100])", kButton) + "," +
                      // A state shown as a tick box: no graphic of it takes taps, so it is no control.
                      Widget("Shown", R"("anchoredPosition": [-400, -200], "sizeDelta": [60, 60])",
                             R"(, {"type": "Image", "fields": {"raycastTarget": false}}, {"type": "Toggle", "fields": {"interactable": false}})") + "," +
                      Widget("Wide", R"("anchoredPosition": [700, 0], "sizeDelta": [300, 150])", kButton) + "," +
                      // A wide title whose letters fit its box but not a portrait screen.
                      Widget("Title", R"("anchoredPosition": [0, 200], "sizeDelta": [1600, 100])", Label("A title wider than a phone held upright", 60)) + "," +
                      Widget("Low", R"("anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0], "anchoredPosition": [0, 10], "sizeDelta": [300, 150])", kButton) +
                      "]}";
  std::string other = R"({"name": "Other", "components": [{"type": "RectTransform", "fields": {)" + stretch +
                      R"(}}], "children": [)" +
                      Widget("OnTopOfA", R"("anchoredPosition": [0, 0], "sizeDelta": [300, 150])", kButton) + "]}";
  std::string canvas = R"({"name": "Canvas", "components": [{"type": "Canvas", "fields": {"referenceResolution": [1920, 1080], "matchWidthOrHeight": 1}}], "children": [)" +
                       panel + "," + other + "," +
                       // Widgets placed straight on the canvas are one panel with each other.
                       Widget("Loose1", R"("anchoredPosition": [-300, -250], "sizeDelta": [300, 150])", kButton) + "," +
                       Widget("Loose2", R"("anchoredPosition": [-200, -250], "sizeDelta": [300, 150])", kButton) + "]}";
  return R"({"objects": [)" + canvas + "]}";
}

class LayoutCheckTest : public apptest::ProgramRun {
 protected:
  fs::path Assets() {
    const fs::path assets = dir / "assets";
    fs::create_directories(assets / "scenes");
    fs::create_directories(assets / "fonts");
    fs::copy_file(fs::path(TREVANIX_ASSETS) / "fonts" / "DejaVuSans.ttf", assets / "fonts" / "DejaVuSans.ttf",
                  fs::copy_options::overwrite_existing);
    std::ofstream(assets / "scenes" / "Menu.json") << Scene();
    return assets;
  }
};

TEST_F(LayoutCheckTest, ReportsEachLayoutFaultWithItsPlaceAndScreens) {
  const fs::path assets = Assets();
  apptest::ProgramOutput r = Trevanix({"check", "--assets", assets.string()});
  EXPECT_EQ(r.code, 1) << r.out << r.err;
  const std::string all = " at 1280x720, 1920x1080, 2340x1080, 540x960 and 1080x2340";
  const std::string at = (assets / "scenes" / "Menu.json").string() + ": Canvas/Panel/";
  EXPECT_EQ(r.Count(at + "Long: text: \"A sentence far too long for its box\" at size 40 does not fit its 200×50 box"), 1) << r.out;
  EXPECT_EQ(r.Count(at + "Word: text: \"Unbreakable\" at size 60 does not fit its 150×400 box"), 1) << r.out;
  EXPECT_EQ(r.Count("a word broken between letters)" + all), 1) << r.out;
  EXPECT_EQ(r.Count(at + "Fits:"), 0) << r.out;
  EXPECT_EQ(r.Count(at + "A: RectTransform: overlaps Canvas/Panel/B" + all), 1) << r.out;
  EXPECT_EQ(r.Count(at + "Hidden:"), 0) << "a hidden alternative\n" << r.out;
  EXPECT_EQ(r.Count(at + "Shown:"), 0) << "a toggle no tap can reach, though small and over Tiny\n" << r.out;
  EXPECT_EQ(r.Count("OnTopOfA"), 0) << "a widget of another panel\n" << r.out;
  const std::string canvas = (assets / "scenes" / "Menu.json").string() + ": Canvas/";
  EXPECT_EQ(r.Count(canvas + "Loose1: RectTransform: overlaps Canvas/Loose2" + all), 1) << r.out;
  EXPECT_EQ(r.Count(at + "Tiny: sizeDelta: 67×67 px, smaller than a finger (48/411 of the screen's short side: 84 px)" + all), 1)
      << r.out;
  EXPECT_EQ(r.Count(at + "Wide: RectTransform: runs off the screen at 540x960 and 1080x2340"), 1) << r.out;
  EXPECT_EQ(r.Count(at + "Title: text: \"A title wider than a phone held upright\" runs off the screen at 540x960 and 1080x2340"), 1)
      << r.out;
  EXPECT_EQ(r.Count(at + "Title: text: \"A title wider than a phone held upright\" at size"), 0) << "it fits its box\n" << r.out;
  EXPECT_EQ(r.Count("banner"), 0) << "a scene whose controller shows no banner\n" << r.out;
  EXPECT_EQ(r.Count("checked 1 files"), 1) << r.out;
}

// The banner's rectangle is the one the network's adapter produces for the entry's position, so a
// widget clear of one network's banner may be under another's.
TEST_F(LayoutCheckTest, AWidgetUnderTheBannerOfTheScenesEntryIsReported) {
  const fs::path assets = Assets();
  app::RegisterAllTypes(engine::TypeRegistry::Global());
  struct Case {
    const char* name;
    Korvane::KorvaneAdsData::BannerAdType network;
    Korvane::Base::NetworkType::BannerPosition position;
    std::string says;  // empty: nothing under the banner
  };
  using BT = Korvane::KorvaneAdsData::BannerAdType;
  using Position = Korvane::Base::NetworkType::BannerPosition;
  const std::string all = " at 1280x720, 1920x1080, 2340x1080, 540x960 and 1080x2340";
  for (const Case& c : {Case{"admob_bottom", BT::Admob, Position::Bottom_Center, "under the AdMob banner" + all},
                        Case{"unity_bottom", BT::Unity, Position::Bottom_Center, "under the Unity Ads banner" + all},
                        Case{"admob_top", BT::Admob, Position::Top_Center, ""},
                        // The adapter's x lands the banner off the middle, at the right edge on the
                        // widest landscape screen: clear of a widget in the middle there.
                        Case{"audience_bottom", BT::AudienceNetwork, Position::Bottom_Center,
                             "under the Audience Network banner at 1280x720, 1920x1080, 540x960 and 1080x2340"}}) {
    SCOPED_TRACE(c.name);
    engine::World w;
    w.SetAssetRoot(assets.string());
    Korvane::SO::AdSequence config;
    Korvane::Base::NetworkType::SceneSequence entry;
    entry.banner = {true, Korvane::Base::NetworkType::BannerSize::Banner, c.position, {c.network}, c.network};
    config.sequence.push_back(entry);
    Korvane::SO::AdSequence::Use(w, config);
    engine::SceneLoader loader(w);
    engine::BuildResult built = loader.BuildSceneFile((assets / "scenes" / "Menu.json").string());
    ASSERT_TRUE(built.ok());
    std::vector<engine::LoadError> errors;
    app::CheckLayout(w, built.roots, "Menu.json", 0, errors);
    std::vector<std::string> banner;
    for (const engine::LoadError& e : errors)
      if (e.message.find("banner") != std::string::npos) banner.push_back(e.ToString());
    if (c.says.empty()) {
      EXPECT_TRUE(banner.empty()) << banner.front();
    } else {
      ASSERT_EQ(banner.size(), 1u);
      EXPECT_EQ(banner[0], "Menu.json: Canvas/Panel/Low: RectTransform: " + c.says);
    }
    w.DiscardHeld(built.roots);
  }
}

}  // namespace
