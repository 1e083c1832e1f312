// A headless gameplay scene for board tests: camera, sound manager, a recording game controller
// with goods prototypes, and a level built from a description; pointer presses at world points.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "audio/sound_manager.h"
#include "board/board_host.h"
#include "board/goods_item.h"
#include "board/level_builder.h"
#include "board/level_controller.h"
#include "board/rack_controller.h"
#include "board/rack_slot.h"
#include "platform/present/animator.h"
#include "platform/present/audio_source.h"
#include "platform/present/audio_system.h"
#include "platform/present/box_collider_2d.h"
#include "platform/present/camera.h"
#include "platform/present/input.h"
#include "platform/present/particle_system.h"
#include "platform/present/sprite_renderer.h"
#include "platform/testing/engine_fixture.h"

// Stands in for the game controller and counts what the board asks of it.
class RecordingHost : public BoardHost {
 public:
  int timerStarts = 0;
  int words = 0;
  int wins = 0;
  void StartTimer() override { ++timerStarts; }
  void RandomizeWordAndAnimation() override { ++words; }
  engine::Routine WinWait() override {
    ++wins;
    co_return;
  }
};

// One rack of three slots one unit apart at `position`, with these layout rows.
inline RackDesc Rack3(engine::Vec2 position, std::vector<std::vector<bool>> rows) {
  RackDesc rack;
  rack.position = position;
  rack.slots = 3;
  rack.layout.size = static_cast<int>(rows.size());
  rack.layout.rows.clear();
  for (auto& r : rows) rack.layout.rows.push_back({std::move(r)});
  return rack;
}

inline constexpr bool T = true;
inline constexpr bool F = false;

class BoardFixture : public engine::EngineFixture {
 protected:
  static constexpr int kValueBase = 100;  // kind i has value 100 + i, so values are not indices

  RecordingHost* host = nullptr;
  engine::Object* levelObject = nullptr;
  engine::Object* wordObject = nullptr;

  // Builds the scene with `kinds` prototypes; the level stays inactive until Activate().
  void BuildBoard(LevelDesc desc, int kinds = 4) {
    desc.shuffleLayout = false;
    Build([&](engine::Engine& e) {
      engine::Object& camera = e.CreateObject("Main Camera");
      camera.SetLocalPosition({0, 0, -10});
      camera.AddComponent<engine::Camera>();

      SoundManager& manager = BuildSoundManager(e);
      manager.pick = Clip("pick");
      manager.drop = Clip("drop");
      manager.modelDone = Clip("modelDone");

      engine::Object& controller = e.CreateObject("GameController");
      host = &controller.AddComponent<RecordingHost>();
      for (int k = 0; k < kinds; ++k) host->goodsItems.emplace_back(Prototype(e, controller, k));
      engine::Object& star = e.CreateObject("StarParticle", &controller);
      star.SetActive(false);
      host->starParticle = &star.AddComponent<engine::ParticleSystem>();
      wordObject = &e.CreateObject("Word");
      host->animator = &wordObject->AddComponent<engine::Animator>();

      levelObject = &BuildLevelObject(e, desc, "Level");
      level().gameController = host;
    });
  }

  void Activate() {
    levelObject->SetActive(true);
    Step();  // the racks start
  }

  // Lets every drop-in and move come to rest.
  void Settle() { RunFor(0.6f); }

  // Deals again with the goods in a chosen order: `kinds` lists a kind per true cell in dealing
  // order (rack, row, cell); goods not named follow in their present order.
  void Redeal(const std::vector<int>& kinds) {
    LevelController& l = level();
    for (auto& rack : l.rackControllers) {
      for (auto& s : rack->slots) Empty(*s, true);
      for (auto& s : rack->slotsBack) Empty(*s, false);
    }
    std::vector<engine::Ref<GoodsItem>> pool = l.goodsItems, order;
    for (int kind : kinds) {
      for (auto& g : pool) {
        if (g && g->value == kValueBase + kind) {
          order.push_back(g);
          g = nullptr;
          break;
        }
      }
    }
    for (auto& g : pool)
      if (g) order.push_back(g);
    ASSERT_EQ(order.size(), l.goodsItems.size()) << "Redeal names more goods than were made";
    for (auto& g : order) {
      g->object().SetActive(false);
      g->slot = nullptr;
    }
    l.goodsItems = order;
    l.Deal();
    Settle();
  }

  // ---- reading the board

  LevelController& level() const { return *levelObject->GetComponent<LevelController>(); }
  RackController& rack(int r) const { return *level().rackControllers[r]; }
  RackSlot& front(int r, int i) const { return *rack(r).slots[i]; }
  RackSlot& back(int r, int i) const { return *rack(r).slotsBack[i]; }
  GoodsItem* item(int r, int i) const { return front(r, i).item.get(); }
  GoodsItem* backItem(int r, int i) const { return back(r, i).item.get(); }
  int Kind(const GoodsItem* g) const { return g ? g->value - kValueBase : -1; }
  std::vector<int> FrontKinds(int r) const {
    std::vector<int> out;
    for (int i = 0; i < 3; ++i) out.push_back(Kind(item(r, i)));
    return out;
  }
  std::vector<int> BackKinds(int r) const {
    std::vector<int> out;
    for (int i = 0; i < 3; ++i) out.push_back(Kind(backItem(r, i)));
    return out;
  }
  int Plays(const char* clip) {
    return engine.Get<engine::AudioSystem>().recording().PlayCount(clip);
  }
  static engine::Vec3 At(const RackSlot& s) { return s.object().WorldPosition(); }
  static engine::Vec3 At(const GoodsItem* g) { return g->object().WorldPosition(); }

  // ---- the pointer, at world points on the z = 0 plane

  engine::Vec2 Screen(engine::Vec3 world) {
    engine::Vec3 s = engine::Camera::Main(engine)->WorldToScreenPoint(world);
    return {s.x, s.y};
  }
  void Press(engine::Vec3 world) {
    engine.Get<engine::Input>().PointerDown(Screen(world));
    Step();
  }
  void MoveTo(engine::Vec3 world) {
    engine.Get<engine::Input>().PointerMove(Screen(world));
    Step();
  }
  void Release(engine::Vec3 world) {
    engine.Get<engine::Input>().PointerUp(Screen(world));
    Step();
  }
  void Tap(engine::Vec3 world) {
    Press(world);
    Release(world);
  }
  void Drag(engine::Vec3 from, engine::Vec3 to) {
    Press(from);
    MoveTo(to);
    Release(to);
  }

 private:
  static engine::AudioClipRef Clip(const char* name) {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = name;
    clip->sampleRate = 100;
    clip->samples.assign(10, 0.0f);  // 0.1 s
    return clip;
  }

  static GoodsItem& Prototype(engine::Engine& e, engine::Object& parent, int kind) {
    engine::Object& o = e.CreateObject("Goods " + std::to_string(kind), &parent);
    o.SetActive(false);
    auto& sprite = o.AddComponent<engine::SpriteRenderer>();
    sprite.size = {0.8f, 0.8f};
    o.AddComponent<engine::BoxCollider2D>().size = {0.8f, 0.8f};
    auto& goods = o.AddComponent<GoodsItem>();
    goods.value = kValueBase + kind;
    return goods;
  }

  static void Empty(RackSlot& s, bool front) {
    s.isFilled = false;
    s.item = nullptr;
    if (front) s.SetColliderEnabled(true);
  }
};
