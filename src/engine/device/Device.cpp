#include "device/Device.h"

#include "core/Log.h"
#include "core/World.h"
#include "device/Clock.h"

namespace engine {

// The World's device services are made here, on first use, so core never includes this layer.
Device& World::device() { return System<Device>(); }

Device::Device(World& world)
    // The clock is looked up per event: the World's clock may be replaced after this is made.
    : analytics_([&world] { return world.deviceClock().NowUtc(); }) {
  Configure(DeviceSettings::Default());
}

void Device::Configure(const DeviceSettings& settings) {
  ScreenSize screen = settings_.screen;
  settings_ = settings;
  settings_.screen = screen;
  SetScreen(settings.screen);
  links_.Configure(settings_.linkMode, settings_.linkOpener);
  analytics_.SetFile(settings_.analyticsFile);
}

void Device::Quit() {
  if (quitCount_++ == 0) Log::Info("Quit requested");
}

void Device::SetScreen(const ScreenSize& screen) {
  if (screen.width <= 0 || screen.height <= 0 || !(screen.dpi > 0)) {
    Log::Warningf("Screen {}x{} at {} dpi ignored: sizes and dpi must be positive", screen.width, screen.height,
                  screen.dpi);
    return;
  }
  settings_.screen = screen;
}

}  // namespace engine
