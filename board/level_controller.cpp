// Building a level's board, dealing its goods, the level-complete check and the two boosters
// that act on the board.
#include "board/level_controller.h"

#include <stdexcept>

#include "board/board_snapshot.h"
#include "board/goods_item.h"
#include "board/rack_controller.h"
#include "board/rack_slot.h"
#include "platform/class_state.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/present/particle_system.h"
#include "platform/tween/tween_system.h"
#include "solver/board_deal.h"
#include "solver/solver.h"

engine::Ref<LevelController> LevelController::Instance;
std::int32_t LevelController::num = 0;
engine::Ref<GoodsItem> LevelController::slectedItem;

namespace {
// A fresh process has no level, no selection and no first touch yet.
[[maybe_unused]] const bool registered = engine::ClassState::Register([] {
  LevelController::Instance = nullptr;
  LevelController::num = 0;
  LevelController::slectedItem = nullptr;
  GoodsItem::firstClick = false;
});
}  // namespace

namespace {
constexpr int kTriple = 3;
constexpr float kFindMatchFlightTime = 0.5f;
constexpr float kReshuffleTime = 1.0f;
constexpr engine::Vec3 kWorldCentre{0, 0, 0};

}  // namespace

// ---------------------------------------------------------------- building the level

void LevelController::Awake() {
  Instance = this;
  CollectActiveRacks();
  totalItemsCount = GetItemCount();
  if (gameController && gameController->itemRandomize) Shuffle(gameController->goodsItems);
  if (shuffleLayout) Shuffle(layout);
  // A level outside the authoring limits would deal past the end of a list; it is refused.
  const std::vector<std::string> errors = AuthoringErrors();
  for (const std::string& e : errors) engine::Log::Error(e);
  if (!errors.empty()) return;
  MakeGoods();
  ProveAndDeal();
}

// Initialize's shuffle and deal, with the proof between them. The reshuffle booster deals again
// without it: what it deals is the player's own board.
void LevelController::ProveAndDeal() {
  Shuffle(goodsItems);
  redeals_ = 0;
  while (redeals_ < kMaxRedeals && !DealIsWinnable()) {
    Shuffle(goodsItems);
    ++redeals_;
  }
  if (redeals_ == kMaxRedeals && !DealIsWinnable())
    engine::Log::Error("Level \"" + object().name() + "\": no winnable deal was found in " +
                       std::to_string(kMaxRedeals + 1) + " shuffles; dealing the last one");
  Deal();
}

// The deal Deal() would make of `goodsItems` as they stand, solved on plain data. The search
// counts states, never reads a clock, so the answer is the same on every machine.
bool LevelController::DealIsWinnable() const {
  std::vector<solver::RackLayout> layouts;
  for (std::size_t r = 0; r < rackControllers.size(); ++r) {
    const RackController* rack = rackControllers[r].get();
    if (!rack) continue;
    const ArrayLayout& l = r < layout.size() ? layout[r] : rack->layout;
    solver::RackLayout dealt;
    dealt.slots = static_cast<int>(rack->slots.size());
    for (int w = 0; w < l.size; ++w) dealt.rows.push_back(l.rows[w].row);
    layouts.push_back(std::move(dealt));
  }
  KindMap kinds;
  std::vector<solver::Cell> goods;
  for (const auto& g : goodsItems) goods.push_back(g ? kinds.KindOf(g->value) : solver::kEmpty);
  try {
    const solver::SolveResult result =
        solver::Solve(solver::Deal(layouts, goods), {.maxNodes = kProofNodes});
    return result.status == solver::SolveResult::Won;
  } catch (const std::invalid_argument&) {
    return false;
  }
}

void LevelController::CollectActiveRacks() {
  rackControllers.clear();
  std::vector<RackController*> found;
  engine().FindObjectsOfType(found);
  for (RackController* rack : found) rackControllers.emplace_back(rack);
}

int LevelController::GetItemCount() const {
  int count = 0;
  for (const ArrayLayout& l : layout) count += l.TrueCells();
  return count;
}

void LevelController::MakeGoods() {
  for (int i = 0; i < totalItems; ++i) AddTriple(i);
  const int diff = totalItemsCount - kTriple * totalItems;
  if (diff < kTriple || totalItems == 0) return;
  for (int t = 0; t < diff / kTriple; ++t) AddTriple(t % totalItems);
}

void LevelController::AddTriple(int kind) {
  const GoodsItem& prototype = *gameController->goodsItems[kind];
  for (int copy = 0; copy < kTriple; ++copy) {
    engine::Object& o = engine().Instantiate(prototype.object(), &object());
    goodsItems.emplace_back(o.GetComponent<GoodsItem>());
  }
}

