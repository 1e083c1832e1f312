// Stepping the game for the app's drivers, recording what the pointer did, and the dump.
#include "app/game_session.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "app/ads_dump.h"
#include "app/assist_dump.h"
#include "app/live_board.h"
#include "app/screens_dump.h"
#include "app/options.h"
#include "board/goods_item.h"
#include "board/level_controller.h"
#include "board/rack_controller.h"
#include "board/rack_slot.h"
#include "level_flow/game_controller.h"
#include "level_flow/purchase_popup.h"
#include "level_flow/timer.h"
#include "platform/engine.h"
#include "platform/object.h"
#include "platform/present/audio_system.h"
#include "platform/present/image.h"
#include "platform/present/input.h"
#include "platform/present/text.h"
#include "progress/player_pref_controller.h"
#include "screens/load_scene_manager.h"
#include "screens/loading_screen_controller.h"

namespace app {
namespace {

using nlohmann::json;

// NoteFrame compares this exactly with the engine's float frame length, so it is narrowed to float
// here; a double would differ in its last digits and make ordinary frames look odd.
constexpr float kDefaultFrame = float(kHeadlessFrameSeconds);

// Where a goods item stands: its rack, row and slot, or none while it is in the hand or flying.
struct Place {
  // The indices mean nothing while row is null, so callers test row and not rack or slot.
  int rack = -1, slot = -1;
  const char* row = nullptr;
};

// The link has to hold both ways: the item names a slot and that slot names the item back. An item
// that still remembers a slot which no longer holds it gets the empty Place. The slot is then
// found by address, front row before back row in each rack.
Place PlaceOf(const LevelController& level, const GoodsItem& goods) {
  const RackSlot* s = goods.slot.get();
  if (!s || s->item.get() != &goods) return {};
  for (std::size_t r = 0; r < level.rackControllers.size(); ++r) {
    const RackController* rack = level.rackControllers[r].get();
    if (!rack) continue;
    for (std::size_t i = 0; i < rack->slots.size(); ++i)
      if (rack->slots[i].get() == s) return {int(r), int(i), "front"};
    for (std::size_t i = 0; i < rack->slotsBack.size(); ++i)
      if (rack->slotsBack[i].get() == s) return {int(r), int(i), "back"};
  }
  return {};
}

// An empty slot and a null slot both become null, so positions survive: values 7, none, 3 give
// [7,null,3].
json Row(const std::vector<engine::Ref<RackSlot>>& slots) {
  json row = json::array();
  for (const auto& s : slots) {
    const GoodsItem* g = s ? s->item.get() : nullptr;
    row.push_back(g ? json(g->value) : json(nullptr));
  }
  return row;
}

json Racks(const LevelController& level) {
  json racks = json::array();
  for (const auto& ref : level.rackControllers) {
    const RackController* r = ref.get();
    // A null entry keeps the array index equal to the rack index that PlaceOf reports.
    if (!r) {
      racks.push_back(nullptr);
      continue;
    }
    // Signed arithmetic, because two items less three slots must give -1, which is clamped to 0
    // below, and not wrap round to a huge unsigned count. Nine items and three slots give 6.
    const long queued = long(r->items.size()) - long(std::max(0, r->rackSlotsNum));
    racks.push_back({{"front", Row(r->slots)},
                     {"back", Row(r->slotsBack)},
                     {"queue", std::max(0L, queued)},
                     {"clearing", r->clearing()}});
  }
  return racks;
}

json Selection(const LevelController& level) {
  const GoodsItem* selected = LevelController::Selection();
  if (!selected) return nullptr;
  const Place p = PlaceOf(level, *selected);
  // Something is selected but stands in no slot, so its value is still reported; a plain null is
  // kept for no selection at all.
  if (!p.row) return json{{"rack", nullptr}, {"slot", nullptr}, {"value", selected->value}};
  return json{{"rack", p.rack}, {"slot", p.slot}, {"value", selected->value}};
}

json Goods(engine::Engine& engine, const LevelController& level) {
  json goods = json::array();
  for (const auto& ref : level.goodsItems) {
    const GoodsItem* g = ref.get();
    // Inactive items are left out, so an index in this list is not an index into goodsItems.
    if (!g || !g->object().ActiveInHierarchy()) continue;
    const engine::Vec2 at = ScreenOf(engine, g->object());
    const Place p = PlaceOf(level, *g);
    json item{{"value", g->value}, {"x", at.x}, {"y", at.y}};
    item["rack"] = p.row ? json(p.rack) : json(nullptr);
    item["row"] = p.row ? json(p.row) : json(nullptr);
    item["slot"] = p.row ? json(p.slot) : json(nullptr);
    goods.push_back(std::move(item));
  }
  return goods;
}

json TimerFields(engine::Engine& engine) {
  const Timer* timer = engine.FindObjectOfType<Timer>();
  if (!timer) return nullptr;
  return json{{"timeRemaining", timer->timeRemaining},
              {"timerIsRunning", timer->timerIsRunning},
              {"caption", timer->timeText ? json(timer->timeText->text) : json(nullptr)}};
}

// Reads the panel's own active flag, not its parents', and a null panel counts as closed.
bool Open(const engine::Object* panel) {
  return panel && panel->activeSelf();
}

// The level flow: the store's progress, the attempt's stars and which popups are open.
void AddLevelFlow(json& dump) {
  using Prefs = PlayerPrefController;
  dump["coins"] = Prefs::Coins();
  dump["currentLevel"] = Prefs::CurrentLevel();
  dump["playerLevels"] = Prefs::GetLevel();
  dump["hearts"] = Prefs::hearts;
  dump["stocks"] = {{"freezePower", Prefs::FreezePower()},
                    {"shufflePower", Prefs::ShufflePower()},
                    {"matchPower", Prefs::MatchPower()}};
  const GameController* game = GameController::instance.get();
  // The controller of a scene that has been left reads as absent.
  if (!game || !game->object().ActiveInHierarchy()) {
    // The keys stay present as null, so a reader of the dump can look them up in any scene. The
    // store values above are written either way.
    dump["stars"] = nullptr;
    dump["panels"] = nullptr;
    return;
  }
  dump["stars"] = game->stars();
  const PurchasePopup* popup = game->purchasePopup.get();
  dump["panels"] = {{"win", Open(game->winPanel.get())},
                    {"timer", Open(game->timerPanel.get())},
                    {"lose", Open(game->losePanel.get())},
                    {"purchase", popup && popup->object().activeSelf()}};
}

// The surviving loader's screen: whether it covers the game, and its bar.
json LoadingScreenFields() {
  const LoadSceneManager* loader = LoadSceneManager::Instance.get();
  const LoadingScreenController* screen = loader ? loader->loadingScreenController.get() : nullptr;
  if (!screen) return nullptr;
  const engine::Image* bar = screen->fillImg1.get();
  return json{{"visible", screen->object().ActiveInHierarchy()},
              {"fill", bar ? json(bar->fillAmount()) : json(nullptr)}};
}

}  // namespace

// The sink captures this, so the session has to stay at one address while it is installed. Each
// line is kept for the next dump with an error prefix where due, then passed unprefixed to
// onLogLine and to the sink that was there before.
GameSession::GameSession(engine::Engine& engine) : engine_(engine) {
  previousSink_ = engine::Log::SetSink([this](engine::LogLevel level, std::string_view line) {
    logLines_.push_back((level == engine::LogLevel::Error ? "error: " : "") + std::string(line));
    if (onLogLine) onLogLine(line);
    if (previousSink_) previousSink_(level, line);
  });
}

// Puts back the sink found at construction, so overlapping sessions must end in reverse order of
// their start; otherwise a sink of a session already gone would be reinstalled.
GameSession::~GameSession() {
  engine::Log::SetSink(std::move(previousSink_));
}

// Nothing is recorded here or in the two calls below. NoteFrame records what the engine delivered,
// under the frame that delivered it.
void GameSession::PointerDown(engine::Vec2 at) {
  engine_.Get<engine::Input>().PointerDown(at);
}
void GameSession::PointerMove(engine::Vec2 at) {
  engine_.Get<engine::Input>().PointerMove(at);
}
void GameSession::PointerUp(engine::Vec2 at) {
  engine_.Get<engine::Input>().PointerUp(at);
}

// The timing covers the engine's work alone, leaving out NoteFrame and the afterFrame callback.
void GameSession::Step(float seconds) {
  const double start = stats ? engine::FrameStats::Now() : 0;
  engine_.Step(seconds);
  if (stats) stats->Add(engine::FrameStats::Now() - start);
  NoteFrame();
}

// Use this or Step for a given frame, not both, or the frame is counted twice and its events are
// recorded twice.
void GameSession::AfterFrame() {
  NoteFrame();
}

void GameSession::NoteCommand(std::string line) {
  // After 10 frames the command is filed under 11, the frame it precedes, and lands in the list
  // ahead of that frame's own events.
  recording_.events.push_back({frame_ + 1, RecordedEvent::Kind::Command, {}, 0, std::move(line)});
}

void GameSession::NoteFrame() {
  // Counting first makes the first frame number 1 and matches the number NoteCommand has already
  // used.
  ++frame_;
  recording_.frames = frame_;
  using Kind = RecordedEvent::Kind;
  const float length = engine_.unscaledDeltaTime();
  // The length comes from the engine because AfterFrame is given none. It is stored before the
  // frame's pointer events, and default frames add no entry.
  if (length != kDefaultFrame) recording_.events.push_back({frame_, Kind::Step, {}, length});
  for (const engine::Input::Event& e : engine_.Get<engine::Input>().delivered()) {
    const Kind kind = e.kind == engine::Input::Kind::Down ? Kind::Down
                      : e.kind == engine::Input::Kind::Up ? Kind::Up
                                                          : Kind::Move;
    recording_.events.push_back({frame_, kind, e.screen, 0});
  }
  // Last, so the callback sees a count and recording that already include this frame.
  if (afterFrame) afterFrame();
}

// Dumping changes the session: log lines and sounds are handed out once, so a second call straight
// after gives both lists empty unless something new came in.
std::string GameSession::Dump() {
  json dump{{"frame", frame_}, {"time", engine_.time()}, {"scene", engine_.activeSceneName()}};
  const LevelController* level = LevelController::Instance.get();
  if (level) {
    dump["racks"] = Racks(*level);
    dump["selection"] = Selection(*level);
    dump["goods"] = Goods(engine_, *level);
    dump["won"] = level->winStarted();
  } else {
    dump["racks"] = nullptr;
    dump["selection"] = nullptr;
    dump["goods"] = nullptr;
    dump["won"] = false;
  }
  dump["timer"] = TimerFields(engine_);
  AddLevelFlow(dump);
  dump["loadingScreen"] = LoadingScreenFields();
  AddScreensDump(engine_, dump);
  dump["log"] = logLines_;
  // Cleared only after the copy into the dump.
  logLines_.clear();
  json sounds = json::array();
  const auto& events = engine_.Get<engine::AudioSystem>().recording().events();
  // Resumes where the last dump stopped: with 5 events seen and 8 recorded, it looks at indices 5
  // to 7. Events other than Play are skipped but still count as seen.
  for (std::size_t i = soundsSeen_; i < events.size(); ++i)
    if (events[i].kind == engine::AudioEvent::Kind::Play) sounds.push_back(events[i].clip);
  soundsSeen_ = events.size();
  dump["sounds"] = std::move(sounds);
  dump["ads"] = AdsDump(engine_, adLinesSeen_, adRequestsSeen_);
  dump["assist"] = AssistDump(engine_);
  return dump.dump();
}

}  // namespace app
