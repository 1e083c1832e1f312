// The interface: fills, canvas groups, outlines, drawing order and the pointer's interface pass.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/present/box_collider_2d.h"
#include "platform/present/button.h"
#include "platform/present/canvas.h"
#include "platform/present/canvas_group.h"
#include "platform/present/image.h"
#include "platform/present/outline.h"
#include "platform/present/present_fixture.h"
#include "platform/present/rect_transform.h"
#include "platform/present/scene_kit.h"
#include "platform/present/sprite_renderer.h"
#include "platform/present/text.h"

namespace engine {
namespace {

// The tests build small scenes of canvases, images, buttons and world objects inside Build, run
// frames with Step, and then read either the renderer's draw list or the counters of a PressProbe.
// Drawing tests find an item by its place in the list and by a red tint given to it alone. Pointer
// tests put a large world collider behind the interface, so a press that the interface does not
// take shows up as a count on the world's probe. Pointers filled in during Build are used after it
// returns.
class PresentInterfaceTest : public PresentFixture {
 protected:
  // `at` is measured from the parent's own position: a label at (0, 20) in a panel at (540, 960)
  // lands at y 980.
  Object& Element(Engine& e, std::string name, Object& parent, Vec2 at, Vec2 size) {
    return UiElement(e, parent, std::move(name), at, size);
  }
};

TEST_F(PresentInterfaceTest, FillAmountStaysWithinZeroAndOne) {
  struct Case {
    float set, stored;
  };
  // NaN must come out as 0. Comparisons with NaN are false, so a clamp made only of "less than"
  // and "greater than" tests would let it through, and a stored NaN would also fail the equality
  // check below.
  const Case cases[] = {{0.4f, 0.4f},
                        {1, 1},
                        {1.5f, 1},
                        {37, 1},
                        {-0.2f, 0},
                        {0, 0},
                        {std::numeric_limits<float>::quiet_NaN(), 0}};
  Image image;
  for (const Case& c : cases) {
    image.SetFillAmount(c.set);
    EXPECT_EQ(image.fillAmount(), c.stored) << "set " << c.set;
  }
}

TEST_F(PresentInterfaceTest, ImagesTextsAndOutlinesDrawAfterTheWorldInTreeOrderWithGroupAlpha) {
  Image *bar = nullptr, *plain = nullptr;
  Outline* highlight = nullptr;
  CanvasGroup* group = nullptr;
  Build([&](Engine& e) {
    // The canvas with sorting order 1 is built before the one with 0, so the final position of its
    // image can come only from the sorting order and not from creation order.
    Object& front = CanvasRoot(e, 1);
    Element(e, "top", front, {10, 10}, {20, 20}).AddComponent<Image>().SetColor({0.9f, 0, 0, 1});
    Object& canvas = CanvasRoot(e, 0);
    Object& panel = Element(e, "panel", canvas, {540, 960}, {200, 100});
    group = &panel.AddComponent<CanvasGroup>();
    // The group's alpha multiplies the alpha of what is in it: the bar's 0.8 becomes 0.4 and the
    // label's 1 becomes 0.5.
    group->alpha = 0.5f;
    bar = &panel.AddComponent<Image>();
    bar->fillHorizontal = true;
    bar->SetFillAmount(0.25f);
    bar->SetColor({0.1f, 0, 0, 0.8f});
    Object& label = Element(e, "label", panel, {0, 20}, {200, 50});
    auto& text = label.AddComponent<Text>();
    text.text = "Level 3";
    text.SetColor({0.2f, 0, 0, 1});
    highlight = &label.AddComponent<Outline>();
    highlight->effectColor = {0.3f, 0, 0, 1};
    // The outline is drawn as four bars around the label's box. With width 4 the bottom one is 200
    // + 2 * 4 = 208 wide.
    highlight->width = 4;
    plain = &Element(e, "plain", canvas, {0, 0}, {10, 10}).AddComponent<Image>();
    plain->SetColor({0.4f, 0, 0, 1});
    plain->SetFillAmount(0.5f);  // ignored without a horizontal fill
    // Built last but expected first in the list, because the world is drawn before the interface.
    Object& world = e.CreateObject("world sprite");
    world.AddComponent<SpriteRenderer>().SetColor({0.05f, 0, 0, 1});
  });
  Step();
  // This is a reference, read again after the second Step below, so the test relies on the
  // renderer refilling the same list in each frame.
  const auto& items = renderer.drawList().items;
  // One world sprite, the bar, the text, four outline bars, the plain image and the top image.
  // This is an ASSERT because the indexing below would run past a shorter list.
  ASSERT_EQ(items.size(), 9u);
  EXPECT_FLOAT_EQ(items[0].tint.r, 0.05f);  // the world first
  // The panel: pivot in the middle, so its box starts 100 x 50 below-left of (540, 960).
  EXPECT_EQ(items[1].kind, DrawItem::Kind::Fill);
  EXPECT_FLOAT_EQ(items[1].rect.x, 440);
  EXPECT_FLOAT_EQ(items[1].rect.y, 910);
  EXPECT_FLOAT_EQ(items[1].fill, 0.25f);
  EXPECT_FLOAT_EQ(items[1].tint.a, 0.4f);
  EXPECT_EQ(items[2].kind, DrawItem::Kind::Text);
  EXPECT_EQ(items[2].text, "Level 3");
  EXPECT_FLOAT_EQ(items[2].tint.a, 0.5f);
  EXPECT_FLOAT_EQ(items[2].rect.y, 955);  // world y 980, half height 25
  for (int i = 3; i < 7; ++i) EXPECT_FLOAT_EQ(items[std::size_t(i)].tint.r, 0.3f);
  EXPECT_FLOAT_EQ(items[3].rect.w, 208);  // the bottom bar spans the box and both corners
  EXPECT_FLOAT_EQ(items[7].tint.r, 0.4f);
  EXPECT_FLOAT_EQ(items[7].fill, 1);
  EXPECT_FLOAT_EQ(items[8].tint.r, 0.9f);  // the canvas with the higher sorting order is last

  // Without the outline four items go, 9 - 4 = 5, and without the group the bar's alpha is its own
  // 0.8 again.
  highlight->SetEnabled(false);
  group->SetEnabled(false);
  Step();
  ASSERT_EQ(items.size(), 5u);
  EXPECT_FLOAT_EQ(items[1].tint.a, 0.8f);
}

TEST_F(PresentInterfaceTest, AButtonOverAWorldColliderTakesThePressAndClicksOnARelease) {
  PressProbe* world = nullptr;
  PressProbe* handler = nullptr;
  Button* button = nullptr;
  CanvasGroup* group = nullptr;
  Build([&](Engine& e) {
    Object& goods = e.CreateObject("goods");
    // 20 x 20 units around the origin covers the whole view, which is 10 units high, so each tap
    // in this test would reach the goods if the interface let it through.
    goods.AddComponent<BoxCollider2D>().size = {20, 20};
    world = &goods.AddComponent<PressProbe>();
    Object& canvas = CanvasRoot(e);
    Object& panel = Element(e, "panel", canvas, {540, 960}, {400, 400});
    group = &panel.AddComponent<CanvasGroup>();
    Object& play = Element(e, "play", panel, {0, 0}, {200, 100});
    button = &play.AddComponent<Button>();
    handler = &e.CreateObject("menu").AddComponent<PressProbe>();
    button->AddListener(*handler, "Hit");
    // An icon on the button takes the pointer for its button.
    Element(e, "icon", play, {50, 0}, {40, 40}).AddComponent<Image>().raycastTarget = true;
  });
  // The button spans 440 to 640 by 910 to 1010, so this is its middle. The icon covers 570 to 610
  // across, which is why the next tap is at x 590.
  Tap({540, 960});
  EXPECT_EQ(handler->calls, 1);
  EXPECT_EQ(world->downs, 0);
  Tap({590, 960});  // on the icon
  EXPECT_EQ(handler->calls, 2);

  // Pressed on the button, released off it: no click, and the world still gets nothing.
  input.PointerDown({540, 960});
  Step();
  input.PointerUp({900, 300});
  Step();
  EXPECT_EQ(handler->calls, 2);
  EXPECT_EQ(world->ups, 0);

  // Pressed, then an advert covers the game before the release: the release clicks nothing.
  input.PointerDown({540, 960});
  Step();
  engine.SetCovered(true);
  // The release arrives and a frame runs while the game is covered; only then is the cover lifted.
  input.PointerUp({540, 960});
  Step();
  engine.SetCovered(false);
  EXPECT_EQ(handler->calls, 2);

  // Not interactable, itself or through its group: it still covers the world but does nothing.
  button->interactable = false;
  // The button is made interactable again before the group is switched off, so each of the two
  // switches is tested alone.
  Tap({540, 960});
  button->interactable = true;
  group->interactable = false;
  Tap({540, 960});
  EXPECT_EQ(handler->calls, 2);
  EXPECT_EQ(world->downs, 0);

  // A group that lets the pointer through hands the press to the world beneath.
  group->blocksRaycasts = false;
  // The group is still not interactable here. The press goes past the button because the group no
  // longer blocks, and so the listener's count stays at 2.
  Tap({540, 960});
  EXPECT_EQ(world->downs, 1);
  EXPECT_EQ(handler->calls, 2);
}

TEST_F(PresentInterfaceTest, OnlyBlockingImagesTakeThePointer) {
  PressProbe* world = nullptr;
  Image* image = nullptr;
  Build([&](Engine& e) {
    Object& goods = e.CreateObject("goods");
    goods.AddComponent<BoxCollider2D>().size = {20, 20};
    world = &goods.AddComponent<PressProbe>();
    Object& canvas = CanvasRoot(e);
    // The image fills the 1080 x 1920 screen, and its raycastTarget is left at the default, which
    // must let the press through.
    image = &Element(e, "dim", canvas, {540, 960}, {1080, 1920}).AddComponent<Image>();
  });
  Tap({100, 100});
  EXPECT_EQ(world->downs, 1);
  image->raycastTarget = true;
  Tap({100, 100});
  EXPECT_EQ(world->downs, 1);
  // The image still has raycastTarget set, but an inactive object no longer takes the pointer, so
  // the world gets its second press.
  image->object().SetActive(false);
  Tap({100, 100});
  EXPECT_EQ(world->downs, 2);
}

TEST_F(PresentInterfaceTest, PressCallsEveryBindingAndNamesAnUnknownOperation) {
  PressProbe *a = nullptr, *b = nullptr;
  Button* button = nullptr;
  Build([&](Engine& e) {
    Object& canvas = CanvasRoot(e);
    Object& o = Element(e, "retry", canvas, {0, 0}, {10, 10});
    button = &o.AddComponent<Button>();
    a = &o.AddComponent<PressProbe>();
    b = &e.CreateObject("other").AddComponent<PressProbe>();
    button->AddListener(*a, "Hit");
    // The unknown name sits between two good bindings to show that a failed one is reported and
    // does not stop those after it.
    button->AddListener(*b, "Missing");
    button->AddListener(*b, "Hit");
  });
  button->Press();
  EXPECT_EQ(a->calls, 1);
  EXPECT_EQ(b->calls, 1);
  EXPECT_TRUE(log.Contains("Button \"retry\": no operation named \"Missing\""));
  engine.Destroy(b->object());
  Step();
  // The log still holds the "Missing" line from the first press, so it is emptied to let the last
  // check see only what the second press writes.
  log.Clear();
  button->Press();  // a destroyed target counts as none
  EXPECT_EQ(a->calls, 2);
  EXPECT_TRUE(log.lines().empty());
}

// While held, a button and what is on it draw squashed towards its middle and darker; a
// button that takes no press does not move.
TEST_F(PresentInterfaceTest, AHeldButtonSquashesAndDarkensUntilReleased) {
  Object* locked = nullptr;
  Build([&](Engine& e) {
    Object& canvas = CanvasRoot(e);
    Object& button = Element(e, "button", canvas, {300, 300}, {200, 100});
    button.AddComponent<Image>().SetColor({1, 1, 1, 1});
    button.AddComponent<Button>();
    auto& caption = Element(e, "caption", button, {50, 0}, {100, 80}).AddComponent<Text>();
    caption.text = "Play";
    caption.SetColor({1, 1, 1, 1});
    locked = &Element(e, "locked", canvas, {800, 300}, {200, 100});
    locked->AddComponent<Image>().SetColor({1, 1, 1, 1});
    locked->AddComponent<Button>().interactable = false;
  });
  Step();
  // A copy and not a reference, because the later frames overwrite the renderer's list and this
  // one must keep the resting state.
  const std::vector<DrawItem> rest = renderer.drawList().items;
  ASSERT_EQ(rest.size(), 3u);
  for (Vec2 at : {Vec2{300, 300}, Vec2{800, 300}}) {
    input.PointerDown(at);
    Step();
    const auto& held = renderer.drawList().items;
    ASSERT_EQ(held.size(), 3u);
    const bool pressable = at.x < 500;
    for (std::size_t i = 0; i < 3; ++i) {
      SCOPED_TRACE(i);
      // Items 0 and 1 are the first button and its caption, item 2 is the locked button.
      const bool onIt = pressable ? i < 2 : i == 2;
      const float k = onIt && pressable ? 0.93f : 1;
      const float cx = at.x, cy = at.y;
      EXPECT_NEAR(held[i].rect.w, rest[i].rect.w * k, 1e-3);
      // Everything shrinks about the button's middle, not its own. The button's left edge goes
      // from 200 to 300 - 100 * 0.93 = 207; the caption's, already at 300, stays there while its
      // width drops from 100 to 93. For items that do not move k is 1 and the middle cancels out.
      EXPECT_NEAR(held[i].rect.x, cx + (rest[i].rect.x - cx) * k, 1e-3);
      EXPECT_NEAR(held[i].rect.y, cy + (rest[i].rect.y - cy) * k, 1e-3);
      EXPECT_NEAR(held[i].tint.g, rest[i].tint.g * (k < 1 ? 0.8f : 1), 1e-4);
      if (held[i].kind == DrawItem::Kind::Text) {
        EXPECT_NEAR(held[i].scale, k, 1e-4);
      }
    }
    input.PointerUp(at);
    Step();
    for (std::size_t i = 0; i < 3; ++i) {
      // Compared exactly: the resting size and tint must come back without any rounding left over
      // from the squash.
      EXPECT_EQ(renderer.drawList().items[i].rect.w, rest[i].rect.w);
      EXPECT_EQ(renderer.drawList().items[i].tint.g, rest[i].tint.g);
    }
  }
}

}  // namespace
}  // namespace engine
