/*
 * Fills an engine with one fixed scene: a camera, sprites parented to rack objects, and interface
 * elements parented to a canvas group. The disc pictures are made first and then shared by
 * reference among the objects that show them. Positions, pictures, layers and element types follow
 * from the loop indices alone, so every run builds the same scene and timings can be compared.
 */
#include "bench/draw_screen.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine.h"
#include "platform/present/camera.h"
#include "platform/present/canvas.h"
#include "platform/present/canvas_group.h"
#include "platform/present/disc_picture.h"
#include "platform/present/image.h"
#include "platform/present/outline.h"
#include "platform/present/rect_transform.h"
#include "platform/present/sprite_renderer.h"
#include "platform/present/text.h"

namespace bench {

using namespace engine;

// A disc with a soft edge, so blending has real alpha to work on.
namespace {
PictureRef Disc(int size, std::uint32_t rgb) {
  return DiscPicture(size, [rgb](float, float, float) { return rgb; });
}
}  // namespace

void BuildDrawBenchScreen(Engine& e) {
  PictureRef kinds[6];
  // Counting from k + 1 keeps the first kind from being black. The colours run from 0x203040 to
  // 0xC12180, so the mask changes nothing for six kinds.
  for (int k = 0; k < 6; ++k) kinds[k] = Disc(128, (0x203040u * std::uint32_t(k + 1)) & 0xFFFFFF);
  const PictureRef icon = Disc(96, 0xFFCC33);
  const char* layers[] = {"BackLayer", "FrontLayer", "Draging"};
  Object& cam = e.CreateObject("Main Camera");
  cam.SetLocalPosition({0, 0, -10});
  cam.AddComponent<Camera>().orthographicSize = 9.6f;
  for (int r = 0; r < 12; ++r) {
    Object& rack = e.CreateObject("rack" + std::to_string(r));
    rack.SetLocalPosition({float(r % 3) * 3.4f - 4.5f, float(r / 3) * 3.2f - 6, 0});
    for (int i = 0; i < 25; ++i) {
      Object& item = e.CreateObject("goods", &rack);
      item.SetLocalPosition({float(i % 5) * 0.6f, float(i / 5) * 0.5f, 0});
      auto& s = item.AddComponent<SpriteRenderer>();
      s.sprite = kinds[(r + i) % 6];
      s.size = {0.8f, 0.8f};
      // Items 0 to 9 go on the first layer, 10 to 19 on the second and 20 to 24 on the third; more
      // than 30 items per rack would index past the array.
      s.SetSortingLayerName(layers[i / 10]);
      s.sortingOrder = i % 3;
    }
  }
  Object& canvas = e.CreateObject("Canvas");
  canvas.AddComponent<Canvas>();
  Object& hud = e.CreateObject("hud", &canvas);
  hud.AddComponent<CanvasGroup>().alpha = 0.9f;
  for (int i = 0; i < 40; ++i) {
    Object& el = e.CreateObject("element", &hud);
    el.SetLocalPosition({float(80 + (i % 8) * 130), float(1500 + (i / 8) * 80), 0});
    el.AddComponent<RectTransform>().size = {120, 70};
    // The remainder gives ten elements of each type, interleaved in creation order.
    switch (i % 4) {
      case 0:
        el.AddComponent<Image>().sprite = icon;
        break;
      case 1: {
        auto& bar = el.AddComponent<Image>();
        bar.fillHorizontal = true;
        bar.SetFillAmount(0.6f);
        break;
      }
      case 2: {
        auto& t = el.AddComponent<Text>();
        t.text = "Level " + std::to_string(i);
        t.fontSize = 36;
        break;
      }
      case 3:
        el.AddComponent<Image>().SetColor({0.9f, 0.5f, 0.2f, 1});
        el.AddComponent<Outline>();
        break;
    }
  }
}

}  // namespace bench
