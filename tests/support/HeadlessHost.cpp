/*
 * Runs the client's engine without a screen, on a clock that moves only when a test ticks it. The
 * constructor swaps in manual clocks, a temporary folder and a failure handler, clears the
 * engine's singletons and starts an empty scene; the destructor undoes this. Time goes through
 * tick, which moves the clock and then the director by the same step. Input goes to the director's
 * event dispatcher as touches, and the path-based calls first check that the widget can really be
 * hit. Events are copied into logs the test reads later.
 */
#include "support/HeadlessHost.h"

#include <stdlib.h>

#include <filesystem>

#include "platform/engine/HttpClient.h"

#include "core/base/Runtime.h"
#include "core/update/UpdateHost.h"
#include "core/managers/TimerManager.h"
#include "platform/base/Error.h"
#include "platform/base/Guard.h"
#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/UserDefault.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Scene.h"
#include "platform/qv/ResourceGroupManager.h"
#include "platform/qv/RichText.h"
#include "platform/qv/WidgetManager.h"

namespace testhost {

namespace {
// Every touch of the host gets a finger id of its own, so a finger that some
// earlier code left down in the engine's dispatcher never swallows ours.
int nextFinger = 1000;
}

// Names, values and texts are copied while the event is being handled, so they can be read later
// whatever has become of the widgets. hasElem tells an event without an element from one whose
// element is empty.
EventRecord toRecord(const qv::EventArgs& a) {
  EventRecord r;
  r.name = a.name;
  r.sender = a.sender;
  if (a.sender) r.senderName = a.sender->getName();
  r.index = a.index;
  r.item = a.item;
  if (a.item) r.itemName = a.item->getName();
  r.value = a.value;
  r.text = a.text;
  if (a.elem) {
    r.hasElem = true;
    r.elemValue = a.elem->value;
    r.elemText = a.elem->text;
  }
  r.position = a.position;
  return r;
}

HeadlessHost::HeadlessHost()
    : clocks_(std::make_shared<platform::ManualClocks>()),
      failures_(std::make_shared<std::vector<std::string>>()) {
  platform::setClocks(clocks_);
  // The client's one random generator is seeded from the clock as a process
  // starts; a host starts it from one seed, so what the client draws (a
  // drop's flight, a monster's chatter) is the same on every run.
  platform::random().seed(0x5eed);
  useTemporaryFolder();
  // The handler holds the list by a shared pointer of its own and not through the host, so it
  // doesn't depend on the host's lifetime.
  auto failures = failures_;
  platform::setFailureHandler([failures](std::exception_ptr e) {
    failures->push_back(platform::describe(e).message);
  });
  // resetAll detaches the widget manager and purges the director, so the scene and the attachment
  // can only come after it.
  resetAll();
  auto* director = engine::Director::getInstance();
  director->adoptCurrentThreadAsMain();
  director->runWithScene(engine::Scene::create());
  qv::WidgetManager::getSingleton().attachToDirector();
}

HeadlessHost::~HeadlessHost() {
  // The reset comes first, so that whatever it tears down still sees the manual clock, the failure
  // handler and the temporary folder.
  resetAll();
  // The start-up installs the hot-update host when none is there; a later
  // test's login screen would read its version record and open the update
  // notice. (Only here: a fixture may install its own before the host is made.)
  core::update::setHost(nullptr);
  platform::setFailureHandler(nullptr);
  platform::setClocks(nullptr);
  auto* files = engine::FileUtils::getInstance();
  files->setWritablePath(savedWritable_);
  engine::UserDefault::getInstance()->setFilePath(savedDefaults_);
  // With an error code, a folder that can't be removed doesn't throw out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(writable_, ec);
}

void HeadlessHost::useTemporaryFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "client_host_XXXXXX").string();
  // mkdtemp writes the real name over the X's in place, so `pattern` holds the folder's path
  // afterwards. A failure raises before any path has been changed.
  if (!::mkdtemp(pattern.data())) platform::raise("test host: cannot make a temporary folder");
  writable_ = pattern + "/";
  auto* files = engine::FileUtils::getInstance();
  // The old paths must be read before they are replaced, as the destructor puts them back.
  savedWritable_ = files->getWritablePath();
  savedDefaults_ = engine::UserDefault::getInstance()->getFilePath();
  files->setWritablePath(writable_);
  engine::UserDefault::getInstance()->setFilePath(writable_ + "UserDefault.json");
}

