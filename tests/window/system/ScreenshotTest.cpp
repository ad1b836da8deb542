// The game in a real window under Xvfb and Mesa's software renderer: `trevanix play` (and `trevanix run`
// for single scenes) on a fixed seed, frame time, clock and fresh save, with the ad networks answering in
// frame order, driven by synthetic clicks and keys, with screenshots at fixed frames. Each
// screenshot is checked region by region for what a player would see (the health bar's red at the
// top left, the crosshair in the middle, the soldier's cloth colour, the menu's panels where the
// widget list puts them, a test ad over everything), never against a golden image.
// With TREVANIX_UPDATE_DOCS=1 the screenshots the README shows are copied to docs/screenshots.
#include <gtest/gtest.h>
#include <stb_image.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Rgb {
  float r, g, b;
};

struct Box {
  int x0, y0, x1, y1;  // image pixels, top-left origin, x1 and y1 excluded
};

// One screenshot with the widget list written beside it.
class Shot {
 public:
  explicit Shot(const fs::path& file) {
    int n = 0;
    unsigned char* data = stbi_load(file.string().c_str(), &w_, &h_, &n, 3);
    if (data) pixels_.assign(data, data + size_t(w_) * size_t(h_) * 3);
    stbi_image_free(data);
    std::ifstream in(file.string() + ".json");
    if (in) list_ = nlohmann::json::parse(in, nullptr, false);
  }
  bool ok() const { return !pixels_.empty() && list_.is_object(); }
  int width() const { return w_; }
  int height() const { return h_; }

  Rgb At(int x, int y) const {
    size_t i = (size_t(y) * size_t(w_) + size_t(x)) * 3;
    return {pixels_[i] / 255.0f, pixels_[i + 1] / 255.0f, pixels_[i + 2] / 255.0f};
  }
  Rgb Mean(Box b) const {
    Rgb s{0, 0, 0};
    int n = 0;
    for (int y = b.y0; y < b.y1; ++y)
      for (int x = b.x0; x < b.x1; ++x, ++n) {
        Rgb p = At(x, y);
        s.r += p.r, s.g += p.g, s.b += p.b;
      }
    const float count = static_cast<float>(n);
    return n ? Rgb{s.r / count, s.g / count, s.b / count} : s;
  }
  int Count(Box b, const std::function<bool(Rgb)>& pred) const {
    int n = 0;
    for (int y = std::max(0, b.y0); y < std::min(h_, b.y1); ++y)
      for (int x = std::max(0, b.x0); x < std::min(w_, b.x1); ++x) n += pred(At(x, y)) ? 1 : 0;
    return n;
  }
  Box All() const { return {0, 0, w_, h_}; }

  /// The widget drawn for an object path; null when it was not drawn.
  const nlohmann::json* Widget(const std::string& path) const {
    for (auto& w : list_["widgets"])
      if (w["path"] == path) return &w;
    return nullptr;
  }
  int WidgetIndex(const std::string& path) const {
    int i = 0;
    for (auto& w : list_["widgets"]) {
      if (w["path"] == path) return i;
      ++i;
    }
    return -1;
  }
  bool HasMesh(const std::string& path) const {
    for (auto& m : list_["meshes"])
      if (m == path) return true;
    return false;
  }
  /// A widget's rectangle (frame buffer pixels, lower-left origin) in image pixels.
  Box BoxOf(const nlohmann::json& widget) const { return ToImage(widget["rect"]); }
  Box View() const { return ToImage(list_["view"]); }
  const nlohmann::json& widgets() const { return list_["widgets"]; }

  Box ToImage(const nlohmann::json& r) const {
    float x = r[0], y = r[1], w = r[2], h = r[3];
    const float imageHeight = static_cast<float>(h_);
    return {int(std::ceil(x)), int(std::ceil(imageHeight - (y + h))), int(std::floor(x + w)), int(std::floor(imageHeight - y))};
  }

 private:
  int w_ = 0, h_ = 0;
  std::vector<unsigned char> pixels_;
  nlohmann::json list_;
};

// An object-id screenshot: each pixel holds the id of the object drawn there (0: nothing), and the
// list beside it names the object of each id.
class IdShot {
 public:
  explicit IdShot(const fs::path& file) {
    int n = 0;
    unsigned char* data = stbi_load(file.string().c_str(), &w_, &h_, &n, 3);
    if (data) {
      ids_.resize(size_t(w_) * size_t(h_));
      for (size_t i = 0; i < ids_.size(); ++i)
        ids_[i] = uint32_t(data[i * 3]) | uint32_t(data[i * 3 + 1]) << 8 | uint32_t(data[i * 3 + 2]) << 16;
    }
    stbi_image_free(data);
    std::ifstream in(file.string() + ".json");
    nlohmann::json list = in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json();
    if (list.is_object() && list["objects"].is_array())
      for (auto& o : list["objects"]) objects_.push_back(o.get<std::string>());
  }
  bool ok() const { return !ids_.empty() && !objects_.empty(); }
  int width() const { return w_; }
  int height() const { return h_; }
  Box All() const { return {0, 0, w_, h_}; }

  /// Pixels in a box showing the object at path or anything below it.
  int Count(const std::string& path, Box b) const { return CountOf(Matching(path), b); }
  /// Pixels in a box showing any object whose path starts with prefix ("Level0/Drone": every drone).
  int CountStartingWith(const std::string& prefix, Box b) const {
    std::vector<bool> match(objects_.size(), false);
    for (size_t i = 1; i < objects_.size(); ++i) match[i] = objects_[i].starts_with(prefix);
    return CountOf(match, b);
  }
  /// The box around every pixel of that object and what is below it; empty (x1 <= x0) when none.
  Box Bounds(const std::string& path) const {
    std::vector<bool> match = Matching(path);
    Box b{w_, h_, 0, 0};
    for (int y = 0; y < h_; ++y)
      for (int x = 0; x < w_; ++x) {
        uint32_t id = ids_[size_t(y) * size_t(w_) + size_t(x)];
        if (id >= match.size() || !match[id]) continue;
        b = {std::min(b.x0, x), std::min(b.y0, y), std::max(b.x1, x + 1), std::max(b.y1, y + 1)};
      }
    return b;
  }
  /// The objects seen at all whose paths start with prefix.
  std::vector<std::string> Seen(const std::string& prefix) const {
    std::vector<int> pixels(objects_.size(), 0);
    for (uint32_t id : ids_)
      if (id < pixels.size()) ++pixels[id];
    std::vector<std::string> out;
    for (size_t i = 1; i < objects_.size(); ++i)
      if (pixels[i] > 0 && objects_[i].starts_with(prefix)) out.push_back(objects_[i]);
    return out;
  }

