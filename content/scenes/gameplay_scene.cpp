// Builds the gameplay scene: the camera, the background, the game controller with one inactive
// board per authored level, its effects and celebration objects, and the interface. The board
// the controller activates fits the camera to itself and makes the goods at its own scale.
#include "content/scenes/gameplay_scene.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "audio/setting.h"
#include "audio/sound_manager.h"
#include "board/goods_item.h"
#include "board/goods_kinds.h"
#include "board/level_builder.h"
#include "board/level_controller.h"
#include "board/rack_controller.h"
#include "board/rack_slot.h"
#include "content/art/board_art.h"
#include "content/art/goods_art.h"
#include "content/art/interface_art.h"
#include "content/scenes/ad_service.h"
#include "content/scenes/comfort_settings.h"
#include "content/scenes/gameplay_parts.h"
#include "content/scenes/held_goods_look.h"
#include "content/scenes/praise_word_placement.h"
#include "content/scenes/praise_words.h"
#include "content/scenes/selection_glow.h"
#include "content/scenes/settings_panel.h"
#include "content/scenes/sound_clips.h"
#include "level_flow/game_controller.h"
#include "level_flow/star_movement.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/present/animator.h"
#include "platform/present/audio_source.h"
#include "platform/present/box_collider_2d.h"
#include "platform/present/camera.h"
#include "platform/present/canvas.h"
#include "platform/present/image.h"
#include "platform/present/particle_system.h"
#include "platform/present/rect_transform.h"
#include "platform/present/scene_kit.h"
#include "platform/present/sprite_renderer.h"
#include "platform/present/text.h"
#include "platform/random.h"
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
constexpr float kBiggerGoodsFill = 0.98f;  // the same with "Bigger goods"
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

float GoodsSize(const LevelDesc& level, float fill = kGoodsFill) {
  float spacing = 1;
  for (std::size_t r = 0; r < level.racks.size(); ++r)
    spacing = r == 0 ? level.racks[r].slotSpacing : std::min(spacing, level.racks[r].slotSpacing);
  return spacing * fill;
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
float FitPixelsPerUnit(const LevelDesc& level, float goods, float boardTop) {
  const Vec2 reach = BoardReach(level, goods);
  const float w = L::kWidth - 2 * L::kBoardMargin;
  const float h = (boardTop - L::kBoardBottom) - 2 * L::kBoardMargin;
  return std::min({L::kMaxPixelsPerUnit, w / (2 * reach.x), h / (2 * reach.y)});
}

// "Bigger goods": the whole band, to half its side margins, past the art's own scale, so the
// goods are as large as the board's width and height allow.
float FitBiggerPixelsPerUnit(const LevelDesc& level, float goods, float boardTop) {
  const Vec2 reach = BoardReach(level, goods);
  const float w = L::kWidth - L::kBoardMargin;
  const float h = (boardTop - L::kBoardBottom) - 2 * L::kBoardMargin;
  return std::min(w / (2 * reach.x), h / (2 * reach.y));
}

int Px(float worldSize, float ppu) {
  return std::max(1, int(std::lround(worldSize * ppu)));
}

// ---------------------------------------------------------------- small builders

using engine::AddSprite;

// Effects drawn at the art's own scale: a board fitted smaller shows them a little finer.
constexpr float kArtPpu = L::kMaxPixelsPerUnit;

// ---------------------------------------------------------------- fitting the chosen board

}  // namespace

float GameplayLayout::Height(const engine::Engine& e) {
  return float(e.app().screenHeight);
}

