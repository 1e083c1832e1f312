// Sets up the engine, the preference store, the scenes and a backend, then steps frames: real
// time in a window, fixed frames headless, with autoplay, a script or a replay at the pointer.
#include "app/app_runner.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>

#include "app/autoplayer.h"
#include "app/demo_scene.h"
#include "app/replay_file.h"
#include "app/scenario.h"
#include "audio/scene_names.h"
#include "content/art/picture_cache.h"
#include "content/sound/clip_cache.h"
#include "platform/ads/simulated_ad_network.h"
#include "platform/calendar.h"
#include "platform/engine.h"
#include "platform/examples/core_demo.h"
#include "content/assist/solver_worker.h"
#include "platform/log.h"
#include "platform/headless/surface_renderer.h"
#include "platform/prefs/data_dir.h"
#include "platform/prefs/memory_pref_store.h"
#include "platform/prefs/sqlite_pref_store.h"
#include "platform/present/audio_system.h"
#include "platform/present/renderer.h"
#include "platform/random.h"
#include "platform/sdl/sdl_audio_backend.h"
#include "platform/sdl/window_backend.h"
#include "platform/text_file.h"
#include "progress/player_pref_controller.h"

namespace app {
namespace {

using engine::Engine;

constexpr int kHeadlessWidth = 540;

// Half the logical screen: 960 high on a 9:16 phone, more on taller ones.
int HeadlessHeight(const Engine& engine) {
  return engine.app().screenHeight / 2;
}

// What a run needs before its first frame: the files it reads, its seed and its level.
struct Plan {
  Options options;
  Recording replay;
  std::vector<ScenarioCommand> script;
  std::uint64_t seed = 0;
  int level = 1;
};

// Saves one frame as a PNG: the one whose end reaches --at, else the last one.
class Capture {
 public:
  Capture(Engine& engine, const Options& o, std::ostream& out)
      : engine_(engine), o_(o), out_(out) {}

  bool wanted() const { return !o_.screenshot.empty() && !done_; }
  void AfterFrame(long frame) {
    // The run's own time: game time stands still while an advert covers the game, and a
    // picture of the advert is wanted too.
    if (wanted() && o_.at && engine_.realtimeSinceStartup() + 1e-6 >= *o_.at) Take(frame);
  }
  // At the end of the run; false when a wanted screenshot was not saved.
  bool Finish(long frame, std::ostream& err) {
    if (!wanted()) return saved_ || o_.screenshot.empty();
    if (o_.at) {
      err << "shelfsort: the run ended at " << engine_.realtimeSinceStartup() << " s, before --at "
          << *o_.at << "; no screenshot\n";
      return false;
    }
    Take(frame);
    return saved_;
  }
  // A window saves what it shows itself.
  std::function<bool(const std::string&)> save;

 private:
  void Take(long frame) {
    done_ = true;
    if (save) {
      saved_ = save(o_.screenshot);
    } else {
      engine::SurfaceRenderer surface(kHeadlessWidth, HeadlessHeight(engine_),
                                      engine::DefaultFontPath(), engine_.app().screenHeight);
      surface.Draw(engine_.Get<engine::Renderer>().drawList());
      saved_ = surface.SavePng(o_.screenshot);
    }
    if (saved_)
      out_ << "screenshot of frame " << frame << " (" << engine_.realtimeSinceStartup()
           << " s) saved to " << o_.screenshot << "\n";
  }
  Engine& engine_;
  const Options& o_;
  std::ostream& out_;
  bool done_ = false, saved_ = false;
};

// ---------------------------------------------------------------- headless

// A headless run that saves no picture shows nothing and plays nothing: its art and sounds are
// only promised (their sizes and lengths are what the game reads), and made only if something
// asks for their pixels or samples. What the run reports and decides stays the same.
class MadeWhenNeeded {
 public:
  explicit MadeWhenNeeded(const Options& o)
      : on_(o.RunsHeadless() && o.screenshot.empty() && !o.firstFrame) {
    Set(on_);
  }
  ~MadeWhenNeeded() {
    if (on_) Set(false);
  }
  MadeWhenNeeded(const MadeWhenNeeded&) = delete;
  MadeWhenNeeded& operator=(const MadeWhenNeeded&) = delete;

