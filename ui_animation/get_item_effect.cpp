// The collect effect's pools and its three flight styles. Flights run on game time; the
// target is read once, when a flight is built.
#include "ui_animation/get_item_effect.h"

#include <cmath>
#include <numbers>

#include "audio/sound_manager.h"
#include "platform/class_state.h"
#include "platform/engine.h"
#include "platform/object.h"
#include "platform/present/rect_transform.h"
#include "platform/random.h"
#include "platform/tween/tween_system.h"

// Runs the collect effect from a fixed pool of icons. Start fills each kind's pool with copies of
// its template, so a launch made before Start finds no icons. The GetItem overloads narrow a
// request from a source transform to a position, then to matching kinds, then to free icons, and
// PlayEffect builds one tween sequence for each icon. The end of that sequence calls Arrive, which
// returns the icon to the pool. mIsInUse links the two ends: PlayEffect sets it, Arrive clears it,
// and the launch loop reads it.
engine::Ref<GetItemEffect> GetItemEffect::mInstance;

namespace {

using engine::Ease;
using engine::Vec2;
using engine::Vec3;

// The variable exists only so that its initialiser registers the reset, hence maybe_unused.
[[maybe_unused]] const bool registered =
    engine::ClassState::Register([] { GetItemEffect::mInstance = nullptr; });

// The 10 path pieces per curve segment the curved flight is drawn with.
constexpr int kPathResolution = 10;

float Between(Vec2 range) {
  return engine::Random::Range(range.x, range.y);
}

// A direction drawn over the full circle, as a unit vector: 0 degrees points up, 90 to the
// right.
Vec3 AnyDirection() {
  const float a = engine::Random::Range(0.0f, 360.0f) * std::numbers::pi_v<float> / 180;
  return {std::sin(a), std::cos(a), 0};
}

}  // namespace

// A later effect that wakes takes over mInstance, but icons already pooled keep their own effect_
// and so their own tuning.
void GetItemEffect::Awake() {
  mInstance = this;
}

void GetItemEffect::Start() {
  for (std::size_t k = 0; k < mGetItem.size(); ++k) {
    Item& item = mGetItem[k];
    if (item.mItemTemplate) item.mItemTemplate->object().SetActive(false);
    // Emptied first, so that the pool holds only copies made here. A kind with no template, or
    // with a count of zero or less, ends with an empty pool.
    item.mItems.clear();
    for (std::int32_t i = 0; i < item.mCacheNumber; ++i) CreateItem(int(k));
  }
}

::GetItem* GetItemEffect::CreateItem(int index) {
  // The sign is tested before the cast, because a negative index would turn into a huge unsigned
  // one.
  if (index < 0 || std::size_t(index) >= mGetItem.size()) return nullptr;
  Item& item = mGetItem[std::size_t(index)];
  if (!item.mItemTemplate) return nullptr;
  engine::Object& original = item.mItemTemplate->object();
  engine::Object& copy = engine().Instantiate(original, original.parent());
  copy.SetActive(false);
  // The leading :: is needed: inside this class plain GetItem names the method, not the icon type.
  auto* icon = copy.GetComponent<::GetItem>();
  if (icon) icon->effect_ = this;
  item.mItems.emplace_back(icon);
  return icon;
}

void GetItemEffect::GetItem(std::string_view item_name, int item_number,
                            engine::RectTransform* from_where, engine::RectTransform* to_where,
                            GetItemEffectType effect_type,
                            const ItemArriveAction& item_arrive_action) {
  if (!from_where) return;
  GetItem(item_name, item_number, from_where->object().WorldPosition(), to_where, effect_type,
          item_arrive_action);
}

void GetItemEffect::GetItem(std::string_view item_name, int item_number, Vec3 from_where,
                            engine::RectTransform* to_where, GetItemEffectType effect_type,
                            const ItemArriveAction& item_arrive_action) {
  // There is no break, so two kinds sharing a name both launch: a request for 10 can send up to 20
  // icons.
  for (std::size_t k = 0; k < mGetItem.size(); ++k)
    if (mGetItem[k].mItemName == item_name)
      GetItem(mGetItem[k], int(k), item_number, from_where, to_where, effect_type,
              item_arrive_action);
}

