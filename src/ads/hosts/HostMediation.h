#pragma once
// The mediation a scene host talks to. The hosts need the mediation's object in the World already; one
// that is not there is logged as an error (naming the host) instead of being called.
namespace Korvane {

class KorvaneAdsMediation;

/// The current World's mediation; null, with an error naming host, when there is none.
KorvaneAdsMediation* HostMediation(const char* host);

}  // namespace Korvane
