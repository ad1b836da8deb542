#pragma once
// Where the banner sits on the screen.
namespace UnityEngine::Advertisements {

enum class BannerPosition { TOP_LEFT, TOP_CENTER, TOP_RIGHT, BOTTOM_LEFT, BOTTOM_CENTER, BOTTOM_RIGHT, CENTER };

}  // namespace UnityEngine::Advertisements
