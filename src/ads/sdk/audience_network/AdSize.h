#pragma once
// The banner view sizes the network serves, by their height in the library's units.
namespace AudienceNetwork {

enum class AdSize { BANNER_HEIGHT_50, BANNER_HEIGHT_90, RECTANGLE_HEIGHT_250 };

/// The height of a banner of that size, in the library's units.
constexpr double HeightOf(AdSize size) {
  switch (size) {
    case AdSize::BANNER_HEIGHT_50: return 50;
    case AdSize::BANNER_HEIGHT_90: return 90;
    case AdSize::RECTANGLE_HEIGHT_250: return 250;
  }
  return 50;
}

}  // namespace AudienceNetwork
