// The engine core: objects and their callbacks, the frame loop, routines, time, scenes, the
// main-thread queue and the application services. It never reads the wall clock: whoever
// drives it (a backend or a test) says how long each frame was.
#pragma once

#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/object.h"

namespace engine {

// A part of the engine that steps with the frame: input, tweens, animation, drawing.
class System {
 public:
  virtual ~System() = default;
  virtual void BeforeFrameSteps(Engine&) {}  // after starts, before frame steps: input
  virtual void AfterRoutines(Engine&) {}     // after routines: tweens, animators, particles
  virtual void EndOfFrame(Engine&) {}        // after destruction and scene loads: drawing
  // A frame while the app is covered (see Engine::SetCovered), in place of the frame steps.
  virtual void WhileCovered(Engine&) {}
  // An object is about to be freed; drop anything that points into it.
  virtual void OnObjectFreed(Object&) {}
};

using SceneBuilder = std::function<void(Engine&)>;

// An asynchronous scene load, as its caller sees it.
class SceneLoad {
 public:
  float progress() const { return progress_; }
  bool isDone() const { return done_; }

 private:
  friend class Engine;
  float progress_ = 0;
  bool done_ = false;
};

// An address the game may hand to the desktop: http or https, a host, printable, no spaces.
bool IsWebAddress(std::string_view url);

// Services of the app around the game: the links it opens, its identity, its screen.
struct AppServices {
  // The app's identity in its store, and the store's scheme and host: the one home of both.
  std::string packageId = "com.shelfsort.game";
  std::string storePagePrefix = "https://play.google.com";
  int screenWidth = 1080;
  int screenHeight = 1920;
  // Where OpenURL sends an address; a backend sets it. Without one the address is logged.
  std::function<void(std::string_view)> urlOpener;
  // Only web addresses (http or https, with a host, printable and without spaces) go to the
  // opener; anything else, the empty address too, is refused with one error line naming it.
  void OpenURL(std::string_view url) const;
  // The app's page in its store: the prefix, "/store/apps/details?id=", the package id.
  std::string StorePageAddress() const;
};

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // ---- Frame loop ----
  // Runs one frame that lasted `seconds` of real time.
  void Step(float seconds);
  void AddSystem(System& system);
  void RemoveSystem(System& system);
  // The engine's one system of kind T, made (from Engine&) and registered on first use and
  // owned by the engine: how layers above the core find their tweens, input or audio.
  template <class T>
  T& Get();

  // ---- Time ----
  double time() const { return time_; }
  float deltaTime() const { return deltaTime_; }
  float unscaledDeltaTime() const { return unscaledDeltaTime_; }
  double realtimeSinceStartup() const { return realtime_; }
  float timeScale() const { return timeScale_; }
  void SetTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
  long frameCount() const { return frame_; }

  // ---- Cover ----
  // While something covers the whole app (a full-screen advert), frames keep coming but the
  // game does not run: posted tasks, then every system's WhileCovered, then the end of the
  // frame (drawing). Game time stands still; real time goes on.
  void SetCovered(bool covered) { covered_ = covered; }
  bool covered() const { return covered_; }

  // ---- Objects ----
  Object& CreateObject(std::string name, Object* parent = nullptr);
  // A deep copy of `original`'s tree; refs inside the tree point into the copy.
  Object& Instantiate(const Object& original, Object* parent = nullptr);
  // Destroyed at once for every ref and query; freed at the end of the frame.
  void Destroy(Object& object);
  void Destroy(Component& component);
  void DontDestroyOnLoad(Object& object);
  std::size_t RootCount() const { return roots_.size(); }
  Object& Root(std::size_t i) const { return *roots_[i]; }
  Object* Find(std::string_view name) const;

  // Every enabled component of kind T on an object active in the scene, in tree order (roots
  // in creation order). Components whose object is waking right now are included.
  template <class T>
  void FindObjectsOfType(std::vector<T*>& out) const;
  template <class T>
  T* FindObjectOfType() const;

  // Every live component of one tracked kind (see ComponentKind), in no set order. Kept as
  // components go live and stop (added, enabled, disabled, activated, destroyed), so a frame
  // finds its renderers and colliders without searching the scene.
  const std::vector<Component*>& LiveOfKind(ComponentKind kind) const {
    return live_[std::size_t(kind)];
  }
  // The object's position in tree order (roots in creation order, a parent before its
  // children), to sort what those lists hold as a walk of the scene would meet it. The
  // numbering is made again only after the tree's shape has changed.
  std::size_t TreeOrder(const Object& object) const;

  // ---- Scenes ----
  void AddScene(std::string name, SceneBuilder builder);
  std::size_t SceneCount() const { return scenes_.size(); }
  // The switch happens at the end of the current (or next) frame; only the first scene of the
  // run, loaded before any frame, switches at once.
  void LoadScene(std::string_view name);
  void LoadScene(std::size_t buildIndex);
  std::shared_ptr<const SceneLoad> LoadSceneAsync(std::string_view name);
  std::shared_ptr<const SceneLoad> LoadSceneAsync(std::size_t buildIndex);
  const std::string& activeSceneName() const { return activeScene_; }
  int AddSceneLoadedListener(std::function<void(const std::string&)> listener);
  void RemoveSceneLoadedListener(int id);
  // Builds a scene from a builder that is not in the build list (tests, tools).
  void BuildScene(std::string name, const SceneBuilder& builder);