 private:
  int CountOf(const std::vector<bool>& match, Box b) const {
    int n = 0;
    for (int y = std::max(0, b.y0); y < std::min(h_, b.y1); ++y)
      for (int x = std::max(0, b.x0); x < std::min(w_, b.x1); ++x) {
        uint32_t id = ids_[size_t(y) * size_t(w_) + size_t(x)];
        n += id < match.size() && match[id] ? 1 : 0;
      }
    return n;
  }
  std::vector<bool> Matching(const std::string& path) const {
    std::vector<bool> match(objects_.size(), false);
    for (size_t i = 1; i < objects_.size(); ++i)
      match[i] = objects_[i] == path || objects_[i].starts_with(path + "/");
    return match;
  }
  int w_ = 0, h_ = 0;
  std::vector<uint32_t> ids_;
  std::vector<std::string> objects_;
};

bool Near(Rgb a, Rgb b, float tolerance) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

Box Inset(Box b, int by) { return {b.x0 + by, b.y0 + by, b.x1 - by, b.y1 - by}; }

bool Overlaps(Box a, Box b) { return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1; }

std::string Shell(const std::string& s) { return "'" + s + "'"; }

class Screenshots : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("trevanix-window-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir);
    if (std::system("command -v xvfb-run >/dev/null 2>&1") == 0) {
      // A virtual screen larger than the windows, and Mesa's software renderer.
      prefix = "xvfb-run -a -s '-screen 0 2000x1200x24' ";
    } else if (!std::getenv("DISPLAY")) {
      GTEST_SKIP() << "xvfb-run is not installed and there is no display (scripts/setup installs xvfb): "
                      "the window's screenshots are not checked";
    }
  }
  void TearDown() override {
    if (!HasFailure()) fs::remove_all(dir);
    else std::fprintf(stderr, "screenshots and log kept in %s\n", dir.c_str());
  }

  /// Runs trevanix with the arguments in a window (or with no display at all); true when it ended well.
  /// Its output goes to log.
  bool Trevanix(const std::vector<std::string>& args, bool display = true) {
    std::string cmd = "cd " + Shell(dir.string()) + " && env -u TREVANIX_ASSETS " +
                      (display ? std::string() : std::string("-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ")) +
                      "SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1 HOME=" + Shell(dir.string()) +
                      " XDG_DATA_HOME=" + Shell(dir.string()) + " " + (display ? prefix : std::string()) + Shell(TREVANIX_BIN);
    for (const std::string& a : args) cmd += " " + Shell(a);
    cmd += " >" + Shell((dir / "log").string()) + " 2>&1";
    int status = std::system(cmd.c_str());
    std::ifstream in(dir / "log");
    std::stringstream s;
    s << in.rdbuf();
    log = s.str();
    return status == 0;
  }
  fs::path Png(const std::string& name) const { return dir / (name + ".png"); }
  std::string Screenshot(int frame, const std::string& name) const {
    return std::to_string(frame) + ":" + Png(name).string();
  }
  void Publish(const std::string& name, const std::string& as) const {
    const char* update = std::getenv("TREVANIX_UPDATE_DOCS");
    if (!update || std::string(update) != "1") return;
    fs::create_directories(fs::path(TREVANIX_DOCS) / "screenshots");
    fs::copy_file(Png(name), fs::path(TREVANIX_DOCS) / "screenshots" / (as + ".png"), fs::copy_options::overwrite_existing);
  }

  fs::path dir;
  std::string prefix;
  std::string log;
};

bool HealthRed(Rgb p) { return p.r > 0.6f && p.g < 0.3f && p.b < 0.3f; }
bool White(Rgb p) { return p.r > 0.85f && p.g > 0.85f && p.b > 0.85f; }

TEST_F(Screenshots, WithoutADisplayTheRunSaysWhyAndStaysHeadless) {
  ASSERT_TRUE(Trevanix({"run", "Render", "--assets", TREVANIX_TEST_DATA "/window", "--window", "--frames", "3",
                        "--save", (dir / "save.db").string()},
                       false))
      << log;
  EXPECT_NE(log.find("no window: no display"), std::string::npos) << log;
  EXPECT_NE(log.find("running headless"), std::string::npos) << log;
  EXPECT_NE(log.find("ran 3 frames of 'Render' ("), std::string::npos) << "the headless runner's line\n" << log;
}

