/*
 * Keeps no copy of either choice: each query reads the preference store, and a press writes the
 * flipped value there before swapping the pair of buttons. Reduced motion is also pushed to the
 * platform; bigger goods is only stored here.
 */
#include "content/scenes/comfort_settings.h"

#include "platform/present/motion.h"
#include "progress/player_pref_controller.h"

namespace content {
namespace {

// Only 1 means on; any other stored number reads as off.
bool Stored(const char* key) { return PlayerPrefController::Store().GetInt(key) == 1; }

void ShowPair(const engine::Ref<engine::Object>& on, const engine::Ref<engine::Object>& off,
              bool isOn) {
  if (on) on->SetActive(isOn);
  if (off) off->SetActive(!isOn);
}

}  // namespace

bool ComfortSettings::ReduceMotion() { return Stored(kReduceMotionKey); }
bool ComfortSettings::BiggerGoods() { return Stored(kBiggerGoodsKey); }

void ComfortSettings::ApplyStored() { engine::Motion::SetReduced(ReduceMotion()); }

std::span<const engine::Operation<ComfortSettings>> ComfortSettings::Operations() {
  // Static, so the returned span stays valid after the call.
  static constexpr engine::Operation<ComfortSettings> table[] = {
      {"ReduceMotionControl", &ComfortSettings::ReduceMotionControl},
      {"BiggerGoodsControl", &ComfortSettings::BiggerGoodsControl},
  };
  return table;
}

void ComfortSettings::Start() {
  ShowPair(onMotionButton, offMotionButton, ReduceMotion());
  ShowPair(onGoodsButton, offGoodsButton, BiggerGoods());
}

void ComfortSettings::ReduceMotionControl() {
  const bool on = !ReduceMotion();
  PlayerPrefController::Store().SetInt(kReduceMotionKey, on ? 1 : 0);
  // Takes effect at once; the stored value is what ApplyStored reads later.
  engine::Motion::SetReduced(on);
  ShowPair(onMotionButton, offMotionButton, on);
}

void ComfortSettings::BiggerGoodsControl() {
  const bool on = !BiggerGoods();
  PlayerPrefController::Store().SetInt(kBiggerGoodsKey, on ? 1 : 0);
  ShowPair(onGoodsButton, offGoodsButton, on);
}

}  // namespace content
