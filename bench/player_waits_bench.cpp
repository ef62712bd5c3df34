// What a player waits for, in the client booted as the entry boots it
// (headless, every frame drawn through the shared draw traversal onto SDL's
// software renderer at the design size of 1280 x 720):
//
// - WindowOpen: every registered window opened from the world (the town,
//   the main screen up) and shown with the data the client holds, from the
//   call a tap makes to the end of the first frame that draws it; the
//   slowest window, by name, against half a frame (8 ms). Each window's time
//   is the processor time of the thread that opens and draws it: on a shared
//   machine the wall time of one window also holds whatever else ran then
//   (the wall time of the slowest is shown beside it). It is the middle one
//   of the window's first openings in three clients booted in turn (why: at
//   kBoots).
// - WorldEnter: from the login's last answer (the role admitted, the map
//   entry and the actors around the player) to the end of the first frame
//   that draws the town with 300 actors and the main screen, the entry's
//   loading bar gone, against one frame of that town. The bar stays at
//   least one second on the client's clock whatever the client does; that
//   fixed minimum is not the client's work and is reported apart (the
//   counters): the frames run at 60 a second until the town stands, then the
//   client's clock is moved past the rest of the bar's second in one step.
// - TownMemory: the client's resident memory in that crowded town, the
//   loading bar gone, with the main screen and three windows open and drawn,
//   against 150 MiB. It is measured in a process of its own (this program,
//   started again with --town-memory), so nothing the other benchmarks left
//   behind counts.
//
// The two measures that are not times (the slowest window and the memory)
// give the ratio table their figure through the "measure" counter.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/Main.h"
#include "core/UI.h"
#include "core/UIDefine.h"
#include "core/View.h"
#include "core/base/Runtime.h"
#include "core/net/Network.h"
#include "core/net/NetMessage.h"
#include "core/net/ProtoTable.h"
#include "platform/base/Log.h"
#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/HttpClient.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Scene.h"
#include "platform/engine/UserDefault.h"
#include "platform/qv/DrawList.h"
#include "platform/qv/WidgetManager.h"
#include "platform/qv/Widgets.h"
#include "platform/sdl/SdlRenderer.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/loading/LoadingController.h"
#include "qvgame/loading/view/LoadingView.h"
#include "qvgame/scene/SceneController.h"
#include "qvgame/scene/model/SceneModel.h"
#include "qvgame/scene/view/SceneView.h"
#include "run_folder.h"

// Run by main when the program is started with --town-memory: prints the
// resident memory (in bytes) of the crowded town and returns the exit status.
int clientBenchTownMemory();

namespace {

constexpr int kActors = 300;
constexpr double kFrame = 1.0 / 60;
constexpr int64_t kTown = 101;  // 40 x 30 cells; the player enters at (20, 12)

double threadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double wallSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The client as the entry starts it, up to its login screen with every
// controller made, its writable files in a folder of its own.
class BootedClient {
 public:
  BootedClient() {
    std::string pattern = (bench::runFolder() / "boot_XXXXXX").string();
    if (::mkdtemp(pattern.data())) dir_ = pattern;
    auto* files = engine::FileUtils::getInstance();
    savedWritable_ = files->getWritablePath();
    savedDefaults_ = engine::UserDefault::getInstance()->getFilePath();
    files->setWritablePath(dir_ + "/");
    engine::UserDefault::getInstance()->setFilePath(dir_ + "/UserDefault.json");
    platform::log::setConsole(false);
    reset();
    auto* director = engine::Director::getInstance();
    director->adoptCurrentThreadAsMain();
    director->runWithScene(engine::Scene::create());
    qv::WidgetManager::getSingleton().attachToDirector();
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    sink_ = std::make_unique<sdl::SdlRenderer>(renderer_);
    entry::main();
    // The start-up makes one controller a frame behind the loading view.
    for (int i = 0; i < 5000 && !booted(); ++i) tick();
    s2c_ = core::ProtoTable::load(std::string(CLIENT_RES_DIR) + "/proto/Server2Client");
  }
  ~BootedClient() {
    core::Network::instance().disconnect();
    reset();
    sink_.reset();
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
    platform::log::setConsole(true);
    engine::FileUtils::getInstance()->setWritablePath(savedWritable_);
    engine::UserDefault::getInstance()->setFilePath(savedDefaults_);
    std::error_code ec;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
  }
  BootedClient(const BootedClient&) = delete;
  BootedClient& operator=(const BootedClient&) = delete;