TEST_F(Screenshots, TheRendererDrawsMeshesLightEmissionPicturesFillsAndTexts) {
  ASSERT_TRUE(Trevanix({"run", "Render", "--assets", TREVANIX_TEST_DATA "/window", "--window", "--frames", "3", "--dt", "0.02",
                        "--save", (dir / "save.db").string(), "--screenshot", Screenshot(2, "render")}))
      << log;
  Shot shot(Png("render"));
  ASSERT_TRUE(shot.ok()) << log;
  struct Probe {
    const char* what;
    int x, y;
    Rgb want;
  };
  for (const Probe& p : {
           Probe{"the sky", 640, 100, {0.46f, 0.6f, 0.75f}},
           Probe{"an unlit cube in its own colour", 560, 300, {0, 1, 0}},
           // The sun shines straight down: the face towards the camera has the ambient light only.
           Probe{"a lit cube's face away from the sun", 200, 360, {0.35f, 0, 0}},
           Probe{"a black cube's emission", 1080, 360, {0, 0, 1}},
           Probe{"a quarter-filled bar", 70, 40, {1, 1, 0}},
           Probe{"past the bar's fill", 200, 40, {0.46f, 0.6f, 0.75f}},
           Probe{"the picture's top-left quarter", 1100, 540, {1, 0, 0}},
           Probe{"its top-right", 1220, 540, {0, 0, 1}},
           Probe{"its bottom-left", 1100, 660, {0, 1, 0}},
           Probe{"its bottom-right", 1220, 660, {1, 1, 1}},
           Probe{"the crosshair's arm", 640 + 19, 360, {1, 0, 1}},
           Probe{"the crosshair's open centre", 640, 360, {0, 1, 0}},
       })
    EXPECT_TRUE(Near(shot.Mean({p.x - 1, p.y - 1, p.x + 2, p.y + 2}), p.want, 0.02f)) << p.what;
  EXPECT_GT(shot.Count({20, 620, 420, 700}, White), 500) << "the title's letters";

  // A taller window: the view fills it (no bars), the scene keeps its middle, and the widgets keep to
  // their corners at the canvas's scale (0.93 here: half by the width, half by the height).
  ASSERT_TRUE(Trevanix({"run", "Render", "--assets", TREVANIX_TEST_DATA "/window", "--window", "--frames", "3", "--dt", "0.02",
                        "--width", "1000", "--height", "800", "--save", (dir / "save.db").string(),
                        "--screenshot", Screenshot(2, "tall")}))
      << log;
  Shot tall(Png("tall"));
  ASSERT_TRUE(tall.ok()) << log;
  ASSERT_EQ(tall.width(), 1000);
  Box v = tall.View();
  EXPECT_EQ(v.x0, 0);
  EXPECT_EQ(v.x1, 1000);
  EXPECT_EQ(v.y0, 0);
  EXPECT_EQ(v.y1, 800);
  EXPECT_TRUE(Near(tall.Mean({400, 5, 600, 10}), {0.46f, 0.6f, 0.75f}, 0.02f)) << "the sky up to the top edge";
  EXPECT_TRUE(Near(tall.Mean({406, 328, 416, 338}), {0, 1, 0}, 0.02f)) << "the unlit cube, as far from the middle";
  EXPECT_TRUE(Near(tall.Mean({30, 25, 50, 35}), {1, 1, 0}, 0.02f)) << "the bar, in the top-left corner";
  EXPECT_TRUE(Near(tall.Mean({830, 620, 840, 630}), {1, 0, 0}, 0.02f)) << "the picture, in the bottom-right corner";
}

TEST_F(Screenshots, ALevelShowsThePlayerTheCrosshairAndTheHealthBar) {
  ASSERT_TRUE(Trevanix({"run", "GameplayChapter01", "--window", "--frames", "440", "--dt", "0.0166667", "--seed", "7",
                        "--save", (dir / "save.db").string(), "--screenshot", Screenshot(60, "objective"),
                        "--click", "60+1:Canvas/Objective/Panel/Ok", "--screenshot", Screenshot(439, "level"),
                        "--id-screenshot", Screenshot(439, "level-ids")}))
      << log;
  Shot objective(Png("objective")), level(Png("level"));
  ASSERT_TRUE(objective.ok() && level.ok()) << log;
  ASSERT_EQ(level.width(), 1280);
  ASSERT_EQ(level.height(), 720);

  for (const Shot* shot : {&objective, &level}) {
    const nlohmann::json* bar = shot->Widget("Canvas/HUD/HealthBar");
    ASSERT_NE(bar, nullptr) << "the health bar is drawn";
    Box b = shot->BoxOf(*bar);
    // Where it belongs: in the top-left corner, as wide as a fifth of the screen or so.
    EXPECT_LT(b.x0, shot->width() * 0.05);
    EXPECT_LT(b.y0, shot->height() * 0.1);
    EXPECT_GT(b.x1 - b.x0, shot->width() * 0.15);
    int inside = (b.x1 - b.x0 - 4) * (b.y1 - b.y0 - 4);
    EXPECT_GT(shot->Count(Inset(b, 2), HealthRed), inside * 0.95) << "the bar is the health red";
    EXPECT_LT(shot->Count({b.x1 + 4, b.y0, b.x1 + 60, b.y1}, HealthRed), 10) << "and ends where its fill does";
  }

  // While the objective shows, the player may not aim: the cross is not drawn and the panel is.
  EXPECT_EQ(objective.Widget("Canvas/HUD/Cross"), nullptr);
  const nlohmann::json* panel = objective.Widget("Canvas/Objective/Panel");
  ASSERT_NE(panel, nullptr);
  Box p = objective.BoxOf(*panel);
  EXPECT_LT(p.x0, 640);
  EXPECT_GT(p.x1, 640);
  Rgb dim = objective.Mean({p.x0 + 10, p.y1 - 30, p.x0 + 60, p.y1 - 10});
  EXPECT_LT(dim.r + dim.g + dim.b, 1.0f) << "the panel darkens the scene behind it";

  // After OK: the cross in the middle of the view, its arms white (red on an enemy), its centre open.
  EXPECT_EQ(level.Widget("Canvas/Objective/Panel"), nullptr);
  const nlohmann::json* cross = level.Widget("Canvas/HUD/Cross");
  ASSERT_NE(cross, nullptr) << "the player may aim now";
  Box c = level.BoxOf(*cross);
  int cx = (c.x0 + c.x1) / 2, cy = (c.y0 + c.y1) / 2, half = (c.x1 - c.x0) / 2;
  EXPECT_NEAR(cx, 640, 2);
  EXPECT_NEAR(cy, 360, 2);
  auto arm = [&](Rgb px) { return White(px) || HealthRed(px); };
  for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
    int ax = cx + dx * half * 6 / 10, ay = cy + dy * half * 6 / 10;
    EXPECT_GT(level.Count({ax - 2, ay - 2, ax + 3, ay + 3}, arm), 3) << "an arm at " << ax << "," << ay;
  }
  EXPECT_LT(level.Count({cx - 1, cy - 1, cx + 2, cy + 2}, White), 9) << "the aim point stays open";

  // The player character as the object-id pass sees it: his model stands in the lower part of the view,
  // left of the cross (the camera looks over his right shoulder), from the bottom edge up to below the
  // horizon, his rifle at his right hand, and the cross drawn over the middle.
  EXPECT_TRUE(level.HasMesh("Players/Soldier0"));
  IdShot ids(Png("level-ids"));
  ASSERT_TRUE(ids.ok()) << log;
  EXPECT_GT(ids.Count("Players/Soldier0", ids.All()), 1280 * 720 / 60);
  Box soldier = ids.Bounds("Players/Soldier0");
  EXPECT_GE(soldier.y1, 700) << "down to the bottom edge";
  EXPECT_GT(soldier.y0, 250) << "his helmet below the sky";
  EXPECT_LT(soldier.x1, cx) << "left of the cross";
  EXPECT_GT(soldier.x1 - soldier.x0, 80) << "a man's width, not a stick";
  EXPECT_GT(ids.Count("Players/Soldier0/RightHand/Rifle", ids.All()), 150) << "his rifle is drawn";
  Box rifle = ids.Bounds("Players/Soldier0/RightHand/Rifle");
  EXPECT_GT(rifle.x1, soldier.x1 - 40) << "on his right";
  EXPECT_LT(rifle.y0, (soldier.y0 + soldier.y1) / 2) << "at chest height";
  EXPECT_GT(ids.Count("Canvas/HUD/Cross", {cx - half, cy - half, cx + half + 1, cy + half + 1}), 60) << "the cross";
  EXPECT_EQ(ids.Count("Canvas/HUD/Cross", {cx - 1, cy - 1, cx + 2, cy + 2}), 0) << "with its centre open";

  const nlohmann::json* ammo = level.Widget("Canvas/HUD/Ammo");
  ASSERT_NE(ammo, nullptr);
  EXPECT_GT(level.Count(level.BoxOf(*ammo), White), 40) << "the ammunition count is written";
}

