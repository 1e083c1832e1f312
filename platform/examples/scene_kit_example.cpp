// The scene kit: a canvas with a picture, a caption and two buttons bound by name to a
// component's operations table. The binding check names the button bound to an operation its
// target lacks; a press and release on the good one runs its operation.
#include <cstdio>
#include <span>
#include <string_view>

#include "platform/engine.h"
#include "platform/headless/headless_loop.h"
#include "platform/log.h"
#include "platform/operations.h"
#include "platform/present/input.h"
#include "platform/present/scene_kit.h"

namespace {

using namespace engine;

class Counter : public WithOperations<Counter> {
 public:
  int presses = 0;
  static std::span<const Operation<Counter>> Operations() {
    static constexpr Operation<Counter> table[] = {{"Count", &Counter::Count}};
    return table;
  }
  void Count() { std::printf("Count pressed (%d)\n", ++presses); }
};

Counter* counter = nullptr;

void BuildScene(Engine& engine) {
  Object& canvas = CanvasRoot(engine);
  Object& panel = UiElement(engine, canvas, "panel", {540, 960}, {600, 400});
  AddImage(panel, nullptr, {0.15f, 0.2f, 0.4f, 1});
  counter = &panel.AddComponent<Counter>();
  Object& caption = UiElement(engine, panel, "caption", {0, 120}, {560, 80});
  AddText(caption, "Press the button", 48, {1, 1, 1, 1});
  Object& good = UiElement(engine, panel, "countButton", {0, -20}, {300, 100});
  AddImage(good, nullptr, {0.2f, 0.7f, 0.3f, 1});
  AddButton(good, *counter, "Count");
  Object& bad = UiElement(engine, panel, "typoButton", {0, -140}, {300, 100});
  AddImage(bad, nullptr, {0.7f, 0.3f, 0.2f, 1});
  AddButton(bad, *counter, "Cuont");
}

}  // namespace

int main() {
  int errors = 0;
  Log::SetSink([&](LogLevel level, std::string_view line) {
    std::printf("%s%.*s\n", level == LogLevel::Error ? "error: " : "", int(line.size()),
                line.data());
    errors += level == LogLevel::Error;
  });
  Engine engine;
  engine.AddScene("Kit", CheckedScene(BuildScene));
  engine.LoadScene("Kit");
  HeadlessLoop loop(engine);
  loop.StepFrame();

  // The good button sits 20 px below the panel's centre, in screen pixels with y up.
  engine.Get<Input>().PointerDown({540, 940});
  loop.StepFrame();
  engine.Get<Input>().PointerUp({540, 940});
  loop.StepFrame();
  return errors == 1 && counter->presses == 1 ? 0 : 1;
}
