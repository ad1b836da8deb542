// The renderer itself on the Shadows fixture (tests/data/window), through render_probe under Xvfb and
// Mesa's software renderer: at high quality a lit box darkens the ground where its shadow falls and an
// unlit one does not; at low quality nothing does; the sky turns from the horizon's colour towards the
// zenith's; and the id pass names the box, the skinned model where its joint moves it, and the opaque
// widget, leaves the see-through one and the sky at 0, and keeps the frame buffer's frame.
#include <gtest/gtest.h>
#include <stb_image.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/window/ObjectIdColor.h"
#include "core/Math.h"

namespace fs = std::filesystem;

namespace {

struct Image {
  int w = 0, h = 0;
  std::vector<unsigned char> rgba;
  explicit Image(const fs::path& file) {
    int n = 0;
    unsigned char* data = stbi_load(file.string().c_str(), &w, &h, &n, 4);
    if (data) rgba.assign(data, data + size_t(w) * size_t(h) * 4);
    stbi_image_free(data);
  }
  const unsigned char* At(int x, int y) const { return &rgba[(size_t(y) * size_t(w) + size_t(x)) * 4]; }
  // Mean brightness (0 to 1) over a 5x5 square.
  float Brightness(int x, int y) const {
    float sum = 0;
    for (int dy = -2; dy <= 2; ++dy)
      for (int dx = -2; dx <= 2; ++dx) {
        const unsigned char* p = At(x + dx, y + dy);
        sum += float(p[0] + p[1] + p[2]) / (3 * 255.0f);
      }
    return sum / 25;
  }
  int Id(int x, int y) const { return app::IdOfColor(At(x, y)[0], At(x, y)[1], At(x, y)[2]); }
};

struct Probe {
  Image frame, ids;
  nlohmann::json info;
  glm::mat4 viewProj{1};

  explicit Probe(const fs::path& out) : frame(out.string() + ".png"), ids(out.string() + "-ids.png") {
    std::ifstream in(out.string() + ".json");
    if (in) info = nlohmann::json::parse(in, nullptr, false);
    if (info.is_object())
      for (int i = 0; i < 16; ++i) viewProj[i / 4][i % 4] = info["viewProj"][size_t(i)];
  }
  bool ok() const { return !frame.rgba.empty() && !ids.rgba.empty() && info.is_object(); }
  /// Image pixel (top-left origin) where a world point is drawn.
  std::pair<int, int> Pixel(engine::Vector3 world) const {
    glm::vec4 c = viewProj * glm::vec4(world, 1);
    glm::vec2 ndc = glm::vec2(c) / c.w;
    return {int((ndc.x + 1) * 0.5f * float(frame.w)), int((1 - ndc.y) * 0.5f * float(frame.h))};
  }
  float Brightness(engine::Vector3 world) const {
    auto [x, y] = Pixel(world);
    return frame.Brightness(x, y);
  }
  int IdAt(engine::Vector3 world) const {
    auto [x, y] = Pixel(world);
    return ids.Id(x, y);
  }
  int IdOf(const std::string& path) const {
    for (size_t i = 0; i < info["objects"].size(); ++i)
      if (info["objects"][i] == path) return int(i);
    return -1;
  }
};

class RenderProbe : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0)
      GTEST_SKIP() << "xvfb-run is not installed (scripts/setup installs xvfb): the renderer is not checked";
    dir = fs::temp_directory_path() / ("trevanix-probe-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir);
  }
  void TearDown() override {
    if (!HasFailure()) fs::remove_all(dir);
    else std::fprintf(stderr, "probe output kept in %s\n", dir.c_str());
  }
  Probe Run(const std::string& quality) {
    fs::path out = dir / quality;
    std::string cmd = "env SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s '-screen 0 800x600x24' '" +
                      std::string(RENDER_PROBE_BIN) + "' Shadows " + quality + " '" + out.string() + "' >'" +
                      (dir / (quality + ".log")).string() + "' 2>&1";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << quality << ": see " << (dir / (quality + ".log"));
    return Probe(out);
  }
  fs::path dir;
};

// The sun shines along +x and down (50 degrees): the 4 m box's shadow covers the ground 1 to 4.3 m on
// its +x side; the 2 m unlit box would shade 1 to 2.6 m past its own.
const engine::Vector3 kShaded{2.7f, 0, 0}, kSunny{-2.7f, 0, 0}, kPastUnlit{8.9f, 0, 0};

TEST_F(RenderProbe, HighQualityShadowsTheGroundOnlyWhereALitCasterStands) {
  Probe high = Run("high"), low = Run("low");
  ASSERT_TRUE(high.ok() && low.ok());
  EXPECT_LT(high.Brightness(kShaded), high.Brightness(kSunny) * 0.75f) << "the box's shadow";
  EXPECT_NEAR(high.Brightness(kPastUnlit), high.Brightness(kSunny), 0.02f) << "unlit shapes cast none";
  EXPECT_NEAR(low.Brightness(kShaded), low.Brightness(kSunny), 0.02f) << "low quality has no shadows";
  EXPECT_NEAR(low.Brightness(kSunny), high.Brightness(kSunny), 0.02f) << "sunlit ground alike at both";
  EXPECT_GT(high.info["shadowDrawCalls"].get<int>(), 0);
  EXPECT_EQ(low.info["shadowDrawCalls"].get<int>(), 0);
  // The sky: at the view's top edge (5 degrees above the horizon) already on its way to the zenith's
  // blue, bluer than the horizon's colour would be.
  const unsigned char* top = low.frame.At(low.frame.w / 2, 1);
  EXPECT_LT(top[0], int(0.46f * 255) - 3) << "less red than the horizon";
}

TEST_F(RenderProbe, TheIdPassNamesWhatCoversEachPixelAndKeepsTheFrame) {
  for (const char* quality : {"low", "high"}) {
    SCOPED_TRACE(quality);
    Probe p = Run(quality);
    ASSERT_TRUE(p.ok());
    EXPECT_TRUE(p.info["kept"].get<bool>()) << "the frame buffer still holds the frame";
    EXPECT_EQ(p.IdAt({0, 2, -1}), p.IdOf("Caster")) << "the box's front face";
    EXPECT_EQ(p.IdAt({7, 1, -1}), p.IdOf("Unlit"));
    EXPECT_EQ(p.IdAt({-8, 1, -4}), p.IdOf("Skinned")) << "where its joint moves the square";
    EXPECT_EQ(p.IdAt({-12, 1, -4}), p.IdOf("Ground")) << "not where its node alone would put it";
    EXPECT_EQ(p.IdAt(kShaded), p.IdOf("Ground"));
    EXPECT_EQ(p.ids.Id(40, 40), p.IdOf("Canvas/Badge")) << "an opaque widget";
    EXPECT_NE(p.ids.Id(p.ids.w - 40, 40), p.IdOf("Canvas/Veil")) << "a faint widget is looked through";
    EXPECT_EQ(p.ids.Id(p.ids.w - 40, 40), 0) << "the sky behind it";
    EXPECT_GT(p.IdOf("Caster"), 0);
    const unsigned char* corner = p.ids.At(p.ids.w / 2, 0);
    EXPECT_EQ(corner[3], 255);
  }
}

}  // namespace
