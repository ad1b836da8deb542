#pragma once
// The level fixtures with the ad mediation at hand: a launch scene whose mediation survives loads, run
// over the desktop AdMob library with a configuration of two AdMob screens. Answers arrive at once and
// every full-screen ad stays on screen until the test closes it, so a test sees which ad a control showed
// and decides whether a rewarded video was watched to its end. Taps go through UiInput, as a player's do.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "AdTypes.h"
#include "core/Log.h"
#include "level/LevelScene.h"
#include "mediation/AdSequence.h"
#include "mediation/KorvaneAdsMediation.h"
#include "sdk/admob/MobileAds.h"
#include "storage/SavedState.h"
#include "support/StepUntil.h"
#include "ui/Text.h"
#include "ui/UiInput.h"

namespace leveltest {

/// An in-memory store that keeps every integer written, in order, so a test sees values the game
/// overwrote within the same call.
class WriteLog : public engine::MemorySavedState {
 public:
  /// The integers written under key, oldest first.
  std::vector<int> Writes(const std::string& key) const {
    std::vector<int> out;
    for (const auto& [k, v] : writes_)
      if (k == key) out.push_back(v);
    return out;
  }

 protected:
  void Written(const std::string& key, const Value& value) override {
    if (const int* i = std::get_if<int>(&value)) writes_.emplace_back(key, *i);
  }

 private:
  std::vector<std::pair<std::string, int>> writes_;
};

class ActionsScene : public LevelScene {
 protected:
  using AdFormat = GoogleMobileAds::Api::AdFormat;

  ActionsScene() {
    Korvane::RegisterAdTypes(engine::TypeRegistry::Global());
    auto store = std::make_shared<WriteLog>();
    writes = store.get();
    w.SetSavedState(std::move(store));
    engine::Log::SetConsole(false);
  }
  ~ActionsScene() override { engine::Log::SetConsole(true); }

  /// Two AdMob screens (0 main menu, 1 the levels) for every kind of ad.
  static Korvane::SO::AdSequence Config() {
    using D = Korvane::KorvaneAdsData;
    Korvane::SO::AdSequence config;
    for (int i = 0; i < 2; ++i) {
      Korvane::Base::NetworkType::SceneSequence e;
      e.interstitial = {{D::InterstitialAdType::Admob}, D::InterstitialAdType::Admob};
      e.rewarded = {{D::RewardedAdType::Admob}, D::RewardedAdType::Admob};
      e.banner.Enable = true;
      e.banner.sequence = {D::BannerAdType::Admob};
      e.banner.failOver = D::BannerAdType::Admob;
      config.sequence.push_back(e);
    }
    return config;
  }

  /// Loads the launch scene and waits (at most 20 frames) until its mediation has started.
  void StartAds() {
    Korvane::SO::AdSequence::Use(w, Config());
    auto& settings = ads().settings();
    settings.delivery = GoogleMobileAds::Api::Delivery::Inline;
    settings.viewer = GoogleMobileAds::Api::Viewer::Stay;
    Load("Launch");
    ASSERT_TRUE(testsupport::StepUntil(w, [&] { return mediation() && mediation()->IsInitialized(); }, 20,
                                       "the mediation to start"));
  }

  GoogleMobileAds::Api::MobileAds& ads() { return GoogleMobileAds::Api::MobileAds::Of(w); }
  Korvane::KorvaneAdsMediation* mediation() { return Korvane::KorvaneAdsMediation::Instance(w); }
  /// The kind of the full-screen ad on screen; none when the screen is free.
  std::optional<AdFormat> OnScreen() {
    auto shown = ads().shownAd();
    return shown ? std::optional<AdFormat>(shown->format) : std::nullopt;
  }
  /// Closes the ad on screen (a rewarded one watched to its end or not) and lets its answers arrive.
  void CloseAd(bool watchedToEnd) {
    ads().CloseTestAd(watchedToEnd);
    Frames(2);
  }
  /// Pending subscriptions of the level to rewarded completions.
  int Subscriptions() { return mediation() ? mediation()->OnRewardedAdCompleted.count() : -1; }

  /// Taps the button at a path; fails the test when it does not take the tap.
  void Tap(const std::string& path) { EXPECT_TRUE(engine::UiInput::Click(w, path)) << path << " took no tap"; }
  std::string TextAt(const std::string& path) { return Get<engine::Text>(path).text; }

  WriteLog* writes = nullptr;
};

}  // namespace leveltest
