// Widget state from a loaded scene: fill amounts kept within 0 to 1, texts, raw images, layout
// rectangles under a canvas, the canvas scale, the event system's current one, and bad widget data
// as load errors.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/Log.h"
#include "core/ObjectRef.h"
#include "engine/ui/UiScene.h"
#include "ui/Button.h"
#include "ui/Canvas.h"
#include "ui/EventSystem.h"
#include "ui/Image.h"
#include "ui/RawImage.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"
#include "ui/UiScreen.h"

using namespace engine;
using uitest::UiScene;
using ::testing::HasSubstr;

namespace {

// Checks widget state as loaded from the Menu scene and as changed afterwards through the
// components. Layout builds on the same start and sets the screen's view before it asks for a
// rectangle. WidgetData loads no scene file: it wraps one faulty component in inline JSON and
// reads the load errors that ErrorsOf returns.
class Widgets : public UiScene {
 protected:
  void SetUp() override {
    Load("Menu");
    Frames(1);
  }
};

// The bar's 0.25 comes from the scene; the later values go through SetFillAmount, which pulls an
// outside value to the nearer end instead of refusing it.
TEST_F(Widgets, FillAmountIsKeptWithinZeroAndOne) {
  Image& bar = Get<Image>("Canvas/Bar");
  EXPECT_FLOAT_EQ(bar.fillAmount(), 0.25f);
  EXPECT_EQ(bar.type, ImageType::Filled);
  EXPECT_EQ(bar.fillMethod, FillMethod::Horizontal);
  struct Case {
    float set;
    float kept;
  };
  // Infinity counts as above the range and gives 1. NaN needs handling of its own, since every
  // ordering comparison with it is false and a plain clamp would let it through; it must end as 0.
  for (Case c : {Case{0.6f, 0.6f}, Case{1.5f, 1.0f}, Case{-0.2f, 0.0f}, Case{1.0f, 1.0f}, Case{0.0f, 0.0f},
                 Case{std::numeric_limits<float>::infinity(), 1.0f}, Case{std::nanf(""), 0.0f}}) {
    bar.SetFillAmount(c.set);
    EXPECT_FLOAT_EQ(bar.fillAmount(), c.kept) << c.set;
  }
}

TEST_F(Widgets, TextsAndImagesKeepTheirData) {
  Text& title = Get<Text>("Canvas/Title");
  // The dash, the umlaut and the tick lie outside ASCII, so this also checks that loading keeps
  // such characters unchanged.
  EXPECT_EQ(title.text, "Trevanix \u2014 Men\u00fc \u2713");
  EXPECT_EQ(title.fontSize, 32);
  EXPECT_EQ(title.alignment, TextAnchor::MiddleCenter);
  EXPECT_EQ(title.color, (Color{1, 0.8f, 0, 1}));
  RawImage& picture = Get<RawImage>("Canvas/Picture");
  EXPECT_EQ(picture.texture, "AdBanner");
  // Half the width at full height: the picture shows only a part of its texture.
  EXPECT_EQ(picture.uvRect, (Rect{0, 0, 0.5f, 1}));
  EXPECT_TRUE(Get<Image>("Canvas/Panel/Play").hasSprite());
  EXPECT_FALSE(Get<Image>("Canvas/Panel/Locked").hasSprite()) << "no sprite: a plain rectangle";
}

// rect is x, y, width and height in canvas units, measured from the bottom left with y going up.
// Play's {400, 150, 200, 100} has its centre at (500, 200), which is 50 below the middle of a 1000
// by 500 canvas.
struct LayoutCase {
  const char* path;
  Rect rect;
  Vector2 screen{1000, 500};  // the canvas's reference size: 1 pixel per unit
};

class Layout : public Widgets, public ::testing::WithParamInterface<LayoutCase> {};

// No frame runs between setting the view and reading canvasRect, so the rectangle has to follow
// the view at once. Corner shows the anchoring: its right and top edges are at 990 and 490 on the
// 1000 by 500 canvas and at 490 and 990 on the turned one, 10 units inside both times.
TEST_P(Layout, RectanglesInCanvasUnits) {
  UiScreen::Of(w).view = {0, 0, GetParam().screen.x, GetParam().screen.y};
  Rect r = Get<RectTransform>(GetParam().path).canvasRect();
  Rect want = GetParam().rect;
  EXPECT_NEAR(r.x, want.x, 1e-3);
  EXPECT_NEAR(r.y, want.y, 1e-3);
  EXPECT_NEAR(r.width, want.width, 1e-3);
  EXPECT_NEAR(r.height, want.height, 1e-3);
}

// The canvas is 1000 × 500 reference units.
INSTANTIATE_TEST_SUITE_P(Widgets, Layout,
                         ::testing::Values(LayoutCase{"Canvas/Panel", {0, 0, 1000, 500}},           // stretched
                                           LayoutCase{"Canvas/Panel/Play", {400, 150, 200, 100}},   // centred, moved down
                                           LayoutCase{"Canvas/Panel/Corner", {890, 440, 100, 50}},  // top right, inset
                                           LayoutCase{"Canvas/Settings", {50, 50, 900, 400}},       // stretched with margins
                                           LayoutCase{"Canvas/Settings/SoundToggle", {50, 50, 10, 10}},
                                           // The canvas fills the screen: on a turned phone it is 500 by
                                           // 1000 units (scale 1 against the turned reference), and the
                                           // widgets keep to their anchors in it.
                                           LayoutCase{"Canvas/Panel", {0, 0, 500, 1000}, {500, 1000}},
                                           LayoutCase{"Canvas/Panel/Corner", {390, 940, 100, 50}, {500, 1000}},
                                           // Twice the reference: twice the pixels, the same units.
                                           LayoutCase{"Canvas/Panel/Corner", {890, 440, 100, 50}, {2000, 1000}}));

TEST_F(Widgets, TheCanvasScalesBetweenWidthAndHeight) {
  Canvas& canvas = Get<Canvas>("Canvas");
  struct Case {
    float match;
    Vector2 screen;
    float scale;
  };
  // Against the 1000 by 500 reference, match 0 takes the width ratio and match 1 the height ratio.
  // At 0.5 they blend as a geometric mean: 2000 by 250 gives ratios 2 and 0.5, so the scale is 1,
  // where a plain average would give 1.25. For 300 by 800 the reference turns to 500 by 1000, and
  // match 1 still follows its short side: 300 / 500 = 0.6.
  for (Case c : {Case{0, {2000, 500}, 2}, Case{1, {2000, 500}, 1}, Case{0.5f, {2000, 250}, 1},
                 Case{0.5f, {500, 250}, 0.5f},
                 // A portrait screen against the landscape reference: the short sides meet.
                 Case{1, {300, 800}, 0.6f}, Case{0, {300, 800}, 0.8f},
                 // A square one has no orientation to turn.
                 Case{1, {600, 600}, 1.2f}, Case{0, {600, 600}, 0.6f}}) {
    canvas.matchWidthOrHeight = c.match;
    EXPECT_NEAR(canvas.ScaleFactor(c.screen), c.scale, 1e-5) << c.match << " " << c.screen.x << "x" << c.screen.y;
  }
}

// A second event system logs a message and waits rather than taking over. It becomes current when
// the first one is destroyed, and selections then go to it.
TEST_F(Widgets, TheFirstEventSystemStaysCurrentUntilItGoes) {
  EventSystem* first = EventSystem::Current(w);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->currentSelectedGameObject(), &At("Canvas/Settings/SoundToggle")) << "firstSelectedGameObject";
  LogCapture log;
  GameObject& extra = w.CreateObject("ExtraEventSystem");
  EventSystem* second = extra.AddComponent<EventSystem>();
  EXPECT_TRUE(log.Contains("already active"));
  EXPECT_EQ(EventSystem::Current(w), first);
  // The pointer first must not be used after this, as its object goes away; the checks below use
  // second alone.
  w.Destroy(&At("EventSystem"));
  Frames(1);
  EXPECT_EQ(EventSystem::Current(w), second);
  EXPECT_EQ(EventSystem::current(), second) << "the current World's";
  Get<Button>("Canvas/Panel/Play").Select();
  EXPECT_EQ(second->currentSelectedGameObject(), &At("Canvas/Panel/Play"));
  // Deactivating the object is enough to give up being current, with no frame in between.
  extra.SetActive(false);
  EXPECT_EQ(EventSystem::Current(w), nullptr);
  Get<Button>("Canvas/Panel/Corner").Select();  // nothing to select in: harmless
}

