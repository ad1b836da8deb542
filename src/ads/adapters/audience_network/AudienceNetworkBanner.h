#pragma once
// Audience Network behind BannerBase (registry number 22). Each load makes a new banner view (a view
// still there from an earlier load is disposed of first, so one banner at most is on the screen); the
// view places itself by the rule of GetAdPosition once its ad arrives. Hiding disposes of the view: an
// answer for it still on its way shows nothing. Consent is not applied.
#include <string>

#include "mediation/BannerBase.h"
#include "mediation/HeldObject.h"
#include "sdk/audience_network/AdPosition.h"
#include "sdk/audience_network/AdView.h"

namespace Korvane::Adpater::AudienceNetwork {

class AudienceNetworkBanner : public Base::BannerBase {
 public:
  using Consent = Base::NetworkType::Consent;
  using AdView = ::AudienceNetwork::AdView;

  /// Where the banner goes: the vertical anchor, the width in the library's units, the left edge.
  struct AdValue {
    ::AudienceNetwork::AdPosition pos = ::AudienceNetwork::AdPosition::CUSTOM;
    double width = 0;
    double xposition = 0;
  };

  explicit AudienceNetworkBanner(engine::World& world);

  void Initialize(const std::string& id, const std::string& appId, Consent consent) override;
  void LoadAd(Base::NetworkType::BannerSize bannerSize, Base::NetworkType::BannerPosition bannerPosition) override;
  void HideAd() override;
  /// Shows a loaded view again at the place GetAdPosition gives on the new screen.
  void ScreenChanged() override;
  /// The banner width for a size, in the library's units: 320, the library's screen width, else 0.
  double GetAdSize(Base::NetworkType::BannerSize bannerSize);
  /// Where a banner of the last request's size goes for a position. The x offsets are taken from the
  /// engine's screen width in pixels (half of it, in integers, less 320; then less 160 for the centre).
  AdValue GetAdPosition(Base::NetworkType::BannerPosition bannerPosition);
  /// Shows the view at the place: y 0 at the top, the library's screen height less 50 at the bottom.
  void Show(const AdValue& adValue);

  void BannerLoaded();
  void BannerFailedToLoad(const std::string& error);
  void BannerImpressionLog();
  void BannerClicked();

  /// The view of the last load; null before the first and after HideAd.
  AdView* view() const { return adView.get(); }

 private:
  struct HandlerIds {
    int loaded = 0, failed = 0, impression = 0, clicked = 0;
  };

  std::string ID;
  Base::HeldObject<AdView> adView;
  HandlerIds handlers_;
  Base::NetworkType::BannerSize bannerSize = Base::NetworkType::BannerSize::Banner;
  Base::NetworkType::BannerPosition bannerPosition = Base::NetworkType::BannerPosition::Top_Center;
};

}  // namespace Korvane::Adpater::AudienceNetwork
