/*
 * Answers the screen size through the world's library, which Of measures afresh from the device on
 * each call.
 */
#include "sdk/audience_network/AdUtility.h"

#include "sdk/audience_network/AudienceNetworkAds.h"

namespace AudienceNetwork {

double AdUtility::Width(engine::World& world) { return AudienceNetworkAds::Of(world).ScreenWidth(); }

double AdUtility::Height(engine::World& world) { return AudienceNetworkAds::Of(world).ScreenHeight(); }

}  // namespace AudienceNetwork