// A sprite's picture from the packaged assets, as RGBA rows from the top; empty when it has none.
struct Picture {
  int w = 0, h = 0;
  std::vector<unsigned char> rgba;
  Rgb At(int x, int y) const {
    size_t i = (size_t(y) * size_t(w) + size_t(x)) * 4;
    return {rgba[i] / 255.0f, rgba[i + 1] / 255.0f, rgba[i + 2] / 255.0f};
  }
  float AlphaAt(int x, int y) const { return rgba[(size_t(y) * size_t(w) + size_t(x)) * 4 + 3] / 255.0f; }
};
Picture SpritePicture(const std::string& sprite) {
  Picture p;
  int n = 0;
  std::string file = std::string(TREVANIX_ASSETS) + "/sprites/" + sprite + ".png";
  if (unsigned char* data = stbi_load(file.c_str(), &p.w, &p.h, &n, 4)) {
    p.rgba.assign(data, data + size_t(p.w) * size_t(p.h) * 4);
    stbi_image_free(data);
  }
  return p;
}

// Checks that each image nothing else covers shows what it should: a plain one its colour over most of
// its rectangle (texts drawn over it take only their glyphs' pixels), a sliced one with an opaque
// picture its picture's centre times its colour across the stretched middle. Other pictures are not
// checked here. Returns the paths checked.
std::vector<std::string> CheckPanels(const Shot& shot) {
  std::vector<std::string> checked;
  const auto& ws = shot.widgets();
  for (size_t i = 0; i < ws.size(); ++i) {
    const auto& w = ws[i];
    if (w["kind"] != "image" || w["color"][3] < 0.999 || w["sprite"] == "Crosshair" || w["sprite"] == "Disc") continue;
    Box b = Inset(shot.BoxOf(w), 2);
    if (b.x1 - b.x0 < 8 || b.y1 - b.y0 < 8) continue;
    bool covered = false;
    for (size_t j = i + 1; j < ws.size() && !covered; ++j)
      covered = ws[j]["kind"] != "text" && Overlaps(b, shot.BoxOf(ws[j]));
    if (covered) continue;
    Rgb tint{w["color"][0], w["color"][1], w["color"][2]};
    std::string sprite = w["sprite"];
    Picture picture = sprite.empty() ? Picture{} : SpritePicture(sprite);
    if (picture.w == 0) {
      int area = (b.x1 - b.x0) * (b.y1 - b.y0);
      EXPECT_GT(shot.Count(b, [&](Rgb p) { return Near(p, tint, 0.03f); }), area * 6 / 10) << w["path"];
      checked.push_back(w["path"]);
      continue;
    }
    if (!w["sliced"].get<bool>() || picture.AlphaAt(picture.w / 2, picture.h / 2) < 0.999f) continue;
    // Along the middle rows of the stretched middle; a label's glyphs cover some of them.
    Rgb centre = picture.At(picture.w / 2, picture.h / 2);
    Rgb want{centre.r * tint.r, centre.g * tint.g, centre.b * tint.b};
    int cy = (b.y0 + b.y1) / 2, width = b.x1 - b.x0;
    Box strip{b.x0 + width / 8, cy - 1, b.x1 - width / 8, cy + 2};
    int area = (strip.x1 - strip.x0) * 3;
    EXPECT_GE(shot.Count(strip, [&](Rgb p) { return Near(p, want, 0.05f); }), area * 3 / 10) << w["path"] << " shows its picture";
    checked.push_back(w["path"]);
  }
  return checked;
}