// component is a complete JSON object, field the path expected in the error, with dots for nested
// fields, and message only a part of the expected text.
struct BadWidget {
  const char* name;
  const char* component;
  const char* field;
  const char* message;
};

// Derives from UiScene rather than Widgets, so the Menu scene is not loaded and the errors come
// from the inline scene alone.
class WidgetData : public UiScene, public ::testing::WithParamInterface<BadWidget> {};

TEST_P(WidgetData, BadDataIsALoadErrorNamingFileObjectAndField) {
  // The component text is pasted in unchanged as the only component of Hud, a child of Canvas;
  // that nesting is where the object path Canvas/Hud comes from.
  std::string scene = std::string(R"({"objects": [{"name": "Canvas", "children": [{"name": "Hud", "components": [)") +
                      GetParam().component + "]}]}]}";
  auto errors = ErrorsOf(scene);
  // Stops here unless there is exactly one error, because the lines below read errors[0]. It also
  // means one bad field must not set off further errors.
  ASSERT_EQ(errors.size(), 1u) << (errors.empty() ? "no error" : errors[0].ToString());
  EXPECT_EQ(errors[0].file, "inline.json");
  EXPECT_EQ(errors[0].objectPath, "Canvas/Hud");
  EXPECT_EQ(errors[0].field, GetParam().field);
  EXPECT_THAT(errors[0].message, HasSubstr(GetParam().message));
}