  bool booted() const {
    auto* loading = game::LoadingController::instance();
    return loading && !loading->isLoading() && core::UI::instance().isOpened("LoginView");
  }

  // One frame without drawing (the clocks, the scheduler, the director).
  void tick(double seconds = kFrame) { engine::Director::getInstance()->tick(static_cast<float>(seconds)); }
  // One frame, drawn.
  void frame() {
    tick();
    visitor_.renderFrame(qv::defaultRenderRoots(), *sink_);
  }
  // What the next frame would draw, kept in `recorder` (the clocks stand).
  void record(qv::RecordingRenderer& recorder) { visitor_.renderFrame(qv::defaultRenderRoots(), recorder); }

  // The selected role admitted (the login screens close, the entry's loading
  // bar shows), then the login's last answer, as the client hears them.
  void admitAndEnterTown() {
    if (auto* loading = game::LoadingController::instance()) loading->startEnterLoading();
    enterTown();
  }

  // A message from the server, handled as the connection hands it over.
  bool hear(const std::string& name, std::vector<core::Value> values) {
    auto* scene = game::SceneController::instance();
    if (!scene || !s2c_) return false;
    const auto id = s2c_->idOf(name);
    if (!id) return false;
    const auto* handler = scene->socketHandler(name);
    if (!handler) return false;
    core::NetMessage m;
    m.id = *id;
    m.row = s2c_->row(m.id);
    m.values = std::move(values);
    (*handler)(m);
    return true;
  }

  // The login's last answer (the player's record and the town's entry) and
  // the actors around the player that come with it.
  void enterTown() {
    auto* scene = game::SceneController::instance();
    game::MainPlayData::instance().playerId = 7;
    scene->model()->setMainPlayerData(core::Value::table(
        {{"role_id", 7}, {"name", "阿青"}, {"look", 11}, {"pos_x", 20}, {"pos_y", 12}}));
    using V = core::Value;
    auto L = [](int64_t v) { return V(static_cast<long long>(v)); };
    hear("enter_map", {L(5001), L(20), L(12), L(kTown)});
    for (int i = 0; i < kActors; ++i) {
      const int64_t id = 800000 + i, x = 2 + i % 36, y = 2 + (i / 36) % 26;
      if (i % 10 < 4)
        hear("role_info", {L(id), V("路人" + std::to_string(i)), L(21), L(x), L(y), L(i % 8), L(0), V("")});
      else if (i % 10 < 9)
        hear("monster_info", {L(id), L(1020101 + i % 3), L(x), L(y), L(i % 8)});
      else
        hear("npc_info", {L(id), L(10201), L(x), L(y), L(0)});
    }
  }
  // Whether the town stands with every actor made and shown.
  bool townDrawn() const {
    auto* scene = game::SceneController::instance();
    auto* view = scene::SceneView::instance();
    return scene && view && scene->worldMessagesWaiting() == 0 &&
           scene->model()->getAllEntity().size() >= size_t(kActors) && view->objectCount() >= size_t(kActors) &&
           core::UI::instance().isOpened("HudMainNew");
  }

 private:
  static void reset() {
    engine::network::HttpClient::getInstance()->cancelAll();
    auto& wm = qv::WidgetManager::getSingleton();
    wm.reset();
    wm.detachFromDirector();
    wm.setScreenSize(engine::Size(1280, 720));
    wm.addSearchPath(CLIENT_RES_DIR);
    // The generated art is found before the one-colour placeholders of res/,
    // as the desktop client finds it.
    engine::FileUtils::getInstance()->addSearchPath(std::string(CLIENT_ART_DIR) + "/");
    wm.addSearchPath(std::string(CLIENT_ART_DIR) + "/");
    core::Runtime::rebuild();
    auto* director = engine::Director::getInstance();
    director->purge();
    director->setWinSize(engine::Size(1280, 720));
    engine::AutoreleasePool::instance().drain();
  }