TEST_F(Screenshots, TheMenusLeadIntoALevelAndLeavingItShowsATestAd) {
  // Launch: accept the policy, take the daily reward, try Escape and closing the window in the main
  // menu, then play the first level of the first chapter, pause it and go home, which shows an
  // interstitial; close it, open the chapters, go back with Escape and quit through the exit panel.
  ASSERT_TRUE(Trevanix({"play", "--frames", "1740", "--dt", "0.0166667", "--seed", "7", "--now", "2026-12-01T10:00:00",
                        "--inline-ads", "--save", (dir / "save.db").string(),
                        "--click", "300:Canvas/PrivacyPolicy/Accept",
                        "--click", "430:Canvas/DailyRewardPanel/Day0",
                        "--click", "490:Canvas/DailyRewardPanel/Congratulations/Confirm",
                        "--screenshot", Screenshot(540, "menu"),
                        "--id-screenshot", Screenshot(540, "menu-ids"),
                        // Escape in the main menu asks through the exit panel; Escape again says no.
                        "--key", "545:Escape",
                        "--screenshot", Screenshot(560, "exit"),
                        "--key", "565:Escape",
                        // So does closing the window there, which leaves the game running.
                        "--close", "575",
                        "--screenshot", Screenshot(590, "closing"),
                        "--key", "595:Escape",
                        "--click", "610:Canvas/MainMenuPanel/Play",
                        "--click", "670:Canvas/ChapterSelectionPanel/Chapter0",
                        "--click", "730:Canvas/EpisodeSelectionPanel/Chapter0/Level0",
                        "--click", "970:Canvas/Loading/Image/Continue",
                        "--click", "1210:Canvas/Objective/Panel/Ok",
                        "--screenshot", Screenshot(1330, "played"),
                        "--id-screenshot", Screenshot(1330, "played-ids"),
                        "--click", "1350:Canvas/HUD/PauseBtn",
                        "--click", "1400:Canvas/Pause/Home",
                        "--screenshot", Screenshot(1460, "ad"),
                        // The test ad's close control, at the view's top-right corner.
                        "--click", "1480:1228,52",
                        "--screenshot", Screenshot(1559, "back"),
                        "--click", "1570:Canvas/MainMenuPanel/Play",
                        "--screenshot", Screenshot(1640, "chapters"),
                        // Escape in a panel goes back to the main menu.
                        "--key", "1650:Escape",
                        "--screenshot", Screenshot(1670, "escaped"),
                        // In a level a close ends the game at once; here it asks, and the panel's yes quits.
                        "--close", "1680",
                        "--click", "1700:Canvas/ExitPanel/Yes"}))
      << log;
  EXPECT_NE(log.find("played 1701 frames in the window, ending in 'MainMenu'"), std::string::npos)
      << "the exit panel's yes ends the game at once\n" << log;
  for (const char* name : {"exit", "closing"}) {
    Shot s(Png(name));
    ASSERT_TRUE(s.ok());
    EXPECT_NE(s.Widget("Canvas/ExitPanel"), nullptr) << name << ": the exit panel asks";
    EXPECT_EQ(s.Widget("Canvas/MainMenuPanel/Play"), nullptr) << name;
  }
  Shot chapters(Png("chapters")), escaped(Png("escaped"));
  ASSERT_TRUE(chapters.ok() && escaped.ok());
  EXPECT_NE(chapters.Widget("Canvas/ChapterSelectionPanel/Back"), nullptr);
  EXPECT_EQ(escaped.Widget("Canvas/ChapterSelectionPanel/Back"), nullptr);
  EXPECT_NE(escaped.Widget("Canvas/MainMenuPanel/Play"), nullptr);
  Shot menu(Png("menu")), played(Png("played")), ad(Png("ad")), back(Png("back"));
  ASSERT_TRUE(menu.ok() && played.ok() && ad.ok() && back.ok()) << log;

  // The main menu's panels where its widget list puts them, in their colours.
  for (const char* button : {"Canvas/MainMenuPanel/Play", "Canvas/MainMenuPanel/Settings", "Canvas/MainMenuPanel/Exit"})
    EXPECT_NE(menu.Widget(button), nullptr) << button;
  std::vector<std::string> checked = CheckPanels(menu);
  EXPECT_NE(std::find(checked.begin(), checked.end(), "Canvas/MainMenuPanel/Play"), checked.end());
  EXPECT_NE(std::find(checked.begin(), checked.end(), "Canvas/MainMenuPanel/Settings"), checked.end());
  // The chosen soldier stands on the left, in front of the menu's backdrop picture.
  EXPECT_TRUE(menu.HasMesh("MenuPlayers/Soldier0"));
  IdShot menuIds(Png("menu-ids"));
  ASSERT_TRUE(menuIds.ok()) << log;
  EXPECT_GT(menuIds.Count("MenuPlayers/Soldier0", {0, 200, 320, 720}), 120 * 300 / 3) << "the soldier over the backdrop";
  EXPECT_LT(menuIds.Bounds("MenuPlayers/Soldier0").x1, menu.BoxOf(*menu.Widget("Canvas/MainMenuPanel/Play")).x0)
      << "beside the buttons, not under them";
  Box play = menu.BoxOf(*menu.Widget("Canvas/MainMenuPanel/Play"));
  EXPECT_NEAR((play.x0 + play.x1) / 2, 640, 2) << "play sits in the middle";
  EXPECT_LT(play.y1, menu.BoxOf(*menu.Widget("Canvas/MainMenuPanel/Settings")).y0) << "above settings";
  // Exit stands apart in the top-left corner, where a back button goes.
  Box exitButton = menu.BoxOf(*menu.Widget("Canvas/MainMenuPanel/Exit"));
  EXPECT_LT(exitButton.x1, play.x0) << "exit left of play";
  EXPECT_LT(exitButton.y1, play.y0) << "exit above play";
  EXPECT_LT(exitButton.x0, 40) << "exit at the left edge";
  EXPECT_LT(exitButton.y0, 40) << "exit at the top edge";
  // The mediation's banner along the bottom edge, in the middle.
  const nlohmann::json* banner = menu.Widget("TestAd/Banner/AdMob");
  ASSERT_NE(banner, nullptr) << "the main menu shows a banner";
  Box b = menu.BoxOf(*banner);
  EXPECT_EQ(b.y1, menu.View().y1);
  EXPECT_NEAR((b.x0 + b.x1) / 2, 640, 2);
  EXPECT_GT(menu.Count(b, [](Rgb p) { return p.r < 0.3f && p.g < 0.3f && p.b < 0.3f; }), 200) << "its label";

  // The level reached through the menus.
  EXPECT_TRUE(played.HasMesh("Players/Soldier0"));
  EXPECT_NE(played.Widget("Canvas/HUD/Cross"), nullptr);
  IdShot playedIds(Png("played-ids"));
  ASSERT_TRUE(playedIds.ok()) << log;
  EXPECT_GT(playedIds.Count("Players/Soldier0", playedIds.All()), 1280 * 720 / 60) << "the soldier in the level";
  const nlohmann::json* health = played.Widget("Canvas/HUD/HealthBar");
  ASSERT_NE(health, nullptr);
  Box hb = Inset(played.BoxOf(*health), 2);
  EXPECT_GT(played.Count(hb, HealthRed), (hb.x1 - hb.x0) * (hb.y1 - hb.y0) * 9 / 10) << "the health bar, not under a banner";

  // Leaving it: the interstitial's test ad covers the whole view, with its card and close control on top.
  const nlohmann::json* cover = ad.Widget("TestAd");
  ASSERT_NE(cover, nullptr) << "leaving the level shows an interstitial";
  EXPECT_GT(ad.WidgetIndex("TestAd"), ad.WidgetIndex("TestAd/Banner/AdMob")) << "over the banner";
  Box v = ad.View();
  for (auto [x, y] : {std::pair{v.x0 + 5, v.y1 - 5}, {v.x0 + 5, v.y0 + 5}, {v.x1 - 5, v.y1 - 5}})
    EXPECT_TRUE(Near(ad.At(x, y), {0.08f, 0.1f, 0.16f}, 0.02f)) << "the test ad's backdrop at " << x << "," << y;
  Box card = ad.BoxOf(*ad.Widget("TestAd/Card"));
  EXPECT_TRUE(Near(ad.Mean({card.x0 + 4, card.y0 + 4, card.x0 + 20, card.y0 + 20}), {0.26f, 0.52f, 0.96f}, 0.02f));
  EXPECT_GT(ad.Count(card, White), 300) << "its title";
  Box close = ad.BoxOf(*ad.Widget("TestAd/Close"));
  EXPECT_LT(close.x0, 1228);
  EXPECT_GT(close.x1, 1228);
  EXPECT_LT(close.y0, 52);
  EXPECT_GT(close.y1, 52);

  // Its close control takes it away: the main menu again.
  EXPECT_EQ(back.Widget("TestAd"), nullptr);
  EXPECT_NE(back.Widget("Canvas/MainMenuPanel/Play"), nullptr);

  Publish("menu", "main-menu");
  Publish("played", "level");
  Publish("ad", "test-ad");
}

