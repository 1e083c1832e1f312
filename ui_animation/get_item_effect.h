// The item collect effect: icons of an earned item appear at a source point, spread out and
// fly to their counter. One effect service per scene keeps a pool of ready-made icons per
// item kind, made at start, so a payout creates no objects while the game runs.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/ref.h"

namespace engine {
class RectTransform;
}

class GetItemEffect;

enum class GetItemEffectType { Explostion_First = 0, JumpAway_First = 1, FlyAway = 2 };

// Called once for every icon that arrives.
using ItemArriveAction = std::function<void()>;

// One icon: one flight at a time, from launch until arrival.
class GetItem : public engine::Component {
 public:
  engine::Ref<engine::RectTransform> mRect;
  bool mIsInUse = false;
  ItemArriveAction mArriveAction;
  engine::Ref<engine::RectTransform> mToWhere;

  void PlayEffect(engine::Vec3 from_where, engine::RectTransform* to_where,
                  GetItemEffectType effect_type, ItemArriveAction item_arrive_action);

 private:
  friend class GetItemEffect;
  void Arrive();
  engine::Ref<GetItemEffect> effect_;  // the effect whose pool holds this icon
};

// An item kind as the scene configures it.
struct Item {
  std::string mItemName;
  engine::Ref<GetItem> mItemTemplate;               // the icon to copy
  engine::Ref<engine::RectTransform> mItemToWhere;  // where this kind flies by default
  std::int32_t mCacheNumber = 20;                   // icons made for the pool
  std::vector<engine::Ref<GetItem>> mItems;         // the pool, filled at start
};

class GetItemEffect : public engine::Component {
 public:
  // The effect service of the current scene: the one most recently created.
  static engine::Ref<GetItemEffect> mInstance;

  // Tuning, as fractions of the screen width W (speeds in W per second).
  engine::Vec2 mExplostionRadius{0.1f, 0.15f};
  float mExplostionSpeed = 0.5f;
  float mExplostionFlySpeed = 2.5f;
  engine::Vec2 mJumpRadius{0.05f, 0.2f};
  engine::Vec2 mJumpHeight{0.1f, 0.25f};
  float mJumpToFlyDuration = 0.3f;  // seconds
  float mJumpSpeed = 0.4f;
  float mJumpFlySpeed = 2.5f;
  engine::Vec2 mFlyRadius{0.2f, 0.4f};
  float mFlySpeed = 1.5f;
  std::vector<Item> mGetItem;

  // Launches up to `item_number` free icons of every kind named `item_name`, towards `to_where`
  // or, when that is absent, the kind's own target.
  void GetItem(std::string_view item_name, int item_number, engine::RectTransform* from_where,
               engine::RectTransform* to_where, GetItemEffectType effect_type,
               const ItemArriveAction& item_arrive_action = nullptr);
  void GetItem(std::string_view item_name, int item_number, engine::Vec3 from_where,
               engine::RectTransform* to_where, GetItemEffectType effect_type,
               const ItemArriveAction& item_arrive_action = nullptr);
  // The same for one kind; `index` is not used.
  void GetItem(Item& item_config, int index, int item_number, engine::Vec3 from_where,
               engine::RectTransform* to_where, GetItemEffectType effect_type,
               const ItemArriveAction& item_arrive_action = nullptr);
  // Adds one icon to the pool of kind `index` and returns it.
  ::GetItem* CreateItem(int index);

  void Awake() override;
  void Start() override;
};
