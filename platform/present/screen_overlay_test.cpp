// Overlays draw over everything and take the presses they want before the interface and the
// world; while the app is covered nothing else gets the pointer.
#include <gtest/gtest.h>

#include "platform/present/box_collider_2d.h"
#include "platform/present/present_fixture.h"
#include "platform/present/screen_overlay.h"

namespace engine {
namespace {

// A square at the screen's bottom-left corner that takes presses inside it.
struct Corner : ScreenOverlay {
  int presses = 0, releases = 0;
  Vec2 releasedAt;
  void Draw(DrawList& list) override {
    DrawItem item;
    item.kind = DrawItem::Kind::Fill;
    item.rect = {0, 0, 100, 100};
    list.items.push_back(item);
  }
  bool TakePress(Vec2 at) override {
    if (at.x > 100 || at.y > 100) return false;
    ++presses;
    return true;
  }
  void Release(Vec2 at) override {
    ++releases;
    releasedAt = at;
  }
};

class ScreenOverlayTest : public PresentFixture {
 protected:
  PressProbe* probe = nullptr;
  Corner corner;
  // A world collider under the whole screen.
  void SetUp() override {
    PresentFixture::SetUp();
    Build([&](Engine& e) {
      Object& o = e.CreateObject("Floor");
      o.AddComponent<BoxCollider2D>().size = {100, 100};
      probe = &o.AddComponent<PressProbe>();
    });
    renderer.AddOverlay(corner);
    input.AddOverlay(corner);
  }
  void TearDown() override {
    renderer.RemoveOverlay(corner);
    input.RemoveOverlay(corner);
  }
};

TEST_F(ScreenOverlayTest, OverlayDrawsLastAndTakesItsPressesBeforeTheWorld) {
  Step();
  ASSERT_FALSE(renderer.drawList().items.empty());
  EXPECT_EQ(renderer.drawList().items.back().rect.w, 100);
  Tap({50, 50});
  EXPECT_EQ(corner.presses, 1);
  EXPECT_EQ(corner.releases, 1);
  EXPECT_EQ(probe->downs, 0);
  // Its release comes back to it wherever the pointer is let go.
  input.PointerDown({50, 50});
  Step();
  input.PointerUp({900, 900});
  Step();
  EXPECT_EQ(corner.releases, 2);
  EXPECT_EQ(corner.releasedAt, (Vec2{900, 900}));
  Tap({500, 500});
  EXPECT_EQ(probe->downs, 1);
  EXPECT_EQ(probe->ups, 1);
}

TEST_F(ScreenOverlayTest, CoveredAppGivesThePointerToOverlaysOnly) {
  engine.SetCovered(true);
  Tap({500, 500});
  EXPECT_EQ(probe->downs, 0);
  Tap({50, 50});
  EXPECT_EQ(corner.presses, 1);
  EXPECT_EQ(corner.releases, 1);
  engine.SetCovered(false);
}

}  // namespace
}  // namespace engine
