// The copy counts from the old number to the new one in the share of coins that has landed.
#include "content/scenes/payout_counter.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "level_flow/game_controller.h"
#include "platform/object.h"
#include "platform/present/text.h"
#include "ui_animation/get_item_effect.h"

namespace {

int Number(const std::string& text) {
  int value = 0;
  // Reads leading digits and stops at the first other character; text that starts with none leaves
  // 0.
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

}  // namespace

int CoinsInFlight() {
  const GetItemEffect* effect = GetItemEffect::mInstance.get();
  if (!effect) return 0;
  int flying = 0;
  for (const Item& kind : effect->mGetItem)
    if (kind.mItemName == GameController::kCoinItem)
      for (const auto& icon : kind.mItems) flying += icon && icon->mIsInUse;
  return flying;
}

void PayoutCounter::Update() {
  engine::Object* up = plate.get();
  engine::Text* hud = balance.get();
  if (!up || !hud) return;
  const engine::Object* over = panel.get();
  const bool open = over && over->ActiveInHierarchy();
  if (open != up->activeSelf()) {
    up->SetActive(open);
    hud->SetEnabled(!open);  // the copy stands in its place
  }
  if (!open) return;
  // The disabled balance still holds its text, which is read here as the number to count towards.
  const int target = Number(hud->text);
  const int flying = CoinsInFlight();
  if (flying == 0) {
    from_ = target;
    launched_ = 0;
    Show(target);
    return;
  }
  // The most coins seen in flight at once, so at least 1 when dividing. Going from 20 to 70 with
  // 10 launched and 4 still flying shows 20 + 50 * 6 / 10 = 50. With none flying, from_ takes the
  // balance, ready for the next payout.
  launched_ = std::max(launched_, flying);
  Show(from_ + (target - from_) * (launched_ - flying) / launched_);
}

void PayoutCounter::Show(int coins) {
  if (coins == shown_) return;
  shown_ = coins;
  if (engine::Text* t = shown.get()) t->text = std::to_string(coins);
}
