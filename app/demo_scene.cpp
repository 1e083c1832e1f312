// The demo's objects, its pictures and sound made in code, and its three small behaviours.
#include "app/demo_scene.h"

#include "app/demo_showcase.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/operations.h"
#include "platform/present/animator.h"
#include "platform/present/audio_source.h"
#include "platform/present/box_collider_2d.h"
#include "platform/present/button.h"
#include "platform/present/camera.h"
#include "platform/present/canvas.h"
#include "platform/present/disc_picture.h"
#include "platform/present/image.h"
#include "platform/present/input.h"
#include "platform/present/outline.h"
#include "platform/present/particle_system.h"
#include "platform/present/pointer_handler.h"
#include "platform/present/rect_transform.h"
#include "platform/present/scene_kit.h"
#include "platform/present/sprite_renderer.h"
#include "platform/present/text.h"
#include "platform/present/tone_generator.h"

namespace app {
namespace {

using namespace engine;

// ---- Pictures and sound, made here so the demo needs no files ----

// A white disc with a soft rim and a lighter top, tinted per goods item by its sprite colour.
PictureRef Disc(int size) {
  auto p = DiscPicture(size, [](float, float dy, float) {
    // Equal red, green and blue give a grey for the tint to colour: a dy of -1 gives 255, 0 gives
    // 204 and 1 gives 153. The clamp keeps c within a byte, since a dy below -1 would push it past
    // 255 and spill red into the bits above.
    const auto c = std::uint32_t((0.8f - 0.2f * std::clamp(dy, -1.0f, 1.0f)) * 255);
    return c << 16 | c << 8 | c;
  });
  p->pixelsPerUnit = float(size);  // one world unit across
  return p;
}

// A plank: a lighter top edge over a darker body, drawn in the shelf's tint.
PictureRef Plank(int w, int h) {
  auto p = std::make_shared<Picture>();
  p->name = "plank";
  p->width = w;
  p->height = h;
  p->pixels.resize(std::size_t(w) * std::size_t(h));
  // h / 4 is a whole number of rows: the 16-high plank gets four white rows, 0 to 3, and twelve
  // grey ones. A plank under 4 high would have no light edge.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) p->At(x, y) = y < h / 4 ? 0xFFFFFFFF : 0xFFB0B0B0;
  return p;
}

AudioClipRef ClickSound() {
  AudioClip click = tone::Tone("click", Waveform::Triangle, 880, 0.08f, 0.4f);
  tone::ExponentialDecay(click, 0.02f);
  return tone::Share(std::move(click));
}

// ---- Behaviours ----

// Follows the pointer while pressed, over everything on the "Draging" layer, with a burst and
// a click where it was picked up.
class DemoDraggable : public Component, public PointerHandler {
 public:
  // All the goods point at the same particle system and audio source on the "Effects" object, so a
  // new press moves the one burst to the new item. Either may be unset: the press then skips it.
  Ref<ParticleSystem> burst;
  Ref<AudioSource> sound;

  void OnPointerDown() override {
    Camera* camera = Camera::Main(engine());
    if (!camera) return;
    held_ = true;
    // The offset from pointer to item keeps the grip point under the pointer instead of snapping
    // the item's centre to it. A press 20 pixels right of the centre and 10 below stores (-0.2,
    // 0.1) at 100 pixels a unit.
    grab_ = object().WorldPosition() - PointerInWorld(*camera);
    if (auto* sprite = object().GetComponent<SpriteRenderer>())
      sprite->SetSortingLayerName("Draging");
    if (burst) {
      // Moved before Play so that the particles start at the picked item, not where the last burst
      // was.
      burst->object().SetWorldPosition(object().WorldPosition());
      burst->Play();
    }
    if (sound) sound->PlayOneShot(sound->clip);
  }

  // The item is not moved here: it stays where the last Update put it. The layer goes back to the
  // name BuildWorld gives the goods, so a change to one needs the other.
  void OnPointerUp() override {
    held_ = false;
    if (auto* sprite = object().GetComponent<SpriteRenderer>())
      sprite->SetSortingLayerName("FrontLayer");
  }

