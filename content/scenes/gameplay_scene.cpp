// Builds the gameplay scene: camera fitted to the level, background, board, the game
// controller's prototypes and effects, the heads-up strip, booster placeholders and the banner
// band.
#include "content/scenes/gameplay_scene.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "audio/sound_manager.h"
#include "board/goods_item.h"
#include "board/goods_kinds.h"
#include "board/level_builder.h"
#include "board/level_controller.h"
#include "content/art/board_art.h"
#include "content/art/goods_art.h"
#include "content/art/interface_art.h"
#include "content/scenes/ad_service.h"
#include "content/scenes/counter_pulse.h"
#include "content/scenes/held_goods_look.h"
#include "content/scenes/next_level_stand_in.h"
#include "content/scenes/praise_word_placement.h"
#include "content/scenes/praise_words.h"
#include "content/scenes/selection_glow.h"
#include "content/scenes/sound_clips.h"
#include "level_flow/game_controller.h"
#include "level_flow/star_movement.h"
#include "level_flow/timer.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/present/animator.h"
#include "platform/present/audio_source.h"
#include "platform/present/box_collider_2d.h"
#include "platform/present/button.h"
#include "platform/present/camera.h"
#include "platform/present/canvas.h"
#include "platform/present/canvas_group.h"
#include "platform/present/image.h"
#include "platform/present/particle_system.h"
#include "platform/present/rect_transform.h"
#include "platform/present/sprite_renderer.h"
#include "platform/present/text.h"
#include "progress/player_pref_controller.h"

