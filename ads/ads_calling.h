// Ad buttons a screen can carry: the MREC, the top banner, an interstitial and a rewarded ad,
// the app open ad when the screen starts, and a listener on the service's rewarded-ad reward.
// It grants the player nothing; its reward only writes a log line.
#pragma once

#include <span>

#include "platform/operations.h"

class AdsCalling : public engine::WithOperations<AdsCalling> {
 public:
  // What its buttons may be bound to; the scene's binding check reads the same table.
  static std::span<const engine::Operation<AdsCalling>> Operations();

  void Start() override;
  void OnEnable() override;

  void ShowMrac();
  void HideMrac();
  void ShowBannerBtn();
  void HideBannerBtn();
  void showInter();
  void GetReward();

 private:
  // The listener and the reward ask for nothing from the component, so they stay valid after
  // it is gone (the service outlives every screen).
  static void RequestReward();
  static void RewardedNew();
};