std::vector<std::string> LevelController::AuthoringErrors() const {
  std::vector<std::string> errors;
  const std::string level = "Level \"" + object().name() + "\": ";
  auto rackError = [&](std::size_t r, const std::string& message) {
    errors.push_back(level + "rack " + std::to_string(r) + ": " + message);
  };
  const int prototypes = gameController ? static_cast<int>(gameController->goodsItems.size()) : 0;
  if (totalItems < 0) errors.push_back(level + "totalItems must not be negative");
  if (totalItems > prototypes)
    errors.push_back(level + "totalItems is " + std::to_string(totalItems) + " but the game " +
                     "controller has " + std::to_string(prototypes) + " goods prototypes");
  for (int i = 0; i < std::min(totalItems, prototypes); ++i)
    if (!gameController->goodsItems[i])
      errors.push_back(level + "goods prototype " + std::to_string(i) + " is missing");
  if (layout.size() > rackControllers.size())
    errors.push_back(level + "has " + std::to_string(layout.size()) + " layouts but only " +
                     std::to_string(rackControllers.size()) + " racks");
  for (std::size_t r = 0; r < rackControllers.size(); ++r) {
    const RackController* rack = rackControllers[r].get();
    if (!rack) continue;
    const std::size_t front = rack->slots.size();
    if (rack->slotsBack.size() != front)
      rackError(r, "has " + std::to_string(front) + " front slots but " +
                       std::to_string(rack->slotsBack.size()) + " back slots");
    for (std::size_t i = 0; i < front; ++i)
      if (!rack->slots[i] || (i < rack->slotsBack.size() && !rack->slotsBack[i]))
        rackError(r, "slot " + std::to_string(i) + " is missing");
    // The rack deals from the layout it will be given, or keeps its own when there is none.
    const ArrayLayout& l = r < layout.size() ? layout[r] : rack->layout;
    if (l.size < 0 || l.size > static_cast<int>(l.rows.size()))
      rackError(r, "layout size " + std::to_string(l.size) + " is outside its " +
                       std::to_string(l.rows.size()) + " rows");
    for (int w = 0; w < std::min<int>(l.size, static_cast<int>(l.rows.size())); ++w)
      if (l.rows[w].row.size() < front)
        errors.push_back(level + "rack " + std::to_string(r) + " row " + std::to_string(w) +
                         ": has " + std::to_string(l.rows[w].row.size()) +
                         " cells but the rack has " + std::to_string(front) + " slots");
  }
  return errors;
}

// ---------------------------------------------------------------- the deal

void LevelController::Initialize() {
  Shuffle(goodsItems);
  Deal();
}

void LevelController::Deal() {
  num = 0;
  for (std::size_t i = 0; i < layout.size() && i < rackControllers.size(); ++i)
    if (rackControllers[i]) rackControllers[i]->layout = layout[i];
  frontSlots.clear();
  for (const auto& rack : rackControllers) {
    if (!rack) continue;
    for (std::size_t i = 0; i < rack->slots.size(); ++i) {
      frontSlots.push_back(rack->slots[i]);
      if (i < rack->slotsBack.size() && rack->slotsBack[i]) rack->slotsBack[i]->SetEnabled(false);
    }
  }
  for (const auto& rack : rackControllers) {
    if (!rack) continue;
    rack->items.clear();
    rack->rackSlotsNum = 0;
  }
  for (const auto& rack : rackControllers)
    if (rack) rack->SetRack();
}

// ---------------------------------------------------------------- the win

void LevelController::CheckLevelComplete() {
  // Mid-reshuffle every rack looks finished; the check is made again after the new deal.
  if (reshuffling_) {
    checkAfterReshuffle_ = true;
    return;
  }
  for (const auto& rack : rackControllers)
    if (rack && !rack->CheckRackFilled()) return;
  if (winStarted_ || !gameController) return;
  winStarted_ = true;
  gameController->StartRoutine(gameController->WinWait());
}

bool LevelController::WinIsCertain() const {
  if (winStarted_) return true;
  if (reshuffling_ || findingMatch) return false;
  for (const auto& rack : rackControllers)
    if (rack && !rack->FinishesByItself()) return false;
  return true;
}

// ---------------------------------------------------------------- find-match

