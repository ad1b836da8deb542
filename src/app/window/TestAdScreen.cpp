/*
 * Follows which ad the three libraries report as shown, draws it as widgets and hands clicks back
 * to them. Attach sets the libraries to leave a shown ad up; Update then copies the current ad
 * into shown_ and counts its time, AddItems draws from shown_, and Click ends it. shown_ is only a
 * copy, matched by network and unit id, but its elapsed time alone decides between skipped and
 * watched.
 */
#include "app/window/TestAdScreen.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "core/World.h"
#include "device/Device.h"
#include "hosts/BannerAreas.h"
#include "mediation/KorvaneAdsMediation.h"
#include "sdk/admob/MobileAds.h"
#include "sdk/audience_network/AudienceNetworkAds.h"
#include "sdk/unity_ads/Advertisement.h"

namespace app {

namespace Gma = GoogleMobileAds::Api;
namespace Fan = AudienceNetwork;
namespace Uad = UnityEngine::Advertisements;
using engine::Color;
using engine::Rect;
using engine::Vector2;

namespace {
// The libraries are made by the ad adapters; a scene without the mediation has none to look at.
bool HasAds(engine::World& world) { return Korvane::KorvaneAdsMediation::Instance(world) != nullptr; }

UiItem Box(std::string path, Rect r, Color c) {
  UiItem i;
  i.kind = UiKind::Image;
  i.path = std::move(path);
  i.rect = r;
  i.color = c;
  return i;
}

UiItem Label(std::string path, Rect r, std::string text, float pixels, Color c) {
  UiItem i;
  i.kind = UiKind::Text;
  i.path = std::move(path);
  i.rect = r;
  i.text = std::move(text);
  i.fontPixels = pixels;
  i.alignment = engine::TextAnchor::MiddleCenter;
  i.color = c;
  return i;
}

// A text size no larger than pixels that keeps the text on one line of that width (a glyph is some 0.6
// of its size wide).
float Fitting(float pixels, float width, const std::string& text) {
  // Length is counted in bytes, at least 1 so that an empty text does not divide by zero. A
  // 32-character label in a width of 288 gets at most 288 / (0.62 * 32) = 14.5 pixels, even when
  // 20 were asked for.
  return std::min(pixels, width / (0.62f * float(std::max<size_t>(1, text.size()))));
}

void AddBanner(DrawList& list, const std::string& network, Rect r) {
  if (r.width <= 0 || r.height <= 0) return;
  list.ui.push_back(Box("TestAd/Banner/" + network, r, {0.96f, 0.96f, 0.96f, 1}));
  std::string text = "Test Ad: " + network + " banner";
  list.ui.push_back(Label("TestAd/Banner/" + network + "/Label", r, text, Fitting(r.height * 0.4f, r.width * 0.9f, text),
                          {0.1f, 0.1f, 0.1f, 1}));
}
}  // namespace

void TestAdScreen::Attach(engine::World& world) {
  // attached_ is set only once the mediation exists, so earlier calls leave the work to a later
  // frame.
  if (attached_ || !HasAds(world)) return;
  attached_ = true;
  Gma::MobileAds::Of(world).settings().viewer = Gma::Viewer::Stay;
  Fan::AudienceNetworkAds::Of(world).settings().viewer = Fan::Viewer::Stay;
  Uad::Advertisement::Of(world).settings().viewer = Uad::Viewer::Stay;
}

double TestAdScreen::remaining() const {
  return shown_ ? std::max(0.0, kCountdownSeconds - shown_->elapsed) : 0.0;
}

Rect TestAdScreen::CloseRect(const ViewLayout& layout) {
  // Upper right corner, as y grows upwards. A 1280x720 view gives s = 64.8, with a gap of 0.3 s =
  // 19.4 pixels to both edges.
  float s = std::min(layout.view.width, layout.view.height) * 0.09f;
  return {layout.view.x + layout.view.width - s * 1.3f, layout.view.y + layout.view.height - s * 1.3f, s, s};
}

void TestAdScreen::Update(engine::World& world, double realSeconds) {
  std::optional<Shown> now;
  if (HasAds(world)) {
    // The first library with an ad wins, in this order. The rewarded flag only words the title and
    // is left false for Unity Ads.
    if (auto a = Gma::MobileAds::Of(world).shownAd()) now = Shown{"AdMob", a->adUnitId, a->format == Gma::AdFormat::Rewarded, 0};
    else if (auto f = Fan::AudienceNetworkAds::Of(world).shownAd())
      now = Shown{"Audience Network", f->placementId, f->format == Fan::AdFormat::RewardedVideo, 0};
    else if (auto u = Uad::Advertisement::Of(world).shownAd()) now = Shown{"Unity Ads", u->placementId, false, 0};
  }
  if (!now) {
    shown_.reset();
    return;
  }
  if (!shown_ || shown_->network != now->network || shown_->adUnitId != now->adUnitId) {
    shown_ = now;
    return;
  }
  shown_->elapsed += realSeconds;
}

void TestAdScreen::AddItems(engine::World& world, DrawList& list) const {
  const ViewLayout& l = list.layout;
  if (HasAds(world)) {
    // Banners go in first, so the full-screen ad's box comes after them in the list and covers
    // them.
    for (const Korvane::BannerArea& b : Korvane::ShownBannerAreas(world, l.view)) AddBanner(list, b.network, b.rect);
  }
  if (!shown_) return;
  // Sized by the view's short side, in landscape and portrait views alike.
  float unit = std::min(l.view.width, l.view.height) / 720.0f;

  list.ui.push_back(Box("TestAd", l.view, {0.08f, 0.1f, 0.16f, 1}));
  Rect card{l.view.x + l.view.width * 0.2f, l.view.y + l.view.height * 0.3f, l.view.width * 0.6f, l.view.height * 0.4f};
  list.ui.push_back(Box("TestAd/Card", card, {0.26f, 0.52f, 0.96f, 1}));
  std::string title = fmt::format("Test Ad: {}{}", shown_->network, shown_->rewarded ? " (rewarded)" : "");
  list.ui.push_back(Label("TestAd/Title", card, title, Fitting(40 * unit, card.width * 0.9f, title), Color::White()));
  // Rounded up, so 0.2 s left still reads 1 and the text turns to watched just when Click would
  // count the ad as finished.
  int left = int(std::ceil(remaining()));
  std::string countdown = left > 0 ? fmt::format("{} s to the end: closing now skips it", left) : std::string("Watched to the end");
  Rect below{l.view.x, card.y - 70 * unit, l.view.width, 60 * unit};
  list.ui.push_back(Label("TestAd/Countdown", below, countdown, Fitting(30 * unit, below.width * 0.9f, countdown),
                          {0.85f, 0.88f, 0.95f, 1}));
  Rect close = CloseRect(l);
  list.ui.push_back(Box("TestAd/Close", close, {0.92f, 0.92f, 0.92f, 1}));
  list.ui.push_back(Label("TestAd/Close/Label", close, "X", close.height * 0.6f, {0.1f, 0.1f, 0.1f, 1}));
}

bool TestAdScreen::Click(engine::World& world, const ViewLayout& layout, Vector2 p) {
  if (!shown_) return false;
  std::string network = shown_->network;
  // A tap beside the close control is passed on for two of the networks but taken for all three,
  // so nothing under the ad gets it.
  if (!CloseRect(layout).Contains(p)) {
    if (network == "AdMob") Gma::MobileAds::Of(world).TapTestAd();
    else if (network == "Audience Network") Fan::AudienceNetworkAds::Of(world).TapTestAd();
    return true;
  }
  // Read before the reset: without a shown ad remaining() is 0, and every close would count as
  // watched.
  bool watched = remaining() <= 0;
  // Cleared now, so the same unit shown again before the next Update starts a fresh countdown.
  shown_.reset();
  if (network == "AdMob") Gma::MobileAds::Of(world).CloseTestAd(watched);
  else if (network == "Audience Network") Fan::AudienceNetworkAds::Of(world).CloseTestAd(watched);
  else Uad::Advertisement::Of(world).CloseTestAd(watched ? Uad::ShowResult::Finished : Uad::ShowResult::Skipped);
  return true;
}

}  // namespace app
