/*
 * Drives a tree of objects and components one frame at a time: Step advances the clocks, then runs
 * tasks, starts, updates, routines, destruction and scene loads in a fixed order, with systems
 * hooked in between. Changes of activity go through Reconcile, which settles a subtree's flags
 * before SetLive updates the working lists and calls OnEnable or OnDisable. Destruction has two
 * stages, marking at once and freeing in FlushDestroyed. Callbacks can re-enter the engine, so
 * many lists are walked by index, and removals leave holes or marks that are cleaned up once the
 * pass is over.
 */
#include "platform/engine.h"

#include <algorithm>
#include <cctype>

#include "platform/log.h"

namespace engine {
namespace {
// Float frame lengths do not add up exactly (60 frames of 1/60 s make 0.99999...), so a wait
// counts as over when it is within this much of its end.
constexpr double kTimeEpsilon = 1e-5;

// Parents come before their children, which gives Reconcile its waking order. The result is a
// snapshot, so callbacks may change the tree while it is walked.
void CollectTree(Object& root, std::vector<Object*>& out) {
  out.push_back(&root);
  for (std::size_t i = 0; i < root.ChildCount(); ++i) CollectTree(root.Child(i), out);
}

// The counter carries over between calls: a root with two children takes 0, 1 and 2, and the next
// root starts at 3.
void NumberTree(Object& o, std::size_t& next, std::size_t Object::*order) {
  o.*order = next++;
  for (std::size_t i = 0; i < o.ChildCount(); ++i) NumberTree(o.Child(i), next, order);
}

// Walks the parent chain instead of reading activeInHierarchy_, so the answer is right even while
// the stored flags are out of date.
bool ComputeActive(const Object& o) {
  for (const Object* p = &o; p; p = p->parent())
    if (!p->activeSelf()) return false;
  return true;
}
}  // namespace

bool IsWebAddress(std::string_view url) {
  // Only the address is lowered, so the prefix must be given in lower case.
  auto startsWithNoCase = [&](std::string_view prefix) {
    if (url.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
    return true;
  };
  std::size_t rest = 0;
  if (startsWithNoCase("https://"))
    rest = 8;
  else if (startsWithNoCase("http://"))
    rest = 7;
  else
    return false;
  if (rest >= url.size() || url[rest] == '/') return false;  // no host
  // The cast keeps bytes of 0x80 and above from turning negative where char is signed; non-ASCII
  // text is therefore refused by the upper bound.
  for (char c : url)
    if (static_cast<unsigned char>(c) <= ' ' || static_cast<unsigned char>(c) >= 0x7f) return false;
  return true;
}

namespace {
// The address as a log line can show it: anything unprintable becomes '?'.
std::string Printable(std::string_view text) {
  // Spaces survive here although IsWebAddress refuses them. Line breaks become '?', which keeps
  // the message on one line, and a multi-byte character gives one '?' per byte.
  std::string out(text);
  for (char& c : out)
    if (static_cast<unsigned char>(c) < ' ' || static_cast<unsigned char>(c) >= 0x7f) c = '?';
  return out;
}
}  // namespace

void AppServices::OpenURL(std::string_view url) const {
  if (!IsWebAddress(url)) {
    Log::Error("OpenURL: refused \"" + Printable(url) + "\": only http and https addresses open");
    return;
  }
  if (urlOpener)
    urlOpener(url);
  else
    Log::Info("OpenURL " + std::string(url));
}

std::string AppServices::StorePageAddress() const {
  return storePagePrefix + "/store/apps/details?id=" + packageId;
}

Engine::Engine() {
  // These set capacity only, to spare early allocations; the lists can grow past them.
  frameList_.reserve(1024);
  for (auto& list : live_) list.reserve(256);
  startQueue_.reserve(256);
  routines_.reserve(256);
  destroyQueue_.reserve(64);
  draining_.reserve(16);
}

Engine::~Engine() {
  // Tear down like a scene unload, so components get their last callbacks in order.
  ++suspended_;
  for (auto& r : routines_) r->killed = true;
  // With the list empty, the StopRoutinesOf calls made while marking find nothing to kill.
  routines_.clear();
  for (auto& root : roots_) MarkDestroyed(*root);
  for (Object* o : destroyQueue_) o->parent_ = nullptr;
  destroyQueue_.clear();
  roots_.clear();
  // These raw pointers may refer to systems in owned_, so they go first.
  systems_.clear();
  owned_.clear();
}

// ---------------------------------------------------------------- frame loop

void Engine::Step(float seconds) {
  // A negative length counts as zero, so the clocks never run backwards.
  if (seconds < 0) seconds = 0;
  if (covered_) {
    StepCovered(seconds);
    return;
  }
  // While this is set, LoadScene only queues its request, even if no scene is active yet.
  inFrame_ = true;
  ++frame_;
  unscaledDeltaTime_ = seconds;
  // At scale 0.5 a frame of 0.02 s moves game time by 0.01 s and real time by 0.02 s. At scale 0
  // updates still run, with a delta of 0.
  deltaTime_ = seconds * timeScale_;
  time_ += deltaTime_;
  realtime_ += seconds;

  // Tasks go before starts, so a component they enable can start and update in this same frame.
  DrainPosted();
  RunStarts();
  ForEachSystem(&System::BeforeFrameSteps);
  RunFrameSteps();
  RunRoutines();
  ForEachSystem(&System::AfterRoutines);
  FlushDestroyed();
  // Components of a scene built here are only queued to start: EndOfFrame sees them before their
  // Start has run in the next uncovered frame.
  ProcessSceneLoad();
  CompactFrameList();
  inFrame_ = false;
  ForEachSystem(&System::EndOfFrame);
}

// Starts, updates, routines, destruction and queued scene loads are left out and wait for the next
// uncovered frame. A routine whose real-time wait runs out under cover resumes then too.
void Engine::StepCovered(float seconds) {
  inFrame_ = true;
  ++frame_;
  unscaledDeltaTime_ = seconds;
  deltaTime_ = 0;
  realtime_ += seconds;
  DrainPosted();
  ForEachSystem(&System::WhileCovered);
  inFrame_ = false;
  ForEachSystem(&System::EndOfFrame);
}

// The pointer is not owned: the system must outlive its registration. Phases run in the order of
// adding.
void Engine::AddSystem(System& system) {
  systems_.push_back(&system);
}

void Engine::ForEachSystem(void (System::*phase)(Engine&)) {
  // By index: a system may make another one (Engine::Get) while the pass runs.
  for (std::size_t i = 0; i < systems_.size(); ++i) (systems_[i]->*phase)(*this);
}

void Engine::RemoveSystem(System& system) {
  // Call this outside a phase pass: erasing shifts later systems down, and the index walk could
  // step over one.
  std::erase(systems_, &system);
}

void Engine::RunStarts() {
  // Index loop: a Start may enable more components, which then start in this same pass.
  for (std::size_t i = 0; i < startQueue_.size(); ++i) {
    Component* c = startQueue_[i].get();
    if (!c) continue;
    // Cleared before the checks, so a component switched off while queued can be queued again when
    // it next goes live.
    c->startQueued_ = false;
    if (c->live_ && !c->started_) {
      // Set before the call, so a Start that switches its component off and on does not queue a
      // second Start.
      c->started_ = true;
      c->Start();
    }
  }
  startQueue_.clear();
}

void Engine::RunFrameSteps() {
  const std::size_t n = frameList_.size();  // components made live during the pass wait a frame
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = frameList_[i];
    // Slots turn null when a component stops being live during the pass. A component enabled after
    // RunStarts is listed but not started, and is passed over until it is.
    if (c && c->started_) c->Update();
  }
}

void Engine::CompactFrameList() {
  if (frameListHoles_ == 0) return;
  std::size_t out = 0;
  // Order is kept and each slot number rewritten, as SetLive finds components by it: [A, null, B]
  // becomes [A, B], and B moves from slot 2 to 1. This must not happen during the update pass,
  // which walks by index.
  for (Component* c : frameList_) {
    if (!c) continue;
    c->frameSlot_ = out;
    frameList_[out++] = c;
  }
  frameList_.resize(out);
  frameListHoles_ = 0;
}

// ---------------------------------------------------------------- callbacks

void Engine::Reconcile(Object& root) {
  // The tree may be half built now; BuildScene and Instantiate reconcile it once it is whole.
  if (suspended_) return;
  // A deque does not move its elements when it grows at the end, so the references held by outer
  // calls stay valid.
  if (reconcileDepth_ == reconcileLists_.size()) reconcileLists_.emplace_back();
  // The destructor lowers the depth on every way out, an exception from a callback included.
  struct Depth {
    std::size_t& depth;
    ~Depth() { --depth; }
  } depth{++reconcileDepth_};
  std::vector<Object*>& tree = reconcileLists_[reconcileDepth_ - 1].tree;
  std::vector<Object*>& switchedOff = reconcileLists_[reconcileDepth_ - 1].switchedOff;
  tree.clear();
  switchedOff.clear();
  CollectTree(root, tree);
  // The whole subtree's activity is settled before any callback runs, so a parent waking
  // first (a level building its board) already finds its children active in the scene.
  for (Object* o : tree) {
    if (o->destroyed_) continue;
    const bool wasActive = o->activeInHierarchy_;
    o->activeInHierarchy_ = ComputeActive(*o);
    // Only objects that really went from active to inactive are noted, as their routines are
    // stopped below.
    if (wasActive && !o->activeInHierarchy_) switchedOff.push_back(o);
  }
  for (Object* o : tree) {
    if (o->destroyed_) continue;
    // Index loop: a callback may add components to this object.
    for (std::size_t i = 0; i < o->components_.size(); ++i) ReconcileComponent(*o->components_[i]);
  }
  // Routines stop after the callbacks, so one started in OnDisable is ended as well.
  for (Object* o : switchedOff)
    for (auto& c : o->components_) StopRoutinesOf(*c);
}

void Engine::ReconcileComponent(Component& c) {
  if (suspended_ || c.IsDestroyed()) return;
  Object& o = *c.object_;
  // Computed afresh, because an earlier callback in the same pass may have switched a parent.
  o.activeInHierarchy_ = ComputeActive(o);
  // enabled_ is not asked: a disabled component on an active object still gets Awake, but not
  // OnEnable. The flag is set first so a nested pass cannot wake it twice.
  if (o.activeInHierarchy_ && !c.awake_) {
    c.awake_ = true;
    c.Awake();
  }
  // Tested again after Awake, which may have disabled, deactivated or destroyed the component.
  // Comparing with live_ then avoids a second OnEnable if a nested call has already made the
  // change.
  const bool live = !c.IsDestroyed() && !o.destroyed_ && c.enabled_ && ComputeActive(o);
  if (live != c.live_) SetLive(c, live);
}

void Engine::SetLive(Component& c, bool live) {
  // The flag and lists are updated before the callback, so a callback that switches the component
  // again finds them consistent.
  c.live_ = live;
  TrackKind(c, live);
  if (live) {
    if (c.hasFrameStep_) {
      c.frameSlot_ = frameList_.size();
      frameList_.push_back(&c);
    }
    // Start happens once in a component's life, and startQueued_ prevents a double entry when it
    // goes off and on before RunStarts.
    if (!c.started_ && !c.startQueued_) {
      c.startQueued_ = true;
      startQueue_.emplace_back(c);
    }
    c.OnEnable();
  } else {
    if (c.hasFrameStep_ && c.frameSlot_ < frameList_.size() && frameList_[c.frameSlot_] == &c) {
      // Leaves a hole instead of erasing, since RunFrameSteps may be walking this list;
      // CompactFrameList closes it later.
      frameList_[c.frameSlot_] = nullptr;
      ++frameListHoles_;
    }
    c.OnDisable();
  }
}

void Engine::TrackKind(Component& c, bool live) {
  if (c.kind_ == ComponentKind::Other) return;
  std::vector<Component*>& list = live_[std::size_t(c.kind_)];
  if (live) {
    c.kindSlot_ = list.size();
    list.push_back(&c);
    return;
  }
  // The slot must still hold this component, or another one would be removed.
  if (c.kindSlot_ >= list.size() || list[c.kindSlot_] != &c) return;
  // The last entry fills the gap, so removal takes constant time but loses order: taking A from
  // [A, B, C] leaves [C, B]. If c is itself the last entry, it is copied onto itself and popped.
  Component* last = list.back();
  list[c.kindSlot_] = last;
  last->kindSlot_ = c.kindSlot_;
  list.pop_back();
}

std::size_t Engine::TreeOrder(const Object& object) const {
  // Adopt and Detach set the flag, so any number of queries between two tree changes share one
  // numbering walk.
  if (treeOrderStale_) {
    std::size_t next = 0;
    for (const auto& root : roots_) NumberTree(*root, next, &Object::treeOrder_);
    treeOrderStale_ = false;
  }
  return object.treeOrder_;
}

// ---------------------------------------------------------------- routines

RoutineHandle Engine::StartRoutine(Component& owner, Routine::Handle h) {
  auto state = std::make_shared<RoutineState>();
  state->engine = this;
  state->owner = &owner;
  state->handle = h;
  h.promise().state = state.get();
  ++owner.routineCount_;
  // Listed before its first run, so StopRoutinesOf can find it if that run destroys or deactivates
  // the owner.
  routines_.push_back(state);
  // A routine runs at once up to its first wait, as a plain call would.
  ResumeRoutine(*state);
  return RoutineHandle(state);
}

void Engine::ResumeRoutine(RoutineState& s) {
  s.wait = WaitKind::None;
  s.awaited.reset();
  // Tells KillRoutine that the coroutine is executing: its frame cannot be destroyed from within,
  // so that is left to the check after resume returns.
  s.running = true;
  s.handle.resume();
  s.running = false;
  // KillRoutine has already lowered the owner's count, so only the frame remains to be destroyed.
  if (s.killed) {
    s.handle.destroy();
    s.handle = {};
    return;
  }
  if (s.done) {
    --s.owner->routineCount_;
    s.handle.destroy();
    s.handle = {};
    // Whoever waited for this routine carries on in the same frame.
    if (RoutineState* w = s.waiter; w && !w->killed && w->wait == WaitKind::Routine) {
      // Chains unwind by recursion: if A waits for B and B for C, the end of C resumes B, and if B
      // then ends, A resumes too.
      s.waiter = nullptr;
      ResumeRoutine(*w);
    }
  }
}

void Engine::KillRoutine(RoutineState& s) {
  // A second call would lower the owner's count twice.
  if (s.killed || s.done) return;
  s.killed = true;
  --s.owner->routineCount_;
  // Takes back the link, so the awaited routine does not try to resume this one. The awaited
  // routine itself runs on.
  if (s.awaited && s.awaited->waiter == &s) s.awaited->waiter = nullptr;
  if (!s.running && s.handle) {
    s.handle.destroy();
    s.handle = {};
  }
}

void Engine::StopRoutinesOf(const Component& owner) {
  // The count spares a search through all routines for owners that have none.
  if (owner.routineCount_ == 0) return;
  for (auto& r : routines_)
    if (r->owner == &owner) KillRoutine(*r);
}

bool Engine::IsAwake(const RoutineState& s) const {
  if (s.suspendedFrame >= frame_) return false;  // never resume in the frame it waited in
  switch (s.wait) {
    case WaitKind::GameTime:
      // With a wait ending at 1 and time_ at 0.999995 after 60 frames, the margin lets the routine
      // resume now instead of a frame late. At time scale 0 this clock stands still.
      return time_ + kTimeEpsilon >= s.wakeAt;
    case WaitKind::RealTime:
      return realtime_ + kTimeEpsilon >= s.wakeAt;
    case WaitKind::Frame:
      return true;
    case WaitKind::Routine:
      // A killed routine also releases its waiter, which would otherwise wait for ever.
      return !s.awaited || s.awaited->done || s.awaited->killed;
    case WaitKind::None:
      return false;
  }
  return false;
}

void Engine::RunRoutines() {
  const std::size_t n = routines_.size();  // routines started during the pass have run already
  for (std::size_t i = 0; i < n; ++i) {
    // The reference stays valid if a resumed routine starts others and the vector reallocates,
    // because the vector holds pointers to the states. Ended ones are erased only after the pass.
    RoutineState& s = *routines_[i];
    if (!s.killed && !s.done && !s.running && IsAwake(s)) ResumeRoutine(s);
  }
  std::erase_if(routines_, [](const auto& r) { return r->killed || r->done; });
}

// ---------------------------------------------------------------- objects

Object& Engine::CreateObject(std::string name, Object* parent) {
  auto o = std::make_unique<Object>(*this, std::move(name));
  Object& ref = *o;
  Adopt(std::move(o), parent);
  // Needs the parent link that Adopt sets. No Reconcile is needed, as there are no components to
  // wake yet.
  ref.activeInHierarchy_ = ComputeActive(ref);
  return ref;
}

std::unique_ptr<Object> Engine::CloneTree(const Object& original, CloneScope& scope) {
  auto copy = std::make_unique<Object>(*this, original.name_);
  scope.Map(original, *copy);
  copy->activeSelf_ = original.activeSelf_;
  copy->localPosition_ = original.localPosition_;
  copy->localScale_ = original.localScale_;
  for (auto& c : original.components_) {
    if (c->IsDestroyed()) continue;
    // Only this component is left out; the rest of the tree is still copied.
    if (!c->cloner_) {
      Log::Error("Instantiate: a component of \"" + original.name_ + "\" cannot be copied");
      continue;
    }
    std::unique_ptr<Component> cc = c->cloner_(*c);
    scope.Map(*c, *cc);
    cc->object_ = copy.get();
    cc->engine_ = this;
    copy->components_.push_back(std::move(cc));
  }
  for (auto& child : original.children_) {
    if (child->destroyed_) continue;
    auto cc = CloneTree(*child, scope);
    cc->parent_ = copy.get();
    copy->children_.push_back(std::move(cc));
  }
  return copy;
}

Object& Engine::Instantiate(const Object& original, Object* parent) {
  std::unique_ptr<Object> copy;
  ++suspended_;
  {
    CloneScope scope;
    copy = CloneTree(original, scope);
    // Comes after the whole tree is copied, since a ref may point to an object that is cloned
    // later.
    scope.Remap();
  }
  --suspended_;
  Object& ref = *copy;
  // Activity depends on the parent chain, so the copy is attached before it is reconciled.
  Adopt(std::move(copy), parent);
  Reconcile(ref);
  return ref;
}

void Engine::MarkDestroyed(Component& c) {
  if (c.IsDestroyed()) return;
  // OnDisable runs before the component is marked, while IsDestroyed is still false.
  if (c.live_) SetLive(c, false);
  StopRoutinesOf(c);
  c.Entity::MarkDestroyed();
}

void Engine::MarkDestroyed(Object& o) {
  if (o.destroyed_) return;
  // Set first, so an OnDisable that destroys the same object returns at once. Children are then
  // marked before this object's own components.
  o.destroyed_ = true;
  for (std::size_t i = 0; i < o.children_.size(); ++i) MarkDestroyed(*o.children_[i]);
  for (auto& c : o.components_) MarkDestroyed(*c);
  o.activeInHierarchy_ = false;
  o.Entity::MarkDestroyed();
}

void Engine::Destroy(Object& object) {
  if (object.destroyed_) return;
  MarkDestroyed(object);
  // Only the top object is queued. Its descendants are marked already, so a later Destroy on one
  // returns early and nothing is freed twice.
  destroyQueue_.push_back(&object);
}

void Engine::Destroy(Component& component) {
  if (component.IsDestroyed()) return;
  MarkDestroyed(component);
  destroyedComponents_.push_back(&component);
}

void Engine::FlushDestroyed() {
  // OnDestroy may destroy more; keep going until nothing is left.
  while (!destroyQueue_.empty() || !destroyedComponents_.empty()) {
    // Moved to a local because OnDestroy may add to the member list. Components go before objects,
    // as each still needs its owner below.
    auto components = std::move(destroyedComponents_);
    destroyedComponents_.clear();
    for (Component* c : components) {
      Object& o = *c->object_;
      // A component that never woke gets no OnDestroy, here or in FreeObject.
      if (c->awake_) c->OnDestroy();
      std::erase_if(o.components_, [c](const auto& p) { return p.get() == c; });
    }
    auto objects = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (Object* o : objects) FreeObject(*o);
  }
}

void Engine::FreeObject(Object& o) {
  std::vector<Object*> tree;
  CollectTree(o, tree);
  // The whole tree gets its callbacks before any of it is freed, so OnDestroy and the systems can
  // still reach parents and children.
  for (Object* t : tree) {
    for (auto& c : t->components_)
      if (c->awake_) c->OnDestroy();
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnObjectFreed(*t);
  }
  Detach(o);  // the returned owner frees the tree here
}

std::unique_ptr<Object> Engine::Detach(Object& o) {
  auto& list = o.parent_ ? o.parent_->children_ : roots_;
  // The object must still be in its parent's list or among the roots; the result is used without a
  // check.
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &o; });
  std::unique_ptr<Object> owned = std::move(*it);
  list.erase(it);
  o.parent_ = nullptr;
  treeOrderStale_ = true;
  return owned;
}