  std::string dir_, savedWritable_, savedDefaults_;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<sdl::SdlRenderer> sink_;
  qv::RenderVisitor visitor_;
  std::optional<core::ProtoTable> s2c_;
};

// Frames until the town is drawn whole; false if it never is.
bool untilTownDrawn(BootedClient& client) {
  for (int i = 0; i < 600; ++i) {
    client.frame();
    if (client.townDrawn()) return true;
  }
  return false;
}

// Frames until the entry's loading bar is gone; false if it never goes.
bool untilLoadingGone(BootedClient& client) {
  for (int i = 0; i < 600; ++i) {
    core::View* bar = core::UI::instance().getOpenedUI("LoadingView");
    if (!bar || !bar->ui() || !bar->ui()->isVisible()) return true;
    client.frame();
  }
  return false;
}

bool loadingShown() {
  core::View* bar = core::UI::instance().getOpenedUI(game::LoadingController::kViewName);
  return bar && bar->ui() && bar->ui()->isVisible();
}

// The widget tree of an open window, or nullptr.
const engine::Node* windowRoot(const std::string& name) {
  core::View* view = core::UI::instance().getOpenedUI(name);
  return view ? view->ui() : nullptr;
}

// Whether `node` is `root` or lies below it.
bool below(const engine::Node* node, const engine::Node* root) {
  if (!root) return false;
  for (; node; node = node->getParent())
    if (node == root) return true;
  return false;
}

// What a frame of the town draws: its commands, those of the world (the
// running scene) and of the main screen, and whether anything of the login
// screens (their full-screen backdrop above all) or of the loading bar is
// among them.
struct TownOnScreen {
  size_t commands = 0, world = 0, hud = 0;
  bool login = false, loading = false;
  // The town with its actors under the main screen, nothing drawn above them.
  bool whole() const { return world >= size_t(kActors) && hud > 0 && !login && !loading; }
};

// The frame the client would draw now, looked at (the clocks stand).
TownOnScreen townOnScreen(BootedClient& client, const std::vector<std::string>& windows = {},
                          std::vector<size_t>* windowCommands = nullptr) {
  qv::RecordingRenderer recorder;
  client.record(recorder);
  const engine::Node* scene = engine::Director::getInstance()->getRunningScene();
  const engine::Node* hud = windowRoot("HudMainNew");
  const engine::Node* bar = windowRoot(game::LoadingController::kViewName);
  std::vector<const engine::Node*> login;
  for (const char* name : {"LoginView", "loginNoticeView", "loginServerListView", "LoginCreateRoleNew", "LoginSelectRole"})
    if (const engine::Node* root = windowRoot(name)) login.push_back(root);
  std::vector<const engine::Node*> roots;
  for (const std::string& name : windows) roots.push_back(windowRoot(name));
  if (windowCommands) windowCommands->assign(windows.size(), 0);
  TownOnScreen seen;
  for (const qv::DrawCommand& c : recorder.commands()) {
    ++seen.commands;
    seen.world += below(c.node, scene);
    seen.hud += below(c.node, hud);
    seen.loading = seen.loading || below(c.node, bar);
    seen.login = seen.login || c.nodeName == "loginBackdrop" ||
                 std::any_of(login.begin(), login.end(), [&](const engine::Node* r) { return below(c.node, r); });
    for (size_t i = 0; windowCommands && i < roots.size(); ++i) (*windowCommands)[i] += below(c.node, roots[i]);
  }
  return seen;
}

void countTown(benchmark::State& state, const TownOnScreen& seen) {
  state.counters["commands"] = static_cast<double>(seen.commands);
  state.counters["world_commands"] = static_cast<double>(seen.world);
  state.counters["hud_commands"] = static_cast<double>(seen.hud);
}

// ---------------------------------------------------------------- windows

// One window's first opening in one boot: from the tap to the end of its
// first frame, less the town's frame without it (processor time of the
// thread, and wall time), and the opening's own share.
struct Opening {
  double cpu = 0, wall = 0, opening = 0;
};

// Boots a client, enters the town and opens in turn every window not open
// there (or only CLIENT_BENCH_WINDOW_ONLY), each closed and destroyed before
// the next; the openings of those shown, by name. Empty, with `error` set, if
// the client never reached the town.
std::map<std::string, Opening> openEveryWindow(std::string& error, size_t& registered) {
  std::map<std::string, Opening> openings;
  BootedClient client;
  if (!client.booted()) {
    error = "the client did not reach its login screen";
    return openings;
  }
  // The role admitted, the login screens close and the entry's loading bar
  // shows until it has run its course over the town, as in the client.
  if (auto* loading = game::LoadingController::instance()) loading->startEnterLoading();
  client.enterTown();
  if (!untilTownDrawn(client)) {
    error = "the town was not drawn";
    return openings;
  }
  auto& ui = core::UI::instance();
  if (!untilLoadingGone(client)) {
    error = "the loading bar stayed over the town";
    return openings;
  }
  // The windows open at the moment, the main screen's among them, stay.
  std::vector<std::string> names;
  // With CLIENT_BENCH_WINDOW_ONLY set to a window's name, only that one
  // opens (to profile it alone).
  const char* only = std::getenv("CLIENT_BENCH_WINDOW_ONLY");
  for (const auto& [name, row] : core::UIDefine::instance().UI_LIST)
    if (!ui.isOpened(name) && (!only || name == only)) names.push_back(name);
  registered = core::UIDefine::instance().UI_LIST.size();
  // Each window's frame before the tap, and the same frame after it is
  // closed and destroyed: the next window's frame before its tap.
  struct Taken {
    bool shown = false;
    double cpu = 0, wall = 0, opening = 0, base = 0, baseWall = 0;
  };
  std::vector<Taken> taken(names.size());
  auto townFrame = [&](double& cpu, double& wall) {
    const double cpu0 = threadSeconds(), wall0 = wallSeconds();
    client.frame();
    cpu = threadSeconds() - cpu0, wall = wallSeconds() - wall0;
  };
  for (size_t i = 0; i < names.size(); ++i) {
    const std::string& name = names[i];
    Taken& t = taken[i];
    // The frame as it is without the window, just before the tap.
    townFrame(t.base, t.baseWall);
    const double cpu0 = threadSeconds(), wall0 = wallSeconds();
    try {
      auto view = ui.open(name);
      t.opening = threadSeconds() - cpu0;
      client.frame();
      t.shown = view && ui.isOpened(name);
    } catch (const std::exception&) {
    }
    t.cpu = threadSeconds() - cpu0, t.wall = wallSeconds() - wall0;
    try {
      ui.close(name);
    } catch (const std::exception&) {
    }
    // A closed window is destroyed on a later frame.
    for (int k = 0; k < 3; ++k) client.tick();
  }
  Taken last;
  if (!names.empty()) townFrame(last.base, last.baseWall);
  for (size_t i = 0; i < names.size(); ++i) {
    const Taken& t = taken[i];
    const Taken& after = i + 1 < names.size() ? taken[i + 1] : last;
    // What the window adds: its opening, and its share of the frame, less
    // the town's frame (the dearer of the one before and the one after:
    // see kBoots).
    if (t.shown)
      openings[names[i]] = Opening{std::max(0.0, t.cpu - std::max(t.base, after.base)),
                                   std::max(0.0, t.wall - std::max(t.baseWall, after.baseWall)), t.opening};
  }
  return openings;
}

// The middle of a few figures (the higher of the two middle ones).
double middle(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

// A window's time is the middle one of its first openings in kBoots clients
// booted in turn, each from nothing (the textures, sprite frames, widgets and
// the client's whole runtime made anew), so that each opening is a first
// one; the boots' averages over all windows agree within two tenths of a
// millisecond. One opening's figure is the difference of two frames of the
// crowded town (some 24 ms each), and on a shared machine the town's frame
// alone swells by a third or more for a few frames at a time when other
// programs crowd the processor's shared cache: a fixed cache-bound loop run
// after each frame slows with it, and no page faults, kernel time or
// switches come with it. Such a swell lands on a different window in every
// boot and stood as that window's time (8-15 ms more than its twins). So the
// town's frame taken off is the dearer of the one just before the tap and
// the one just after the window is gone (a swell that starts with the tap
// holds both the window's frame and the next), and the middle of three boots
// drops a swell of one frame alone; a window slow in every boot stays slow.
// Where no swell comes, the frame after is as dear as the one before (the
// dearer of the two takes off 0.002 ms at the median, 0.3 ms at three
// quarters of the openings).
constexpr int kBoots = 3;

void BM_WindowOpen(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    std::map<std::string, std::vector<Opening>> byName;
    std::string error;
    size_t registered = 0;
    for (int boot = 0; boot < kBoots && error.empty(); ++boot)
      for (const auto& [name, opening] : openEveryWindow(error, registered)) byName[name].push_back(opening);
    if (!error.empty()) {
      state.SkipWithError(error.c_str());
      break;
    }
    double slowest = 0, slowestWall = 0;
    std::string slowestName, slowestWallName;
    int over = 0;
    // With CLIENT_BENCH_WINDOW_TIMES set, every window's time is listed.
    const bool listed = std::getenv("CLIENT_BENCH_WINDOW_TIMES") != nullptr;
    for (const auto& [name, openings] : byName) {
      std::vector<double> cpus, walls, opens;
      std::string each;
      for (const Opening& o : openings) {
        cpus.push_back(o.cpu), walls.push_back(o.wall), opens.push_back(o.opening);
        each += (each.empty() ? "" : " / ") + std::to_string(o.cpu * 1000).substr(0, 6);
      }
      const double cpu = middle(cpus), wall = middle(walls);
      over += cpu > 0.008;
      if (listed)
        std::fprintf(stderr, "window %s: %.3f ms (opening %.3f ms; boots %s)\n", name.c_str(), cpu * 1000,
                     middle(opens) * 1000, each.c_str());
      if (cpu > slowest) slowest = cpu, slowestName = name;
      if (wall > slowestWall) slowestWall = wall, slowestWallName = name;
    }
    state.counters["measure"] = slowest * 1000;
    state.counters["slowest_ms"] = slowest * 1000;
    state.counters["slowest_wall_ms"] = slowestWall * 1000;
    state.counters["windows"] = static_cast<double>(byName.size());
    state.counters["over_half_frame"] = over;
    state.counters["registered"] = static_cast<double>(registered);
    state.SetLabel("slowest " + slowestName + ", by wall time " + slowestWallName);
    state.ResumeTiming();
  }
}
// One run holds the kBoots boots (three runs of it would hold nine).
BENCHMARK(BM_WindowOpen)->Name("WindowOpen:ours")->Iterations(1)->Repetitions(1)->Unit(benchmark::kMillisecond);

void BM_HalfFrame(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(state.iterations());
  state.counters["measure"] = 8;
}
BENCHMARK(BM_HalfFrame)->Name("WindowOpen:half_frame")->Iterations(1);

// ---------------------------------------------------------------- the world

// The entry's loading bar stays this long on the client's clock (seconds),
// however soon the town stands beneath it.
constexpr double kBarMinimum = game::LoadingView::kEnterMaximum / 1000;

void BM_WorldEnter(benchmark::State& state) {
  int framesToTown = 0;
  double stepped = 0;
  TownOnScreen seen;
  for (auto _ : state) {
    BootedClient client;
    if (!client.booted()) {
      state.SkipWithError("the client did not reach its login screen");
      break;
    }
    const auto start = std::chrono::steady_clock::now();
    client.admitAndEnterTown();
    // The frames the client draws, the bar over the town, until the town
    // stands with every actor and the main screen.
    bool drawn = false;
    int frames = 0;
    while (!drawn && frames < 600) {
      client.frame();
      ++frames;
      drawn = client.townDrawn();
    }
    // The rest of the bar's second is the bar's own minimum, not the
    // client's work: the client's clock passes it in one step.
    double step = 0;
    if (drawn && loadingShown()) {
      step = std::max(0.0, kBarMinimum - frames * kFrame) + kFrame;
      client.tick(step);
    }
    for (int i = 0; drawn && loadingShown() && i < 60; ++i) {
      client.tick();
      step += kFrame;
    }
    const bool gone = drawn && !loadingShown();
    // The first frame of the world.
    if (gone) client.frame();
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    if (!drawn) {
      state.SkipWithError("the town was not drawn");
      break;
    }
    if (!gone) {
      state.SkipWithError("the loading bar stayed over the town");
      break;
    }
    seen = townOnScreen(client);
    if (!seen.whole()) {
      state.SkipWithError("the first world frame did not draw the town with its actors and the main screen alone");
      break;
    }
    framesToTown = frames;
    stepped = step;
  }
  state.counters["bar_minimum_ms"] = kBarMinimum * 1000;
  state.counters["frames_to_town"] = framesToTown;
  state.counters["clock_to_town_ms"] = framesToTown * kFrame * 1000;
  state.counters["clock_step_ms"] = stepped * 1000;
  countTown(state, seen);
}
BENCHMARK(BM_WorldEnter)->Name("WorldEnter:ours")->Iterations(1)->Repetitions(5)->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_WorldFrame(benchmark::State& state) {
  BootedClient client;
  if (!client.booted()) return state.SkipWithError("the client did not reach its login screen");
  client.admitAndEnterTown();
  if (!untilTownDrawn(client)) return state.SkipWithError("the town was not drawn");
  if (!untilLoadingGone(client)) return state.SkipWithError("the loading bar stayed over the town");
  for (int i = 0; i < 30; ++i) client.frame();  // what the entry started has settled
  const TownOnScreen seen = townOnScreen(client);
  if (!seen.whole()) return state.SkipWithError("the frame does not draw the town with its actors and the main screen alone");
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    client.frame();
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  countTown(state, seen);
}
BENCHMARK(BM_WorldFrame)->Name("WorldEnter:one_frame")->Repetitions(5)->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------- memory

// The resident memory of this process, in bytes (0 if unknown).
double residentBytes() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) * 1024;
  return 0;
}

