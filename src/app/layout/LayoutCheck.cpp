#include "app/layout/LayoutCheck.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <tuple>

#include "app/layout/TextMeasure.h"
#include "core/GameObject.h"
#include "core/Log.h"
#include "core/World.h"
#include "frontend/MainMenuController.h"
#include "hosts/BannerAreas.h"
#include "level/GameManager.h"
#include "mediation/AdSequence.h"
#include "scene/AssetCheck.h"
#include "ui/Button.h"
#include "ui/Canvas.h"
#include "ui/Graphic.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"
#include "ui/Toggle.h"
#include "ui/UiPicker.h"

namespace app {

using engine::GameObject;
using engine::Rect;

namespace {

// A finger's width: 48 of the 411 density-independent units across a phone's short side.
constexpr float kFingerShare = 48.0f / 411.0f;

void Walk(GameObject& go, const std::function<void(GameObject&)>& visit) {
  visit(go);
  for (engine::Transform* child : go.transform().children()) Walk(child->gameObject(), visit);
}

bool Overlap(const Rect& a, const Rect& b) {
  // Touching edges are not an overlap; a hair of rounding is not either.
  constexpr float e = 0.5f;
  return a.x + e < b.x + b.width && b.x + e < a.x + a.width && a.y + e < b.y + b.height && b.y + e < a.y + a.height;
}

bool Inside(const Rect& inner, const Rect& outer) {
  constexpr float e = 0.5f;
  return inner.x >= outer.x - e && inner.y >= outer.y - e && inner.x + inner.width <= outer.x + outer.width + e &&
         inner.y + inner.height <= outer.y + outer.height + e;
}

// The panel a widget belongs to: the child of the canvas it sits under, or the canvas itself for a
// widget placed straight on it (a screen of buttons without panels).
GameObject* PanelOf(GameObject& go, GameObject& canvas) {
  GameObject* panel = &canvas;
  for (engine::Transform* t = go.transform().parent(); t && &t->gameObject() != &canvas; t = t->parent())
    panel = &t->gameObject();
  return panel;
}

// Shown as the data has it, from the panel down (a panel itself is shown and hidden as a whole).
bool ShownInPanel(GameObject& go, GameObject& panel) {
  for (engine::Transform* t = &go.transform(); t && &t->gameObject() != &panel; t = t->parent())
    if (!t->gameObject().activeSelf()) return false;
  return true;
}

// Whether a graphic that takes taps is on the widget or under it (shown or not yet): else no click can
// ever reach it.
bool TakesTaps(GameObject& widget) {
  bool takes = false;
  Walk(widget, [&](GameObject& go) {
    for (auto* g : go.GetComponents<engine::Graphic>()) takes = takes || g->raycastTarget;
  });
  return takes;
}

// The "Ad Sequence" entry whose banner the scene's controller shows; -1 for a scene that shows none.
int BannerEntry(const std::vector<GameObject*>& roots) {
  int entry = -1;
  for (GameObject* root : roots)
    Walk(*root, [&](GameObject& go) {
      if (go.GetComponent<level::GameManager>())
        entry = int(Korvane::Base::NetworkType::SceneName::LevelSelection);
      else if (entry < 0 && go.GetComponent<frontend::MainMenuController>())
        entry = int(Korvane::Base::NetworkType::SceneName::MainMenu);
    });
  return entry;
}

// One problem, at the screens where it shows.
struct Finding {
  std::string message;
  std::vector<std::string> screens;
};

class SceneLayout {
 public:
  SceneLayout(engine::World& world, const std::vector<GameObject*>& roots) : world_(world), roots_(roots) {
    for (GameObject* root : roots)
      Walk(*root, [&](GameObject& go) {
        if (auto* c = go.GetComponent<engine::Canvas>()) canvases_.push_back(c);
      });
  }

  void Run(TextMeasure* fonts, int entry) {
    if (canvases_.empty()) return;
    Korvane::SO::AdSequence* config = entry >= 0 ? Korvane::SO::AdSequence::Instance(world_) : nullptr;
    for (const LayoutScreen& screen : kLayoutScreens) {
      const Rect view{0, 0, float(screen.width), float(screen.height)};
      std::vector<Korvane::BannerArea> banners;
      if (config && size_t(entry) < config->sequence.size()) {
        const bool console = engine::Log::console();
        engine::Log::SetConsole(false);  // a scratch mediation's own lines are no findings
        banners = Korvane::EntryBannerAreas(config->sequence[size_t(entry)], view);
        engine::Log::SetConsole(console);
      }
      for (engine::Canvas* canvas : canvases_) {
        if (fonts) Texts(*canvas, view, screen.name, *fonts);
        Widgets(*canvas, view, screen.name, banners);
      }
    }
  }

  void Report(const std::string& file, std::vector<engine::LoadError>& errors) const {
    for (const auto& [key, f] : findings_) {
      std::string where = f.screens.front();
      for (size_t i = 1; i < f.screens.size(); ++i) where += (i + 1 == f.screens.size() ? " and " : ", ") + f.screens[i];
      errors.push_back({file, std::get<0>(key), std::get<1>(key), f.message + " at " + where});
    }
  }

 private:
  void Add(GameObject& go, const std::string& field, const std::string& kind, const std::string& message,
           const char* screen) {
    Finding& f = findings_[{go.path(), field, kind}];
    if (f.message.empty()) f.message = message;
    f.screens.push_back(screen);
  }