void LevelController::FindMatch() {
  // Mid-reshuffle the front rows are empty anyway; refusing keeps the gathered goods apart.
  if (findingMatch || reshuffling_) return;
  findingMatch = true;

  std::vector<GoodsItem*> candidates;
  for (const auto& s : frontSlots)
    if (GoodsItem* g = s ? s->item.get() : nullptr; g && !g->held()) candidates.push_back(g);

  int found = 0;
  const int kinds = gameController ? static_cast<int>(gameController->goodsItems.size()) : 0;
  for (int i = 0; i < totalItems && i < kinds && found < kTriple; ++i) {
    const GoodsItem* prototype = gameController->goodsItems[i].get();
    if (!prototype) continue;
    found = 0;
    for (GoodsItem* g : candidates)
      if (g->value == prototype->value && found < kTriple) matched_[found++] = g;
  }
  if (found < kTriple) {
    matched_ = {};
    findingMatch = false;
    return;
  }

  auto& tweens = engine::Tweens(engine());
  engine::Sequence flight = tweens.Sequence();
  for (int i = 0; i < kTriple; ++i) {
    GoodsItem& g = *matched_[i];
    g.SetHold(GoodsItem::Hold::Leaving);
    tweens.Kill(g.object());
    engine::Tween move =
        tweens.Move(g.object(), kWorldCentre, kFindMatchFlightTime).SetEase(engine::Ease::Linear);
    if (i == 0)
      flight.Append(move);
    else
      flight.Join(move);
  }
  flight.SetLink(*this).OnComplete([this] { FinishFindMatch(); });
}

void LevelController::FinishFindMatch() {
  PlayStarParticle(kWorldCentre);
  for (auto& m : matched_) {
    GoodsItem* g = m.get();
    if (!g) continue;
    Remove(*g);
    // The emptied slot keeps its collider off: it takes drops, but no slot taps.
    if (RackSlot* s = g->slot.get(); s && s->item.get() == g) {
      s->item = nullptr;
      s->isFilled = false;
    }
    engine().Destroy(g->object());
  }
  matched_ = {};
  for (const auto& rack : rackControllers) {
    if (!rack) continue;
    bool empty = true;
    for (const auto& s : rack->slots) empty = empty && !(s && s->isFilled);
    if (empty) rack->SwapBackSlot();
  }
  findingMatch = false;
  CheckLevelComplete();
}

// ---------------------------------------------------------------- reshuffle

engine::Routine LevelController::ReInitialize() {
  // Two reshuffles at once would deal the same goods twice over; the second does nothing.
  if (reshuffling_) co_return;
  reshuffling_ = true;
  const engine::Ref<LevelController> self(this);
  auto& tweens = engine::Tweens(engine());
  for (const auto& item : goodsItems) {
    GoodsItem* g = item.get();
    // Goods already on their way out belong to their clear or find-match.
    if (!g || g->hold() == GoodsItem::Hold::Leaving) continue;
    g->SetHold(GoodsItem::Hold::Gathered);
    tweens.Kill(g->object());
    tweens.Move(g->object(), kWorldCentre, kReshuffleTime);
    // An item dealt to a queue by an earlier reshuffle still names the slot it stood in then.
    if (RackSlot* s = g->slot.get(); s && s->item.get() == g) {
      s->isFilled = false;
      s->item = nullptr;
    }
  }
  co_await engine::WaitForSeconds{kReshuffleTime};
  if (!self) co_return;
  for (const auto& item : goodsItems)
    if (GoodsItem* g = item.get(); g && g->hold() != GoodsItem::Hold::Leaving)
      g->object().SetActive(false);
  PlayStarParticle(kWorldCentre);
  Initialize();
  reshuffling_ = false;
  if (checkAfterReshuffle_) {
    checkAfterReshuffle_ = false;
    CheckLevelComplete();
  }
}

// ---------------------------------------------------------------- helpers

bool LevelController::OutOfTime() const {
  const BoardHost* host = gameController.get();
  return host && host->OutOfTime();
}

GoodsItem* LevelController::Selection() {
  GoodsItem* selected = slectedItem.get();
  return selected && !selected->held() ? selected : nullptr;
}

void LevelController::PlayStarParticle(engine::Vec3 at) const {
  if (!gameController || !gameController->starParticle) return;
  engine::Object& copy = engine().Instantiate(gameController->starParticle->object());
  copy.SetWorldPosition(at);
  copy.SetActive(true);
  // Played here, so the burst starts where the copy stands rather than where the template is.
  if (auto* burst = copy.GetComponent<engine::ParticleSystem>()) burst->Play();
}

void LevelController::Remove(const GoodsItem& item) {
  std::erase_if(goodsItems, [&](const engine::Ref<GoodsItem>& g) { return g.get() == &item; });
}