// The ad test screen on a phone-shaped window: its banner, icon and native ads where the mediation puts
// them, an interstitial's test ad, and a rewarded one closed before its countdown ends (skipped, no
// reward) and after it (watched, the reward paid once).
TEST_F(Screenshots, TheAdTestScreenShowsEachNetworksTestAds) {
  ASSERT_TRUE(Trevanix({"run", "KorvaneTest", "--window", "--width", "540", "--height", "960", "--frames", "800",
                        "--dt", "0.0166667", "--seed", "7", "--save", (dir / "save.db").string(),
                        "--click", "20:Canvas/Initialize", "--click", "40:Canvas/LoadAds",
                        "--click", "60:Canvas/ShowBanner", "--click", "80:Canvas/ShowIcon", "--click", "100:Canvas/ShowNative",
                        "--screenshot", Screenshot(150, "screen"),
                        "--click", "160:Canvas/ShowInterstitial",
                        "--screenshot", Screenshot(200, "interstitial"),
                        // The close control, at the view's top-right corner.
                        "--click", "220:501,39",
                        "--click", "240:Canvas/Rewarded",
                        "--screenshot", Screenshot(280, "rewarded"),
                        "--click", "300:501,39",
                        "--screenshot", Screenshot(320, "skipped"),
                        // A skipped AdMob video keeps its ready flag, so a second show would fail: load anew.
                        "--click", "330:Canvas/LoadAds",
                        "--click", "400:Canvas/Rewarded",
                        "--screenshot", Screenshot(720, "watched"),
                        "--click", "730:501,39"}))
      << log;
  Shot screen(Png("screen")), interstitial(Png("interstitial")), rewarded(Png("rewarded")), skipped(Png("skipped")),
      watched(Png("watched"));
  ASSERT_TRUE(screen.ok() && interstitial.ok() && rewarded.ok() && skipped.ok() && watched.ok()) << log;
  ASSERT_EQ(screen.width(), 540);
  Box v = screen.View();
  EXPECT_EQ(v.x1 - v.x0, 540) << "the portrait screen fills the portrait window";

  // The AdMob banner at the bottom, 320 by 50 of a phone's 411 units across.
  const nlohmann::json* banner = screen.Widget("TestAd/Banner/AdMob");
  ASSERT_NE(banner, nullptr) << log;
  Box b = screen.BoxOf(*banner);
  EXPECT_EQ(b.y1, v.y1);
  EXPECT_NEAR((b.x0 + b.x1) / 2, 270, 2);
  EXPECT_NEAR(b.x1 - b.x0, 540 * 320 / 411.4, 3);
  EXPECT_NEAR(b.y1 - b.y0, 540 * 50 / 411.4, 3);
  EXPECT_GT(screen.Count(b, [](Rgb p) { return p.r < 0.3f && p.g < 0.3f && p.b < 0.3f; }), 200) << "its label";
  // The icon ad and the native ad with its parts; the rewarded button, since a video is ready.
  for (const char* path : {"Canvas/IconAd", "Canvas/NativeAd/Container", "Canvas/NativeAd/Container/Icon",
                           "Canvas/NativeAd/Container/Headline", "Canvas/NativeAd/Container/CallToAction", "Canvas/Rewarded"})
    EXPECT_NE(screen.Widget(path), nullptr) << path;
  Box headline = screen.BoxOf(*screen.Widget("Canvas/NativeAd/Container/Headline"));
  EXPECT_GT(screen.Count(headline, [](Rgb p) { return p.r < 0.3f && p.g < 0.3f && p.b < 0.3f; }), 100) << "the headline's text";

  // The interstitial covers everything, banner included, with its close control where the clicks go.
  const nlohmann::json* cover = interstitial.Widget("TestAd");
  ASSERT_NE(cover, nullptr);
  EXPECT_GT(interstitial.WidgetIndex("TestAd"), interstitial.WidgetIndex("TestAd/Banner/AdMob"));
  Box close = interstitial.BoxOf(*interstitial.Widget("TestAd/Close"));
  EXPECT_TRUE(close.x0 < 501 && 501 < close.x1 && close.y0 < 39 && 39 < close.y1);
  EXPECT_TRUE(Near(interstitial.At(20, 900), {0.08f, 0.1f, 0.16f}, 0.02f)) << "the test ad's backdrop";
  EXPECT_GT(interstitial.Count(interstitial.BoxOf(*interstitial.Widget("TestAd/Title")), White), 100) << "its title";

  // The rewarded ad counts down; closed early it is skipped and pays nothing.
  ASSERT_NE(rewarded.Widget("TestAd/Countdown"), nullptr);
  EXPECT_EQ(skipped.Widget("TestAd"), nullptr) << "closed";
  // Watched to the end (five seconds of frames later) and closed: the test screen pays once.
  EXPECT_NE(watched.Widget("TestAd"), nullptr);
  size_t paid = log.find("Rewarded Completed Give Reward to user");
  ASSERT_NE(paid, std::string::npos) << log;
  EXPECT_EQ(log.find("Rewarded Completed Give Reward to user", paid + 1), std::string::npos) << "paid once\n" << log;
  EXPECT_LT(log.find("screenshot of frame 720"), paid) << "paid when the watched ad closed, not when the skipped one did";
  Publish("screen", "ad-test-screen");
}

