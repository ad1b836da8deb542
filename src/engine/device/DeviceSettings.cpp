/*
 * Starts from the headless defaults and overrides only the link mode and analytics file.
 */
#include "device/DeviceSettings.h"

#include "device/Analytics.h"

namespace engine {

DeviceSettings DeviceSettings::Desktop() {
  DeviceSettings settings;
  settings.linkMode = LinkMode::Auto;
  settings.analyticsFile = DefaultAnalyticsFile();
  return settings;
}

}  // namespace engine