void HeadlessHost::resetAll() {
  // Answers to an earlier test's web requests never reach a later test.
  engine::network::HttpClient::getInstance()->cancelAll();
  auto& wm = qv::WidgetManager::getSingleton();
  wm.reset();
  wm.detachFromDirector();
  wm.setScreenSize(engine::Size(1280, 720));
  wm.addSearchPath(CLIENT_TEST_DIR "/fixtures");
  qv::GlobalEventSet::getSingleton().clear();
  qv::AudioPlayerManager::getSingleton().reset();
  qv::ResourceGroupManager::getSingleton().clear();
  core::Runtime::rebuild();
  engine::Director::getInstance()->purge();
  engine::Director::getInstance()->setWinSize(engine::Size(1280, 720));
  // The pool is drained after the other singletons are cleared, so objects they leave to it are
  // released as well.
  engine::AutoreleasePool::instance().drain();
  fingerDown_ = false;
}

void HeadlessHost::tick(double dt) {
  if (beforeFrame_) beforeFrame_(dt);
  // The clock moves before the director, so code run in the frame already reads the new time.
  clocks_->advance(dt);
  engine::Director::getInstance()->tick(static_cast<float>(dt));
  if (afterFrame_) afterFrame_();
}

void HeadlessHost::setFrameHooks(std::function<void(double)> before, std::function<void()> after) {
  beforeFrame_ = std::move(before);
  afterFrame_ = std::move(after);
}

void HeadlessHost::run(int frames, double dt) {
  for (int i = 0; i < frames; ++i) tick(dt);
}

void HeadlessHost::advance(double seconds, double dt) { frames(seconds, dt, false); }

// Unlike advance, also drives core::TimerManager, which tick leaves alone.
void HeadlessHost::step(double seconds, double dt) { frames(seconds, dt, true); }

// Cuts the time into frames of `dt`, the last one shorter: 0.25 by 0.1 gives 0.1, 0.1 and 0.05.
// Zero seconds run no frame; `dt` must be above zero, or `done` never grows.
void HeadlessHost::frames(double seconds, double dt, bool scheduler) {
  double done = 0;
  // Ten steps of 0.1 add up to slightly less than 1, and without the tolerance they would be
  // followed by an eleventh, almost empty frame.
  while (done + 1e-9 < seconds) {
    double step = std::min(dt, seconds - done);
    tick(step);
    if (scheduler) core::TimerManager::instance().update(step);
    done += step;
  }
}

qv::Widget* HeadlessHost::root() { return qv::WidgetManager::getSingleton().getRootWidget(); }

// An empty `holderName` names the holder after the file. The holder is under the root before it
// loads, and is fitted to the screen once its content is there.
qv::UIWidget* HeadlessHost::loadSkin(const std::string& file, const std::string& holderName) {
  auto* ui = qv::UIWidget::create(holderName.empty() ? file : holderName);
  root()->addChild(ui);
  ui->load(file);
  ui->adaptScreen();
  return ui;
}

qv::Widget* HeadlessHost::find(const std::string& path) { return root()->getChildByPath(path); }

// Records a test failure and then raises, so get never goes on to dereference null.
void HeadlessHost::failMissing(const std::string& what) {
  ADD_FAILURE() << "no widget " << what;
  platform::raise("no widget " + what);
}

qv::Widget& HeadlessHost::get(const std::string& path) {
  qv::Widget* w = find(path);
  if (!w) failMissing(path);
  return *w;
}

// The touch counts as reaching `w` when the topmost widget at the point is `w` or lies inside it,
// such as a label on a button. If something else covers the point, the test fails and no finger
// goes down.
bool HeadlessHost::pressAt(qv::Widget* w, const engine::Vec2& point) {
  auto& wm = qv::WidgetManager::getSingleton();
  qv::Widget* hit = wm.hitWidget(point);
  bool reaches = false;
  for (qv::Widget* h = hit; h; h = h->getParentWidget())
    if (h == w) reaches = true;
  if (!reaches) {
    ADD_FAILURE() << "a touch on " << w->getPath() << " reaches " << (hit ? hit->getPath() : std::string("nothing"));
    return false;
  }
  finger_ = point;
  fingerDown_ = true;
  fingerId_ = ++nextFinger;
  engine::Director::getInstance()->getEventDispatcher()->handleTouchBegan(fingerId_, point);
  inputDone();
  return true;
}