// A level played in the window by the scripted player, to its failure and, after the failed panel's
// Restart, to its completion; each end panel's button clicked with the mouse as a player clicks it,
// once the panel is up and the pointer (captured for aiming while playing) is free again. The level
// with its banner and both end panels are checked at a portrait phone, a small and a large landscape
// window: each panel's pictures in their colours, the titles' letters drawn, no control under a banner.
struct EndCase {
  const char* name;
  int width, height;
};
void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class EndPanelScreens : public Screenshots, public ::testing::WithParamInterface<EndCase> {
 protected:
  // Every control drawn lies clear of every banner drawn.
  static void ControlsClearOfBanners(const Shot& shot, const char* what) {
    std::vector<Box> banners;
    for (const auto& w : shot.widgets()) {
      const std::string path = w["path"];
      if (path.starts_with("TestAd/Banner/") && path.find("/Label") == std::string::npos) banners.push_back(shot.BoxOf(w));
    }
    for (const auto& w : shot.widgets())
      if (w["control"].get<bool>()) {
        for (const Box& b : banners) EXPECT_FALSE(Overlaps(shot.BoxOf(w), b)) << what << ": " << w["path"] << " is under a banner";
      }
  }
  // A button's picture in its colour across the left part of its middle rows, clear of the icon or
  // label in its middle: each pixel the picture's pixel there (stretched over the button) times the
  // button's tint.
  static void ButtonShows(const Shot& shot, const std::string& path, const char* what) {
    const nlohmann::json* w = shot.Widget(path);
    ASSERT_NE(w, nullptr) << what << ": " << path << " is drawn";
    ASSERT_FALSE((*w)["sliced"].get<bool>()) << path << ": a sliced button needs its borders mapped";
    const Picture picture = SpritePicture((*w)["sprite"]);
    ASSERT_GT(picture.w, 0) << path;
    const Rgb tint{(*w)["color"][0], (*w)["color"][1], (*w)["color"][2]};
    const Box b = shot.BoxOf(*w);
    const int width = b.x1 - b.x0, height = b.y1 - b.y0;
    int near = 0, area = 0;
    for (int y = b.y0 + height * 2 / 5; y < b.y0 + height * 3 / 5; ++y)
      for (int x = b.x0 + width / 8; x < b.x0 + width / 4; ++x, ++area) {
        const Rgb p = picture.At(std::min(picture.w - 1, (x - b.x0) * picture.w / width),
                                 std::min(picture.h - 1, (y - b.y0) * picture.h / height));
        near += Near(shot.At(x, y), {p.r * tint.r, p.g * tint.g, p.b * tint.b}, 0.08f) ? 1 : 0;
      }
    EXPECT_GE(near, area * 6 / 10) << what << ": " << path << " in its colours";
  }
};

