// One slot of a rack: the goods item standing in it, and the tap that sends a selection there.
#pragma once

#include "platform/component.h"
#include "platform/present/pointer_handler.h"
#include "platform/ref.h"

namespace engine {
class BoxCollider2D;
}

class GoodsItem;
class RackController;

class RackSlot : public engine::Component, public engine::PointerHandler {
 public:
  engine::Ref<RackController> controller;
  bool isFilled = false;
  engine::Ref<GoodsItem> item;

  // Places an item here as a front-row item: white, pressable, on "FrontLayer".
  void FillSlotF(GoodsItem& goodsItem);
  // Places an item here as a back-row item: grey, not pressable, on "BackLayer".
  void FillSlotB(GoodsItem& goodsItem);

  void OnPointerDown() override;

  engine::BoxCollider2D* collider() const;
  void SetColliderEnabled(bool on) const;
};
