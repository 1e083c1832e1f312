// SDL window, renderer choice, event mapping to the logical screen, and the paced frame loop.
#include "platform/sdl/window_backend.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/log.h"
#include "platform/present/input.h"
#include "platform/present/scene_kit.h"
#include "platform/sdl/display_probe.h"
#include "platform/sdl/frame_pacer.h"
#include "platform/sdl/open_address.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/browser_loop.h"
#endif

namespace engine {
namespace {

// A frame longer than this is a stall (a dragged window, a debugger): the game sees this much.
constexpr double kLongestFrame = 0.25;
constexpr double kPacedFrame = 1.0 / 60.0;
// The shapes the scenes are laid out for, as heights of a 1080 wide screen: 9:16 to 9:21.
// A squatter window has bars at the sides, a longer one above and below.
constexpr long kShortestScreen = 1920, kLongestScreen = 2520;

// A display without direct rendering, unless the player chose a renderer or how SDL shows a
// software one. (The hint we set ourselves stays set for the window's life: SDL reads it again
// whenever the window's size changes; so the player's choice is read from the environment.)
bool SoftwareIsBetter(SDL_Window* window) {
  return !SDL_GetHint(SDL_HINT_RENDER_DRIVER) && !SDL_getenv(SDL_HINT_FRAMEBUFFER_ACCELERATION) &&
         DisplayHasOnlySoftwareGl(window);
}

}  // namespace

struct WindowBackend::Handles {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  bool video = false;
  ~Handles() {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    if (video) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
};

WindowBackend::Opening::Opening() = default;
WindowBackend::Opening::~Opening() = default;

std::unique_ptr<WindowBackend> WindowBackend::Open(Engine& engine, const WindowSettings& settings,
                                                   std::string& error) {
  std::unique_ptr<Opening> opening = Begin(settings, error);
  return opening ? Finish(engine, std::move(opening), error) : nullptr;
}

std::unique_ptr<WindowBackend::Opening> WindowBackend::Begin(const WindowSettings& settings,
                                                             std::string& error) {
  // One pointer: a finger must not arrive a second time as a mouse, nor the mouse as a finger.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
#ifndef __EMSCRIPTEN__
  // Wayland's socket lives in XDG_RUNTIME_DIR: without it the Wayland driver can only fail, and
  // its library prints an "error:" line of its own while SDL tries it.
  const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
  if (!SDL_getenv("XDG_RUNTIME_DIR") && !SDL_getenv("SDL_VIDEODRIVER") &&
      !SDL_GetHint(SDL_HINT_VIDEODRIVER) && !(wayland && wayland[0] == '/'))
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,offscreen,dummy");
  // The game takes no typed text, so X11's input method needs no compose table: parsing the
  // locale's (thousands of lines) was a third of opening the display.
  setenv("XCOMPOSEFILE", "/dev/null", 0);
#endif
  auto h = std::make_unique<Handles>();
  h->video = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  if (!h->video) {
    error = std::string("no display: ") + SDL_GetError();
    return nullptr;
  }
  // Without a display SDL falls back on drivers that show nothing; those only count when
  // someone asked for them by name (tests do).
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if ((driver == "offscreen" || driver == "dummy") && !SDL_getenv("SDL_VIDEODRIVER")) {
    error = "no display: SDL found only its \"" + driver + "\" video driver";
    return nullptr;
  }
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
#ifdef __EMSCRIPTEN__
  // The page has made the drawing context already: a window made for it at once is not made
  // again when the renderer comes (each time the canvas is sized down and up again).
  flags |= SDL_WINDOW_OPENGL;
  // A picture over another needs no depth buffer: without one, a phone's screen-sized canvas
  // has half the memory to make, clear and show each frame (index.html asks for the same).
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
#endif
  h->window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, settings.width, settings.height, flags);
  if (!h->window) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  auto opening = std::make_unique<Opening>();
  opening->handles = std::move(h);
  opening->settings = settings;
  return opening;
}

std::unique_ptr<WindowBackend> WindowBackend::Finish(Engine& engine,
                                                     std::unique_ptr<Opening> opening,
                                                     std::string& error) {
  std::unique_ptr<Handles> h = std::move(opening->handles);
  const WindowSettings& settings = opening->settings;
  const Uint32 vsyncFlag = settings.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
  const bool software = SoftwareIsBetter(h->window);
  if (software) {
    // OpenGL would rasterize on the CPU too, after some 200 ms of starting up; SDL's software
    // renderer shows its pixels through the X server's shared memory instead.
    Log::Info("window: the display has no direct rendering; drawing in software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  } else {
    h->renderer = SDL_CreateRenderer(h->window, -1, SDL_RENDERER_ACCELERATED | vsyncFlag);
  }
  const bool accelerated = h->renderer != nullptr;
  if (!accelerated) {
    if (!software)
      Log::Info(std::string("window: no accelerated renderer (") + SDL_GetError() +
                "), drawing in software");
    h->renderer = SDL_CreateRenderer(h->window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!h->renderer) {
    error = std::string("cannot draw in the window: ") + SDL_GetError();
    return nullptr;
  }
  auto backend = std::unique_ptr<WindowBackend>(new WindowBackend(engine, std::move(h), settings));
  backend->accelerated_ = accelerated;
  return backend;
}

WindowBackend::WindowBackend(Engine& engine, std::unique_ptr<Handles> handles,
                             const WindowSettings& settings)
    : engine_(engine), sdl_(std::move(handles)) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(sdl_->renderer, &info) == 0)
    vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  int ow = 0, oh = 0;
  SDL_GetRendererOutputSize(sdl_->renderer, &ow, &oh);
  const char* driver = SDL_GetCurrentVideoDriver();
  Log::Info("window: " + std::to_string(ow) + " x " + std::to_string(oh) + " pixels on " +
            (driver ? driver : "?") + ", drawn by " + (info.name ? info.name : "?") +
            (vsync_ ? " with vsync" : " paced to 60 Hz"));
  painter_ = std::make_unique<DrawListPainter>(sdl_->renderer, settings.fontPath,
                                               engine.app().screenWidth, engine.app().screenHeight);
  painter_->StretchWhileResizing(true);
  // In software every pixel painted costs; most of a frame is the frame before it.
  if (info.name && std::string_view(info.name) == "software") {
    painter_->PaintChangesOnly(true);
    painter_->TintInThePixels(true);
  } else {
    // A GPU stretches a picture for nothing; this thread resampling it is the first frame's
    // longest wait on a phone.
    painter_->EnlargeOnTheGpu(true);
  }
  engine.app().urlOpener = [](std::string_view url) {
    std::string error;
    if (!OpenOnDesktop(url, error))
      Log::Error("cannot open \"" + std::string(url) + "\": " + error);
  };
}

WindowBackend::~WindowBackend() {
  painter_.reset();  // its textures belong to the renderer
}

Vec2 MapWindowPoint(Vec2 point, Vec2 windowSize, Vec2 outputSize, Vec2 logicalSize) {
  const PixelRect v = LetterboxViewport(int(outputSize.x), int(outputSize.y), int(logicalSize.x),
                                        int(logicalSize.y));
  if (windowSize.x <= 0 || windowSize.y <= 0 || v.w <= 0 || v.h <= 0) return {};
  const float px = point.x * outputSize.x / windowSize.x;
  const float py = point.y * outputSize.y / windowSize.y;
  return {(px - float(v.x)) * logicalSize.x / float(v.w),
          logicalSize.y - (py - float(v.y)) * logicalSize.y / float(v.h)};
}

Vec2 WindowBackend::WindowToScreen(float x, float y) const {
  int ww = 0, wh = 0, ow = 0, oh = 0;
  SDL_GetWindowSize(sdl_->window, &ww, &wh);
  SDL_GetRendererOutputSize(sdl_->renderer, &ow, &oh);
  return MapWindowPoint({x, y}, {float(ww), float(wh)}, {float(ow), float(oh)},
                        {float(engine_.app().screenWidth), float(engine_.app().screenHeight)});
}

Vec2 WindowBackend::ScreenToWindow(Vec2 screen) const {
  int ww = 0, wh = 0, ow = 0, oh = 0;
  SDL_GetWindowSize(sdl_->window, &ww, &wh);
  SDL_GetRendererOutputSize(sdl_->renderer, &ow, &oh);
  const float lw = float(engine_.app().screenWidth), lh = float(engine_.app().screenHeight);
  const PixelRect v = LetterboxViewport(ow, oh, int(lw), int(lh));
  if (ow <= 0 || oh <= 0 || lw <= 0 || lh <= 0) return {};
  const float px = float(v.x) + screen.x * float(v.w) / lw;
  const float py = float(v.y) + (lh - screen.y) * float(v.h) / lh;
  return {px * float(ww) / float(ow), py * float(wh) / float(oh)};
}

void WindowBackend::WarpPointer(int x, int y) {
  SDL_WarpMouseInWindow(sdl_->window, x, y);
}

bool WindowBackend::PumpEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) HandleEvent(e);
  return !quit_;
}

