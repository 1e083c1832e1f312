// The 2D world: drawing order, sprite boxes, camera conversions and pointer routing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

#include "platform/present/box_collider_2d.h"
#include "platform/present/present_fixture.h"
#include "platform/present/scene_kit.h"
#include "platform/present/sprite_renderer.h"

namespace engine {
namespace {

// These tests build sprites and colliders in the 2D world, run a frame, and check what is drawn
// and in which order, how the camera converts points, and which object a press reaches. Drawing
// tests tag each sprite with its own red value and compare the whole sequence of tags, so a
// missing, extra or misplaced sprite fails in one check. Pointer tests use objects that carry a
// sprite, a collider and a PressProbe, since the sprite's drawing rank decides which of several
// overlapping colliders gets the press.
class PresentWorldTest : public PresentFixture {
 protected:
  // A sprite whose red channel tags it in the draw list.
  SpriteRenderer& AddSprite(Object& o, float tag, std::string_view layer, int order) {
    auto& s = o.AddComponent<SpriteRenderer>();
    s.SetColor({tag, 0, 0, 1});
    s.SetSortingLayerName(layer);
    s.sortingOrder = order;
    return s;
  }
  // The tags are compared exactly, which works because a sprite's red channel reaches the draw
  // list unchanged. Interface items are included too.
  std::vector<float> DrawnTags() const {
    std::vector<float> tags;
    for (const DrawItem& item : renderer.drawList().items) tags.push_back(item.tint.r);
    return tags;
  }
  Object& Goods(Engine& e, std::string name, Vec3 at, std::string_view layer, int order) {
    Object& o = e.CreateObject(std::move(name));
    o.SetLocalPosition(at);
    // The tag is 0 for all goods: tests that use them look at the probes and not at the draw list.
    AddSprite(o, 0, layer, order);
    o.AddComponent<BoxCollider2D>();
    o.AddComponent<PressProbe>();
    return o;
  }
};

// The layers run Default, BackLayer, FrontLayer, Draging from bottom to top. The tags rise in the
// expected drawing order, while the objects are created in a different one.
TEST_F(PresentWorldTest, SpritesDrawByLayerThenOrderThenTreeOrder) {
  Build([&](Engine& e) {
    // The lowest order number on the top layer and, further down, 100 on Default show that the
    // layer is compared first: this sprite is still last and that one first.
    AddSprite(e.CreateObject("a"), 0.7f, "Draging", -5);
    AddSprite(e.CreateObject("b"), 0.4f, "FrontLayer", 2);
    AddSprite(e.CreateObject("c"), 0.3f, "FrontLayer", 1);
    Object& parent = e.CreateObject("d");
    AddSprite(parent, 0.2f, "BackLayer", 0);
    AddSprite(e.CreateObject("child", &parent), 0.25f, "BackLayer", 0);  // same rank: tree order
    AddSprite(e.CreateObject("e"), 0.1f, "Default", 100);
    // Same layer and order as "b", so the tree decides and "b", created earlier, is drawn first.
    AddSprite(e.CreateObject("f"), 0.5f, "FrontLayer", 2);
    auto& hidden = AddSprite(e.CreateObject("g"), 0.9f, "Draging", 9);
    hidden.SetEnabled(false);
  });
  Step();
  EXPECT_EQ(DrawnTags(), (std::vector<float>{0.1f, 0.2f, 0.25f, 0.3f, 0.4f, 0.5f, 0.7f}));
}

// The engine's list of live sprites against a search of the scene, through every way a sprite
// starts or stops being live, and the drawing order through a change of the tree's shape.
TEST_F(PresentWorldTest, TheLiveSpriteListFollowsEveryChangeAndDrawsInTreeOrder) {
  Object *a = nullptr, *b = nullptr, *holder = nullptr;
  SpriteRenderer *onA = nullptr, *second = nullptr;
  Build([&](Engine& e) {
    a = &e.CreateObject("a");
    onA = &AddSprite(*a, 0.1f, "Default", 0);
    second = &AddSprite(*a, 0.15f, "Default", 0);
    b = &e.CreateObject("b");
    AddSprite(*b, 0.2f, "Default", 0);
    holder = &e.CreateObject("holder");
    AddSprite(e.CreateObject("held", holder), 0.3f, "Default", 0);
  });
  auto searched = [&] {
    std::vector<SpriteRenderer*> found;
    engine.FindObjectsOfType(found);
    // Sorted by address, because the two lists may hold the same sprites in different orders. A
    // sprite missing from one of them, or listed twice, still shows.
    std::sort(found.begin(), found.end());
    return found;
  };
  auto listed = [&] {
    std::vector<SpriteRenderer*> found;
    // The cast is unchecked and rests on LiveOfKind giving only components of the kind asked for.
    for (Component* c : engine.LiveOfKind(ComponentKind::SpriteRenderer))
      found.push_back(static_cast<SpriteRenderer*>(c));
    std::sort(found.begin(), found.end());
    return found;
  };
  // Each change acts on the scene left by the rows before it, so the rows cannot be reordered.
  // Once a is under b, b's sprite comes before a's: 0.2, 0.15, 0.3. The copy of b goes to the end
  // with its own copy of a, adding 0.2 and 0.15. Destroying b must stay last, since it takes a and
  // its sprites along and leaves the captured pointers unusable.
  const struct {
    const char* change;
    std::function<void()> make;
    std::vector<float> drawn;
  } changes[] = {
      {"as built", [] {}, {0.1f, 0.15f, 0.2f, 0.3f}},
      {"a sprite disabled", [&] { onA->SetEnabled(false); }, {0.15f, 0.2f, 0.3f}},
      {"a parent deactivated", [&] { holder->SetActive(false); }, {0.15f, 0.2f}},
      {"the parent active again", [&] { holder->SetActive(true); }, {0.15f, 0.2f, 0.3f}},
      {"a moved under b", [&] { a->SetParent(b); }, {0.2f, 0.15f, 0.3f}},
      {"a copy of b", [&] { engine.Instantiate(*b); }, {0.2f, 0.15f, 0.3f, 0.2f, 0.15f}},
      {"a sprite destroyed", [&] { engine.Destroy(*second); }, {0.2f, 0.3f, 0.2f, 0.15f}},
      {"a sprite enabled", [&] { onA->SetEnabled(true); }, {0.2f, 0.1f, 0.3f, 0.2f, 0.15f}},
      {"b destroyed", [&] { engine.Destroy(*b); }, {0.3f, 0.2f, 0.15f}},
  };
  for (const auto& c : changes) {
    c.make();
    // Checked before a frame has run as well as after it: the list must be right at once, not only
    // when the next Step has passed. The tags wait for the Step because that is when drawing
    // happens.
    EXPECT_EQ(listed(), searched()) << c.change;
    Step();
    EXPECT_EQ(listed(), searched()) << c.change << ", a frame later";
    EXPECT_EQ(DrawnTags(), c.drawn) << c.change;
  }
}

// The interface covers the world, except the layer kept for flights over the heads-up strip.
TEST_F(PresentWorldTest, TheOverInterfaceLayerDrawsAfterTheInterface) {
  Build([&](Engine& e) {
    // The order of -50 is below the dragged sprite's 100, so only the layer can bring this sprite
    // out on top.
    AddSprite(e.CreateObject("flight"), 0.9f, kOverInterfaceSortingLayer, -50);
    AddSprite(e.CreateObject("dragged"), 0.7f, "Draging", 100);
    // The strip covers y 1680 to 1920, the top of the screen. Its red of 0.5 is its tag in the
    // expected list.
    Object& strip = UiElement(e, CanvasRoot(e), "Strip", {540, 1800}, {1080, 240});
    AddImage(strip, nullptr, {0.5f, 0, 0, 1});
  });
  Step();
  EXPECT_EQ(DrawnTags(), (std::vector<float>{0.7f, 0.5f, 0.9f}));
}

TEST_F(PresentWorldTest, AnUnknownLayerIsReportedAndDrawsOnTheDefaultLayer) {
  Build([&](Engine& e) {
    AddSprite(e.CreateObject("front"), 0.4f, "FrontLayer", 0);
    // The layer is spelled "Draging" in these scenes, so this name matches none. Order 50 would
    // put the sprite above "front" if layers were ignored; on Default it is drawn below.
    AddSprite(e.CreateObject("typo"), 0.8f, "Dragging", 50);
  });
  Step();
  EXPECT_TRUE(
      log.Contains("SpriteRenderer: no sorting layer named \"Dragging\"; drawing on \"Default\""));
  EXPECT_EQ(DrawnTags(), (std::vector<float>{0.8f, 0.4f}));
}

TEST_F(PresentWorldTest, ASpriteIsDrawnCentredAtItsPictureSizeTimesItsWorldScale) {
  auto picture = std::make_shared<Picture>();
  picture->width = 100;
  picture->height = 50;
  // 100 x 50 pixels at 100 pixels per unit makes the picture 1 x 0.5 units.
  picture->pixelsPerUnit = 100;
  SpriteRenderer* sprite = nullptr;
  SpriteRenderer* handSized = nullptr;
  Build([&](Engine& e) {
    Object& rack = e.CreateObject("rack");
    rack.SetLocalScale({2, 2, 1});
    Object& goods = e.CreateObject("goods", &rack);
    // The parent's scale of 2 applies to the offset as well as to the size, so the world position
    // is x 1, which is 192 pixels right of the middle.
    goods.SetLocalPosition({0.5f, 0, 0});
    sprite = &goods.AddComponent<SpriteRenderer>();
    sprite->sprite = picture;
    Object& other = e.CreateObject("other");
    other.SetLocalPosition({0, -3, 0});
    handSized = &other.AddComponent<SpriteRenderer>();
    // The size is set before the sprite is given, so the picture's own 1 x 0.5 must not replace
    // it: 0.5 units at 192 pixels per unit is 96.
    handSized->size = {0.5f, 0.5f};
    handSized->sprite = picture;
  });
  Step();
  ASSERT_EQ(renderer.drawList().items.size(), 2u);
  const DrawItem& item = renderer.drawList().items[0];
  EXPECT_EQ(item.kind, DrawItem::Kind::Picture);
  EXPECT_EQ(item.picture, picture.get());
  // The size taken from the picture is in the object's own units and leaves out the rack's scale,
  // which enters only in the drawn rectangle.
  EXPECT_FLOAT_EQ(sprite->size.x, 1);
  EXPECT_FLOAT_EQ(sprite->size.y, 0.5f);
  // World position (1, 0), world size 2 x 1 units, at 192 pixels per unit.
  EXPECT_FLOAT_EQ(item.rect.w, 384);
  EXPECT_FLOAT_EQ(item.rect.h, 192);
  EXPECT_FLOAT_EQ(item.rect.x + item.rect.w / 2, 540 + 192);
  EXPECT_FLOAT_EQ(item.rect.y + item.rect.h / 2, 960);
  // A size set by hand is the author's and stays.
  EXPECT_FLOAT_EQ(renderer.drawList().items[1].rect.w, 96);
  EXPECT_FLOAT_EQ(handSized->size.x, 0.5f);
}

TEST_F(PresentWorldTest, CameraConversionsRoundTrip) {
  struct Case {
    Vec3 cameraAt;
    float size;
    Vec3 world;
  };
  // The third case lands off the screen and must still convert. A size of 12.5 shows 25 units in
  // 1920 pixels, 76.8 per unit, and the point is 10 units left of the camera, so its screen x is
  // 540 - 768 = -228.
  const Case cases[] = {{{0, 0, -10}, 5, {0, 0, 0}},
                        {{0, 0, -10}, 5, {2.8f, -5, 0}},
                        {{3, -2, -10}, 12.5f, {-7, 9, 1}},
                        {{0, 0, 0}, 1, {0.3f, 0.9f, 4}}};
  for (const Case& c : cases) {
    camera->object().SetLocalPosition(c.cameraAt);
    camera->orthographicSize = c.size;
    const Vec3 screen = camera->WorldToScreenPoint(c.world);
    // The screen point's z is the distance in front of the camera. ScreenToWorldPoint needs it to
    // give back the world z, so the whole Vec3 is passed on.
    EXPECT_NEAR(screen.z, c.world.z - c.cameraAt.z, 1e-4);
    const Vec3 back = camera->ScreenToWorldPoint(screen);
    EXPECT_NEAR(back.x, c.world.x, 1e-3);
    EXPECT_NEAR(back.y, c.world.y, 1e-3);
    EXPECT_NEAR(back.z, c.world.z, 1e-3);
  }
  // The screen's corners are the edges of the view: half height 5, half width 5 * 1080 / 1920.
  camera->object().SetLocalPosition({0, 0, -10});
  camera->orthographicSize = 5;
  // A z of 10 from a camera at -10 gives the plane z = 0.
  const Vec3 corner = camera->ScreenToWorldPoint({0, 0, 10});
  EXPECT_NEAR(corner.x, -2.8125f, 1e-4);
  EXPECT_NEAR(corner.y, -5, 1e-4);
  EXPECT_NEAR(corner.z, 0, 1e-4);
  EXPECT_EQ(Camera::Main(engine), camera);
}

TEST_F(PresentWorldTest, APressOnOverlappingCollidersGoesToTheTopmostDrawn) {
  Object *back = nullptr, *front = nullptr, *dragged = nullptr, *bare = nullptr, *higher = nullptr;
  Build([&](Engine& e) {
    dragged = &Goods(e, "dragged", {0, 0, 0}, "Draging", 0);
    front = &Goods(e, "front", {0.3f, 0, 0}, "FrontLayer", 7);
    back = &Goods(e, "back", {0, 0.3f, 0}, "BackLayer", 50);
    bare = &e.CreateObject("bare");  // a collider without a sprite is below every sprite
    // Reaches 5 units each way, so it also lies under the first two taps and must lose both. Only
    // the third, at (-4, -4), has nothing else above it.
    bare->AddComponent<BoxCollider2D>().size = {10, 10};
    bare->AddComponent<PressProbe>();
    // Created before "lower", which it overlaps, so tree order alone would put "lower" on top; the
    // order 8 against 7 decides.
    higher = &Goods(e, "higher", {3, 3, 0}, "FrontLayer", 8);
    Goods(e, "lower", {3.2f, 3, 0}, "FrontLayer", 7);
  });
  TapWorld({0.1f, 0.1f, 0}, {0.1f, 0.1f, 0});
  EXPECT_EQ(dragged->GetComponent<PressProbe>()->downs, 1);
  EXPECT_EQ(front->GetComponent<PressProbe>()->downs + back->GetComponent<PressProbe>()->downs +
                bare->GetComponent<PressProbe>()->downs,
            0);
  // At 192 pixels per unit this is screen x 1135.2, and the next tap is at -228. Both are outside
  // the 1080 pixel width, and the press is still routed.
  TapWorld({3.1f, 3, 0}, {3.1f, 3, 0});
  EXPECT_EQ(higher->GetComponent<PressProbe>()->downs, 1);
  TapWorld({-4, -4, 0}, {-4, -4, 0});
  EXPECT_EQ(bare->GetComponent<PressProbe>()->downs, 1);
}

TEST_F(PresentWorldTest, TheReleaseReachesThePressedObjectWhereverThePointerIs) {
  Object *item = nullptr, *other = nullptr;
  Build([&](Engine& e) {
    item = &Goods(e, "item", {0, 0, 0}, "FrontLayer", 0);
    other = &Goods(e, "other", {2, 2, 0}, "FrontLayer", 0);
  });
  input.PointerDown(ScreenOf({0, 0, 0}));
  Step();
  EXPECT_TRUE(input.pointerHeld());
  // The move and the release come in the same frame, without a Step between them, and the position
  // read at the end is the release's.
  input.PointerMove({1000, 1800});
  input.PointerUp(ScreenOf({2, 2, 0}));  // over the other object
  Step();
  EXPECT_FALSE(input.pointerHeld());
  EXPECT_EQ(item->GetComponent<PressProbe>()->ups, 1);
  // The object under the release gets neither callback: a release belongs to the object that took
  // the press.
  EXPECT_EQ(other->GetComponent<PressProbe>()->downs + other->GetComponent<PressProbe>()->ups, 0);
  EXPECT_EQ(input.pointerPosition(), ScreenOf({2, 2, 0}));

  // A pressed object destroyed before the release gets nothing, and nothing breaks.
  input.PointerDown(ScreenOf({0, 0, 0}));
  Step();
  // The Step after this lets the destruction take effect before the release. From here on the item
  // pointer must not be used, so only the other object is checked.
  engine.Destroy(*item);
  Step();
  input.PointerUp(ScreenOf({0, 0, 0}));
  Step();
  EXPECT_EQ(other->GetComponent<PressProbe>()->ups, 0);
}

TEST_F(PresentWorldTest, ADisabledColliderOrComponentGetsNothing) {
  Object *top = nullptr, *under = nullptr;
  PressProbe* switchedOff = nullptr;
  Build([&](Engine& e) {
    under = &Goods(e, "under", {0, 0, 0}, "BackLayer", 0);
    top = &Goods(e, "top", {0, 0, 0}, "FrontLayer", 0);
    // A second probe on the same object. GetComponent gives the first one, added by Goods, so the
    // switched-off probe is read through its own pointer.
    switchedOff = &top->AddComponent<PressProbe>();
    switchedOff->SetEnabled(false);
  });
  TapWorld({0, 0, 0}, {0, 0, 0});
  EXPECT_EQ(top->GetComponent<PressProbe>()->downs, 1);
  EXPECT_EQ(switchedOff->downs + switchedOff->ups, 0);

  // The top sprite is still drawn in front, but without a live collider it no longer takes the
  // press, which falls to the object beneath.
  top->GetComponent<BoxCollider2D>()->SetEnabled(false);
  TapWorld({0, 0, 0}, {0, 0, 0});
  EXPECT_EQ(top->GetComponent<PressProbe>()->downs, 1);
  EXPECT_EQ(under->GetComponent<PressProbe>()->downs, 1);

  under->SetActive(false);
  TapWorld({0, 0, 0}, {0, 0, 0});
  EXPECT_EQ(under->GetComponent<PressProbe>()->downs, 1);

  // Switched off between press and release: no release for it.
  under->SetActive(true);
  // The top object's collider is still off, so this press reaches "under" and makes its second
  // down.
  input.PointerDown(ScreenOf({0, 0, 0}));
  Step();
  under->GetComponent<PressProbe>()->SetEnabled(false);
  input.PointerUp(ScreenOf({0, 0, 0}));
  Step();
  EXPECT_EQ(under->GetComponent<PressProbe>()->downs, 2);
  // The one release counted is from the earlier full tap; the probe was off when the last one
  // came.
  EXPECT_EQ(under->GetComponent<PressProbe>()->ups, 1);
}

}  // namespace
}  // namespace engine
