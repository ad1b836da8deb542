#pragma once
// Where a banner view sits on the screen.
namespace GoogleMobileAds::Api {

enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

}  // namespace GoogleMobileAds::Api
