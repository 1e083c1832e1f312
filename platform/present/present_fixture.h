// A headless engine with a main camera, the renderer and the pointer, for presentation tests.
#pragma once

#include <string>
#include <vector>

#include "platform/operations.h"
#include "platform/present/camera.h"
#include "platform/present/input.h"
#include "platform/present/pointer_handler.h"
#include "platform/present/renderer.h"
#include "platform/testing/engine_fixture.h"

namespace engine {

// Counts the pointer callbacks it gets, and answers one named operation.
class PressProbe : public WithOperations<PressProbe>, public PointerHandler {
 public:
  int downs = 0, ups = 0, calls = 0;
  void OnPointerDown() override { ++downs; }
  void OnPointerUp() override { ++ups; }
  void Hit() { ++calls; }
  static std::span<const Operation<PressProbe>> Operations() {
    static constexpr Operation<PressProbe> table[] = {{"Hit", &PressProbe::Hit}};
    return table;
  }
};

class PresentFixture : public EngineFixture {
 protected:
  Renderer& renderer = engine.Get<Renderer>();
  Input& input = engine.Get<Input>();
  Camera* camera = nullptr;

  // A camera at (0, 0, -10) showing 10 world units of height: 192 pixels per unit.
  void SetUp() override {
    Build([&](Engine& e) {
      Object& o = e.CreateObject("Main Camera");
      o.SetLocalPosition({0, 0, -10});
      camera = &o.AddComponent<Camera>();
    });
  }
  Vec2 ScreenOf(Vec3 world) const {
    const Vec3 s = camera->WorldToScreenPoint(world);
    return {s.x, s.y};
  }
  void TapWorld(Vec3 down, Vec3 up) {
    input.PointerDown(ScreenOf(down));
    Step();
    input.PointerUp(ScreenOf(up));
    Step();
  }
  void Tap(Vec2 screen) {
    input.PointerDown(screen);
    Step();
    input.PointerUp(screen);
    Step();
  }
};

}  // namespace engine