void WindowBackend::HandleEvent(const SDL_Event& e) {
  Input& input = engine_.Get<Input>();
  int ww = 0, wh = 0;
  SDL_GetWindowSize(sdl_->window, &ww, &wh);
  switch (e.type) {
    case SDL_QUIT:
      quit_ = true;
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      if (fingerDown_ || mouseDown_) break;
      mouseDown_ = true;
      lastPointer_ = WindowToScreen(float(e.button.x), float(e.button.y));
      input.PointerDown(lastPointer_);
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID || fingerDown_) break;
      lastPointer_ = WindowToScreen(float(e.motion.x), float(e.motion.y));
      input.PointerMove(lastPointer_);
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      if (!mouseDown_) break;
      mouseDown_ = false;
      lastPointer_ = WindowToScreen(float(e.button.x), float(e.button.y));
      input.PointerUp(lastPointer_);
      break;
    case SDL_FINGERDOWN:
      if (fingerDown_ || mouseDown_) break;  // only the first finger is the pointer
      fingerDown_ = true;
      finger_ = e.tfinger.fingerId;
      lastPointer_ = WindowToScreen(e.tfinger.x * float(ww), e.tfinger.y * float(wh));
      input.PointerDown(lastPointer_);
      break;
    case SDL_FINGERMOTION:
      if (!fingerDown_ || e.tfinger.fingerId != finger_) break;
      lastPointer_ = WindowToScreen(e.tfinger.x * float(ww), e.tfinger.y * float(wh));
      input.PointerMove(lastPointer_);
      break;
    case SDL_FINGERUP:
      if (!fingerDown_ || e.tfinger.fingerId != finger_) break;
      fingerDown_ = false;
      lastPointer_ = WindowToScreen(e.tfinger.x * float(ww), e.tfinger.y * float(wh));
      input.PointerUp(lastPointer_);
      break;
    case SDL_WINDOWEVENT:
      // A press that loses its window would never see its release; end it where it was.
      if ((e.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
           e.window.event == SDL_WINDOWEVENT_HIDDEN) &&
          (mouseDown_ || fingerDown_)) {
        mouseDown_ = fingerDown_ = false;
        input.PointerUp(lastPointer_);
      }
      if (e.window.event == SDL_WINDOWEVENT_HIDDEN || e.window.event == SDL_WINDOWEVENT_SHOWN)
        clockStale_ = true;
      break;
    default:
      break;
  }
}