namespace {

void FitCamera(Engine& e, float ppu) {
  Object* o = e.Find("Main Camera");
  if (!o) return;
  // The world's origin sits in the middle of the board band, between the strip and the buttons.
  const float height = L::Height(e);
  const float bandCentre = (L::kBoardBottom + L::BoardTop(e)) / 2;
  o->SetLocalPosition({0, -(bandCentre - height / 2) / ppu, -10});
  if (auto* camera = o->GetComponent<engine::Camera>())
    camera->orthographicSize = height / (2 * ppu);
  if (Object* background = e.Find("Background")) {
    background->SetLocalPosition({0, o->localPosition().y, 0});
    if (auto* sprite = background->GetComponent<engine::SpriteRenderer>()) {
      // Drawn at half the screen's pixels: a soft gradient loses nothing by the stretch.
      sprite->sprite = art::Background(int(L::kWidth / 2), int(height / 2), ppu / 2);
      sprite->size = {L::kWidth / ppu, height / ppu};
    }
  }
}

void BuildPrototypes(Engine& e, GameController& game, float goods, float ppu) {
  Object& parent = *e.Find("Prototypes");
  const int px = Px(goods, ppu);
  game.goodsItems.clear();
  for (int kind = 0; kind < kGoodsKindsOffered; ++kind) {
    Object& o = e.CreateObject("Goods " + std::string(art::GoodsKindName(kind)), &parent);
    o.SetActive(false);
    AddSprite(o, art::Goods(kind, px, ppu), {goods, goods}, "FrontLayer", 0);
    // A contact shadow at the item's foot: under every item, since it starts on the default
    // layer and moves with the item's own layer once it is played.
    Object& shadow = e.CreateObject("Shadow", &o);
    shadow.SetLocalPosition({0, -goods * 0.44f, 0});
    const Vec2 shadowSize{goods * 0.9f, goods * 0.26f};
    AddSprite(shadow, art::Shadow(Px(shadowSize.x, ppu), Px(shadowSize.y, ppu), ppu), shadowSize,
              engine::kDefaultSortingLayer, -5);
    o.AddComponent<engine::BoxCollider2D>().size = {goods, goods};
    auto& item = o.AddComponent<GoodsItem>();
    item.value = kind;
    game.goodsItems.emplace_back(item);
  }
}

// The held item's look, sized for the board's goods.
void BuildHeldLook(Engine& e, float goods, float ppu) {
  Object& o = e.CreateObject("HeldGoodsLook");
  auto& look = o.AddComponent<HeldGoodsLook>();
  Object& shadow = e.CreateObject("HeldShadow", &o);
  const Vec2 shadowSize{goods * 1.1f, goods * 0.5f};
  AddSprite(shadow, art::Shadow(Px(shadowSize.x, ppu), Px(shadowSize.y, ppu), ppu), shadowSize,
            "Draging", -1);
  shadow.SetActive(false);
  look.shadow = &shadow;
  Object& light = e.CreateObject("SnapLight", &o);
  const float size = goods * 1.3f;
  AddSprite(light, art::SnapLight(Px(size, ppu), ppu), {size, size}, "FrontLayer", -2);
  light.SetActive(false);
  look.light = &light;
}

void SizeSelectionGlow(Engine& e, float goods, float ppu) {
  Object* o = e.Find("SelectionGlow");
  auto* sprite = o ? o->GetComponent<engine::SpriteRenderer>() : nullptr;
  if (!sprite) return;
  const float size = goods * 1.35f;
  sprite->sprite = art::SelectedGlow(Px(size, ppu), ppu);
  sprite->size = {size, size};
}

void BuildBoard(Engine& e, GameController& game, Object& entry, const LevelDesc& level, int shown,
                float goods, float ppu) {
  const BuiltLevel built = BuildLevel(e, level, "Level " + std::to_string(shown), &entry);
  for (std::size_t r = 0; r < built.racks.size(); ++r) {
    const RackBox box = RackBoxFor(level.racks[r], goods);
    Object& shelf = e.CreateObject("Shelf", &built.racks[r].rack->object());
    shelf.SetLocalPosition({0, box.centreY, 0});
    AddSprite(shelf, art::Rack(Px(box.width, ppu), Px(box.height, ppu), ppu),
              {box.width, box.height}, engine::kDefaultSortingLayer, -20);
    Object& shelfShadow = e.CreateObject("ShelfShadow", &built.racks[r].rack->object());
    const Vec2 shadowSize{box.width * 1.04f, 0.32f};
    shelfShadow.SetLocalPosition({0.05f, box.centreY - box.height / 2 - 0.02f, 0});
    AddSprite(shelfShadow, art::Shadow(Px(shadowSize.x, ppu), Px(shadowSize.y, ppu), ppu),
              shadowSize, engine::kDefaultSortingLayer, -21);
    AttachClearPop(*built.racks[r].rack, shelf);
    // The slot spots, under the racks' goods.
    for (RackSlot* slot : built.racks[r].front) {
      Object& spot = e.CreateObject("Spot", &slot->object());
      AddSprite(spot, art::SlotMarker(Px(goods, ppu), ppu), {goods, goods},
                engine::kDefaultSortingLayer, -10);
    }
  }
  built.controller->gameController = &game;
  built.object->SetActive(true);  // builds the board and makes it the level in play
}

// ---------------------------------------------------------------- the scene's parts

void BuildCamera(Engine& e) {
  Object& o = e.CreateObject("Main Camera");
  auto& camera = o.AddComponent<engine::Camera>();
  camera.background = {0.16f, 0.32f, 0.45f, 1};
  Object& background = e.CreateObject("Background");
  AddSprite(background, nullptr, {1, 1}, engine::kDefaultSortingLayer, -100);
  FitCamera(e, L::kMaxPixelsPerUnit);  // until a board fits it to itself
}

void BuildEffects(Engine& e, GameController& game) {
  Object& burst = e.CreateObject("StarParticle", &game.object());
  burst.SetActive(false);
  auto& stars = burst.AddComponent<engine::ParticleSystem>();
  stars.count = 44;
  stars.lifetime = 0.85f;
  stars.speed = 4.8f;
  stars.size = 0.36f;
  stars.particle = art::StarParticle(Px(0.36f, kArtPpu), kArtPpu);
  stars.startColor = {1, 0.93f, 0.45f, 1};
  stars.endColor = {1, 0.6f, 0.2f, 0};
  stars.destroyOnFinish = true;  // every clear copies it
  stars.sortingOrder = 5;
  game.starParticle = &stars;

  Object& win = e.CreateObject("WinBurst");
  auto& winStars = win.AddComponent<engine::ParticleSystem>();
  winStars.count = 90;
  winStars.lifetime = 1.4f;
  winStars.speed = 4.5f;
  winStars.size = 0.42f;
  winStars.particle = art::StarParticle(Px(0.42f, kArtPpu), kArtPpu);
  winStars.startColor = {1, 0.95f, 0.5f, 1};
  winStars.endColor = {1, 0.45f, 0.7f, 0};
  winStars.sortingOrder = 30;
  game.gameWinPar = &winStars;
}

// The praise word: a glow behind (faded by the animation) and the word itself on child 1,
// where the game controller puts the picture it picks.
void BuildPraiseWord(Engine& e, GameController& game) {
  Object& o = e.CreateObject("PraiseWord");
  o.SetLocalScale({0, 0, 1});  // hidden until a clear plays it
  const float glowSize = 2.2f;
  auto& glow = AddSprite(o, art::Particle(Px(glowSize, kArtPpu), kArtPpu),
                         {glowSize * 1.6f, glowSize}, "Draging", 8);
  glow.SetColor({1, 0.95f, 0.6f, 0});
  Object& sparkle = e.CreateObject("Sparkle", &o);
  sparkle.SetLocalPosition({0.9f, 0.95f, 0});
  AddSprite(sparkle, art::StarParticle(Px(0.35f, kArtPpu), kArtPpu), {0.35f, 0.35f}, "Draging", 11);
  Object& word = e.CreateObject("Word", &o);
  word.SetLocalPosition({0, 0.55f, 0});
  const int heightPx = Px(0.62f, kArtPpu);
  for (std::size_t i = 0; i < PraiseWordTexts().size(); ++i)
    game.wordToAnimate.push_back(PraiseWord(int(i), heightPx, kArtPpu));
  auto& sprite = word.AddComponent<engine::SpriteRenderer>();
  sprite.sprite = game.wordToAnimate.front();  // sized from its picture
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
  game.animator = &animator;
}

void BuildStarTemplate(GameplayBuild& b) {
  Object& o = b.e.CreateObject("Star");
  o.SetActive(false);
  const float size = 0.55f;
  // Over everything, the heads-up strip it flies to included.
  AddSprite(o, art::IconPicture(art::Icon::Star, Px(size, kArtPpu), kArtPpu), {size, size},
            engine::kOverInterfaceSortingLayer, 20);
  auto& flight = o.AddComponent<StarMovement>();
  flight.targetPosition = b.starTarget;
  flight.speed = 7;
  flight.curveIntensity = 1.5f;
  b.game->star = &o;
}

void BuildSelectionGlow(Engine& e) {
  Object& o = e.CreateObject("SelectionGlow");
  AddSprite(o, nullptr, {1, 1}, "FrontLayer", -1).SetEnabled(false);
  o.AddComponent<SelectionGlow>();
}

// One inactive entry per authored level, in level order: the controller activates the one it
// chooses, which then builds itself.
void BuildLevelEntries(GameplayBuild& b) {
  Object& boards = b.e.CreateObject("Levels");
  const int count = b.session->levels ? b.session->levels->Count() : 0;
  for (int level = 1; level <= count; ++level) {
    Object& entry = b.e.CreateObject("Level entry " + std::to_string(level), &boards);
    entry.SetActive(false);
    auto& authored = entry.AddComponent<AuthoredLevel>();
    authored.session = b.session;
    authored.level = level;
    b.game->levels.emplace_back(entry);
  }
}

}  // namespace

