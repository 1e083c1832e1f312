// The headless backend: a camera, two sprites on the world's layers and a caption, drawn with
// no display into a picture in memory and saved as a PNG (the path is the first argument).
#include <cstdio>
#include <memory>
#include <string>

#include "platform/engine.h"
#include "platform/headless/headless_loop.h"
#include "platform/headless/surface_renderer.h"
#include "platform/present/camera.h"
#include "platform/present/renderer.h"
#include "platform/present/scene_kit.h"

namespace {

using namespace engine;

// A filled square picture, one world unit across.
PictureRef Square(std::uint32_t argb) {
  auto p = std::make_shared<Picture>();
  p->name = "square";
  p->width = p->height = 64;
  p->pixelsPerUnit = 64;
  p->pixels.assign(64 * 64, argb);
  return p;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string path = argc > 1 ? argv[1] : "headless_example.png";
  Engine engine;
  // Systems are made on first use: the renderer must exist before the frame it draws.
  Renderer& renderer = engine.Get<Renderer>();
  Camera& camera = engine.CreateObject("camera").AddComponent<Camera>();
  camera.background = {0.1f, 0.12f, 0.2f, 1};
  Object& back = engine.CreateObject("back");
  AddSprite(back, Square(0xff3080e0), {3, 3}, "BackLayer");
  Object& front = engine.CreateObject("front");
  front.SetWorldPosition({1, -1, 0});
  AddSprite(front, Square(0xffe0a030), {2, 2}, "FrontLayer");
  Object& caption = UiElement(engine, CanvasRoot(engine), "caption", {540, 1700}, {900, 120});
  AddText(caption, "Drawn with no display", 64, {1, 1, 1, 1});
  HeadlessLoop(engine).StepFrame();

  SurfaceRenderer surface(540, 960);
  surface.Draw(renderer.drawList());
  if (!surface.SavePng(path)) return 1;
  // The front square covers the screen's centre-right; the backdrop shows in a corner.
  const bool drawn = surface.PixelAtScreen({700, 760}) == 0xffe0a030 &&
                     surface.PixelAtScreen({20, 20}) != 0xffe0a030;
  std::printf("saved %s (%dx%d)%s\n", path.c_str(), surface.width(), surface.height(),
              drawn ? "" : ", but the sprites are not where they were put");
  return drawn ? 0 : 1;
}
