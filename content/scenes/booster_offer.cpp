/*
 * Compares the sprite the popup shows with its three booster pictures every frame and writes the
 * matching name and effect, so the words follow the popup without either calling the other.
 */
#include "content/scenes/booster_offer.h"

#include "level_flow/purchase_popup.h"
#include "platform/present/image.h"
#include "platform/present/text.h"

void BoosterOffer::Update() {
  const PurchasePopup* p = popup.get();
  engine::Text* title = name.get();
  engine::Text* line = does.get();
  if (!p || !title || !line || !p->powerupImg) return;
  const engine::Picture* shown = p->powerupImg->sprite.get();
  // Both stay empty for a picture that is none of the three, which blanks the texts.
  const char* booster = "";
  const char* effect = "";
  if (shown == p->freezeImg.get()) {
    booster = "Freeze";
    effect = "Stops the countdown for 20 seconds.";
  } else if (shown == p->shuffleImg.get()) {
    booster = "Shuffle";
    effect = "Deals every item on the shelves again.";
  } else if (shown == p->matchImg.get()) {
    booster = "Find match";
    effect = "Takes three of a kind off the shelves.";
  }
  if (title->text != booster) title->text = booster;
  if (line->text != effect) line->text = effect;
}
