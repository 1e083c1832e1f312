/*
 * Stocks a new player once, refills hearts, copies the balances into labels, and turns button
 * presses into a level start, a booster choice or an outgoing link. Awake has to write the
 * starting stock before Start reads it back through ShowCounters. Button calls arrive by name:
 * CallFrom handles the one that needs its sender and passes the others to the table in Operations.
 * Play and the three links click at once and leave the slower step to a routine, while a booster
 * choice only sets a flag in PlayerPrefController and spends nothing.
 */
#include "screens/main_menu.h"

#include "ads/ads_manager.h"
#include "audio/sound_manager.h"
#include "platform/engine.h"
#include "platform/object.h"
#include "platform/present/outline.h"
#include "platform/present/text.h"
#include "progress/player_pref_controller.h"
#include "screens/load_scene_utility.h"

namespace {
// Awake looks at whether this key exists, not at its value. P::firstTimePlay, which Start uses for
// the hearts, is a separate flag.
constexpr const char* kFirstTimePlay = "firstTimePlay";
constexpr int kStartHearts = 5;
// What a new player starts with: coins, and a stock of each pre-level booster.
constexpr int kFirstStartCoins = 20;
constexpr int kFirstStartLevelBoosters = 2;
constexpr float kPlayWait = 1;
constexpr float kLinkWait = 0.2f;
constexpr std::string_view kSelectLvlBooster = "SelectLvlBooster";

using P = PlayerPrefController;

void Click(const engine::AudioClipRef& clip) {
  SoundManager& sound = *SoundManager::Instance;
  sound.PlaySfx(sound.clickSource.get(), clip, false);
}

// A label that is not assigned is skipped, so a menu without that counter still starts.
void SetLabel(const engine::Ref<engine::Text>& label, std::string text) {
  if (label) label->text = std::move(text);
}
}  // namespace

void MainMenu::Awake() {
  engine::PrefStore& store = P::Store();
  if (store.HasKey(kFirstTimePlay)) return;
  P::Coins(kFirstStartCoins);
  P::LvlMatchBooster(kFirstStartLevelBoosters);
  P::LvlStarBooster(kFirstStartLevelBoosters);
  P::LvlTimerBooster(kFirstStartLevelBoosters);
  // Written after the grants; from then on even a balance of zero is left as it is.
  store.SetInt(kFirstTimePlay, 1);
}

void MainMenu::Start() {
  // While the flag is false the hearts become 5 whatever they held. Once it is true, 3 hearts stay
  // 3 and only exactly 0 goes back to 5.
  if (!P::firstTimePlay || P::hearts == 0) {
    P::hearts = kStartHearts;
    P::firstTimePlay = true;
  }
  ShowCounters();
  AdsManager::instance->ShowAppOpenAd();
}

void MainMenu::ShowCounters() {
  SetLabel(heartTxt, std::to_string(P::hearts));
  SetLabel(hammerTxt, std::to_string(P::LvlMatchBooster()));
  SetLabel(timerTxt, std::to_string(P::LvlTimerBooster()));
  SetLabel(starTxt, std::to_string(P::LvlStarBooster()));
  SetLabel(coinTxt, std::to_string(P::Coins()));
  SetLabel(lvlTxt, "Level " + std::to_string(P::CurrentLevel() + 1));
}

void MainMenu::OpenLvlPanel() {
  // The first levels skip the panel and its boosters.
  if (P::GetLevel() > 1) {
    lvlPanel->SetActive(true);
    return;
  }
  Play();
}

void MainMenu::Play() {
  AdsManager::instance->ShowBottomAdaptiveBanner();
  Click(SoundManager::Instance->btnClick1);
  // LoadingScreenController reads this once its bar is full, asks for the interstitial and clears
  // it.
  LoadSceneUtility::isShowAd = true;
  StartRoutine(WAIT());
}

engine::Routine MainMenu::WAIT() {
  co_await engine::WaitForSeconds{kPlayWait};
  LoadSceneUtility::LoadScene(LoadSceneUtility::Gameplay);
}

void MainMenu::SelectLvlBooster(engine::Object& obj) {
  engine::Outline* highlight = obj.GetComponent<engine::Outline>();
  const std::string& name = obj.name();
  if (!highlight->enabled()) {
    lastSelect = &obj;
    if (name == "Timer" && P::LvlTimerBooster() >= 1)
      P::isTimerBoosterLvl = true;
    else if (name == "Star" && P::LvlStarBooster() >= 1)
      P::isStarBoosterLvl = true;
    else if (name == "Hammer" && P::LvlMatchBooster() >= 1)
      P::isHammerBoosterLvl = true;
    else
      return;  // none in stock: nothing is selected
    lastSelect->GetComponent<engine::Outline>()->SetEnabled(true);
    return;
  }
  // Deselecting skips the stock test, so a choice can be undone even when the stock has since
  // dropped to zero.
  highlight->SetEnabled(false);
  if (name == "Timer")
    P::isTimerBoosterLvl = false;
  else if (name == "Star")
    P::isStarBoosterLvl = false;
  else if (name == "Hammer")
    P::isHammerBoosterLvl = false;
}

void MainMenu::RateUs() {
  Click(SoundManager::Instance->btnClick1);
  StartRoutine(WaitR());
}

void MainMenu::MoreGames() {
  Click(SoundManager::Instance->btnClick2);
  StartRoutine(WaitM());
}

void MainMenu::PrivacyPolicy() {
  Click(SoundManager::Instance->btnClick1);
  StartRoutine(WaitP());
}

engine::Routine MainMenu::WaitR() {
  co_await engine::WaitForSeconds{kLinkWait};
  engine().app().OpenURL(engine().app().StorePageAddress());
}

engine::Routine MainMenu::WaitM() {
  co_await engine::WaitForSeconds{kLinkWait};
  engine().app().OpenURL(moreGamesUrl);
}

engine::Routine MainMenu::WaitP() {
  co_await engine::WaitForSeconds{kLinkWait};
  engine().app().OpenURL(privacyPolicyUrl);
}

std::span<const engine::Operation<MainMenu>> MainMenu::Operations() {
  static constexpr engine::Operation<MainMenu> kOps[] = {
      {"OpenLvlPanel", &MainMenu::OpenLvlPanel},
      {"Play", &MainMenu::Play},
      {"RateUs", &MainMenu::RateUs},
      {"MoreGames", &MainMenu::MoreGames},
      {"PrivacyPolicy", &MainMenu::PrivacyPolicy}};
  return kOps;
}

bool MainMenu::CallFrom(std::string_view name, engine::Object& sender) {
  // The table's operations take no argument, so the one that needs the tapped button is matched
  // before it.
  if (name != kSelectLvlBooster) return Call(name);
  SelectLvlBooster(sender);
  return true;
}

bool MainMenu::HasOperation(std::string_view name) const {
  // The table does not list the booster choice; naming it here keeps this answer in step with
  // CallFrom.
  return name == kSelectLvlBooster || WithOperations::HasOperation(name);
}