// Loading is stricter than the setter: a fillAmount of 1.2 in data is an error, while
// SetFillAmount would keep it as 1. Crossed anchors are reported on anchorMin, though either of
// the two fields could be the wrong one.
INSTANTIATE_TEST_SUITE_P(
    Widgets, WidgetData,
    ::testing::Values(
        BadWidget{"FillAboveOne", R"({"type": "Image", "fields": {"fillAmount": 1.2}})", "fillAmount", "0 to 1"},
        BadWidget{"FillBelowZero", R"({"type": "Image", "fields": {"fillAmount": -0.01}})", "fillAmount", "0 to 1"},
        BadWidget{"NegativeFontSize", R"({"type": "Text", "fields": {"fontSize": -4}})", "fontSize", "negative"},
        BadWidget{"UnknownAlignment", R"({"type": "Text", "fields": {"alignment": "Centre"}})", "alignment",
                  "unknown value"},
        BadWidget{"UnknownImageType", R"({"type": "Image", "fields": {"type": "Radial"}})", "type", "unknown value"},
        BadWidget{"FlatCanvas", R"({"type": "Canvas", "fields": {"referenceResolution": [1280, 0]}})",
                  "referenceResolution", "above 0"},
        BadWidget{"CrossedAnchors", R"({"type": "RectTransform", "fields": {"anchorMin": [0.8, 0], "anchorMax": [0.2, 1]}})",
                  "anchorMin", "beyond anchorMax"},
        BadWidget{"ShortUvRect", R"({"type": "RawImage", "fields": {"uvRect": [0, 0, 1]}})", "uvRect", "4 numbers"},
        BadWidget{"ColorMultiplierTooLow", R"({"type": "Button", "fields": {"colors": {"colorMultiplier": 0.5}}})",
                  "colors.colorMultiplier", "1 to 5"},
        BadWidget{"ToggleGraphicNowhere", R"({"type": "Toggle", "fields": {"graphic": "Canvas/Hud/Tick"}})", "graphic",
                  "resolves to nothing"}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

}  // namespace