TEST_P(EndPanelScreens, TheEndPanelsTakeTheMouseAndReadAtEverySize) {
  const EndCase& c = GetParam();
  const std::string w = std::to_string(c.width), h = std::to_string(c.height);
  // Ten thousand frames through Mesa's software renderer: drawn at low quality to keep within the
  // test's time; the level test above looks at the high one.
  ASSERT_TRUE(Trevanix({"play", "--width", w, "--height", h, "--frames", "10000", "--dt", "0.0166667", "--seed", "7", "--quality", "low",
                        "--now", "2026-12-01T10:00:00", "--inline-ads", "--no-audio", "--save", (dir / "save.db").string(),
                        "--bot", "fail,win",
                        "--click", "300:Canvas/PrivacyPolicy/Accept",
                        "--click", "430:Canvas/DailyRewardPanel/Day0",
                        "--click", "490:Canvas/DailyRewardPanel/Congratulations/Confirm",
                        "--click", "610:Canvas/MainMenuPanel/Play",
                        "--click", "670:Canvas/ChapterSelectionPanel/Chapter0",
                        "--click", "730:Canvas/EpisodeSelectionPanel/Chapter0/Level0",
                        "--click", "970:Canvas/Loading/Image/Continue",
                        // Into the sky once the objective is confirmed: the click only takes the mouse.
                        "--click", "1150:" + std::to_string(c.width / 2) + "," + std::to_string(c.height / 4),
                        "--screenshot", Screenshot(1400, "level"),
                        // Standing where the scripted player stops, drones hovering ahead.
                        "--id-screenshot", Screenshot(2000, "facing"),
                        "--screenshot", "1000+40:Canvas/Fail/Panel/Restart:" + Png("failed").string(),
                        "--click", "1000+60:Canvas/Fail/Panel/Restart",
                        "--screenshot", "1000+40:Canvas/Complete/Panel/Home:" + Png("complete").string(),
                        "--click", "1000+60:Canvas/Complete/Panel/Home"}))
      << log;
  // The order a player meets: aiming, dying, the pointer back, Restart, a new attempt won, Home.
  const size_t captured = log.find("pointer captured for aiming");
  const size_t released = log.find("pointer released", captured);
  const size_t restart = log.find("click Canvas/Fail/Panel/Restart");
  const size_t again = log.find("plays 'GameplayChapter01' to win");
  const size_t home = log.find("click Canvas/Complete/Panel/Home");
  ASSERT_NE(captured, std::string::npos) << log;
  EXPECT_LT(released, restart) << log;
  EXPECT_LT(restart, again) << "Restart started the level again\n" << log;
  EXPECT_LT(again, home) << log;
  EXPECT_NE(log.find("ending in 'MainMenu'"), std::string::npos) << "Home left the level\n" << log;

  Shot level(Png("level")), failed(Png("failed")), complete(Png("complete"));
  ASSERT_TRUE(level.ok() && failed.ok() && complete.ok()) << log;
  EXPECT_EQ(level.width(), c.width);
  EXPECT_EQ(level.View().x1 - level.View().x0, c.width) << "the view fills the window";
  EXPECT_EQ(level.View().y1 - level.View().y0, c.height);

  // The level: the banner along the bottom edge, the health bar whole, no control under the banner.
  const nlohmann::json* banner = level.Widget("TestAd/Banner/Audience Network");
  ASSERT_NE(banner, nullptr) << "the level shows its banner";
  EXPECT_EQ(level.BoxOf(*banner).y1, level.View().y1);
  const nlohmann::json* health = level.Widget("Canvas/HUD/HealthBar");
  ASSERT_NE(health, nullptr);
  Box hb = Inset(level.BoxOf(*health), 2);
  EXPECT_GT(level.Count(hb, HealthRed), (hb.x1 - hb.x0) * (hb.y1 - hb.y0) * 8 / 10) << "the health bar";
  ControlsClearOfBanners(level, "level");

  // Facing the drones, as the object-id pass sees it: the soldier with his rifle in the lower half,
  // a drone in the middle of the view beyond him, the cross over the middle.
  IdShot facing(Png("facing"));
  ASSERT_TRUE(facing.ok()) << log;
  const int W = c.width, H = c.height;
  EXPECT_GT(facing.Count("Players/Soldier0", {0, H / 3, W, H}), W * H / 100) << "the soldier";
  EXPECT_GT(facing.Count("Players/Soldier0/RightHand/Rifle", facing.All()), W * H / 20000) << "his rifle, seen from behind";
  EXPECT_EQ(facing.Count("Players/Soldier0", {0, 0, W, H / 4}), 0) << "on the ground, below the sky";
  std::vector<std::string> drones = facing.Seen("Levels/Level0/Group0/Drone");
  EXPECT_FALSE(drones.empty()) << "a drone in view";
  EXPECT_GT(facing.CountStartingWith("Levels/Level0/Group0/Drone", {W / 4, H / 4, W * 3 / 4, H * 3 / 4}), W * H / 2000)
      << "in the middle of the view";
  EXPECT_GT(facing.Count("Canvas/HUD/Cross", {W / 2 - 40, H / 2 - 40, W / 2 + 40, H / 2 + 40}), 30) << "the cross";

  // The failed panel: its title's letters, its buttons in their colours, clear of the banner.
  const nlohmann::json* title = failed.Widget("Canvas/Fail/Panel/Title");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ((*title)["text"], "MISSION FAILED");
  EXPECT_GT(failed.Count(failed.BoxOf(*title), [](Rgb p) { return p.r > 0.8f && p.g < 0.5f && p.b < 0.5f; }), 100)
      << "the title's red letters";
  for (const char* button : {"Canvas/Fail/Panel/Restart", "Canvas/Fail/Panel/Home"}) ButtonShows(failed, button, "failed");
  CheckPanels(failed);
  ControlsClearOfBanners(failed, "failed");

  // The complete panel: the three conditions on one line each, its four buttons side by side.
  for (const char* line : {"Clear the area", "Keep half of your health", "Finish in time"}) {
    bool found = false;
    for (const auto& widget : complete.widgets())
      if (widget["text"] == line) {
        found = true;
        Box b = complete.BoxOf(widget);
        EXPECT_GT(complete.Count(b, White), 40) << line << ": its letters";
      }
    EXPECT_TRUE(found) << line;
  }
  for (const char* button : {"Canvas/Complete/Panel/Restart", "Canvas/Complete/Panel/Home", "Canvas/Complete/Panel/Next"})
    ButtonShows(complete, button, "complete");
  CheckPanels(complete);
  ControlsClearOfBanners(complete, "complete");

  const std::string size = std::string(c.name);
  Publish("level", "level-" + size);
  Publish("failed", "failed-" + size);
  Publish("complete", "complete-" + size);
}

INSTANTIATE_TEST_SUITE_P(Sizes, EndPanelScreens,
                         ::testing::Values(EndCase{"540x960", 540, 960}, EndCase{"1280x720", 1280, 720},
                                           EndCase{"1920x1080", 1920, 1080}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

}  // namespace
