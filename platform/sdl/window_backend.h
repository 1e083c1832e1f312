// The desktop window: a portrait, resizable, high-DPI aware SDL window that letterboxes the
// logical screen, feeds the pointer to the engine's Input and runs the frame loop with vsync.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/engine.h"
#include "platform/frame_stats.h"
#include "platform/math.h"
#include "platform/present/render_backend.h"
#include "platform/sdl/draw_list_painter.h"

union SDL_Event;

namespace engine {

struct WindowSettings {
  std::string title = "Shelf Sort";
  int width = 540;  // window size in points; high-DPI screens get more pixels
  int height = 960;
  std::string fontPath = DefaultFontPath();
  bool vsync = true;
};

// A window point (points, origin top-left) on the logical screen (pixels, origin bottom-left),
// for a window of `windowSize` points drawn on `outputSize` pixels (more on high-DPI screens)
// with the logical screen letterboxed in it. Points on the bars fall outside the screen.
Vec2 MapWindowPoint(Vec2 point, Vec2 windowSize, Vec2 outputSize, Vec2 logicalSize);

class WindowBackend : public RenderBackend {
 public:
  // Opens the window and its renderer (accelerated, else software). On failure, typically no
  // display, returns null and says why in `error`.
  static std::unique_ptr<WindowBackend> Open(Engine& engine, const WindowSettings& settings,
                                             std::string& error);

  // The same in two steps. Begin starts video and makes the window, which tells whether there
  // is a display; Finish gives it its renderer, the slow part (the GL driver loads), so a
  // caller can start its first scene, and the workers on its art, in between.
  struct Opening;
  static std::unique_ptr<Opening> Begin(const WindowSettings& settings, std::string& error);
  static std::unique_ptr<WindowBackend> Finish(Engine& engine, std::unique_ptr<Opening> opening,
                                               std::string& error);
  ~WindowBackend() override;
  WindowBackend(const WindowBackend&) = delete;
  WindowBackend& operator=(const WindowBackend&) = delete;

  // Handles every pending event, feeding the pointer to engine.Get<Input>(). False once the
  // window has been asked to close.
  bool PumpEvents();
  // Paints the list and shows it.
  void Draw(const DrawList& list) override;
  // Paints the list again and saves what the window shows as a PNG.
  bool SaveScreenshot(const DrawList& list, const std::string& path);

  // Frame loop: events, one engine step of the real time since the last, paint, present; until
  // the window closes or `afterFrame` returns false. Without vsync, or with a vsync whose
  // presents come back at once, it paces itself to the display's rate. In a browser the
  // page's animation frames run it, and Run does not return.
  void Run(const std::function<bool()>& afterFrame);
  // Where Run puts how long each frame took to work out, up to its present; none: not timed.
  void SetFrameStats(FrameStats* stats) { stats_ = stats; }
  // What the page hosting a browser build reads as the game's state (the dump's JSON).
  std::function<std::string()> stateDump;

  // A point of the window (points, origin top-left) on the logical screen (origin bottom-left),
  // and back: whatever size the window system gave the window.
  Vec2 WindowToScreen(float x, float y) const;
  Vec2 ScreenToWindow(Vec2 screen) const;
  // Moves the window system's own pointer to a point of the window.
  void WarpPointer(int x, int y);
  bool accelerated() const { return accelerated_; }
  bool vsync() const { return vsync_; }

 private:
  struct Handles;
  WindowBackend(Engine& engine, std::unique_ptr<Handles> handles, const WindowSettings& settings);
  void HandleEvent(const SDL_Event& e);
  double DisplayPeriod() const;
  // One turn of the loop: events, the step of the time since the last, the frame's timing;
  // false once the loop should end.
  bool Frame(const std::function<bool()>& afterFrame, double firstFrame);
  // Gives the logical screen the window's shape (a resized window, a phone turned, a browser's
  // bars coming and going), 9:16 to 9:21, and lays the scene out again for it.
  void FollowWindowShape();

  Engine& engine_;
  std::unique_ptr<Handles> sdl_;
  std::unique_ptr<DrawListPainter> painter_;
  bool accelerated_ = false;
  bool vsync_ = false;
  bool quit_ = false;
  bool fingerDown_ = false;
  long long finger_ = 0;  // the first finger, while it is down
  bool mouseDown_ = false;
  Vec2 lastPointer_;
  FrameStats* stats_ = nullptr;
  std::uint64_t presentAt_ = 0;  // the counter when this frame's present began
  unsigned long long frameStart_ = 0;  // performance counter at the start of the last step
  // A window that was hidden (a tab in the background) has not been playing meanwhile: its
  // next step is one plain frame, so game time stands still while nobody sees it.
  bool clockStale_ = true;
};

struct WindowBackend::Opening {
  Opening();
  ~Opening();
  std::unique_ptr<Handles> handles;
  WindowSettings settings;
};

}  // namespace engine