void Engine::Adopt(std::unique_ptr<Object> o, Object* parent) {
  o->parent_ = parent;
  (parent ? parent->children_ : roots_).push_back(std::move(o));
  treeOrderStale_ = true;
}

void Engine::DontDestroyOnLoad(Object& object) {
  // SwitchScene looks at the persistent flag on roots only, so the object has to become one.
  if (object.parent_) object.SetParent(nullptr);
  object.persistent_ = true;
}

Object* Engine::Find(std::string_view name) const {
  // Walks the whole scene on each call and returns the first match in tree order.
  std::vector<Object*> tree;
  for (auto& root : roots_) CollectTree(*root, tree);
  for (Object* o : tree)
    if (!o->destroyed_ && o->activeInHierarchy_ && o->name_ == name) return o;
  return nullptr;
}

// ---------------------------------------------------------------- scenes

void Engine::AddScene(std::string name, SceneBuilder builder) {
  scenes_.push_back({std::move(name), std::move(builder)});
}

// Returns the number of scenes when nothing matches, which callers test for. With duplicate names
// the first wins.
std::size_t Engine::SceneIndex(std::string_view name) const {
  for (std::size_t i = 0; i < scenes_.size(); ++i)
    if (scenes_[i].name == name) return i;
  return scenes_.size();
}

