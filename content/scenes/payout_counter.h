// The coin counter the payout's coins fly to: while the win panel is up, a copy of the heads-up
// counter stands over the panel's dark backdrop, and its number climbs as each coin lands
// instead of jumping to the new balance when the coins set off. The balance itself, and the
// heads-up counter's text, are written by the game as always.
#pragma once

#include "platform/component.h"
#include "platform/ref.h"

namespace engine {
class Object;
class Text;
}  // namespace engine

class GetItemEffect;

class PayoutCounter : public engine::Component {
 public:
  engine::Ref<engine::Text> balance;   // the heads-up counter the game writes
  engine::Ref<engine::Object> panel;   // shown while this is active
  engine::Ref<engine::Object> plate;   // the copy over the backdrop
  engine::Ref<engine::Text> shown;     // the copy's number

  void Update() override;
  int shownCoins() const { return shown_; }

 private:
  void Show(int coins);
  int from_ = 0;   // the number before the coins in flight set off
  int shown_ = -1;
  int launched_ = 0;  // the most coins in flight at once since they set off
};

// How many coin icons are in flight now.
int CoinsInFlight();
