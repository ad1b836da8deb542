#pragma once
// The vertical anchor of a banner view.
namespace AudienceNetwork {

enum class AdPosition : int { CUSTOM = 0, TOP = 1, BOTTOM = 2 };

}  // namespace AudienceNetwork
