// The ring follows the item, so it also rides along the item's little selection hop.
#include "content/scenes/selection_glow.h"

#include "board/goods_item.h"
#include "board/level_controller.h"
#include "platform/object.h"
#include "platform/present/sprite_renderer.h"

void SelectionGlow::Update() {
  auto* sprite = object().GetComponent<engine::SpriteRenderer>();
  if (!sprite) return;
  GoodsItem* selected = LevelController::Selection();
  const bool show = selected && selected->object().ActiveInHierarchy();
  if (sprite->enabled() != show) sprite->SetEnabled(show);
  if (show) object().SetWorldPosition(selected->object().WorldPosition());
}