bool HeadlessHost::touchBegin(const std::string& path) {
  qv::Widget& w = get(path);
  return pressAt(&w, w.getWorldCenter());
}

void HeadlessHost::touchMoveBy(float dx, float dy) {
  if (!fingerDown_) return;
  finger_ = finger_ + engine::Vec2(dx, dy);
  engine::Director::getInstance()->getEventDispatcher()->handleTouchMoved(fingerId_, finger_);
  inputDone();
}

void HeadlessHost::touchEnd() {
  if (!fingerDown_) return;
  // Cleared before the event goes out, so a handler that comes back into touchEnd doesn't end the
  // same touch twice.
  fingerDown_ = false;
  engine::Director::getInstance()->getEventDispatcher()->handleTouchEnded(fingerId_, finger_);
  inputDone();
}

// Presses at a bare point without pressAt's check, so it may land on any widget or on none.
void HeadlessHost::touchBeginAt(const engine::Vec2& point) {
  finger_ = point;
  fingerDown_ = true;
  fingerId_ = ++nextFinger;
  engine::Director::getInstance()->getEventDispatcher()->handleTouchBegan(fingerId_, point);
  inputDone();
}

void HeadlessHost::tapAt(const engine::Vec2& point) {
  touchBeginAt(point);
  touchEnd();
}

// True means that the press reached the widget, not that anything answered it.
bool HeadlessHost::click(const std::string& path) {
  if (!touchBegin(path)) return false;
  touchEnd();
  return true;
}

bool HeadlessHost::drag(const std::string& path, float dx, float dy, int steps) {
  if (!touchBegin(path)) return false;
  // At least one step keeps the division below from dividing by zero; a `dx` of 100 in 4 steps
  // makes moves of 25.
  steps = std::max(1, steps);
  for (int i = 0; i < steps; ++i) touchMoveBy(dx / steps, dy / steps);
  touchEnd();
  return true;
}

// `elementIndex` counts from 0. The press goes to the element's own centre, as the middle of the
// whole text may belong to another element.
bool HeadlessHost::tapElement(const std::string& path, size_t elementIndex) {
  auto& rich = as<qv::RichText>(path);
  if (elementIndex >= rich.getElements().size()) {
    ADD_FAILURE() << path << " has no element " << elementIndex;
    return false;
  }
  if (!pressAt(&rich, rich.elementWorldCenter(elementIndex))) return false;
  touchEnd();
  return true;
}

bool HeadlessHost::type(const std::string& path, const std::string& text, bool detach) {
  if (!click(path)) return false;
  auto& wm = qv::WidgetManager::getSingleton();
  // A click can land without giving focus, and the text would then have no field to go to.
  if (!wm.getFocus()) {
    ADD_FAILURE() << path << " took no input focus";
    return false;
  }
  wm.insertText(text);
  if (detach) wm.detachWithIme();
  inputDone();
  return true;
}

EventLog HeadlessHost::record(qv::Widget* widget, const std::string& eventName) {
  // The log is shared with the subscription, so it stays valid whether the widget or the test lets
  // go of it first.
  auto log = std::make_shared<std::vector<EventRecord>>();
  widget->subscribeEvent(eventName, [log](const qv::EventArgs& a) { log->push_back(toRecord(a)); });
  return log;
}

EventLog HeadlessHost::record(const std::string& path, const std::string& eventName) {
  return record(&get(path), eventName);
}

bool HeadlessHost::hasLog(const std::string& part) const { return log_.contains(part); }

qv::RecordingAudioBackend& HeadlessHost::audio() {
  auto* rec = qv::AudioPlayerManager::getSingleton().recording();
  // recording() gives null when there is no recording back end, and there is then nothing to
  // return a reference to.
  if (!rec) platform::raise("the audio player has no recording back end");
  return *rec;
}

}  // namespace testhost