  void Update() override {
    if (!held_) return;
    if (Camera* camera = Camera::Main(engine())) {
      Vec3 to = PointerInWorld(*camera) + grab_;
      to.z = object().WorldPosition().z;
      object().SetWorldPosition(to);
    }
  }

 private:
  Vec3 PointerInWorld(const Camera& camera) {
    const Vec2 p = engine().Get<Input>().pointerPosition();
    // Distance from the camera to the z = 0 plane where the goods lie: a camera at z -10 gives 10.
    // This holds for a camera that looks straight along z.
    const float depth = -camera.object().WorldPosition().z;
    return camera.ScreenToWorldPoint({p.x, p.y, depth});
  }

  bool held_ = false;
  Vec3 grab_;
};

// Counts the button's clicks in a text.
class DemoCounter : public WithOperations<DemoCounter> {
 public:
  Ref<Text> label;

  void OnButtonClick() {
    ++clicks_;
    if (label)
      label->text = clicks_ == 1 ? "Clicked once" : "Clicked " + std::to_string(clicks_) + " times";
  }
  // A listener names its operation by string and this table ties the name to the method, so a
  // rename must reach the AddListener call as well. The table is static because the returned span
  // only points at it.
  static std::span<const Operation<DemoCounter>> Operations() {
    static constexpr Operation<DemoCounter> table[] = {
        {"OnButtonClick", &DemoCounter::OnButtonClick}};
    return table;
  }

