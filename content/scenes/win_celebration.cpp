// Everything here runs on its own clock from the frame the win sequence begins. Its scatter comes
// from a fixed hash rather than the game's random generator, so a seeded run draws the same
// numbers with or without the celebration.
#include "content/scenes/win_celebration.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "level_flow/game_controller.h"
#include "platform/engine.h"
#include "platform/object.h"
#include "platform/present/image.h"
#include "platform/present/motion.h"
#include "platform/present/rect_transform.h"

namespace {
constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kGravity = 1500;  // pixels per second squared
constexpr float kRainFall = 330;  // the rain's steady speed

// A number from 0 to 1 fixed by `i` and `salt`.
float Scatter(int i, int salt) {
  unsigned h = unsigned(i) * 2654435761u ^ unsigned(salt) * 40503u;
  h ^= h >> 15;
  h *= 2246822519u;
  h ^= h >> 13;
  return float(h & 0xFFFFu) / 65535.0f;
}

// A triangle wave from -1 to 1 and back over each whole number of `turns`: close enough to a
// cosine for a fluttering scrap of paper, and cheap for a hundred of them a frame.
float Wave(float turns) {
  const float f = turns - std::floor(turns);
  return 4 * std::fabs(f - 0.5f) - 1;
}

// Whether `image` shows; false for none.
bool Show(engine::Image* image, bool on) {
  if (!image) return false;
  if (image->enabled() != on) image->SetEnabled(on);
  return on;
}

float OutBack(float t) {
  const float c = 1.7f, u = t - 1;
  return 1 + (c + 1) * u * u * u + c * u * u;
}
}  // namespace

void WinCelebration::Start() {
  HideAll();
}

void WinCelebration::Update() {
  const GameController* game = GameController::instance.get();
  const bool won = game && game->won();
  if (!won) {
    if (age_ >= 0) HideAll();
    age_ = -1;
    return;
  }
  const float dt = engine().deltaTime();
  if (age_ < 0)
    Begin();
  else
    age_ += dt;
  if (age_ >= kEndsAt) {
    HideAll();
    return;
  }
  ShowRibbon(dt);
  Twinkle();
  ShowFlash();
  ShowStar();
  if (!engine::Motion::Reduced()) MoveConfetti(dt);  // reduced motion: no confetti at all
}

void WinCelebration::Begin() {
  age_ = 0;
  if (engine::Object* o = root.get()) o->SetActive(true);
  ribbonOut_ = 0;
  for (int i = 0; i < kConfetti; ++i) {
    Piece& p = pieces_[std::size_t(i)];
    p.burst = i % 3 != 0;
    p.phase = Scatter(i, 1);
    p.spin = 0.8f + 1.1f * Scatter(i, 2);  // turns a second
    if (i % 3 == 1) {
      // Thrown up and out from the board's middle with the win burst.
      const float angle = kPi * (0.12f + 0.76f * Scatter(i, 3));
      const float speed = 900 + 900 * Scatter(i, 4);
      p.at = centre;
      p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
      p.delay = kBurstAt;
    } else if (i % 3 == 2) {
      // Two cannons at the bottom corners fire across the board while the panel is awaited.
      const bool left = (i / 3) % 2 == 0;
      const float angle =
          kPi * (left ? 0.3f + 0.14f * Scatter(i, 3) : 0.7f - 0.14f * Scatter(i, 3));
      const float speed = 1500 + 700 * Scatter(i, 4);
      p.at = {left ? -20.0f : 1100.0f, centre.y - 500};
      p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
      p.delay = kCannonsAt + 0.25f * Scatter(i, 10);
    } else {
      // The rain: across the width, above the top edge, in a staggered stream.
      p.at = {1080 * Scatter(i, 5), screenHeight + 40 + 300 * Scatter(i, 6)};
      p.velocity = {-90 + 180 * Scatter(i, 7), -kRainFall * (0.8f + 0.5f * Scatter(i, 8))};
      p.delay = 1.6f * Scatter(i, 9);
    }
  }
}