void Engine::LoadScene(std::string_view name) {
  const std::size_t i = SceneIndex(name);
  if (i == scenes_.size()) {
    Log::Error("LoadScene: no scene named \"" + std::string(name) + "\" in the build list");
    return;
  }
  LoadScene(i);
}

void Engine::LoadScene(std::size_t buildIndex) {
  if (buildIndex >= scenes_.size()) {
    Log::Error("LoadScene: no scene at position " + std::to_string(buildIndex));
    return;
  }
  // Only the very first scene switches at once. Any later load waits for the end of a frame,
  // so a button handler or a task that asks for one never frees the scene it is running in.
  if (!inFrame_ && activeScene_.empty())
    SwitchScene(buildIndex);
  else
    RequestLoad(buildIndex, nullptr);
}

std::shared_ptr<const SceneLoad> Engine::LoadSceneAsync(std::string_view name) {
  const std::size_t i = SceneIndex(name);
  if (i == scenes_.size()) {
    Log::Error("LoadSceneAsync: no scene named \"" + std::string(name) + "\" in the build list");
    return nullptr;
  }
  return LoadSceneAsync(i);
}

std::shared_ptr<const SceneLoad> Engine::LoadSceneAsync(std::size_t buildIndex) {
  if (buildIndex >= scenes_.size()) {
    Log::Error("LoadSceneAsync: no such scene at position " + std::to_string(buildIndex));
    return nullptr;
  }
  auto load = std::make_shared<SceneLoad>();
  RequestLoad(buildIndex, load);
  return load;
}