void GetItemEffect::GetItem(Item& item_config, int, int item_number, Vec3 from_where,
                            engine::RectTransform* to_where, GetItemEffectType effect_type,
                            const ItemArriveAction& item_arrive_action) {
  engine::RectTransform* target = to_where ? to_where : item_config.mItemToWhere.get();
  if (!target) return;  // nowhere to fly: the icons stay in the pool
  int launched = 0;
  for (engine::Ref<::GetItem>& icon : item_config.mItems) {
    // The request is an upper limit. With 4 icons free, a request for 10 launches 4 and drops the
    // other 6, whose arrive actions never run; zero or a negative number launches none.
    if (launched >= item_number) break;
    if (!icon || icon->mIsInUse) continue;
    icon->PlayEffect(from_where, target, effect_type, item_arrive_action);
    ++launched;
  }
}

// ---------------------------------------------------------------- one icon's flight

void GetItem::PlayEffect(Vec3 from_where, engine::RectTransform* to_where,
                         GetItemEffectType effect_type, ItemArriveAction item_arrive_action) {
  mIsInUse = true;
  engine::Object& self = object();
  self.SetActive(true);
  self.SetWorldPosition(from_where);
  mToWhere = to_where;
  mArriveAction = std::move(item_arrive_action);

  // An icon flies with the tuning of the effect whose pool it belongs to.
  const GetItemEffect* fx = effect_ ? effect_.get() : GetItemEffect::mInstance.get();
  // Without an effect there is no tuning to fly with, so the icon arrives at once: the caller
  // still gets its action and the icon goes back to the pool.
  if (!fx) {
    Arrive();
    return;
  }
  // Radii and speeds are both multiplied by the width, so it cancels out of the durations of the
  // outward moves.
  const float w = float(engine().app().screenWidth);
  const Vec3 s = from_where;
  const Vec3 t = to_where ? to_where->object().WorldPosition() : s;

  engine::TweenSystem& tweens = engine::Tweens(engine());
  engine::Sequence flight = tweens.Sequence();
  // Ties the flight to this icon, so that it does not outlive the icon when the scene goes.
  flight.SetLink(*this);
  switch (effect_type) {
    case GetItemEffectType::Explostion_First: {
      const Vec3 direction = AnyDirection();
      // At a width of 1080, a draw of 0.12 gives 129.6 units, covered at 540 units a second in
      // 0.24 s.
      const float d = Between(fx->mExplostionRadius) * w;
      const Vec3 b = s + direction * d;
      flight.Append(tweens.Move(self, b, d / (fx->mExplostionSpeed * w)).SetEase(Ease::OutCubic));
      // Timed from the burst point b, where the first move leaves the icon, not from the source.
      flight.Append(tweens.Move(self, t, engine::Distance(t, b) / (fx->mExplostionFlySpeed * w))
                        .SetEase(Ease::InCubic));
      break;
    }
    case GetItemEffectType::JumpAway_First: {
      const float side = engine::Random::Range(0, 2) == 0 ? 1.0f : -1.0f;
      const float dx = side * Between(fx->mJumpRadius) * w;
      const float h = Between(fx->mJumpHeight) * w;
      const Vec3 l = s + Vec3{dx, 0, 0};
      // The hop's time comes from its height alone: 0.1 to 0.25 W at 0.4 W per second is 0.25 to
      // 0.625 s, however far sideways it lands.
      flight.Append(tweens.Jump(self, l, h, h / (fx->mJumpSpeed * w)));
      flight.AppendInterval(fx->mJumpToFlyDuration);
      flight.Append(tweens.Move(self, t, engine::Distance(t, l) / (fx->mJumpFlySpeed * w))
                        .SetEase(Ease::InCubic));
      break;
    }
    case GetItemEffectType::FlyAway: {
      const Vec3 direction = AnyDirection();
      const Vec3 m = s + direction * (Between(fx->mFlyRadius) * w);
      const Vec3 points[] = {m, t};
      // Timed over the two straight legs: 300 and 1320 units at a width of 1080 make 1620 / 1620 =
      // 1 s. The curve through the same points cannot be shorter than the legs.
      const float seconds = (engine::Distance(s, m) + engine::Distance(t, m)) / (fx->mFlySpeed * w);
      flight.Append(tweens.Path(self, points, seconds, kPathResolution).SetEase(Ease::Linear));
      break;
    }
  }
  // The callback holds a Ref rather than a bare this, so it can test whether the icon still
  // exists.
  engine::Ref<GetItem> icon(this);
  flight.OnComplete([icon] {
    if (icon) icon->Arrive();
  });
}

void GetItem::Arrive() {
  // Each icon is heard landing on its counter.
  if (SoundManager* sound = SoundManager::Instance.get()) sound->PlayOnFreeVoice(sound->coin);
  // Runs while the icon is still marked in use, so a launch made from inside the action picks
  // other icons and cannot restart this one halfway through its arrival.
  if (mArriveAction) mArriveAction();
  mIsInUse = false;
  object().SetActive(false);
}
