// Ad buttons a screen can carry: the MREC, the top banner, an interstitial and a rewarded ad,
// the app open ad when the screen starts, and a listener on the service's rewarded-ad reward.
// It grants the player nothing; its reward only writes a log line.
#pragma once

#include "platform/component.h"

class AdsCalling : public engine::Component {
 public:
  void Start() override;
  void OnEnable() override;

  void ShowMrac();
  void HideMrac();
  void ShowBannerBtn();
  void HideBannerBtn();
  void showInter();
  void GetReward();

  bool Call(std::string_view name) override;

 private:
  // The listener and the reward ask for nothing from the component, so they stay valid after
  // it is gone (the service outlives every screen).
  static void RequestReward();
  static void RewardedNew();
};
