#pragma once
// The ad networks' test ads as the window shows them (AdMob, Audience Network, Unity Ads). A shown
// interstitial or rewarded ad covers the view with its test ad, a countdown and a close control;
// closing it before the countdown ends is that network's skip (no reward), closing it after watches it
// to the end. While it shows, every click goes to it: the close control closes it, elsewhere is a tap
// on the ad. Banners are drawn where the mediation put them, their size in the network's
// density-independent units turned into pixels by the device's density, as the libraries do on a phone.
#include <optional>
#include <string>

#include "app/window/DrawList.h"

namespace engine {
class World;
}

namespace app {

class TestAdScreen {
 public:
  /// Real seconds a full-screen test ad counts down before closing it pays a rewarded ad.
  static constexpr double kCountdownSeconds = 5;

  /// Lets the window's player decide: shown ads stay until their close control is clicked. Done once a
  /// World has its mediation; call every frame.
  void Attach(engine::World& world);
  /// Follows the ad on screen: a new one starts its countdown; realSeconds of real time pass.
  void Update(engine::World& world, double realSeconds);
  /// Adds the shown ad and the banners to the frame's widgets, over everything else.
  void AddItems(engine::World& world, DrawList& list) const;
  /// Takes a click in frame buffer pixels: true when a full-screen ad took it (the close control closes it).
  bool Click(engine::World& world, const ViewLayout& layout, engine::Vector2 framebufferPoint);

  /// True while a full-screen test ad shows.
  bool showing() const { return shown_.has_value(); }
  /// Real seconds left before a rewarded ad pays; 0 once counted down.
  double remaining() const;
  /// The close control's rectangle in frame buffer pixels, for a layout.
  static engine::Rect CloseRect(const ViewLayout& layout);

 private:
  struct Shown {
    std::string network;
    std::string adUnitId;
    bool rewarded = false;
    double elapsed = 0;
  };
  std::optional<Shown> shown_;
  bool attached_ = false;
};

}  // namespace app
