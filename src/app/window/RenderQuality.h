#pragma once
// How much the window spends on a frame: high draws shadows and smooths edges (multisampling), low
// draws neither, for slow devices and software rendering.
#include <optional>
#include <string_view>

namespace app {

enum class RenderQuality { Low, High };

/// "low" or "high"; nothing for any other text.
inline std::optional<RenderQuality> ParseRenderQuality(std::string_view text) {
  if (text == "low") return RenderQuality::Low;
  if (text == "high") return RenderQuality::High;
  return std::nullopt;
}

inline const char* RenderQualityName(RenderQuality q) { return q == RenderQuality::Low ? "low" : "high"; }

}  // namespace app