void BM_TownMemory(benchmark::State& state) {
  double bytes = 0;
  int drawnOpening = 0, drawnLast = 0;
  for (auto _ : state) {
    char self[4096] = {};
    const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) return state.SkipWithError("cannot find this program");
    FILE* child = ::popen((std::string("'") + self + "' --town-memory 2>/dev/null").c_str(), "r");
    if (!child) return state.SkipWithError("cannot start the measuring run");
    char out[128] = {};
    const bool read = std::fgets(out, sizeof out, child) != nullptr;
    const int status = ::pclose(child);
    if (!read || status != 0) return state.SkipWithError("the measuring run failed");
    if (std::sscanf(out, "%lf %d %d", &bytes, &drawnOpening, &drawnLast) != 3)
      return state.SkipWithError("the measuring run said nothing of its windows");
  }
  state.counters["measure"] = bytes / (1024 * 1024);
  state.counters["resident_MiB"] = bytes / (1024 * 1024);
  // The three windows drawn on the frame that opened each, and on the last
  // frame before the measure (a window covering the screen hides those under it).
  state.counters["windows_drawn"] = drawnOpening;
  state.counters["windows_drawn_last"] = drawnLast;
}
BENCHMARK(BM_TownMemory)->Name("TownMemory:ours")->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_MemoryGoal(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(state.iterations());
  state.counters["measure"] = 150;
}
BENCHMARK(BM_MemoryGoal)->Name("TownMemory:goal_150MiB")->Iterations(1);

}  // namespace