  // ---- Threads ----
  // Safe from any thread: runs `task` on the main thread at the start of the next frame.
  void Post(std::function<void()> task);
  // The thread that made the engine, which runs every frame.
  bool IsMainThread() const { return std::this_thread::get_id() == mainThread_; }

  AppServices& app() { return app_; }
  const AppServices& app() const { return app_; }

  // Frames the asynchronous load spends loading before it switches scene.
  static constexpr int kAsyncLoadFrames = 4;

 private:
  friend class Component;
  friend class Object;
  struct Scene {
    std::string name;
    SceneBuilder builder;
  };
  struct PendingLoad {
    std::size_t index;
    std::shared_ptr<SceneLoad> async;
    int framesLeft;
  };

  // Callbacks.
  void Reconcile(Object& root);
  void ReconcileComponent(Component& c);
  void SetLive(Component& c, bool live);
  void TrackKind(Component& c, bool live);
  void ForEachSystem(void (System::*phase)(Engine&));
  void StepCovered(float seconds);
  void RunStarts();
  void RunFrameSteps();
  void CompactFrameList();

  // Routines.
  RoutineHandle StartRoutine(Component& owner, Routine::Handle h);
  void ResumeRoutine(RoutineState& s);
  void KillRoutine(RoutineState& s);
  void StopRoutinesOf(const Component& owner);
  void RunRoutines();
  bool IsAwake(const RoutineState& s) const;

  // Destruction and scenes.
  void MarkDestroyed(Object& o);
  void MarkDestroyed(Component& c);
  void FlushDestroyed();
  void FreeObject(Object& o);
  std::unique_ptr<Object> Detach(Object& o);
  void Adopt(std::unique_ptr<Object> o, Object* parent);
  std::unique_ptr<Object> CloneTree(const Object& original, CloneScope& scope);
  void RequestLoad(std::size_t index, std::shared_ptr<SceneLoad> async);
  void ProcessSceneLoad();
  void SwitchScene(std::size_t index);
  void DrainPosted();
  std::size_t SceneIndex(std::string_view name) const;

  // Time.
  double time_ = 0, realtime_ = 0;
  float deltaTime_ = 0, unscaledDeltaTime_ = 0, timeScale_ = 1;
  long frame_ = 0;
  bool inFrame_ = false;
  bool covered_ = false;
  int suspended_ = 0;  // while building or copying, callbacks wait until the tree is whole

  std::vector<std::unique_ptr<Object>> roots_;
  std::vector<Component*> frameList_;
  std::size_t frameListHoles_ = 0;
  std::array<std::vector<Component*>, std::size_t(ComponentKind::Count)> live_;
  // Reconcile's working lists, one pair per nesting depth (a callback may switch objects on or
  // off again): kept between calls, so showing a panel later in the scene allocates nothing.
  struct ReconcileLists {
    std::vector<Object*> tree, switchedOff;
  };
  std::deque<ReconcileLists> reconcileLists_;
  std::size_t reconcileDepth_ = 0;
  mutable bool treeOrderStale_ = true;
  std::vector<Ref<Component>> startQueue_;
  std::vector<std::shared_ptr<RoutineState>> routines_;
  std::vector<Object*> destroyQueue_;
  std::vector<Component*> destroyedComponents_;
  std::vector<System*> systems_;

  std::vector<Scene> scenes_;
  std::string activeScene_;
  std::vector<PendingLoad> pendingLoads_;
  std::vector<std::pair<int, std::function<void(const std::string&)>>> sceneLoaded_;
  int nextListenerId_ = 1;

  std::thread::id mainThread_ = std::this_thread::get_id();
  std::mutex postMutex_;
  std::vector<std::function<void()>> posted_, draining_;

  AppServices app_;
  std::vector<std::pair<const void*, std::unique_ptr<System>>> owned_;
};

namespace detail {
template <class T>
inline const char kSystemKey = 0;
}

template <class T>
T& Engine::Get() {
  for (auto& [key, system] : owned_)
    if (key == &detail::kSystemKey<T>) return static_cast<T&>(*system);
  auto made = std::make_unique<T>(*this);
  T& ref = *made;
  owned_.emplace_back(&detail::kSystemKey<T>, std::move(made));
  AddSystem(ref);
  return ref;
}

template <class T>
void Engine::FindObjectsOfType(std::vector<T*>& out) const {
  std::vector<T*> found;
  for (auto& root : roots_) root->GetComponentsInChildren(found, false);
  for (T* t : found)
    if (t->enabled()) out.push_back(t);
}

template <class T>
T* Engine::FindObjectOfType() const {
  std::vector<T*> found;
  FindObjectsOfType(found);
  return found.empty() ? nullptr : found.front();
}

}  // namespace engine
