// The booster shop: the offer a booster button opens, paid in coins or by a rewarded advert.
#include "level_flow/purchase_popup.h"

#include <string>

#include "ads/ads_manager.h"
#include "level_flow/booster_stock.h"
#include "level_flow/coin_flight.h"
#include "level_flow/hide_popup.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/present/image.h"
#include "platform/present/text.h"
#include "platform/tween/tween_system.h"
#include "progress/player_pref_controller.h"
#include "ui_animation/get_item_effect.h"
#include "ui_animation/popup_animation.h"

namespace {
using Prefs = PlayerPrefController;
constexpr float kBoughtScale = 0.8f, kRestScale = 0.7f, kPulseSeconds = 1;
}  // namespace

std::span<const engine::Operation<PurchasePopup>> PurchasePopup::Operations() {
  static constexpr engine::Operation<PurchasePopup> table[] = {
      {"OnPurchase", &PurchasePopup::OnPurchase},
      {"PurchaseOnAd", &PurchasePopup::PurchaseOnAd},
      {"OnHide", &PurchasePopup::OnHide},
  };
  return table;
}

// Every offer is an opening of its own, also one made while the popup is still up after the last
// purchase or playing its closing animation: it sells at once, and the last purchase's close no
// longer shuts it.
void PurchasePopup::OpenPopup(PowerupsType type, int quantity, int numOfCoins) {
  StopRoutine(closing_);
  closing_ = {};
  if (!object().activeSelf())
    object().SetActive(true);  // switching it on opens it
  else if (auto* popup = object().GetComponent<PopupAnimation>())
    popup->OnShow();
  if (quantityTxt) quantityTxt->text = "+" + std::to_string(quantity);
  if (coinTxt) coinTxt->text = std::to_string(numOfCoins);
  powerupsType_ = type;
  coinNum_ = numOfCoins;
  num_ = quantity;
  if (freezeImg && matchImg && shuffleImg && powerupImg) {
    switch (type) {
      case PowerupsType::Match:
        powerupImg->sprite = matchImg;
        break;
      case PowerupsType::Shuffle:
        powerupImg->sprite = shuffleImg;
        break;
      case PowerupsType::Freeze:
        powerupImg->sprite = freezeImg;
        break;
    }
  }
}

// The pack and its price are one transaction, and one purchase per opening of the popup: a
// second tap before it closes buys nothing.
void PurchasePopup::OnPurchase() {
  engine::Log::Info(std::to_string(coinNum_));
  const int coins = Prefs::Coins();
  if (coins < coinNum_) return;
  if (!TakePanelChoice(&object())) return;
  PlayerPrefController::Change purchase;
  purchase.coins = coins - coinNum_;
  Grant(purchase);
  PlayCoinEffect();
}

void PurchasePopup::PurchaseOnAd() {
  if (PanelChoiceOpen(&object())) ShowRewarded();
}

// The advert's reward: a reward that arrives after this opening's purchase was made (or the
// popup closed) grants nothing more.
void PurchasePopup::Purchased() {
  if (!TakePanelChoice(&object())) return;
  PlayerPrefController::Change purchase;
  Grant(purchase);
}

void PurchasePopup::Grant(PlayerPrefController::Change& purchase) {
  SetStock(powerupsType_, StockOf(powerupsType_) + num_, purchase);
  Prefs::Commit(purchase);
  if (engine::Image* image = powerupImg.get()) {
    engine::Object& picture = image->object();
    engine::TweenSystem& tweens = engine::Tweens(engine());
    tweens.Scale(picture, kBoughtScale, kPulseSeconds)
        .OnComplete([&tweens, ref = engine::Ref<engine::Object>(picture)] {
          if (engine::Object* o = ref.get()) tweens.Scale(*o, kRestScale, kPulseSeconds);
        });
  }
  closing_ = StartRoutine(WaitToClose());
  if (storeChanged) storeChanged();
}

engine::Routine PurchasePopup::WaitToClose() {
  co_await engine::WaitForSeconds{kCloseDelay};
  OnHide();
}

// ---------------------------------------------------------------- calls out

void PurchasePopup::OnHide() {
  HidePopup(object());
}

void PurchasePopup::PlayCoinEffect() {
  if (GetItemEffect* effect = GetItemEffect::mInstance.get())
    effect->GetItem(coin_flight::kItem, coin_flight::kIcons, object().WorldPosition(), nullptr,
                    GetItemEffectType::Explostion_First);
}

void PurchasePopup::ShowRewarded() {
  if (AdsManager* ads = AdsManager::instance.get())
    ads->ShowRewardedAd(AdsManager::RewardedCallBack(*this, &PurchasePopup::Purchased));
}
