// Sets up the engine, the scene and a backend, then steps frames: real time in a window, fixed
// 1/60 s frames headless.
#include "app/app_runner.h"

#include <memory>
#include <random>
#include <string>

#include "app/demo_scene.h"
#include "platform/engine.h"
#include "platform/headless/headless_loop.h"
#include "platform/headless/surface_renderer.h"
#include "platform/present/audio_system.h"
#include "platform/present/renderer.h"
#include "platform/random.h"
#include "platform/sdl/sdl_audio_backend.h"
#include "platform/sdl/window_backend.h"

namespace app {
namespace {

using engine::Engine;

constexpr int kHeadlessWidth = 540;
constexpr int kHeadlessHeight = 960;

int RunHeadless(Engine& engine, const Options& o, std::ostream& out) {
  engine::HeadlessLoop loop(engine);
  const long frames = HeadlessFrameCount(o), capture = CaptureFrame(o);
  for (long frame = 1; frame <= frames; ++frame) {
    loop.StepFrame(float(kHeadlessFrameSeconds));
    if (frame != capture || o.screenshot.empty()) continue;
    engine::SurfaceRenderer surface(kHeadlessWidth, kHeadlessHeight);
    surface.Draw(engine.Get<engine::Renderer>().drawList());
    if (!surface.SavePng(o.screenshot)) return 1;
    out << "screenshot of frame " << frame << " (" << engine.time() << " s) saved to "
        << o.screenshot << "\n";
  }
  return 0;
}

int RunWindow(Engine& engine, engine::WindowBackend& window, const Options& o, std::ostream& out,
              std::ostream& err) {
  engine::Renderer& renderer = engine.Get<engine::Renderer>();
  renderer.SetBackend(&window);
  long frame = 0;
  bool captured = false, saved = false;
  auto capture = [&] {
    captured = true;
    saved = window.SaveScreenshot(renderer.drawList(), o.screenshot);
    if (saved)
      out << "screenshot of frame " << frame << " (" << engine.time() << " s) saved to "
          << o.screenshot << "\n";
  };
  window.Run([&] {
    ++frame;
    if (!o.screenshot.empty() && !captured && o.at && engine.time() + 1e-6 >= *o.at) capture();
    return !(o.frames && frame >= *o.frames);
  });
  if (!o.screenshot.empty() && !captured) {
    if (o.at) {
      err << "shelfsort: the window closed before " << *o.at << " s; no screenshot\n";
    } else {
      capture();
    }
  }
  renderer.SetBackend(nullptr);
  return o.screenshot.empty() || saved ? 0 : 1;
}

}  // namespace

int Run(const Options& o, std::ostream& out, std::ostream& err) {
  const std::uint64_t seed = o.seed ? *o.seed : std::random_device{}();
  engine::Random::Seed(seed);
  out << "seed " << seed << "\n";

  // Declared before the engine so they outlive it: its objects stop their sounds as they go.
  std::unique_ptr<engine::SdlAudioBackend> audio;
  std::unique_ptr<engine::WindowBackend> window;
  Engine engine;
  AddDemoScene(engine);
  engine.Get<engine::Renderer>();

  if (!o.headless) {
    std::string why;
    window = engine::WindowBackend::Open(engine, engine::WindowSettings{}, why);
    if (!window) err << "shelfsort: " << why << "; running headless\n";
  }
  if (window) {
    audio = std::make_unique<engine::SdlAudioBackend>();
    engine.Get<engine::AudioSystem>().SetBackend(*audio);
  }
  engine.LoadScene(kDemoSceneName);
  return window ? RunWindow(engine, *window, o, out, err) : RunHeadless(engine, o, out);
}

int Main(const std::vector<std::string_view>& args, std::ostream& out, std::ostream& err) {
  const ParsedOptions parsed = ParseOptions(args);
  if (!parsed.ok()) {
    err << "shelfsort: " << parsed.error << "\n" << UsageText();
    return kUsageExitCode;
  }
  if (parsed.options.help) {
    out << UsageText();
    return 0;
  }
  return Run(parsed.options, out, err);
}

}  // namespace app