void WindowBackend::Draw(const DrawList& list) {
  painter_->Paint(list);
  presentAt_ = SDL_GetPerformanceCounter();
  SDL_RenderPresent(sdl_->renderer);
}

bool WindowBackend::SaveScreenshot(const DrawList& list, const std::string& path) {
  painter_->Paint(list);
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(sdl_->renderer, &w, &h);
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  bool saved = false;
  if (!shot) {
    Log::Error("screenshot: cannot save \"" + path + "\": " + SDL_GetError());
  } else if (SDL_RenderReadPixels(sdl_->renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels,
                                  shot->pitch) != 0) {
    Log::Error("screenshot: cannot read the window for \"" + path + "\": " + SDL_GetError());
  } else if (IMG_SavePNG(shot, path.c_str()) != 0) {
    Log::Error("screenshot: cannot save \"" + path + "\": " + IMG_GetError());
  } else {
    saved = true;
  }
  if (shot) SDL_FreeSurface(shot);
  SDL_RenderPresent(sdl_->renderer);
  return saved;
}

double WindowBackend::DisplayPeriod() const {
  SDL_DisplayMode mode{};
  const int display = SDL_GetWindowDisplayIndex(sdl_->window);
  if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
    return 1.0 / mode.refresh_rate;
  return kPacedFrame;
}

void WindowBackend::Run(const std::function<bool()>& afterFrame) {
  FramePacer pacer(DisplayPeriod(), vsync_);
#ifdef __EMSCRIPTEN__
  // The browser's animation frames pace the loop.
  RunInBrowser([this, &afterFrame, period = pacer.period()] { return Frame(afterFrame, period); },
               stateDump);
#else
  const double frequency = double(SDL_GetPerformanceFrequency());
  bool saidPacing = false;
  while (Frame(afterFrame, pacer.period())) {
    const double wait =
        pacer.WaitAfter(double(SDL_GetPerformanceCounter() - frameStart_) / frequency);
    if (vsync_ && pacer.pacing() && !saidPacing) {
      saidPacing = true;
      Log::Info("window: presents return at once despite vsync; pacing frames to " +
                std::to_string(int(std::lround(1 / pacer.period()))) + " Hz");
    }
    if (wait > 0) SDL_Delay(Uint32(wait * 1000.0));
  }
#endif
}

void WindowBackend::FollowWindowShape() {
  int ow = 0, oh = 0;
  if (SDL_GetRendererOutputSize(sdl_->renderer, &ow, &oh) != 0 || ow <= 0 || oh <= 0) return;
  const int width = engine_.app().screenWidth;
  const int height = int(std::clamp(std::lround(double(width) * oh / ow), kShortestScreen,
                                    kLongestScreen));
  if (height == engine_.app().screenHeight) return;
  FitScreenHeight(engine_, height);
  painter_->SetLogicalSize(width, height);
}

bool WindowBackend::Frame(const std::function<bool()>& afterFrame, double firstFrame) {
  if (!PumpEvents()) return false;
  const double frequency = double(SDL_GetPerformanceFrequency());
  const Uint64 start = SDL_GetPerformanceCounter();
  // The first frame, and the first after the window was out of sight, has nothing to measure.
  const double elapsed = clockStale_ ? firstFrame : double(start - frameStart_) / frequency;
  clockStale_ = false;
  frameStart_ = start;
  presentAt_ = 0;
  FollowWindowShape();
  engine_.Step(float(std::min(elapsed, kLongestFrame)));
  // The work ends where the present (and any wait for the display in it) begins.
  if (stats_)
    stats_->Add(double((presentAt_ ? presentAt_ : SDL_GetPerformanceCounter()) - start) /
                frequency);
  return afterFrame();
}

}  // namespace engine