// ---------------------------------------------------------------- the chosen board

void AuthoredLevel::Awake() {
  GameController* game = GameController::instance.get();
  if (!session || !session->levels || !game) return;
  const LevelLimits limits{kGoodsKindsOffered};
  std::optional<LevelLibrary::Loaded> loaded = session->levels->LoadFirstGood(level, limits);
  session->shown = loaded ? loaded->level : 0;
  if (!loaded) return;
  Engine& e = engine();
  // "Bigger goods" also lets each item fill nearly all of its slot.
  const bool bigger = ComfortSettings::BiggerGoods();
  const float goods = GoodsSize(loaded->desc, bigger ? kBiggerGoodsFill : kGoodsFill);
  const float ppu = bigger ? FitBiggerPixelsPerUnit(loaded->desc, goods, L::BoardTop(e))
                        : FitPixelsPerUnit(loaded->desc, goods, L::BoardTop(e));
  FitCamera(e, ppu);
  BuildPrototypes(e, *game, goods, ppu);
  SizeSelectionGlow(e, goods, ppu);
  SizeHintLook(e, goods, ppu);
  BuildHeldLook(e, goods, ppu);
  // The day's puzzle deals from the date's seed, as tools/daily proves it, so every player
  // gets the same board that day.
  if (GameController::daily.on) engine::Random::Seed(GameController::daily.seed);
  BuildBoard(e, *game, object(), loaded->desc, loaded->level, goods, ppu);
  const std::string title =
      GameController::daily.on
          ? std::string("Daily")
          : "Level " + std::to_string(PlayerPrefController::CurrentLevel() + 1);
  engine::Log::Info(title + ": board " + std::string(session->levels->Name(loaded->level)));
}

