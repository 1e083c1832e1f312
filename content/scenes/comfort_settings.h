// Two switches of the settings popup for players who want a calmer or a clearer screen:
// "Reduce motion" (popups, the shelf's wobble and the win's confetti shortened or still) and
// "Bigger goods" (the next board fills its band, goods as large as it allows). Each is stored
// under its own key; neither changes what the game decides or when.
#pragma once

#include <span>

#include "platform/object.h"
#include "platform/operations.h"
#include "platform/ref.h"

namespace content {

class ComfortSettings : public engine::WithOperations<ComfortSettings> {
 public:
  static constexpr const char* kReduceMotionKey = "reduceMotion";
  static constexpr const char* kBiggerGoodsKey = "biggerGoods";

  // Exactly one of each pair shows: the on-button while the choice is on.
  engine::Ref<engine::Object> onMotionButton, offMotionButton;
  engine::Ref<engine::Object> onGoodsButton, offGoodsButton;

  static bool ReduceMotion();
  static bool BiggerGoods();
  // Hands the stored "Reduce motion" to the platform's decorations; each scene calls it as it is
  // built.
  static void ApplyStored();

  void ReduceMotionControl();
  void BiggerGoodsControl();
  static std::span<const engine::Operation<ComfortSettings>> Operations();
  void Start() override;
};

}  // namespace content