void WinCelebration::ShowRibbon(float dt) {
  engine::Image* r = ribbon.get();
  if (!r) return;
  // The ribbon leaves as the win panel opens.
  const GameController* game = GameController::instance.get();
  const engine::Object* panel = game ? game->winPanel.get() : nullptr;
  if (panel && panel->activeSelf()) ribbonOut_ = std::min(1.0f, ribbonOut_ + dt / 0.3f);
  const float in = std::clamp((age_ - 0.15f) / 0.5f, 0.0f, 1.0f);
  const bool show = in > 0 && ribbonOut_ < 1;
  Show(praise.get(), show);
  if (!Show(r, show)) return;
  const float above = screenHeight + 200;
  const float bob = 8 * std::sin(age_ * 2.4f);
  const float y = above + (ribbonY - above) * OutBack(in) + bob + 600 * ribbonOut_ * ribbonOut_;
  r->object().SetLocalPosition({centre.x, y, 0});
}

void WinCelebration::Twinkle() {
  const engine::Image* r = ribbon.get();
  const bool on = r && r->enabled() && age_ > 0.5f;
  for (int i = 0; i < kSparkles; ++i) {
    engine::Image* image = sparkles[std::size_t(i)].get();
    if (!Show(image, on)) continue;
    const float beat = std::sin(age_ * (4 + 1.5f * Scatter(i, 11)) + 6.28f * Scatter(i, 12));
    const float s = std::max(0.0f, beat);
    image->object().SetLocalScale({s, s, 1});
  }
}

void WinCelebration::ShowFlash() {
  engine::Image* f = flash.get();
  if (!f) return;
  const float t = (age_ - kBurstAt) / 0.7f;
  if (!Show(f, t >= 0 && t < 1)) return;
  const float s = 0.4f + 2.2f * (1 - (1 - t) * (1 - t));
  f->object().SetLocalScale({s, s, 1});
  f->SetColor({1, 0.96f, 0.7f, 0.9f * (1 - t)});
}

void WinCelebration::ShowStar() {
  engine::Image* star = bigStar.get();
  const float t = age_ - kBurstAt;  // pops with the burst, then flies at 1.9 s
  constexpr float kPopFor = 0.4f, kHold = 0.9f, kFly = 0.75f;
  if (!Show(star, t >= 0 && t < kHold + kFly)) return;
  engine::Vec2 at = centre;
  float s = t < kPopFor ? 1.35f * OutBack(t / kPopFor) : 1.35f + 0.05f * std::sin(t * 9);
  if (t >= kHold) {
    const float f = (t - kHold) / kFly;
    const float eased = f * f * (3 - 2 * f);
    engine::Vec2 to = centre;
    if (const engine::RectTransform* target = starTarget.get()) {
      const engine::Vec3 w = target->object().WorldPosition();
      to = {w.x, w.y};
    }
    // Up and over to the counter, shrinking to the counter's icon.
    at = {centre.x + (to.x - centre.x) * eased,
          centre.y + (to.y - centre.y) * eased + 260 * std::sin(kPi * eased)};
    s = 1.35f + (0.45f - 1.35f) * eased;
  }
  star->object().SetLocalPosition({at.x, at.y, 0});
  star->object().SetLocalScale({s, s, 1});
}

void WinCelebration::MoveConfetti(float dt) {
  for (std::size_t i = 0; i < confetti.size(); ++i) {
    engine::Image* image = confetti[i].get();
    Piece& p = pieces_[i];
    if (!Show(image, age_ >= p.delay && p.at.y > -60)) continue;
    engine::Object* o = &image->object();
    if (p.burst) {
      // Thrown, slowed by the air, then drifting down like the rain.
      p.velocity.y -= kGravity * dt;
      p.velocity.x *= 1 - std::min(1.0f, 1.6f * dt);
      p.velocity.y = std::max(p.velocity.y, -kRainFall * 1.3f);
    }
    p.at.x += (p.velocity.x + 60 * Wave(p.phase + age_ * 0.5f)) * dt;
    p.at.y += p.velocity.y * dt;
    // Until the panel has opened the rain comes round again from the top.
    if (!p.burst && p.at.y < -40 && age_ < 4) p.at.y += screenHeight + 120;
    o->SetLocalPosition({p.at.x, p.at.y, 0});
    o->SetLocalScale({Wave(p.phase + p.spin * age_), 1, 1});  // turning over as it falls
  }
}

void WinCelebration::HideAll() {
  if (engine::Object* o = root.get()) o->SetActive(false);
  for (engine::Image* image : {ribbon.get(), praise.get(), bigStar.get(), flash.get()})
    Show(image, false);
  for (auto& piece : confetti) Show(piece.get(), false);
  for (auto& sparkle : sparkles) Show(sparkle.get(), false);
}
