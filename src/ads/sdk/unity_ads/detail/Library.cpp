/*
 * Keeps the state of placements, screen and banner, and turns each operation into callbacks. An
 * operation changes state under mutex_, releases it, then hands the callback to Deliver, which
 * runs it at once or queues it on the dispatcher's thread. A placement goes from Empty to Loading
 * to Ready, and back to Empty when its ad is used or its load fails. Listeners are looked up when
 * an event is delivered, not when it is queued, so one added in between still hears it.
 */
#include "sdk/unity_ads/detail/Library.h"

#include <algorithm>

namespace UnityEngine::Advertisements::detail {

// Inline ignores the delay and runs the task before returning, so callers must not hold mutex_
// here: the tasks lock it themselves.
void Library::Deliver(double delaySeconds, std::function<void()> task) {
  if (settings.delivery == Delivery::Inline)
    task();
  else
    dispatcher_.Enqueue(delaySeconds, std::move(task));
}

// Calls a copy of the list with the lock free, so a handler may add or remove listeners. One
// removed during the round still hears this event, and the copy keeps it alive until then.
void Library::Tell(const std::function<void(IUnityAdsListener&)>& f) {
  std::vector<std::shared_ptr<IUnityAdsListener>> listeners;
  {
    std::lock_guard lock(mutex_);
    listeners = listeners_;
  }
  for (auto& l : listeners) f(*l);
}

// A repeated call replaces the game id and test mode and raises the count; placements and
// listeners stay as they are.
void Library::Initialize(const std::string& gameId, bool testMode) {
  std::lock_guard lock(mutex_);
  initialized_ = true;
  ++initializeCount_;
  gameId_ = gameId;
  testMode_ = testMode;
}

bool Library::isInitialized() const {
  std::lock_guard lock(mutex_);
  return initialized_;
}

int Library::initializeCount() const {
  std::lock_guard lock(mutex_);
  return initializeCount_;
}

std::string Library::gameId() const {
  std::lock_guard lock(mutex_);
  return gameId_;
}

bool Library::testMode() const {
  std::lock_guard lock(mutex_);
  return testMode_;
}

void Library::SetMetaData(const MetaData& metaData) {
  std::lock_guard lock(mutex_);
  metaData_.push_back(metaData);
}

std::vector<MetaData> Library::MetaDataHandedOver() const {
  std::lock_guard lock(mutex_);
  return metaData_;
}

void Library::AddListener(std::shared_ptr<IUnityAdsListener> listener) {
  if (!listener) return;
  std::lock_guard lock(mutex_);
  listeners_.push_back(std::move(listener));
}

void Library::RemoveListener(const std::shared_ptr<IUnityAdsListener>& listener) {
  std::lock_guard lock(mutex_);
  // Erases every entry equal to the listener: one added twice hears each event twice, and a single
  // removal takes both off.
  std::erase(listeners_, listener);
}

int Library::listenerCount() const {
  std::lock_guard lock(mutex_);
  return int(listeners_.size());
}

bool Library::IsReady(const std::string& placementId) const {
  std::lock_guard lock(mutex_);
  auto it = placements_.find(placementId);
  return it != placements_.end() && it->second == Phase::Ready;
}

void Library::Load(const std::string& placementId) {
  {
    std::lock_guard lock(mutex_);
    if (initialized_) {
      Phase& phase = placements_[placementId];
      // A ready ad is kept, and a load under way gets one answer.
      if (phase != Phase::Empty) return;
      phase = Phase::Loading;
      requests_.push_back({placementId, false});
    }
  }
  if (!isInitialized()) {
    Deliver(0, [this, placementId] {
      Tell([&](IUnityAdsListener& l) {
        l.OnUnityAdsDidError("Unity Ads is not initialized: cannot load " + placementId);
      });
    });
    return;
  }
  const NetworkBehaviour& answer = settings.For(placementId);
  // Fill and error are copied into the task, so later changes to the settings do not alter an
  // answer on its way.
  Deliver(answer.loadDelaySeconds, [this, placementId, fill = answer.fill, error = answer.error] {
    {
      std::lock_guard lock(mutex_);
      // Set before the listeners are told, so a handler can act at once: Show from the ready
      // callback finds the ad, and Load from the error callback starts a new request.
      placements_[placementId] = fill ? Phase::Ready : Phase::Empty;
    }
    if (fill)
      Tell([&](IUnityAdsListener& l) { l.OnUnityAdsReady(placementId); });
    else
      Tell([&](IUnityAdsListener& l) { l.OnUnityAdsDidError(placementId + ": " + error); });
  });
}

// The order of the checks decides whether the ad is used up. If A is ready while B is on the
// screen, Show(A) reports an error and Failed, but A stays Ready and can be shown later. With the
// viewer Fail and a free screen, A becomes Empty and has to load again.
void Library::Show(const std::string& placementId) {
  std::string error;
  {
    std::lock_guard lock(mutex_);
    auto it = placements_.find(placementId);
    if (it == placements_.end() || it->second != Phase::Ready)
      error = "Placement " + placementId + " is not ready";
    else if (screen_)
      error = "Another ad is on the screen";
    else if (settings.viewer == Viewer::Fail) {
      it->second = Phase::Empty;  // the ad is gone; the placement may load another
      error = "The ad of " + placementId + " could not be shown";
    } else {
      it->second = Phase::Empty;
      screen_ = placementId;
      closing_ = false;
    }
  }
  if (!error.empty()) {
    // Both calls share one task, so no other queued event comes between the error and its Failed
    // result.
    Deliver(0, [this, placementId, error] {
      Tell([&](IUnityAdsListener& l) { l.OnUnityAdsDidError(error); });
      Tell([&](IUnityAdsListener& l) { l.OnUnityAdsDidFinish(placementId, ShowResult::Failed); });
    });
    return;
  }
  // Must come before the close below: both have delay 0 and run in the order queued, so listeners
  // hear the start before the finish.
  Deliver(0, [this, placementId] { Tell([&](IUnityAdsListener& l) { l.OnUnityAdsDidStart(placementId); }); });
  if (settings.viewer == Viewer::Finish)
    CloseTestAd(ShowResult::Finished);
  else if (settings.viewer == Viewer::Skip)
    CloseTestAd(ShowResult::Skipped);
}

void Library::CloseTestAd(ShowResult result) {
  std::string placementId;
  {
    std::lock_guard lock(mutex_);
    // closing_ lets one close through per show. The screen stays taken until the queued finish
    // runs, so a second call in that time is dropped and the first result stands; the next
    // successful Show resets the flag.
    if (!screen_ || closing_) return;
    closing_ = true;
    placementId = *screen_;
  }
  Finish(placementId, result);
}

void Library::Finish(const std::string& placementId, ShowResult result) {
  Deliver(0, [this, placementId, result] {
    {
      std::lock_guard lock(mutex_);
      // Freed before the listeners are told, so a finish handler can show the next ready placement
      // straight away.
      screen_.reset();
    }
    Tell([&](IUnityAdsListener& l) { l.OnUnityAdsDidFinish(placementId, result); });
  });
}

std::optional<ShownAd> Library::Screen() const {
  std::lock_guard lock(mutex_);
  if (!screen_) return std::nullopt;
  return ShownAd{*screen_};
}

void Library::SetBannerPosition(BannerPosition position) {
  std::lock_guard lock(mutex_);
  bannerPosition_ = position;
}

void Library::LoadBanner(const std::string& placementId, std::shared_ptr<BannerLoadOptions> options) {
  bool initialized;
  {
    std::lock_guard lock(mutex_);
    initialized = initialized_;
    if (initialized) {
      bannerLoadOptions_ = options;  // the answer goes to the newest options
      // With a load under way only the options are swapped: no second request is recorded, and the
      // one answer goes to the newer callbacks.
      if (bannerLoading_) return;
      bannerLoading_ = true;
      requests_.push_back({placementId, true});
    }
  }
  if (!initialized) {
    Deliver(0, [options] {
      if (options) options->errorCallback.Raise("Unity Ads is not initialized");
    });
    return;
  }
  const NetworkBehaviour& answer = settings.For(placementId);
  Deliver(answer.loadDelaySeconds, [this, placementId, fill = answer.fill, error = answer.error] {
    std::shared_ptr<BannerLoadOptions> current;
    {
      std::lock_guard lock(mutex_);
      bannerLoading_ = false;
      // Read when the answer arrives, to pick up options swapped in since the request. They may be
      // null; the banner then still counts as loaded, but nobody is called.
      current = bannerLoadOptions_;
      if (fill) bannerLoaded_ = placementId;
    }
    if (!current) return;
    if (fill)
      current->loadCallback.Raise();
    else
      current->errorCallback.Raise(error);
  });
}

void Library::ShowBanner(const std::string& placementId, std::shared_ptr<BannerOptions> options) {
  {
    std::lock_guard lock(mutex_);
    // An empty bannerLoaded_ equals no string, so this also returns when no banner has been loaded
    // at all.
    if (bannerLoaded_ != placementId) return;  // nothing loaded to show
    bannerOptions_ = options;
    bannerVisible_ = true;
    // The position is copied at the show, so a later SetBannerPosition moves the banner only from
    // its next show.
    bannerShownAt_ = bannerPosition_;
  }
  Deliver(0, [options] {
    if (options) options->showCallback.Raise();
  });
}

void Library::HideBanner(bool destroy) {
  std::shared_ptr<BannerOptions> hidden;
  {
    std::lock_guard lock(mutex_);
    // Taken before destroy resets the options, so the hide callback is still raised. A banner
    // already hidden leaves this null and a second Hide raises nothing. Without destroy the banner
    // stays loaded and can be shown again without a new load.
    if (bannerVisible_) hidden = bannerOptions_;
    bannerVisible_ = false;
    if (destroy) {
      bannerLoaded_.reset();
      bannerOptions_.reset();
    }
  }
  if (hidden) Deliver(0, [hidden] { hidden->hideCallback.Raise(); });
}

bool Library::BannerLoaded() const {
  std::lock_guard lock(mutex_);
  return bannerLoaded_.has_value();
}

std::optional<ShownBanner> Library::Banner() const {
  std::lock_guard lock(mutex_);
  if (!bannerVisible_ || !bannerLoaded_) return std::nullopt;
  return ShownBanner{*bannerLoaded_, bannerShownAt_};
}

// The click goes to the options of the latest successful show. True means it was handed to
// Deliver; on the library's own thread the handler may run after this returns.
bool Library::TapBanner() {
  std::shared_ptr<BannerOptions> shown;
  {
    std::lock_guard lock(mutex_);
    if (bannerVisible_) shown = bannerOptions_;
  }
  if (!shown) return false;
  Deliver(0, [shown] { shown->clickCallback.Raise(); });
  return true;
}

std::vector<RecordedRequest> Library::Requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

// Empties the record only. Loads under way keep their phase and still answer, without a new entry
// in the list.
void Library::ClearRequests() {
  std::lock_guard lock(mutex_);
  requests_.clear();
}

}  // namespace UnityEngine::Advertisements::detail