 private:
  int clicks_ = 0;
};

// Runs the bar from empty to full over and over.
class DemoFillBar : public Component {
 public:
  void Update() override {
    if (auto* image = object().GetComponent<Image>()) {
      // Taken from the engine's clock, not summed frame by frame, so it does not drift: 1.5 s
      // gives 0.5, 3 s gives 0 again and 4.5 s gives 0.5.
      const double t = std::fmod(engine().time(), double(kDemoFillPeriod)) / kDemoFillPeriod;
      image->SetFillAmount(float(t));
    }
  }
};

// ---- Building ----

void BuildWorld(Engine& e, Object& effects) {
  const PictureRef plank = Plank(64, 16), disc = Disc(128);
  for (int i = 0; i < 2; ++i) {
    Object& shelf = e.CreateObject("Shelf " + std::to_string(i));
    shelf.SetLocalPosition({0, -1.0f + 3.2f * float(i), 0});
    SpriteRenderer& s = shelf.AddComponent<SpriteRenderer>();
    s.sprite = plank;
    s.size = {9, 0.5f};
    s.SetColor({0.62f, 0.42f, 0.26f, 1});
    s.SetSortingLayerName("BackLayer");
  }

  ParticleSystem& burst = effects.AddComponent<ParticleSystem>();
  burst.count = 24;
  burst.speed = 4;
  burst.size = 0.18f;
  burst.startColor = {1, 0.9f, 0.3f, 1};
  burst.endColor = {1, 0.4f, 0.1f, 0};
  burst.sortingOrder = 1;  // over the item being dragged
  AudioSource& sound = effects.AddComponent<AudioSource>();
  sound.clip = ClickSound();

  // A lower kDemoGoodsCount fails to compile, with too many colours for the array; a higher one
  // compiles and leaves the added goods with a default Color.
  const Color colours[kDemoGoodsCount] = {{0.93f, 0.33f, 0.31f, 1},
                                          {0.30f, 0.69f, 0.31f, 1},
                                          {0.25f, 0.47f, 0.85f, 1},
                                          {0.98f, 0.75f, 0.18f, 1}};
  for (int i = 0; i < kDemoGoodsCount; ++i) {
    Object& goods = e.CreateObject("Goods " + std::to_string(i));
    // Goods alternate between the shelves, 0.9 above the shelf's centre: 0 and 2 at y -0.1, 1 and
    // 3 at 3.1. A disc of radius 0.7 then reaches 0.05 into the plank, whose top is 0.25 above its
    // centre.
    goods.SetLocalPosition({-3.0f + 2.0f * float(i), -1.0f + 3.2f * float(i % 2) + 0.9f, 0});
    goods.SetLocalScale({1.4f, 1.4f, 1});
    SpriteRenderer& s = goods.AddComponent<SpriteRenderer>();
    s.sprite = disc;
    s.SetColor(colours[i]);
    s.SetSortingLayerName("FrontLayer");
    goods.AddComponent<BoxCollider2D>();
    DemoDraggable& drag = goods.AddComponent<DemoDraggable>();
    drag.burst = &burst;
    drag.sound = &sound;
  }
}

void BuildInterface(Engine& e) {
  Object& canvas = CanvasRoot(e);

  Object& title = UiElement(e, canvas, "Title", {540, 1780}, {1000, 120});
  AddText(title, "Shelf Sort demo", 80, {1, 1, 1, 1});
  Animator& pulse = title.AddComponent<Animator>();
  // The first and last keys hold the same scale, 1, so the two-second loop restarts without a
  // jump.
  pulse.AddState(
      AnimationClip{"pulse",
                    2,
                    true,
                    {AnimationTrack{AnimatedProperty::Scale, {{0, 1}, {1, 1.08f}, {2, 1}}}},
                    {}});
  pulse.Play("pulse");

  Object& hint = UiElement(e, canvas, "Hint", {540, 1660}, {1000, 60});
  AddText(hint, "Drag the goods; tap the button", 40, {0.85f, 0.9f, 0.95f, 1});

  Object& track = UiElement(e, canvas, "Fill track", {540, 1540}, {800, 50});
  track.AddComponent<Image>().SetColor({0.1f, 0.15f, 0.2f, 1});
  // Made after the track, at the same place and size, so it draws over it and the unfilled part
  // shows the track's dark colour.
  Object& bar = UiElement(e, canvas, "Fill", {540, 1540}, {800, 50});
  Image& fill = bar.AddComponent<Image>();
  fill.SetColor({0.35f, 0.8f, 0.95f, 1});
  fill.fillHorizontal = true;
  fill.SetFillAmount(0);
  bar.AddComponent<DemoFillBar>();

  Object& status = UiElement(e, canvas, "Status", {540, 470}, {900, 80});
  Text& statusText = AddText(status, "Not clicked yet", 52, {1, 1, 1, 1});

  Object& button = UiElement(e, canvas, "Button", {540, 300}, {440, 140});
  Image& face = button.AddComponent<Image>();
  face.SetColor({0.96f, 0.55f, 0.2f, 1});
  face.raycastTarget = true;
  Outline& outline = button.AddComponent<Outline>();
  outline.effectColor = {1, 1, 1, 0.9f};
  outline.width = 6;
  DemoCounter& counter = button.AddComponent<DemoCounter>();
  counter.label = &statusText;
  button.AddComponent<Button>().AddListener(counter, "OnButtonClick");
  Object& caption = UiElement(e, button, "Caption", {0, 0}, {440, 140});
  AddText(caption, "Tap me", 60, {1, 1, 1, 1});
  BuildShowcase(e, canvas);
}

}  // namespace

void BuildDemoScene(Engine& e) {
  Object& camera = e.CreateObject("Main Camera");
  camera.SetLocalPosition({0, 0, -10});
  Camera& cam = camera.AddComponent<Camera>();
  cam.orthographicSize = 9.6f;  // 100 screen pixels per world unit
  cam.background = {0.12f, 0.2f, 0.27f, 1};

  Object& effects = e.CreateObject("Effects");
  BuildWorld(e, effects);
  BuildInterface(e);
}

void AddDemoScene(Engine& e) {
  e.AddScene(kDemoSceneName, CheckedScene(BuildDemoScene));
}

}  // namespace app
