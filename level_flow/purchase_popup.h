// The booster shop of the gameplay scene: a pack of one in-level booster for coins or for a
// rewarded advert, offered when a booster button finds no stock.
#pragma once

#include <functional>
#include <span>
#include <string_view>

#include "level_flow/powerups_type.h"
#include "platform/component.h"
#include "platform/operations.h"
#include "platform/present/picture.h"
#include "platform/ref.h"
#include "platform/routine.h"
#include "progress/player_pref_controller.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class PurchasePopup : public engine::WithOperations<PurchasePopup> {
 public:
  static constexpr float kCloseDelay = 2;  // seconds from a purchase to the popup's closing

  engine::Ref<engine::Text> quantityTxt;
  engine::Ref<engine::Text> coinTxt;
  engine::Ref<engine::Image> powerupImg;
  engine::PictureRef freezeImg, matchImg, shuffleImg;

  // Told after a purchase has been stored, so the screen shows the new coins and stocks; the
  // controller that opens the popup sets it.
  std::function<void()> storeChanged;

  void OpenPopup(PowerupsType type, int quantity, int numOfCoins);
  void OnPurchase();
  void PurchaseOnAd();
  void Purchased();
  // The buttons' operations by name; "OnHide" is the close button.
  static std::span<const engine::Operation<PurchasePopup>> Operations();

 private:
  engine::Routine WaitToClose();
  // Adds the pack to `purchase` (which may already hold the price) and stores both at once.
  void Grant(PlayerPrefController::Change& purchase);
  // The calls out to the popup animation, the coin flight and the ad service.
  void OnHide();
  void PlayCoinEffect();
  void ShowRewarded();

  engine::RoutineHandle closing_;  // the close after this opening's purchase
  PowerupsType powerupsType_ = PowerupsType::Freeze;
  int coinNum_ = 0;
  int num_ = 0;
};
