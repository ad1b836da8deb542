/*
 * Scales screen density to pixel size and turns the headless defaults into desktop settings.
 */
#include "device/DeviceSettings.h"

#include <algorithm>

#include "device/Analytics.h"

namespace engine {

ScreenSize ScreenSize::Phone(int width, int height) {
  width = std::max(1, width), height = std::max(1, height);
  // Orientation does not matter: 720x1280 and 1280x720 both give 280 dpi.
  return {width, height, 420.0f * float(std::min(width, height)) / 1080.0f};
}

DeviceSettings DeviceSettings::Desktop() {
  DeviceSettings settings;
  settings.linkMode = LinkMode::Auto;
  settings.analyticsFile = DefaultAnalyticsFile();
  return settings;
}

}  // namespace engine
