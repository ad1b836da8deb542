#pragma once
// A World's device services: links, quit, internet reachability, screen, the Android bridge
// stand-in and analytics (the clock is World::deviceClock). Made headless on first use
// (World::device()); the desktop runner configures it. Main thread only.
#include <string_view>

#include "core/WorldSystem.h"
#include "device/AndroidBridge.h"
#include "device/Analytics.h"
#include "device/DeviceSettings.h"
#include "device/LinkOpener.h"

namespace engine {

class World;

class Device final : public WorldSystem {
 public:
  explicit Device(World& world);

  /// Applies every setting at once (an invalid screen size is ignored with a warning).
  void Configure(const DeviceSettings& settings);
  const DeviceSettings& settings() const { return settings_; }

  /// Opens the link in the system's browser or store; headless, records it (see LinkOpener).
  void OpenURL(std::string_view url) { links_.Open(url); }
  LinkOpener& links() { return links_; }

  /// Asks the runner to end the application; never ends the process itself.
  void Quit();
  /// True once Quit was called; the runner reads it after each frame.
  bool quitRequested() const { return quitCount_ > 0; }
  /// How many times Quit was called.
  int quitCount() const { return quitCount_; }

  NetworkReachability internetReachability() const { return settings_.reachability; }
  bool internetReachable() const { return settings_.reachability != NetworkReachability::NotReachable; }
  /// Test and runner control of what internetReachability reports.
  void SetInternetReachability(NetworkReachability reachability) { settings_.reachability = reachability; }

  const ScreenSize& screen() const { return settings_.screen; }
  /// Sets the screen in pixels and dots per inch; non-positive values are ignored with a warning.
  void SetScreen(const ScreenSize& screen);
  /// Sets the size in pixels, keeping the dpi; non-positive sizes are ignored with a warning.
  void SetScreenSize(int width, int height) { SetScreen({width, height, settings_.screen.dpi}); }

  AndroidBridge& android() { return android_; }
  Analytics& analytics() { return analytics_; }
  /// Logs an analytics event (see Analytics::LogEvent).
  void LogEvent(std::string_view name, const AnalyticsParameters& parameters = {}) {
    analytics_.LogEvent(name, parameters);
  }
  template <class M>
    requires std::same_as<M, std::map<std::string, std::string>>
  void LogEvent(std::string_view name, const M& parameters) {
    analytics_.LogEvent(name, parameters);
  }

  void OnFrameEnd() override { links_.ReapFinished(); }

 private:
  DeviceSettings settings_;
  LinkOpener links_;
  AndroidBridge android_;
  Analytics analytics_;
  int quitCount_ = 0;
};

}  // namespace engine
