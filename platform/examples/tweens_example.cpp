// Tweens: a sequence that moves an object, hops it, scales it with a bounce and calls back,
// stepped by the headless loop and printed every quarter second of game time.
#include <cstdio>

#include "platform/engine.h"
#include "platform/headless/headless_loop.h"
#include "platform/tween/tween_system.h"

int main() {
  using namespace engine;
  Engine engine;
  Object& box = engine.CreateObject("box");
  bool done = false;

  Sequence s = Tweens(engine).Sequence();
  s.Append(Tweens(engine).Move(box, {4, 0, 0}, 1).SetEase(Ease::OutCubic));
  s.Append(Tweens(engine).Jump(box, {4, 0, 0}, 1.5f, 0.5f));
  s.Join(Tweens(engine).Scale(box, 2, 0.5f).SetEase(Ease::OutBounce));
  s.AppendInterval(0.25f);
  s.AppendCallback([&] { done = true; });
  std::printf("sequence of %.2f s\n", s.Duration());

  HeadlessLoop loop(engine);
  for (int quarter = 1; quarter <= 8; ++quarter) {
    loop.RunFor(0.25f);
    const Vec3 p = box.WorldPosition();
    std::printf("%.2f s: x %.2f y %.2f scale %.2f%s\n", engine.time(), p.x, p.y, box.localScale().x,
                done ? "  (called back)" : "");
  }
  // The sequence lands exactly on its end values.
  return done && box.WorldPosition().x == 4 && box.localScale().x == 2 ? 0 : 1;
}