int clientBenchTownMemory() {
  BootedClient client;
  if (!client.booted()) return 1;
  client.admitAndEnterTown();
  if (!untilTownDrawn(client) || !untilLoadingGone(client)) return 1;
  if (!townOnScreen(client).whole()) return 1;
  // Three windows a player keeps going back to, over the main screen, each
  // drawn on the frame after its opening.
  auto& ui = core::UI::instance();
  const std::vector<std::string> names = {"bagBaseView", "mailView", "ChatKuaijieView"};
  int drawn = 0;
  for (const std::string& name : names) {
    ui.open(name);
    client.frame();
    std::vector<size_t> commands;
    townOnScreen(client, {name}, &commands);
    drawn += ui.isOpened(name) && commands[0] > 0;
  }
  if (drawn != 3) return 1;
  for (int i = 0; i < 60; ++i) client.frame();  // a second of the town with them
  std::vector<size_t> commands;
  townOnScreen(client, names, &commands);
  int open = 0, drawnLast = 0;
  for (size_t i = 0; i < names.size(); ++i) {
    open += ui.isOpened(names[i]);
    drawnLast += commands[i] > 0;
  }
  if (open != 3) return 1;
  std::printf("%.0f %d %d\n", residentBytes(), drawn, drawnLast);
  return 0;
}
