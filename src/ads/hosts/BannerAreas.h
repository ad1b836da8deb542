#pragma once
// Where the networks' banners are on the screen, as their libraries place them on a phone: sizes in
// density-independent units turned into pixels by the device's density, AdMob and Unity Ads at one of
// nine places of the screen, Audience Network at the x and y its adapter hands over (kept inside the
// screen by the library). One computation for what the window draws and what the layout check keeps
// the controls clear of.
#include <string>
#include <vector>

#include "mediation/NetworkType.h"
#include "ui/Rect.h"

namespace engine {
class World;
}

namespace Korvane {

struct BannerArea {
  std::string network;  ///< "AdMob", "Audience Network" or "Unity Ads"
  engine::Rect rect;    ///< in the view's pixels, lower-left origin
};

/// The banners the three libraries of a World show now, on a view that stands for the device's screen.
std::vector<BannerArea> ShownBannerAreas(engine::World& world, const engine::Rect& view);

/// The banner a screen entry shows on a view of that size: the entry's banner asked for through a
/// running mediation (which asks its first network only), in a World of its own whose device is the
/// phone the view stands for. Empty when no banner shows.
std::vector<BannerArea> EntryBannerAreas(const Base::NetworkType::SceneSequence& entry, const engine::Rect& view);

}  // namespace Korvane