 private:
  static void Set(bool on) {
    art::MakeWhenNeeded(on);
    sound::MakeWhenNeeded(on);
  }
  bool on_;
};

// The first frame painted as a phone would show it, then the line start-up timing waits for.
int RunFirstFrameHeadless(GameSession& session, std::ostream& out) {
  engine::Engine& e = session.engine();
  engine::SurfaceRenderer surface(kHeadlessWidth, HeadlessHeight(e), engine::DefaultFontPath(),
                                  e.app().screenHeight);
  engine::Renderer& renderer = session.engine().Get<engine::Renderer>();
  renderer.SetBackend(&surface);
  session.Step(float(kHeadlessFrameSeconds));
  renderer.SetBackend(nullptr);
  out << "first frame presented" << std::endl;
  return 0;
}

int RunPlainHeadless(GameSession& session, const Options& o) {
  const long frames = HeadlessFrameCount(o);
  for (long f = 1; f <= frames; ++f) {
    session.Step(float(kHeadlessFrameSeconds));
  }
  return 0;
}

// The driver's own clock, which bounds autoplay's searches by time; the game never sees it.
double MonotonicSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

int RunAutoplayHeadless(GameSession& session, const Plan& p, std::ostream& out) {
  const Options& o = p.options;
  Autoplayer autoplayer(session, out, Autoplayer::PlanLimits(), MonotonicSeconds);
  const long cap = o.frames ? *o.frames : kAutoplayFrameCap;
  const long atFrame = o.at ? CaptureFrame(o) : 0;
  for (long f = 1; f <= cap; ++f) {
    autoplayer.BeforeFrame();
    session.Step(float(kHeadlessFrameSeconds));
    if (autoplayer.stuck()) return 1;
    // Without --frames the run ends once the won level has paid out and the next one started.
    if (!o.frames && autoplayer.advances() > 0 && f >= atFrame) return 0;
  }
  if (autoplayer.wins() > 0) return 0;
  out << "autoplay did not win level " << p.level << " in " << cap << " frames\n";
  return 1;
}

}  // namespace

int RunReplay(GameSession& session, const Recording& r) {
  std::ostringstream quiet;  // a replayed command prints nothing of its own
  ScenarioRunner commands(session, "replay", quiet);
  std::size_t next = 0;
  for (long f = 1; f <= r.frames; ++f) {
    float seconds = float(kHeadlessFrameSeconds);
    for (; next < r.events.size() && r.events[next].frame == f; ++next) {
      const RecordedEvent& e = r.events[next];
      switch (e.kind) {
        case RecordedEvent::Kind::Down:
          session.PointerDown(e.at);
          break;
        case RecordedEvent::Kind::Move:
          session.PointerMove(e.at);
          break;
        case RecordedEvent::Kind::Up:
          session.PointerUp(e.at);
          break;
        case RecordedEvent::Kind::Step:
          seconds = e.seconds;
          break;
        case RecordedEvent::Kind::Command:
          commands.Run(ParseScenario("replay", e.command).commands);
          break;
      }
    }
    session.Step(seconds);
  }
  return 0;
}

namespace {

// ---------------------------------------------------------------- window

int RunWindow(GameSession& session, engine::WindowBackend& window, const Plan& p, Capture& capture,
              std::ostream& out) {
  Engine& engine = session.engine();
  engine::Renderer& renderer = engine.Get<engine::Renderer>();
  renderer.SetBackend(&window);
  window.SetFrameStats(session.stats);
  capture.save = [&](const std::string& path) {
    return window.SaveScreenshot(renderer.drawList(), path);
  };
  window.stateDump = [&session] { return session.Dump(); };
  // A player's frames never wait for the board help's search; headless runs keep waiting at the
  // answer's due frame, so they repeat exactly.
  assist::SolverWorker::waitWhenDue = false;
  std::optional<Autoplayer> autoplayer;
  if (p.options.autoplay)
    autoplayer.emplace(session, out, Autoplayer::PlanLimits(), MonotonicSeconds);
  if (autoplayer) autoplayer->BeforeFrame();
  window.Run([&] {
    session.AfterFrame();
    if (p.options.firstFrame) {
      out << "first frame presented" << std::endl;
      return false;
    }
    if (p.options.frames && session.frame() >= *p.options.frames) return false;
    if (autoplayer) autoplayer->BeforeFrame();
    return true;
  });
  renderer.SetBackend(nullptr);
  return 0;
}

// ---------------------------------------------------------------- set-up

// Reads the files the run needs and settles its seed and level; exit code 2 on a bad file.
int MakePlan(const Options& o, const GameContent& content, std::ostream& err, Plan& p) {
  p.options = o;
  if (const std::string unwritable = CheckOutputFiles(o); !unwritable.empty()) {
    err << "shelfsort: " << unwritable << "\n";
    return kUsageExitCode;
  }
  if (!o.replay.empty()) {
    const engine::TextFile file = engine::ReadTextFile(o.replay);
    if (!file.ok()) {
      err << "shelfsort: --replay: cannot read '" << o.replay << "' (" << file.error << ")\n";
      return kUsageExitCode;
    }
    RecordingParse parsed = ParseRecording(o.replay, file.text);
    if (!parsed.ok()) {
      err << "shelfsort: " << parsed.error << "\n";
      return kUsageExitCode;
    }
    const int count = content.levelCount ? content.levelCount() : 0;
    if (count > 0 && parsed.recording.level > count) {
      err << "shelfsort: " << o.replay << ": level " << parsed.recording.level
          << " is not one of the " << count << " levels\n";
      return kUsageExitCode;
    }
    p.replay = std::move(parsed.recording);
    p.seed = p.replay.seed;
    p.level = p.replay.level;
    p.options.ads = p.replay.ads;
    p.options.date = p.replay.date;
    return 0;
  }
  if (!o.script.empty()) {
    const engine::TextFile file = engine::ReadTextFile(o.script);
    if (!file.ok()) {
      err << "shelfsort: --script: cannot read '" << o.script << "' (" << file.error << ")\n";
      return kUsageExitCode;
    }
    ScenarioParse parsed = ParseScenario(o.script, file.text);
    if (!parsed.ok()) {
      err << "shelfsort: " << parsed.error << "\n";
      return kUsageExitCode;
    }
    p.script = std::move(parsed.commands);
  }
  p.seed = o.seed ? *o.seed : std::random_device{}();
  return 0;
}

// A replay starts from the progress its recording started from, on a store of its own, so it
// ends where the recording did and leaves the player's progress alone.
void OpenReplayPrefs(const Recording& r) {
  PlayerPrefController::SetStore(std::make_unique<engine::MemoryPrefStore>());
  for (const auto& [key, value] : r.prefs) PlayerPrefController::Store().SetInt(key, value);
  for (const auto& [key, value] : r.texts) PlayerPrefController::Store().SetString(key, value);
  for (const std::string& name : r.flags)
    if (bool* flag = PreLevelFlag(name)) *flag = true;
}

// What a recording keeps of the run's start: the stored progress and the chosen flags.
void NoteStart(Recording& r) {
  engine::PrefStore& store = PlayerPrefController::Store();
  for (std::string_view key : ProgressKeys())
    if (store.HasKey(key)) r.prefs.emplace_back(std::string(key), store.GetInt(key));
  for (std::string_view key : TextPrefKeys())
    if (store.HasKey(key)) r.texts.emplace_back(std::string(key), store.GetString(key));
  for (std::string_view name : PreLevelFlagNames())
    if (*PreLevelFlag(name)) r.flags.emplace_back(name);
}

// Opens the preference store once for the whole run; exit code 2 when there is no folder.
// A headless run (a screenshot, a script, autoplay without a display) plays on a store of its
// own unless --data-dir names one, so it never changes the player's save.
int OpenPrefs(const Options& o, std::ostream& err) {
  if (!o.replay.empty()) return 0;  // the replay has its own
  if (o.RunsHeadless() && !o.dataDir) {
    PlayerPrefController::SetStore(std::make_unique<engine::MemoryPrefStore>());
    return 0;
  }
  const char* xdg = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  const std::optional<std::string> dir =
      o.dataDir ? o.dataDir : engine::DefaultDataDir(xdg ? xdg : "", home ? home : "");
  if (!dir) {
    err << "shelfsort: no folder for the saved progress: HOME and XDG_DATA_HOME are not set;"
           " pass --data-dir DIR\n";
    return kUsageExitCode;
  }
  PlayerPrefController::SetStore(
      std::make_unique<engine::SqlitePrefStore>(engine::PrefsFilePath(*dir)));
  return 0;
}

// The level the run starts on is the stored "currentLevel" (zero-based), as a player's next
// start would find it; --level and a replay's level write it first.
// --level, a replay and a script go straight to a level, unless the script or the recording
// names another start; everything else takes the whole road from the launch scene.
std::string StartScene(const Plan& p, const ScenarioRunner* runner) {
  if (p.options.adLab) return "ad-lab";
  if (!p.options.replay.empty()) return p.replay.start;
  if (runner) return runner->startScene();
  return p.options.level ? "level" : "launch";
}

int StartLevel(const Plan& p) {
  if (!p.options.replay.empty())
    PlayerPrefController::CurrentLevel(p.replay.level - 1);
  else if (p.options.level)
    PlayerPrefController::CurrentLevel(*p.options.level - 1);
  return PlayerPrefController::CurrentLevel() + 1;
}

bool SaveRecording(GameSession& session, const Plan& p, std::ostream& out, std::ostream& err) {
  Recording& r = session.recording();
  r.seed = p.seed;
  r.level = p.level;
  r.ads = p.options.ads;
  std::ofstream file(p.options.record, std::ios::binary | std::ios::trunc);
  if (file) WriteRecording(r, file);
  file.close();
  if (!file) {
    err << "shelfsort: --record: cannot write '" << p.options.record << "'\n";
    return false;
  }
  out << "recorded " << r.frames << " frames to " << p.options.record << "\n";
  return true;
}

int RunDemo(const Options& o, std::ostream& out, std::ostream& err) {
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
  GameSession session(engine);
  engine::FrameStats stats;
  if (o.stats) session.stats = &stats;
  Capture capture(engine, o, out);
  Plan plan;
  plan.options = o;
  session.afterFrame = [&] { capture.AfterFrame(session.frame()); };
  const int code =
      window ? RunWindow(session, *window, plan, capture, out) : RunPlainHeadless(session, o);
  if (o.stats) out << stats.Summary() << "\n";
  return capture.Finish(session.frame(), err) ? code : 1;
}

}  // namespace

int Run(const Options& options, std::ostream& out, std::ostream& err, const GameContent& content) {
  if (options.coreDemo) {
    Engine engine;
    engine::RunCoreDemo(engine);
    return 0;
  }
  Plan p;
  if (const int code = MakePlan(options, content, err, p)) return code;
  engine::Random::Seed(p.seed);
  out << "seed " << p.seed << "\n";
  engine::Calendar::SetToday(p.options.date.empty() ? engine::Calendar::SystemToday()
                                                    : p.options.date);
  if (p.options.demo || !content.addScenes) return RunDemo(p.options, out, err);
  const MadeWhenNeeded madeWhenNeeded(p.options);
  // Declared before the engine so they outlive it: its objects stop their sounds as they go.
  std::unique_ptr<engine::SdlAudioBackend> audio;
  std::unique_ptr<engine::WindowBackend> window;
  Engine engine;
  engine.app().screenHeight = ScreenHeightFor(p.options.aspect);
  engine.Get<engine::Renderer>();
  engine.Get<engine::ads::SimulatedAdNetwork>().settings().Apply(p.options.ads);
  // The window comes up now; its renderer (the GL driver loading, the slow part) once the first
  // scene is built, so the workers make the scene's art while the driver loads.
  std::unique_ptr<engine::WindowBackend::Opening> opening;
  if (!p.options.RunsHeadless()) {
    std::string why;
    engine::WindowSettings settings;
    settings.height = settings.width * engine.app().screenHeight / engine.app().screenWidth;
    opening = engine::WindowBackend::Begin(settings, why);
    if (!opening) {
      err << "shelfsort: " << why << "; running --headless --autoplay instead\n";
      p.options.headless = p.options.autoplay = true;
    }
  }
  if (opening) {
    audio = std::make_unique<engine::SdlAudioBackend>();
    engine.Get<engine::AudioSystem>().SetBackend(*audio);
  }
  // Once the window is settled: a run that falls back to headless keeps off the player's save.
  if (const int code = OpenPrefs(p.options, err)) return code;
  if (!p.options.replay.empty()) OpenReplayPrefs(p.replay);
  p.level = StartLevel(p);
  content.addScenes(engine);
  GameSession session(engine);
  engine::FrameStats stats;
  if (p.options.stats) session.stats = &stats;
  std::optional<ScenarioRunner> runner;
  std::size_t firstCommand = 0;
  if (!p.options.script.empty()) {
    runner.emplace(session, p.options.script, out);
    firstCommand = runner->RunSetup(p.script);
    p.level = PlayerPrefController::CurrentLevel() + 1;
  }
  out << "level " << p.level << "\n";
  const std::string start = StartScene(p, runner ? &*runner : nullptr);
  if (!p.options.record.empty()) {
    NoteStart(session.recording());
    session.recording().date = engine::Calendar::Today();
    session.recording().start = start;
  }
  if (start == "level")
    engine.LoadScene(scene_names::kGameplay);
  else if (start == "ad-lab")
    engine.LoadScene(scene_names::kAdLab);
  else
    engine.LoadScene(std::size_t{0});  // the launch scene, as a phone starts the app
  if (opening) {
    std::string why;
    window = engine::WindowBackend::Finish(engine, std::move(opening), why);
    if (!window) {
      err << "shelfsort: " << why << "; running --headless --autoplay instead\n";
      p.options.headless = p.options.autoplay = true;
    }
  }

  Capture capture(engine, p.options, out);
  session.afterFrame = [&] { capture.AfterFrame(session.frame()); };
  int code = 0;
  if (window) {
    code = RunWindow(session, *window, p, capture, out);
  } else if (!p.options.replay.empty()) {
    code = RunReplay(session, p.replay);
  } else if (runner) {
    if (std::string error = runner->Run(p.script, firstCommand); !error.empty()) {
      err << "shelfsort: " << error << "\n";
      code = kUsageExitCode;
    }
  } else if (p.options.firstFrame) {
    code = RunFirstFrameHeadless(session, out);
  } else if (p.options.autoplay) {
    code = RunAutoplayHeadless(session, p, out);
  } else {
    code = RunPlainHeadless(session, p.options);
  }
  if (!capture.Finish(session.frame(), err) && code == 0) code = 1;
  if (!p.options.record.empty() && !SaveRecording(session, p, out, err) && code == 0) code = 1;
  if (!p.options.record.empty() || !p.options.replay.empty())
    out << "final " << session.Dump() << "\n";
  if (p.options.stats) out << stats.Summary() << "\n";
  return code;
}

int Main(const std::vector<std::string_view>& args, std::ostream& out, std::ostream& err,
         const GameContent& content) {
  OptionLimits limits;
  if (content.levelCount) limits.levelCount = content.levelCount();
  const ParsedOptions parsed = ParseOptions(args, limits);
  if (!parsed.ok()) {
    // One line that names the mistake; the whole text would bury it.
    err << "shelfsort: " << parsed.error << "\nsee shelfsort --help\n";
    return kUsageExitCode;
  }
  if (parsed.options.help) {
    out << UsageText();
    return 0;
  }
  return Run(parsed.options, out, err, content);
}

int MainFromAddress(const std::vector<std::string_view>& args, std::ostream& out,
                    std::ostream& err, const GameContent& content,
                    const std::function<void(const std::string&)>& tell) {
  OptionLimits limits;
  if (content.levelCount) limits.levelCount = content.levelCount();
  const AddressOptions parsed = ParseAddressOptions(args, limits);
  if (!parsed.unknown.empty()) {
    std::string keys;
    for (const std::string& key : parsed.unknown) keys += (keys.empty() ? "'" : ", '") + key + "'";
    engine::Log::Info("address: ignored the keys the game does not know: " + keys);
  }
  for (const std::string& error : parsed.errors) {
    const std::string line = "address: " + error + "; the game starts without it";
    engine::Log::Error(line);
    if (tell) tell(line);
  }
  return Run(parsed.options, out, err, content);
}

}  // namespace app
