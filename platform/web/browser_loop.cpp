// Browser frame loop over emscripten's main loop, and the page's read-out of the game state.
#include "platform/web/browser_loop.h"

#include <emscripten.h>

#include <utility>

namespace engine {
namespace {

struct Loop {
  std::function<bool()> frame;
  bool drawn = false;
  std::function<std::string()> state;
  std::string lastState;  // the page reads it as a C string after we return
};

Loop& TheLoop() {
  static Loop loop;
  return loop;
}

// Called from the main thread, where the page lives.
EM_JS(void, PageNotice, (const char* text), {
  if (Module['notice']) Module['notice'](UTF8ToString(text));
});

void StepFrame() {
  Loop& loop = TheLoop();
  const bool more = loop.frame();
  if (!loop.drawn) {
    loop.drawn = true;
    EM_ASM({ if (Module['onFirstFrame']) Module['onFirstFrame'](); });
  }
  if (!more) emscripten_cancel_main_loop();
}

}  // namespace

void RunInBrowser(std::function<bool()> frame, std::function<std::string()> state) {
  TheLoop().frame = std::move(frame);
  TheLoop().state = std::move(state);
  // 0 frames a second: follow requestAnimationFrame. Simulating an infinite loop keeps the
  // caller's frame alive, so the objects the frame refers to stay valid.
  emscripten_set_main_loop(StepFrame, 0, 1);
  __builtin_unreachable();
}

void ShowPageNotice(const std::string& text) {
  PageNotice(text.c_str());
}

}  // namespace engine

extern "C" EMSCRIPTEN_KEEPALIVE const char* shelfsort_state() {
  engine::Loop& loop = engine::TheLoop();
  loop.lastState = loop.state ? loop.state() : std::string("null");
  return loop.lastState.c_str();
}