void Engine::RequestLoad(std::size_t index, std::shared_ptr<SceneLoad> async) {
  const int frames = async ? kAsyncLoadFrames : 0;
  pendingLoads_.push_back({index, std::move(async), frames});
}

void Engine::ProcessSceneLoad() {
  // Asynchronous loads make progress a frame at a time; the first one due switches the scene,
  // and loads requested before it are overtaken, as a newer request wins.
  for (std::size_t i = 0; i < pendingLoads_.size(); ++i) {
    PendingLoad& p = pendingLoads_[i];
    // A load requested during a frame's updates reports 0.225 at the end of that frame, then 0.45,
    // 0.675 and 0.9, and switches in the fifth. Only asynchronous loads have frames left, so async
    // is not null here.
    if (p.framesLeft > 0) {
      --p.framesLeft;
      p.async->progress_ = 0.9f * float(kAsyncLoadFrames - p.framesLeft) / kAsyncLoadFrames;
      continue;
    }
    std::shared_ptr<SceneLoad> async = p.async;
    const std::size_t index = p.index;
    // Erased before the switch, so loads requested by the new scene stay queued for a later frame.
    // An overtaken asynchronous load never reports done.
    pendingLoads_.erase(pendingLoads_.begin(), pendingLoads_.begin() + long(i) + 1);
    SwitchScene(index);
    if (async) {
      async->progress_ = 1;
      async->done_ = true;
    }
    return;
  }
}

