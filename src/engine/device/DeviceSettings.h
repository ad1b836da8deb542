#pragma once
// How a World's device services behave: headless and recording by default, so tests and the bot
// never start a browser or write into the player's data folder; the desktop runner asks for Desktop().
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

/// What OpenURL does with a link.
enum class LinkMode {
  Record,  // headless: record the request and log it, start nothing
  Auto,    // launch when a display is present (DISPLAY or WAYLAND_DISPLAY set), else record
  Launch,  // always start the opener
};

/// Whether the device can reach the internet, and how (the names game programmers know).
enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

/// The screen in pixels; dots per inch for sizing touch targets.
struct ScreenSize {
  int width = 1080;   // [Limit: > 0]
  int height = 1920;  // [Limit: > 0]
  float dpi = 420;    // a common phone density bucket; [Limit: > 0]
  bool operator==(const ScreenSize&) const = default;
  /// A screen of that many pixels (at least 1 each way) at the density that gives its short side the
  /// 411 density-independent units of a common phone (1080 pixels at 420 dpi), so what the ad networks
  /// size in units (banners) takes the share of the screen it takes on a phone.
  static ScreenSize Phone(int width, int height);
};

struct DeviceSettings {
  LinkMode linkMode = LinkMode::Record;
  /// Opener program (looked up in PATH) and any leading arguments; the link is appended as one argument.
  std::vector<std::string> linkOpener = {"xdg-open"};
  NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
  /// Portrait phone until the window reports its own size.
  ScreenSize screen;
  /// One JSON line per analytics event is appended here; empty keeps events in memory only.
  std::filesystem::path analyticsFile;

  /// Headless: links recorded, no analytics file, reachable, 1080×1920 portrait.
  static DeviceSettings Default() { return {}; }
  /// The desktop game: links opened when a display is present, analytics in the user's data folder.
  static DeviceSettings Desktop();
};

}  // namespace engine
