/*
 * Runs rewarded videos and passes two moments on to the game: an ad is ready, and a reward was
 * earned. Initialize creates the first object, LoadAd requests an ad on it, and ShowAd plays it
 * and marks the object as spent. The next LoadAd moves a spent object to showing_ and continues
 * with a fresh one. From then on callbacks can come from either object, so the sender decides
 * whether the loaded flag or showing_ is touched.
 */
#include "adapters/admob/AdmobRewarded.h"

#include "adapters/admob/AdmobConsent.h"
#include "mediation/Logs.h"
#include "sdk/admob/MobileAds.h"

namespace Korvane::Adpater::Admob {

using namespace GoogleMobileAds::Api;
using Logger::Logs;
using Logger::LogType;

AdmobRewarded::AdmobRewarded(engine::World& world) : RewardedBase(world), rewardedAd(world), showing_(world) {}

void AdmobRewarded::Initialize(const std::string& id, const std::string&, Consent consent) {
  MobileAds::Of(world()).Initialize([](const InitializationStatus&) {});
  id_ = id;
  CreateRewardedAd();
  // Setting this after the object is made is fine, since consent is read only when LoadAd builds a
  // request.
  Adconsent = consent;
}

void AdmobRewarded::CreateRewardedAd() {
  rewardedAd.Make(MobileAds::Of(world()), id_);
  shown_ = false;
  rewardedAd->OnAdLoaded.Add(rewardedAd.Route<EventArgs>(
      [this](RewardedAd* s, const EventArgs& a) { HandleRewardedAdLoaded(s, a); }));
  rewardedAd->OnAdFailedToLoad.Add(rewardedAd.Route<AdFailedToLoadEventArgs>(
      [this](RewardedAd* s, const AdFailedToLoadEventArgs& a) { HandleRewardedAdFailedToLoad(s, a); }));
  rewardedAd->OnAdOpening.Add(rewardedAd.Route<EventArgs>(
      [this](RewardedAd* s, const EventArgs& a) { HandleRewardedAdOpening(s, a); }));
  rewardedAd->OnAdFailedToShow.Add(rewardedAd.Route<AdErrorEventArgs>(
      [this](RewardedAd* s, const AdErrorEventArgs& a) { HandleRewardedAdFailedToShow(s, a); }));
  rewardedAd->OnUserEarnedReward.Add(rewardedAd.Route<Reward>(
      [this](RewardedAd* s, const Reward& a) { HandleUserEarnedReward(s, a); }));
  rewardedAd->OnAdClosed.Add(rewardedAd.Route<EventArgs>(
      [this](RewardedAd* s, const EventArgs& a) { HandleRewardedAdClosed(s, a); }));
}

AdRequest AdmobRewarded::SetConsent(Consent consent) const { return ConsentRequest(consent); }

void AdmobRewarded::LoadAd() {
  if (!rewardedAd) return;  // not initialised
  // A shown object is spent: the load needs a fresh one, which has no ad yet.
  if (shown_) {
    // The move has to come before CreateRewardedAd, which fills the same holder and clears shown_.
    showing_ = std::move(rewardedAd);
    CreateRewardedAd();
    _isAdLoaded = false;
  }
  rewardedAd->LoadAd(SetConsent(Adconsent));
}

void AdmobRewarded::ShowAd() {
  // No null test is needed: the flag rises when an object reports its ad, and the current object
  // is replaced but not released.
  if (!isAdLoaded()) return;
  rewardedAd->Show();
  shown_ = true;
}

void AdmobRewarded::LetGo(RewardedAd* sender) {
  // Only a replaced object goes: the current one stays, spent, until the next load replaces it.
  if (sender && sender == showing_.get()) showing_.Release();
}

void AdmobRewarded::HandleRewardedAdLoaded(RewardedAd*, const EventArgs&) {
  _isAdLoaded = true;
  // The flag is raised first, so a listener that calls ShowAd from this notification passes its
  // check.
  OnAdLoaded(world()).Invoke();
  Logs::ShowLog("Admob Rewarded Video Loaded", LogType::Info);
}

void AdmobRewarded::HandleUserEarnedReward(RewardedAd* sender, const Reward&) {
  // A replaced object's reward still pays; the flag is then the fresh object's.
  if (sender == rewardedAd.get()) _isAdLoaded = false;
  // Raised for the current and the replaced object alike, and after the flag is settled, so
  // listeners see the new state.
  OnAdCompleted(world()).Invoke();
  Logs::ShowLog("Admob Rewarded Video giving reward", LogType::Info);
}

void AdmobRewarded::HandleRewardedAdFailedToLoad(RewardedAd*, const AdFailedToLoadEventArgs&) {
  Logs::ShowLog("Admob Rewarded Video fail to load", LogType::Info);
}

void AdmobRewarded::HandleRewardedAdOpening(RewardedAd*, const EventArgs&) {
  Logs::ShowLog("Admob Rewarded Video opened", LogType::Info);
}

void AdmobRewarded::HandleRewardedAdFailedToShow(RewardedAd* sender, const AdErrorEventArgs&) {
  Logs::ShowLog("Admob Rewarded Video fail to show", LogType::Info);
  // If the failing object is the current one it stays, and shown_ makes the next LoadAd replace
  // it.
  LetGo(sender);
}

void AdmobRewarded::HandleRewardedAdClosed(RewardedAd* sender, const EventArgs&) {
  Logs::ShowLog("Admob Rewarded Video Closed", LogType::Info);
  LetGo(sender);
}

}  // namespace Korvane::Adpater::Admob
