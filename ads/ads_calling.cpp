/*
 * Passes a screen's ad buttons on to the ad service, which is looked up again on each call, so
 * without one a press does nothing. The screen's start asks for the app open ad, and enabling it
 * registers RequestReward as a reward listener. That same function serves the reward button, so an
 * earned reward also asks for the next rewarded ad.
 */
#include "ads/ads_calling.h"

#include "ads/ads_manager.h"
#include "platform/log.h"

namespace {
// The service is authored into the launch scene; a screen without it simply has no ads.
AdsManager* Service() {
  return AdsManager::instance.get();
}
}  // namespace

void AdsCalling::Start() {
  if (AdsManager* ads = Service()) ads->ShowAppOpenAd();
}

void AdsCalling::OnEnable() {
  if (AdsManager* ads = Service())
    ads->Events().onRewardedVideoAdRewarded.AddListener(&RequestReward);
}

void AdsCalling::ShowMrac() {
  if (AdsManager* ads = Service()) ads->ShowMrec();
}

void AdsCalling::HideMrac() {
  if (AdsManager* ads = Service()) ads->HideMrec();
}

void AdsCalling::ShowBannerBtn() {
  if (AdsManager* ads = Service()) ads->ShowTopBanner();
}

void AdsCalling::HideBannerBtn() {
  if (AdsManager* ads = Service()) ads->HideBanner();
}

void AdsCalling::showInter() {
  AdsManager* ads = Service();
  if (!ads) return;
  // With nothing loaded, this call only starts a load, and the one below asks again at once. With
  // an ad loaded, only the one below runs.
  if (!ads->IsInterstitialAdLoaded()) ads->ShowInterstitialAd();
  ads->ShowInterstitialAd();
}

void AdsCalling::GetReward() {
  RequestReward();
}

void AdsCalling::RequestReward() {
  if (AdsManager* ads = Service()) ads->ShowRewardedAd(AdsManager::RewardedCallBack(&RewardedNew));
}

void AdsCalling::RewardedNew() {
  engine::Log::Info("Rewarded Ads Calling ");
}

std::span<const engine::Operation<AdsCalling>> AdsCalling::Operations() {
  static constexpr engine::Operation<AdsCalling> table[] = {
      {"ShowMrac", &AdsCalling::ShowMrac},   {"HideMrac", &AdsCalling::HideMrac},
      {"ShowBannerBtn", &AdsCalling::ShowBannerBtn}, {"HideBannerBtn", &AdsCalling::HideBannerBtn},
      {"showInter", &AdsCalling::showInter}, {"GetReward", &AdsCalling::GetReward}};
  return table;
}
