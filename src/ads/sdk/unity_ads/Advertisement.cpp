/*
 * Gives the main thread one entry point to the ad library and keeps no ad state of its own. Calls
 * are passed to a shared detail::Library, which holds the placements, listeners, banner and
 * records. The banner object works on that same instance, so a banner load shows up in requests()
 * beside the full-screen ones.
 */
#include "sdk/unity_ads/Advertisement.h"

#include "core/World.h"
#include "sdk/unity_ads/detail/Library.h"

namespace UnityEngine::Advertisements {

// library_ is declared before banner_ and so is built first; banner_ then copies a pointer that is
// already set. Swapping the two members would hand the banner an empty one.
Advertisement::Advertisement() : library_(std::make_shared<detail::Library>()), banner_(library_) {}

Advertisement::~Advertisement() = default;

Advertisement& Advertisement::Of(engine::World& world) { return world.Statics<Advertisement>(); }

bool Advertisement::isInitialized() const { return library_->isInitialized(); }
void Advertisement::Initialize(const std::string& gameId, bool testMode) { library_->Initialize(gameId, testMode); }
void Advertisement::SetMetaData(const MetaData& metaData) { library_->SetMetaData(metaData); }
void Advertisement::AddListener(std::shared_ptr<IUnityAdsListener> listener) {
  library_->AddListener(std::move(listener));
}
void Advertisement::RemoveListener(const std::shared_ptr<IUnityAdsListener>& listener) {
  library_->RemoveListener(listener);
}
bool Advertisement::IsReady(const std::string& placementId) const { return library_->IsReady(placementId); }
void Advertisement::Load(const std::string& placementId) { library_->Load(placementId); }
void Advertisement::Show(const std::string& placementId) { library_->Show(placementId); }

// Overwrites the live settings as a whole. A load already sent has copied its delay, fill and
// error, so it still answers the old way; the viewer is read at each Show.
void Advertisement::Configure(const UnityAdsSettings& settings) { library_->settings = settings; }
UnityAdsSettings& Advertisement::settings() { return library_->settings; }
int Advertisement::initializeCount() const { return library_->initializeCount(); }
std::string Advertisement::gameId() const { return library_->gameId(); }
bool Advertisement::testMode() const { return library_->testMode(); }
std::vector<MetaData> Advertisement::metaDataHandedOver() const { return library_->MetaDataHandedOver(); }
int Advertisement::listenerCount() const { return library_->listenerCount(); }
std::vector<RecordedRequest> Advertisement::requests() const { return library_->Requests(); }
void Advertisement::ClearRequests() { library_->ClearRequests(); }
std::optional<ShownAd> Advertisement::shownAd() const { return library_->Screen(); }
std::optional<ShownBanner> Advertisement::banner() const { return library_->Banner(); }
void Advertisement::CloseTestAd(ShowResult result) { library_->CloseTestAd(result); }
bool Advertisement::TapBanner() { return library_->TapBanner(); }
void Advertisement::Settle() { library_->Settle(); }
void Advertisement::AnswerNow() { library_->AnswerNow(); }

}  // namespace UnityEngine::Advertisements
