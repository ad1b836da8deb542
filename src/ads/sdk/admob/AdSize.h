#pragma once
// A banner's size in density-independent pixels; the smart banner spans the screen's full width.
namespace GoogleMobileAds::Api {

struct AdSize {
  /// The width of a banner that spans the screen.
  static constexpr int FullWidth = -1;

  int Width = 320;
  int Height = 50;

  /// The standard banner, 320 by 50.
  static constexpr AdSize Banner() { return {320, 50}; }
  /// The smart banner: the screen's full width, 50 high.
  static constexpr AdSize SmartBanner() { return {FullWidth, 50}; }
  bool operator==(const AdSize&) const = default;
};

}  // namespace GoogleMobileAds::Api