namespace content {
namespace {

using engine::Color;
using engine::Engine;
using engine::Object;
using engine::Vec2;
using engine::Vec3;
using L = GameplayLayout;

// ---------------------------------------------------------------- the board's geometry

constexpr float kGoodsFill = 0.86f;        // a goods item's width as a share of its slot
constexpr float kRackPadding = 0.3f;       // world units of shelf beyond the outer slots
constexpr float kSelectedDrop = 0.4f;      // how far a selected item dips below its slot
constexpr float kBackRowHeadroom = 0.06f;  // shelf above the back row's goods

// Where a rack's picture stands in the rack's frame: the front goods stand on the shelf's
// lip, and the recess rises just above the back row.
struct RackBox {
  float width, height, centreY;
};

RackBox RackBoxFor(const RackDesc& rack, float goods) {
  const float lipTop = -goods / 2;
  const float top = kBackRowHeight + goods / 2 + kBackRowHeadroom;
  // The rack picture's lip top lies 35% of its height above its centre's bottom half; the
  // recess ends at the top. These ratios follow the picture's drawing.
  const float height = (top - lipTop) / 0.8f;
  return {float(rack.slots) * rack.slotSpacing + kRackPadding, height, lipTop + 0.35f * height};
}

float GoodsSize(const LevelDesc& level) {
  float spacing = 1;
  for (std::size_t r = 0; r < level.racks.size(); ++r)
    spacing = r == 0 ? level.racks[r].slotSpacing : std::min(spacing, level.racks[r].slotSpacing);
  return spacing * kGoodsFill;
}

// How far the board reaches from the world's origin, which is the board's centre (a
// find-match gathers its goods there).
Vec2 BoardReach(const LevelDesc& level, float goods) {
  Vec2 reach{1, 1};
  for (const RackDesc& rack : level.racks) {
    const RackBox box = RackBoxFor(rack, goods);
    const float bottom = std::min(box.centreY - box.height / 2, -kSelectedDrop - goods / 2);
    reach.x = std::max(reach.x, std::fabs(rack.position.x) + box.width / 2);
    reach.y = std::max({reach.y, std::fabs(rack.position.y + box.centreY + box.height / 2),
                        std::fabs(rack.position.y + bottom)});
  }
  return reach;
}

// The largest scale up to the art's own at which the whole board fits its band.
float FitPixelsPerUnit(const LevelDesc& level, float goods) {
  const Vec2 reach = BoardReach(level, goods);
  const float w = L::kWidth - 2 * L::kBoardMargin;
  const float h = (L::kBoardTop - L::kBoardBottom) - 2 * L::kBoardMargin;
  return std::min({L::kMaxPixelsPerUnit, w / (2 * reach.x), h / (2 * reach.y)});
}

int Px(float worldSize, float ppu) {
  return std::max(1, int(std::lround(worldSize * ppu)));
}

// ---------------------------------------------------------------- small builders

engine::SpriteRenderer& AddSprite(Object& o, engine::PictureRef picture, Vec2 size,
                                  const char* layer, int order) {
  auto& sprite = o.AddComponent<engine::SpriteRenderer>();
  sprite.sprite = std::move(picture);
  sprite.size = size;
  sprite.SetSortingLayerName(layer);
  sprite.sortingOrder = order;
  return sprite;
}

Object& UiElement(Engine& e, Object& parent, std::string name, Vec2 at, Vec2 size) {
  Object& o = e.CreateObject(std::move(name), &parent);
  o.SetLocalPosition({at.x, at.y, 0});
  o.AddComponent<engine::RectTransform>().size = size;
  return o;
}

engine::Image& AddImage(Object& o, engine::PictureRef picture, Color color = {}) {
  auto& image = o.AddComponent<engine::Image>();
  image.sprite = std::move(picture);
  image.SetColor(color);
  return image;
}

engine::Text& AddText(Object& o, std::string text, float size, Color color,
                      engine::TextAlign align = engine::TextAlign::Center) {
  auto& t = o.AddComponent<engine::Text>();
  t.text = std::move(text);
  t.fontSize = size;
  t.SetColor(color);
  t.alignment = align;
  return t;
}

const Color kWhite{1, 1, 1, 1};
const Color kCream{1, 0.96f, 0.86f, 1};
const Color kPill{0.10f, 0.12f, 0.28f, 0.62f};

std::string Clock(float seconds) {
  const int whole = std::max(0, int(std::ceil(seconds)));
  char text[16];
  std::snprintf(text, sizeof text, "%d:%02d", whole / 60, whole % 60);
  return text;
}

// ---------------------------------------------------------------- the scene's parts

struct Scene {
  Engine& e;
  GameplaySession& session;
  std::shared_ptr<GameplaySession> sessionPtr;
  const LevelDesc* level = nullptr;  // none when no authored level loads
  float ppu = L::kMaxPixelsPerUnit;
  float goods = kGoodsFill;
  GameController* game = nullptr;
  Object* canvas = nullptr;
  engine::RectTransform* starTarget = nullptr;
};

void BuildCamera(Scene& s) {
  Object& o = s.e.CreateObject("Main Camera");
  // The world's origin sits in the middle of the board band, between the strip and the buttons.
  const float bandCentre = (L::kBoardBottom + L::kBoardTop) / 2;
  o.SetLocalPosition({0, -(bandCentre - L::kHeight / 2) / s.ppu, -10});
  auto& camera = o.AddComponent<engine::Camera>();
  camera.orthographicSize = L::kHeight / (2 * s.ppu);
  camera.background = {0.16f, 0.32f, 0.45f, 1};
}

void BuildBackground(Scene& s, Vec3 cameraAt) {
  Object& o = s.e.CreateObject("Background");
  o.SetLocalPosition({cameraAt.x, cameraAt.y, 0});
  // Drawn at half the screen's pixels: a soft gradient loses nothing by the stretch.
  const Vec2 size{L::kWidth / s.ppu, L::kHeight / s.ppu};
  AddSprite(o, art::Background(int(L::kWidth / 2), int(L::kHeight / 2), s.ppu / 2), size,
            engine::kDefaultSortingLayer, -100);
}

void BuildSoundManager(Scene& s) {
  Object& o = s.e.CreateObject("SoundManager");
  auto& source = o.AddComponent<engine::AudioSource>();
  auto& sound = o.AddComponent<SoundManager>();
  sound.gameplaySource1 = &source;
  const GameSounds clips = MakeGameSounds();
  sound.pick = clips.pick;
  sound.drop = clips.drop;
  sound.modelDone = clips.modelDone;
  sound.lvlComplete = clips.lvlComplete;
}

void BuildPrototypes(Scene& s, Object& parent) {
  const int px = Px(s.goods, s.ppu);
  for (int kind = 0; kind < kGoodsKindsOffered; ++kind) {
    Object& o = s.e.CreateObject("Goods " + std::string(art::GoodsKindName(kind)), &parent);
    o.SetActive(false);
    AddSprite(o, art::Goods(kind, px, s.ppu), {s.goods, s.goods}, "FrontLayer", 0);
    // A contact shadow at the item's foot: under every item, since it starts on the default
    // layer and moves with the item's own layer once it is played.
    Object& shadow = s.e.CreateObject("Shadow", &o);
    shadow.SetLocalPosition({0, -s.goods * 0.44f, 0});
    const Vec2 shadowSize{s.goods * 0.9f, s.goods * 0.26f};
    AddSprite(shadow, art::Shadow(Px(shadowSize.x, s.ppu), Px(shadowSize.y, s.ppu), s.ppu),
              shadowSize, engine::kDefaultSortingLayer, -5);
    o.AddComponent<engine::BoxCollider2D>().size = {s.goods, s.goods};
    auto& goods = o.AddComponent<GoodsItem>();
    goods.value = kind;
    s.game->goodsItems.emplace_back(goods);
  }
}

void BuildEffects(Scene& s, Object& parent) {
  Object& burst = s.e.CreateObject("StarParticle", &parent);
  burst.SetActive(false);
  auto& stars = burst.AddComponent<engine::ParticleSystem>();
  stars.count = 30;
  stars.lifetime = 0.85f;
  stars.speed = 3.8f;
  stars.size = 0.36f;
  stars.particle = art::StarParticle(Px(0.36f, s.ppu), s.ppu);
  stars.startColor = {1, 0.93f, 0.45f, 1};
  stars.endColor = {1, 0.6f, 0.2f, 0};
  stars.destroyOnFinish = true;  // every clear copies it
  stars.sortingOrder = 5;
  s.game->starParticle = &stars;

  Object& win = s.e.CreateObject("WinBurst");
  auto& winStars = win.AddComponent<engine::ParticleSystem>();
  winStars.count = 90;
  winStars.lifetime = 1.4f;
  winStars.speed = 4.5f;
  winStars.size = 0.42f;
  winStars.particle = art::StarParticle(Px(0.42f, s.ppu), s.ppu);
  winStars.startColor = {1, 0.95f, 0.5f, 1};
  winStars.endColor = {1, 0.45f, 0.7f, 0};
  winStars.sortingOrder = 30;
  s.game->gameWinPar = &winStars;
}

// The praise word: a glow behind (faded by the animation) and the word itself on child 1,
// where the game controller puts the picture it picks.
void BuildPraiseWord(Scene& s) {
  Object& o = s.e.CreateObject("PraiseWord");
  o.SetLocalScale({0, 0, 1});  // hidden until a clear plays it
  const float glowSize = 2.2f;
  auto& glow = AddSprite(o, art::Particle(Px(glowSize, s.ppu), s.ppu), {glowSize * 1.6f, glowSize},
                         "Draging", 8);
  glow.SetColor({1, 0.95f, 0.6f, 0});
  Object& sparkle = s.e.CreateObject("Sparkle", &o);
  sparkle.SetLocalPosition({0.9f, 0.95f, 0});
  AddSprite(sparkle, art::StarParticle(Px(0.35f, s.ppu), s.ppu), {0.35f, 0.35f}, "Draging", 11);
  Object& word = s.e.CreateObject("Word", &o);
  word.SetLocalPosition({0, 0.55f, 0});
  const float height = 0.62f;
  const int heightPx = Px(height, s.ppu);
  for (std::size_t i = 0; i < PraiseWordTexts().size(); ++i)
    s.game->wordToAnimate.push_back(PraiseWord(int(i), heightPx, s.ppu));
  auto& sprite = word.AddComponent<engine::SpriteRenderer>();
  sprite.sprite = s.game->wordToAnimate.front();  // sized from its picture
  sprite.SetSortingLayerName("Draging");
  sprite.sortingOrder = 10;
  o.AddComponent<PraiseWordPlacement>().word = &sprite;

  auto& animator = o.AddComponent<engine::Animator>();
  using engine::AnimatedProperty;
  animator.AddState(
      {"niceWord1",
       1.1f,
       false,
       {{AnimatedProperty::Scale, {{0, 0.2f}, {0.14f, 1.25f}, {0.26f, 1}, {0.85f, 1}, {1.1f, 0}}},
        {AnimatedProperty::Alpha, {{0, 0}, {0.12f, 0.85f}, {0.8f, 0.5f}, {1.1f, 0}}}},
       {}});
  s.game->animator = &animator;
}

void BuildStarTemplate(Scene& s) {
  Object& o = s.e.CreateObject("Star");
  o.SetActive(false);
  const float size = 0.55f;
  AddSprite(o, art::StarIcon(Px(size, s.ppu), s.ppu), {size, size}, "Draging", 20);
  auto& flight = o.AddComponent<StarMovement>();
  flight.targetPosition = s.starTarget;
  flight.speed = 7;
  flight.curveIntensity = 1.5f;
  s.game->star = &o;
}

// A counter pill of the strip: an icon on the left, the number beside it.
engine::Text& BuildCounter(Scene& s, Object& parent, std::string name, Vec2 at,
                           engine::PictureRef icon, std::string value, Object** iconOut) {
  Object& pill = UiElement(s.e, parent, name, at, {250, 92});
  AddImage(pill, nullptr, kPill);
  Object& iconObject = UiElement(s.e, pill, name + "Icon", {-88, 0}, {96, 96});
  AddImage(iconObject, std::move(icon));
  if (iconOut) *iconOut = &iconObject;
  Object& text = UiElement(s.e, pill, name + "Text", {30, 0}, {150, 80});
  return AddText(text, std::move(value), 52, kWhite);
}

void BuildHud(Scene& s) {
  Object& hud = UiElement(s.e, *s.canvas, "Hud", {L::kWidth / 2, L::kHeight - L::kHudHeight / 2},
                          {L::kWidth, L::kHudHeight});
  AddImage(hud, nullptr, {0.08f, 0.14f, 0.30f, 0.55f});

  Object& caption = UiElement(s.e, hud, "LevelCaption", {0, 62}, {480, 100});
  engine::Text& lvl = AddText(caption, "", 76, kCream);
  s.game->lvlTxt = &lvl;

  engine::Text& coins = BuildCounter(s, hud, "Coins", {-385, 62}, art::CoinIcon(96, 1),
                                     std::to_string(PlayerPrefController::Coins()), nullptr);
  s.game->totalCoins.emplace_back(coins);

  Object* starIcon = nullptr;
  engine::Text& stars =
      BuildCounter(s, hud, "Stars", {385, 62}, art::StarIcon(96, 1), "0", &starIcon);
  s.game->totalStars = &stars;
  s.starTarget = starIcon->GetComponent<engine::RectTransform>();
  auto& pulse = starIcon->AddComponent<CounterPulse>();
  pulse.counter = &stars;
  pulse.icon = starIcon;

  Object& timerObject = s.e.CreateObject("Timer", &s.game->object());
  auto& timer = timerObject.AddComponent<Timer>();
  timer.timeRemaining = s.level ? s.level->levelTime : 0;
  s.game->timer = &timer;
  Object& clock = UiElement(s.e, hud, "TimerDisplay", {0, -62}, {290, 92});
  AddImage(clock, nullptr, kPill);
  Object& clockIcon = UiElement(s.e, clock, "TimerIcon", {-100, 0}, {84, 84});
  AddImage(clockIcon, art::ClockIcon(84, 1));
  Object& clockText = UiElement(s.e, clock, "TimerText", {30, 0}, {180, 80});
  timer.timeText = &AddText(clockText, Clock(timer.timeRemaining), 54, kWhite);
}

// Three booster buttons, not wired yet, above an empty band the banner will take.
void BuildBottom(Scene& s) {
  struct Booster {
    const char* name;
    engine::PictureRef icon;
    art::ButtonColor color;
  };
  const Booster boosters[] = {{"FreezeButton", art::SnowflakeIcon(120, 1), art::ButtonColor::Blue},
                              {"ShuffleButton", art::ShuffleIcon(120, 1), art::ButtonColor::Purple},
                              {"MatchButton", art::HammerIcon(120, 1), art::ButtonColor::Orange}};
  Object& bar = UiElement(s.e, *s.canvas, "Boosters",
                          {L::kWidth / 2, L::kBannerHeight + L::kBoosterHeight / 2},
                          {L::kWidth, L::kBoosterHeight});
  for (int i = 0; i < 3; ++i) {
    const Booster& b = boosters[i];
    Object& button = UiElement(s.e, bar, b.name, {float(i - 1) * 270, 6}, {210, 176});
    AddImage(button, art::Button(b.color, 210, 176, 1)).raycastTarget = true;
    button.AddComponent<engine::CanvasGroup>();
    button.AddComponent<engine::Button>();
    Object& icon = UiElement(s.e, button, "Icon", {0, 8}, {120, 120});
    AddImage(icon, b.icon);
  }
  Object& banner = UiElement(s.e, *s.canvas, "BannerArea", {L::kWidth / 2, L::kBannerHeight / 2},
                             {L::kWidth, L::kBannerHeight});
  AddImage(banner, nullptr, {0.03f, 0.05f, 0.12f, 0.45f});
}

void BuildWinPanel(Scene& s) {
  Object& panel = UiElement(s.e, *s.canvas, "WinPanel", {L::kWidth / 2, L::kHeight / 2},
                            {L::kWidth, L::kHeight});
  panel.SetActive(false);
  // The dimmer takes every press, so the finished board cannot be played behind it.
  AddImage(panel, nullptr, {0, 0, 0, 0.55f}).raycastTarget = true;
  Object& card = UiElement(s.e, panel, "Card", {0, 60}, {860, 720});
  AddImage(card, art::Panel(860, 720, 1));
  Object& title = UiElement(s.e, card, "Title", {0, 230}, {760, 110});
  AddText(title, "Level complete!", 80, {0.45f, 0.22f, 0.10f, 1});

  Object& stars = UiElement(s.e, card, "WinStars", {-150, 60}, {260, 120});
  AddImage(UiElement(s.e, stars, "Icon", {-70, 0}, {110, 110}), art::StarIcon(110, 1));
  s.game->winStarsTxt =
      &AddText(UiElement(s.e, stars, "Text", {50, 0}, {140, 100}), "0", 68, {0.3f, 0.2f, 0.1f, 1});
  Object& coins = UiElement(s.e, card, "WinCoins", {150, 60}, {260, 120});
  AddImage(UiElement(s.e, coins, "Icon", {-70, 0}, {110, 110}), art::CoinIcon(110, 1));
  s.game->winCoinTxt =
      &AddText(UiElement(s.e, coins, "Text", {50, 0}, {140, 100}), "+0", 68, {0.3f, 0.2f, 0.1f, 1});

  Object& next = UiElement(s.e, card, "NextButton", {0, -170}, {420, 150});
  AddImage(next, art::Button(art::ButtonColor::Green, 420, 150, 1)).raycastTarget = true;
  AddText(UiElement(s.e, next, "Caption", {0, 6}, {400, 120}), "Next", 66, kWhite);
  auto& standIn = panel.AddComponent<NextLevelStandIn>();
  standIn.session = s.sessionPtr;
  next.AddComponent<engine::Button>().AddListener(standIn, "NextLevel");
  s.game->winPanel = &panel;
}

void BuildBoard(Scene& s) {
  if (!s.level) return;
  // The slot spots, under the racks' goods.
  Object& board = s.e.CreateObject("Board");
  Object& levelObject =
      BuildLevelObject(s.e, *s.level, "Level " + std::to_string(s.session.shown), &board);
  for (std::size_t r = 0; r < s.level->racks.size(); ++r) {
    const RackDesc& desc = s.level->racks[r];
    Object& rack = levelObject.Child(r);
    const RackBox box = RackBoxFor(desc, s.goods);
    Object& shelf = s.e.CreateObject("Shelf", &rack);
    shelf.SetLocalPosition({0, box.centreY, 0});
    AddSprite(shelf, art::Rack(Px(box.width, s.ppu), Px(box.height, s.ppu), s.ppu),
              {box.width, box.height}, engine::kDefaultSortingLayer, -20);
    Object& shelfShadow = s.e.CreateObject("ShelfShadow", &rack);
    const Vec2 shadowSize{box.width * 1.04f, 0.32f};
    shelfShadow.SetLocalPosition({0.05f, box.centreY - box.height / 2 - 0.02f, 0});
    AddSprite(shelfShadow, art::Shadow(Px(shadowSize.x, s.ppu), Px(shadowSize.y, s.ppu), s.ppu),
              shadowSize, engine::kDefaultSortingLayer, -21);
    for (std::size_t c = 0; c < rack.ChildCount(); ++c) {
      Object& slot = rack.Child(c);
      if (slot.name().rfind("Slot ", 0) != 0) continue;
      Object& spot = s.e.CreateObject("Spot", &slot);
      AddSprite(spot, art::SlotMarker(Px(s.goods, s.ppu), s.ppu), {s.goods, s.goods},
                engine::kDefaultSortingLayer, -10);
    }
  }
  auto* controller = levelObject.GetComponent<LevelController>();
  controller->gameController = s.game;
  levelObject.SetActive(true);  // builds the board as soon as the scene wakes
}

void BuildHeldLook(Scene& s) {
  Object& o = s.e.CreateObject("HeldGoodsLook");
  auto& look = o.AddComponent<HeldGoodsLook>();
  Object& shadow = s.e.CreateObject("HeldShadow", &o);
  const Vec2 shadowSize{s.goods * 1.1f, s.goods * 0.5f};
  AddSprite(shadow, art::Shadow(Px(shadowSize.x, s.ppu), Px(shadowSize.y, s.ppu), s.ppu),
            shadowSize, "Draging", -1);
  shadow.SetActive(false);
  look.shadow = &shadow;
  Object& light = s.e.CreateObject("SnapLight", &o);
  const float size = s.goods * 1.3f;
  AddSprite(light, art::SnapLight(Px(size, s.ppu), s.ppu), {size, size}, "FrontLayer", -2);
  light.SetActive(false);
  look.light = &light;
}

void BuildSelectionGlow(Scene& s) {
  Object& o = s.e.CreateObject("SelectionGlow");
  const float size = s.goods * 1.35f;
  AddSprite(o, art::SelectedGlow(Px(size, s.ppu), s.ppu), {size, size}, "FrontLayer", -1)
      .SetEnabled(false);
  o.AddComponent<SelectionGlow>();
}

}  // namespace

void BuildGameplayScene(Engine& e, const std::shared_ptr<GameplaySession>& session) {
  const LevelLimits limits{kGoodsKindsOffered};
  std::optional<LevelLibrary::Loaded> loaded =
      session->levels ? session->levels->LoadFirstGood(session->level, limits) : std::nullopt;
  session->shown = loaded ? loaded->level : 0;

  Scene s{e, *session, session};
  if (loaded) {
    s.level = &loaded->desc;
    s.goods = GoodsSize(loaded->desc);
    s.ppu = FitPixelsPerUnit(loaded->desc, s.goods);
  }
  BuildCamera(s);
  BuildBackground(s, e.Find("Main Camera")->WorldPosition());
  BuildSoundManager(s);
  BuildAdService(e);

  Object& controller = e.CreateObject("GameController");
  s.game = &controller.AddComponent<GameController>();
  s.game->itemRandomize = true;
  Object& prototypes = e.CreateObject("Prototypes", &controller);
  BuildPrototypes(s, prototypes);
  BuildEffects(s, controller);
  BuildPraiseWord(s);

  Object& canvas = e.CreateObject("Canvas");
  canvas.AddComponent<engine::Canvas>();
  s.canvas = &canvas;
  BuildHud(s);
  BuildBottom(s);
  BuildWinPanel(s);
  BuildStarTemplate(s);
  BuildSelectionGlow(s);
  BuildHeldLook(s);
  BuildBoard(s);

  const std::string caption =
      session->shown > 0 ? "Level " + std::to_string(session->shown) : "No level";
  s.game->lvlTxt->text = caption;
  engine::Log::Info(caption);
}

}  // namespace content
