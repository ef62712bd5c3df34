// The headless test host: the whole platform side of the client, stepped by
// hand. Every feature test builds on it.
//
//   class MyFeatureTest : public HeadlessTest {};   // one fresh host per test
//   TEST_F(MyFeatureTest, OkCloses) {
//     host.loadSkin("ui/dialog.ui");                // into a "UI" holder under the root widget
//     auto clicks = host.record("dialog/btnOk", "Clicked");
//     EXPECT_TRUE(host.click("dialog/btnOk"));      // a real touch at the widget's centre
//     host.tick(0.1);                               // one frame: clocks, director, widgets
//     EXPECT_EQ(clicks->size(), 1u);
//     EXPECT_EQ(clicks->at(0).senderName, "btnOk");
//   }
//
// What the host owns and resets (in its constructor and again in its
// destructor): manual clocks (platform::clocks(), advanced by tick), the
// director (purged, a fresh running scene), the widget manager (root emptied,
// screen 1280 x 720, tests/fixtures as a search path, stepped by the
// director), the audio player with its recording back end, the global widget
// event set, the resource groups, a capture of every log line, a failure
// handler that records what guarded calls caught, the game runtime
// (core::Runtime, rebuilt); the destructor also removes the hot-update host
// that a start-up installed. The writable path and the user defaults point
// at a temporary folder of the host's own, so no test writes the real profile.
//
// Input goes through the engine's event dispatcher, as a device's would: the
// widget system hears each touch first and keeps those a widget takes.
//
// Widgets are named by paths of names ("dialog/panel/btnOk"): each name is
// looked up at any depth below the previous one, starting at the root widget.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/Clock.h"
#include "platform/base/Log.h"
#include "support/CapturedLog.h"
#include "platform/engine/Geometry.h"
#include "platform/qv/AudioPlayerManager.h"
#include "platform/qv/Widget.h"
#include "platform/qv/Widgets.h"

namespace testhost {

// A copy of one widget event, safe to read after the widget is gone.
struct EventRecord {
  std::string name;
  std::string senderName;
  qv::Widget* sender = nullptr;  // compare only; it may be freed since
  int index = -1;
  qv::Widget* item = nullptr;
  std::string itemName;
  double value = 0;
  std::string text;
  bool hasElem = false;
  std::string elemValue;
  std::string elemText;
  engine::Vec2 position;
};
using EventLog = std::shared_ptr<std::vector<EventRecord>>;

class HeadlessHost {
 public:
  HeadlessHost();
  ~HeadlessHost();
  HeadlessHost(const HeadlessHost&) = delete;
  HeadlessHost& operator=(const HeadlessHost&) = delete;

  // --- time ---
  // One frame of dt seconds: the clocks move, then the director ticks.
  void tick(double dt = 1.0 / 60.0);
  // `frames` frames of dt each.
  void run(int frames, double dt = 1.0 / 60.0);
  // Frames of dt until `seconds` have passed.
  void advance(double seconds, double dt = 1.0 / 60.0);
  // The same, each frame also stepping the game's frame scheduler by hand
  // (for tests that run no game object, which would step it itself).
  void step(double seconds, double dt = 1.0 / 60.0);
  platform::ManualClocks& clocks() { return *clocks_; }
  // Work of a test around every frame (a road steps its stand-in servers
  // before each frame and waits for the sockets to settle around it); none
  // when empty.
  void setFrameHooks(std::function<void(double dt)> before, std::function<void()> after);
  // Work of a test after every touch and typed text (a road lets what the
  // input sent settle); none when empty.
  void setInputHook(std::function<void()> hook) { afterInput_ = std::move(hook); }

  // --- files ---
  // The writable path while the host lives: a fresh temporary folder of its
  // own (removed with the host), which the user defaults are kept in too.
  const std::string& writablePath() const { return writable_; }

  // --- widgets ---
  qv::Widget* root();
  // A skin loaded into a new "UI" holder under the root (named after the
  // file when no name is given), sized to the screen.
  qv::UIWidget* loadSkin(const std::string& file, const std::string& holderName = "");
  // The widget at a path, or nullptr.
  qv::Widget* find(const std::string& path);
  // The widget at a path; a missing one fails the test and throws.
  qv::Widget& get(const std::string& path);
  template <class T>
  T& as(const std::string& path) {
    T* w = dynamic_cast<T*>(&get(path));
    if (!w) failMissing(path + " (not of the asked kind)");
    return *w;
  }

  // --- input ---
  // Touches the widget's centre and lets go there. False (and a test
  // failure) when another widget would take the touch.
  bool click(const std::string& path);
  bool touchBegin(const std::string& path);
  // Raw touches at a screen point (world coordinates), whatever lies there;
  // touches that no widget takes reach the scene's listeners.
  void touchBeginAt(const engine::Vec2& point);
  void tapAt(const engine::Vec2& point);
  void touchMoveBy(float dx, float dy);
  void touchEnd();
  // A finger drag from the widget's centre by (dx, dy), in `steps` moves.
  bool drag(const std::string& path, float dx, float dy, int steps = 4);
  // Taps the element of a rich-text widget.
  bool tapElement(const std::string& path, size_t elementIndex);
  // Clicks an edit box (focus), types the text, and by default closes the input method.
  bool type(const std::string& path, const std::string& text, bool detach = true);

  // --- observation ---
  // Records every event of that name raised by the widget from now on.
  EventLog record(const std::string& path, const std::string& eventName);
  EventLog record(qv::Widget* widget, const std::string& eventName);
  std::vector<LogLine> logLines() const { return log_.lines(); }
  bool hasLog(const std::string& part) const;
  // Messages of failures that guarded calls caught.
  const std::vector<std::string>& failures() const { return *failures_; }
  qv::RecordingAudioBackend& audio();

 private:
  void resetAll();
  void useTemporaryFolder();
  void frames(double seconds, double dt, bool scheduler);
  [[noreturn]] void failMissing(const std::string& what);
  bool pressAt(qv::Widget* w, const engine::Vec2& point);

  std::function<void(double)> beforeFrame_;
  std::function<void()> afterFrame_;
  std::function<void()> afterInput_;
  void inputDone() {
    if (afterInput_) afterInput_();
  }
  std::string writable_, savedWritable_, savedDefaults_;
  std::shared_ptr<platform::ManualClocks> clocks_;
  CapturedLog log_;
  std::shared_ptr<std::vector<std::string>> failures_;
  engine::Vec2 finger_;
  bool fingerDown_ = false;
  int fingerId_ = 0;
};

// A test fixture with a fresh host.
class HeadlessTest : public ::testing::Test {
 protected:
  HeadlessHost host;
};

EventRecord toRecord(const qv::EventArgs& args);

}  // namespace testhost