  void Texts(engine::Canvas& canvas, const Rect& view, const char* screen, TextMeasure& fonts) {
    const float scale = canvas.ScaleFactor(view.size());
    Walk(canvas.gameObject(), [&](GameObject& go) {
      auto* text = go.GetComponent<engine::Text>();
      if (!text || text->text.empty() || text->fontSize <= 0) return;
      Rect box;
      if (!engine::WidgetRect(go, view, box)) return;
      const int pixels = int(std::lround(float(text->fontSize) * scale));
      const TextExtent e = fonts.Measure(text->text, pixels, int(box.width));
      // Where the window puts the glyphs: in the box by the alignment's column and row.
      const int a = int(text->alignment);
      const float w = float(e.width), h = float(e.height);
      const Rect glyphs{box.x + (a % 3 == 0 ? 0 : a % 3 == 1 ? (box.width - w) * 0.5f : box.width - w),
                        box.y + (a / 3 == 0 ? box.height - h : a / 3 == 1 ? (box.height - h) * 0.5f : 0), w, h};
      if (e.width > 0 && !Inside(glyphs, view)) Add(go, "text", "off", "\"" + text->text + "\" runs off the screen", screen);
      const bool fits = !e.wordBroken && float(e.width) <= box.width + 1 && float(e.height) <= box.height + 1;
      if (fits) return;
      Add(go, "text", "fit",
          fmt::format("\"{}\" at size {} does not fit its {:.0f}×{:.0f} box ({}×{} px of text{})", text->text,
                      text->fontSize, box.width / scale, box.height / scale, e.width, e.height,
                      e.wordBroken ? ", a word broken between letters" : ""),
          screen);
    });
  }

  void Widgets(engine::Canvas& canvas, const Rect& view, const char* screen, const std::vector<Korvane::BannerArea>& banners) {
    struct Widget {
      GameObject* go;
      GameObject* panel;
      Rect rect;
    };
    std::vector<Widget> widgets;
    Walk(canvas.gameObject(), [&](GameObject& go) {
      if (!go.GetComponent<engine::Button>() && !go.GetComponent<engine::Toggle>()) return;
      if (!TakesTaps(go)) return;  // a state shown as a tick box, say: nothing there a finger can press
      Rect r;
      if (engine::WidgetRect(go, view, r)) widgets.push_back({&go, PanelOf(go, canvas.gameObject()), r});
    });
    const float finger = kFingerShare * std::min(view.width, view.height);
    for (size_t i = 0; i < widgets.size(); ++i) {
      const Widget& a = widgets[i];
      if (!Inside(a.rect, view)) Add(*a.go, "RectTransform", "off", "runs off the screen", screen);
      if (std::min(a.rect.width, a.rect.height) + 0.5f < finger)
        Add(*a.go, "sizeDelta", "small",
            fmt::format("{:.0f}×{:.0f} px, smaller than a finger (48/411 of the screen's short side: {:.0f} px)",
                        a.rect.width, a.rect.height, finger),
            screen);
      for (const Korvane::BannerArea& b : banners)
        if (Overlap(a.rect, b.rect))
          Add(*a.go, "RectTransform", "banner " + b.network, "under the " + b.network + " banner", screen);
      for (size_t j = i + 1; j < widgets.size(); ++j) {
        const Widget& b = widgets[j];
        // Widgets the data hides stand in for one another (a buy button where the use button goes).
        if (a.panel != b.panel || !ShownInPanel(*a.go, *a.panel) || !ShownInPanel(*b.go, *b.panel)) continue;
        if (a.go->transform().IsChildOf(b.go->transform()) || b.go->transform().IsChildOf(a.go->transform())) continue;
        if (Overlap(a.rect, b.rect)) Add(*a.go, "RectTransform", "overlap " + b.go->path(), "overlaps " + b.go->path(), screen);
      }
    }
  }

  engine::World& world_;
  const std::vector<GameObject*>& roots_;
  std::vector<engine::Canvas*> canvases_;
  std::map<std::tuple<std::string, std::string, std::string>, Finding> findings_;
};

}  // namespace

void CheckLayout(engine::World& world, const std::vector<GameObject*>& roots, const std::string& file,
                 std::vector<engine::LoadError>& errors) {
  CheckLayout(world, roots, file, BannerEntry(roots), errors);
}

void CheckLayout(engine::World& world, const std::vector<GameObject*>& roots, const std::string& file, int bannerEntry,
                 std::vector<engine::LoadError>& errors) {
  SceneLayout layout(world, roots);
  TextMeasure fonts;
  std::string error;
  const bool haveFont = fonts.Open(BundledFontFile(world.assetRoot()), &error);
  if (!haveFont) errors.push_back({file, "", "", "texts not measured: " + error});
  layout.Run(haveFont ? &fonts : nullptr, bannerEntry);
  layout.Report(file, errors);
}

void AddLayoutCheck() {
  static const bool added = (engine::AddSceneCheck([](engine::World& world, const std::vector<GameObject*>& roots,
                                                      const std::string& file, std::vector<engine::LoadError>& errors,
                                                      std::vector<engine::LoadError>&) { CheckLayout(world, roots, file, errors); }),
                             true);
  (void)added;
}

}  // namespace app
