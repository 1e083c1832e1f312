// The main menu: the first start's stock, the counters, the pre-level booster choice, and the
// way into the next level; rate us, more games and the privacy policy.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "platform/operations.h"
#include "platform/ref.h"
#include "platform/routine.h"

namespace engine {
class Object;
class Text;
}  // namespace engine

class MainMenu : public engine::WithOperations<MainMenu> {
 public:
  engine::Ref<engine::Object> lvlPanel;  // the level panel, where pre-level boosters are chosen
  engine::Ref<engine::Text> lvlTxt;
  engine::Ref<engine::Text> heartTxt;
  engine::Ref<engine::Text> coinTxt;
  engine::Ref<engine::Text> hammerTxt;
  engine::Ref<engine::Text> timerTxt;
  engine::Ref<engine::Text> starTxt;
  engine::Ref<engine::Object> lastSelect;  // the booster button most recently selected

  // Neither link has an address yet; opening "" is refused by the platform.
  std::string moreGamesUrl;
  std::string privacyPolicyUrl;

  void Awake() override;
  void Start() override;

  void OpenLvlPanel();
  void Play();
  void SelectLvlBooster(engine::Object& obj);
  void RateUs();
  void MoreGames();
  void PrivacyPolicy();

  // The buttons' operations; SelectLvlBooster takes the booster button that calls it.
  static std::span<const engine::Operation<MainMenu>> Operations();
  bool CallFrom(std::string_view name, engine::Object& sender) override;
  bool HasOperation(std::string_view name) const override;

 private:
  engine::Routine WAIT();
  engine::Routine WaitR();
  engine::Routine WaitM();
  engine::Routine WaitP();
  void ShowCounters();
};