void BuildGameplayScene(Engine& e, const std::shared_ptr<GameplaySession>& session) {
  session->shown = 0;
  BuildCamera(e);
  BuildGameSoundManager(e);
  BuildAdService(e);

  Object& controller = e.CreateObject("GameController");
  GameplayBuild b{e, session};
  b.game = &controller.AddComponent<GameController>();
  b.game->itemRandomize = true;
  e.CreateObject("Prototypes", &controller);
  BuildEffects(e, *b.game);
  BuildPraiseWord(e, *b.game);

  Object& canvas = engine::CanvasRoot(e);
  b.canvas = &canvas;
  BuildHud(b);
  BuildBoosterBar(b);
  BuildLevelEffects(b);
  BuildBoardAssist(b);
  BuildWinPanel(b);
  BuildTimerPanel(b);
  BuildLosePanel(b);
  BuildPurchasePopup(b);
  // The gear at the strip's right end, and the settings popup it opens over everything.
  Setting& settings = BuildSettingsPanel(e, canvas);
  BuildSettingsButton(e, canvas, {L::kWidth - 90, L::Height(e) - L::kHudHeight / 2 - 62}, settings);
  BuildCoinFlights(b);
  BuildStarTemplate(b);
  BuildSelectionGlow(e);
  BuildLevelEntries(b);
  BuildFirstDragHint(b);
}

}  // namespace content
