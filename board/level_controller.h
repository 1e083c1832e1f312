// The board of one level: builds it from the racks' layouts, deals the goods, checks for the
// win, and carries out the find-match and reshuffle boosters.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "board/array_layout.h"
#include "board/board_host.h"
#include "platform/component.h"
#include "platform/math.h"
#include "platform/random.h"
#include "platform/ref.h"
#include "platform/routine.h"

class GoodsItem;
class RackController;
class RackSlot;

class LevelController : public engine::Component {
 public:
  static engine::Ref<LevelController> Instance;
  engine::Ref<BoardHost> gameController;
  std::vector<ArrayLayout> layout;  // one per rack
  bool shuffleLayout = true;
  std::int32_t totalItemsCount = 0;
  std::vector<engine::Ref<RackController>> rackControllers;
  std::vector<engine::Ref<RackSlot>> frontSlots;
  float levelTime = 300;
  std::int32_t totalItems = 0;
  static std::int32_t num;
  static engine::Ref<GoodsItem> slectedItem;
  bool findingMatch = false;
  std::vector<engine::Ref<GoodsItem>> goodsItems;

  // Building the level, when the level object is first activated.
  void Awake() override;

  int GetItemCount() const;
  void Initialize();
  // The deal of Initialize after its shuffle: the goods of `goodsItems`, in their present
  // order, into the racks' layouts from the first rack on.
  void Deal();
  template <class T>
  static void Shuffle(std::vector<T>& list);

  void FindMatch();
  engine::Routine ReInitialize();
  void CheckLevelComplete();

  // The authoring limits the build relies on, checked against the current rack order; one line
  // per broken limit, naming the level, the rack and the row.
  std::vector<std::string> AuthoringErrors() const;

  // The level's first deal is proved winnable before the player sees it: each shuffle is
  // solved within kProofNodes states, and one the solver finds no win for (or cannot settle)
  // is shuffled again from the same random stream, so a seeded run deals the same board every
  // time, at most kMaxRedeals times. How many shuffles the first deal took beyond the first.
  static constexpr long kProofNodes = 60'000;
  static constexpr int kMaxRedeals = 6;
  int redeals() const { return redeals_; }

  bool reshuffling() const { return reshuffling_; }
  bool winStarted() const { return winStarted_; }
  // The win is decided: every rack finishes by itself (the last triple has dropped in and only
  // its landing and clear are still to play), or the win sequence has begun. The countdown
  // asks before it times out, so a win made in time never also runs out of time.
  bool WinIsCertain() const;
  // The selection, unless its item is gone or held out of play.
  static GoodsItem* Selection();
  // The board's host says the countdown has run out (BoardHost::OutOfTime).
  bool OutOfTime() const;
  // Copies the game controller's star particle to a world position and plays it.
  void PlayStarParticle(engine::Vec3 at) const;
  void Remove(const GoodsItem& item);

 private:
  void CollectActiveRacks();
  void ProveAndDeal();
  bool DealIsWinnable() const;
  void MakeGoods();
  void AddTriple(int kind);
  void FinishFindMatch();

  std::array<engine::Ref<GoodsItem>, 3> matched_;
  bool reshuffling_ = false;
  bool checkAfterReshuffle_ = false;  // a level-complete check fell into the reshuffle
  bool winStarted_ = false;
  int redeals_ = 0;
};

// Fisher-Yates over the process's one generator, so a seed replays the deal.
template <class T>
void LevelController::Shuffle(std::vector<T>& list) {
  int n = static_cast<int>(list.size());
  while (n > 1) {
    const int k = engine::Random::Range(0, n);
    --n;
    std::swap(list[k], list[n]);
  }
}