void Engine::SwitchScene(std::size_t index) {
  for (auto& root : roots_)
    if (!root->persistent_ && !root->destroyed_) Destroy(*root);
  // The old scene is gone, OnDestroy calls included, before the new builder runs.
  FlushDestroyed();
  BuildScene(scenes_[index].name, scenes_[index].builder);
}

void Engine::BuildScene(std::string name, const SceneBuilder& builder) {
  activeScene_ = std::move(name);
  // Persistent roots that survived the switch sit before this position and are not woken again.
  const std::size_t firstNew = roots_.size();
  ++suspended_;
  builder(*this);
  --suspended_;
  // Roots can only be added while building; wake them in creation order.
  std::vector<Object*> built;
  // Copied out first, because a callback may add or move roots and shift their positions.
  for (std::size_t i = firstNew; i < roots_.size(); ++i) built.push_back(roots_[i].get());
  for (Object* o : built)
    if (!o->destroyed_) Reconcile(*o);
  // The size is read on each turn, so a listener added during the notification is called too.
  for (std::size_t i = 0; i < sceneLoaded_.size(); ++i)
    if (sceneLoaded_[i].second) sceneLoaded_[i].second(activeScene_);
}

int Engine::AddSceneLoadedListener(std::function<void(const std::string&)> listener) {
  // Ids start at 1 and are not reused, so an old id cannot remove a newer listener.
  sceneLoaded_.emplace_back(nextListenerId_, std::move(listener));
  return nextListenerId_++;
}

void Engine::RemoveSceneLoadedListener(int id) {
  // Cleared, not erased: a listener may remove itself while the notification runs.
  for (auto& [key, fn] : sceneLoaded_)
    if (key == id) fn = nullptr;
}

// ---------------------------------------------------------------- threads

void Engine::Post(std::function<void()> task) {
  std::lock_guard lock(postMutex_);
  posted_.push_back(std::move(task));
}

void Engine::DrainPosted() {
  {
    // The lock covers only the swap. Tasks run without it and may call Post themselves; what they
    // add waits for the next frame. Swapping also keeps the capacity of both vectors.
    std::lock_guard lock(postMutex_);
    if (posted_.empty()) return;
    std::swap(posted_, draining_);
  }
  for (auto& task : draining_) task();
  draining_.clear();
}

}  // namespace engine
