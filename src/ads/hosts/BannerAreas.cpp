/*
 * Turns the banners that the three ad libraries report into rectangles in a view's pixels, with
 * the origin at the lower left. One scale, from density-independent units to view pixels, is
 * worked out per call and applied to every banner. A screen entry can also be tried out in a
 * temporary World, which is stepped until a banner shows and then measured the same way.
 */
#include "hosts/BannerAreas.h"

#include <algorithm>

#include "core/GameObject.h"
#include "core/World.h"
#include "device/Device.h"
#include "mediation/AdSequence.h"
#include "mediation/KorvaneAdsMediation.h"
#include "sdk/admob/MobileAds.h"
#include "sdk/audience_network/AudienceNetworkAds.h"
#include "sdk/unity_ads/Advertisement.h"

namespace Korvane {

using engine::Rect;

namespace {

// View pixels per density-independent unit: the phone's pixels per unit, then its screen onto the view.
float UnitPixels(engine::World& world, const Rect& view) {
  // At 320 dpi, a screen 1080 pixels wide drawn on a view 540 wide gives 2 * 0.5 = 1 view pixel
  // per unit. The max keeps a zero width from dividing.
  const engine::ScreenSize& screen = world.device().screen();
  return screen.dpi / 160.0f * view.width / float(std::max(1, screen.width));
}

// A banner w by h pixels at one of nine places (column, row: 0 left/top, 1 centre, 2 right/bottom).
Rect Placed(const Rect& view, float w, float h, int column, int row) {
  float x = view.x + (view.width - w) * float(column) * 0.5f;
  // Rows count downwards while y grows upwards, so row 0 touches the view's top edge and row 2
  // comes out at view.y.
  float y = view.y + view.height - h - (view.height - h) * float(row) * 0.5f;
  return {x, y, w, h};
}

Rect AdmobRect(const GoogleMobileAds::Api::ShownBanner& b, const Rect& view, float u) {
  using GoogleMobileAds::Api::AdPosition;
  // FullWidth is a marker, not a width in units, so it must not be scaled.
  float w = b.size.Width == GoogleMobileAds::Api::AdSize::FullWidth ? view.width : float(b.size.Width) * u;
  float h = float(b.size.Height) * u;
  int column = 1, row = 0;
  switch (b.position) {
    case AdPosition::Top: break;
    case AdPosition::Bottom: row = 2; break;
    case AdPosition::TopLeft: column = 0; break;
    case AdPosition::TopRight: column = 2; break;
    case AdPosition::BottomLeft: column = 0, row = 2; break;
    case AdPosition::BottomRight: column = 2, row = 2; break;
    case AdPosition::Center: row = 1; break;
  }
  return Placed(view, w, h, column, row);
}

Rect UnityRect(const UnityEngine::Advertisements::ShownBanner& b, const Rect& view, float u) {
  using UnityEngine::Advertisements::BannerPosition;
  const int p = int(b.position);  // TOP_LEFT .. BOTTOM_RIGHT, then CENTER
  const bool centre = b.position == BannerPosition::CENTER;
  // BOTTOM_CENTER is 4: column 4 % 3 = 1, row (4 / 3) * 2 = 2. CENTER, at 6, would give row 4,
  // hence its own case.
  return Placed(view, 320 * u, 50 * u, centre ? 1 : p % 3, centre ? 1 : (p / 3) * 2);
}

}  // namespace

std::vector<BannerArea> ShownBannerAreas(engine::World& world, const Rect& view) {
  std::vector<BannerArea> out;
  const float u = UnitPixels(world, view);
  for (const auto& b : GoogleMobileAds::Api::MobileAds::Of(world).banners()) out.push_back({"AdMob", AdmobRect(b, view, u)});
  // Audience Network places its banners itself, in units from the screen's top-left corner.
  for (const auto& b : AudienceNetwork::AudienceNetworkAds::Of(world).banners())
    out.push_back({"Audience Network",
                   {view.x + float(b.drawnX) * u, view.y + view.height - float(b.y + b.height) * u,
                    float(b.drawnWidth) * u, float(b.height) * u}});
  if (auto b = UnityEngine::Advertisements::Advertisement::Of(world).banner()) out.push_back({"Unity Ads", UnityRect(*b, view, u)});
  return out;
}

std::vector<BannerArea> EntryBannerAreas(const Base::NetworkType::SceneSequence& entry, const Rect& view) {
  // Remembered because the temporary World takes over as the current one.
  engine::World* previous = engine::World::CurrentOrNull();
  std::vector<BannerArea> shown;
  {
    engine::World scratch;
    scratch.device().SetScreen(engine::ScreenSize::Phone(int(view.width), int(view.height)));
    SO::AdSequence config;
    config.sequence.push_back(entry);
    // Only the banner is wanted; the switches are changed on the config's copy, never on the
    // caller's entry.
    config.sequence.back().nativeAd._enable = false;
    config.sequence.back().iconAd._enable = false;
    SO::AdSequence::Use(scratch, std::move(config));
    scratch.CreateObject("Ads").AddComponent<KorvaneAdsMediation>();
    auto& admob = GoogleMobileAds::Api::MobileAds::Of(scratch);
    auto& audience = AudienceNetwork::AudienceNetworkAds::Of(scratch);
    auto& unity = UnityEngine::Advertisements::Advertisement::Of(scratch);
    auto frame = [&] {
      admob.Settle();
      audience.Settle();
      unity.Settle();
      scratch.Step(0.02);
    };
    frame();
    if (KorvaneAdsMediation* ads = KorvaneAdsMediation::Instance(scratch)) ads->ShowBanner(0);
    // The library answers a few frames later; one that never answers shows nothing.
    for (int i = 0; i < 120 && shown.empty(); ++i) {
      frame();
      shown = ShownBannerAreas(scratch, view);
    }
  }
  // Done after the inner block, so the temporary World is already destroyed when the caller's
  // becomes current again.
  if (previous) previous->MakeCurrent();
  return shown;
}

}  // namespace Korvane
