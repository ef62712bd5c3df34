// A scripted player for captures and smoke runs of the desktop client, in its
// window or headless. The script is plain text, one step per line ('#' starts
// a comment):
//
//   wait <widget>     until a widget of that name is visible under the widget root
//   layout <widget>...  when they are visible, checks that what can be touched in
//                     them lies on the screen and not over one another
//                     (qv::layoutFaults); the faults are logged and the script is
//                     failed, the road goes on; "layout *" checks all that shows
//   click <widget>    press and release the mouse on the widget's centre
//   tap <x> <y>       press and release the mouse on a design point (the world under the widgets)
//   drag <x1> <y1> <x2> <y2> <n>
//                     press on the first design point, move to the second over
//                     the next frames (at most 10), hold, release there after n frames
//   type <text>       the rest of the line as typed text (to the focused edit box)
//   key <name>        press and release a key of the keyboard ("F6", "Escape", "A")
//   shot <file.png>   a capture of the next drawn frame
//   frames <n>        let n frames pass
//   until <probe> [<args>]
//                     until the probe the client registered under that name
//                     answers yes for the arguments (a condition a road waits
//                     for that no widget shows: an actor ready to be tapped,
//                     a quest handed in); an unknown probe fails the script
//   wait ... within <n>, until ... within <n>
//                     the same, with a budget of n frames of its own in place
//                     of the script's time-out
//   quit              close the window
//
// A widget is named by its name or by a path of names ("LoginSelectRole/startBtn":
// a widget named "startBtn" anywhere below a widget named "LoginSelectRole").
// Points are design points, whatever the window's size: x counts from the left
// edge, y from the BOTTOM edge (the engine's way), on the screen (the 1280 x 720
// design, grown along one side to the window's proportions), so "tap 100 100"
// is near the lower-left corner and "tap 640 700" near the top.
// Input goes through SDL's event queue (headless too), so it takes the same
// road as a player's. A step that cannot be met within its time-out stops the run with
// a log line naming the step; the script is then failed.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/Geometry.h"

namespace qv {
class Widget;
}

namespace sdl {

struct ScriptStep {
  enum class Kind { Wait, Layout, Click, Tap, Drag, Type, Key, Shot, Frames, Until, Quit };
  Kind kind;
  std::string arg;
  int count = 0;  // frames (of a wait or until: its budget, 0 for the script's time-out)
  int line = 0;
  float x = 0, y = 0;  // the design point of a tap, the start of a drag
  float x2 = 0, y2 = 0;  // the end of a drag
};

class InputScript {
 public:
  // Parses the script; on a bad line, `error` names it and no steps are kept.
  static InputScript parse(const std::string& text, std::string* error);
  static InputScript load(const std::string& path, std::string* error);

  // How many frames a wait or click may take before the script fails.
  int timeoutFrames = 60 * 60;

  // The conditions `until` steps ask about, by name: each gets the rest of
  // the step's line and answers whether it holds this frame.
  using Probe = std::function<bool(const std::string& args)>;
  std::map<std::string, Probe> probes;

  // What one frame asks of the window.
  struct Frame {
    bool quit = false;
    bool failed = false;
    std::string capture;  // a capture of this frame to take, when not empty
    // Design point to press and release on, when click is set.
    bool click = false;
    engine::Vec2 clickAt;
    std::string text;  // text to type, when not empty
    std::string key;   // name of a key to press and release, when not empty
    // A held press (drags): down, moved to, or released at `dragAt`.
    enum class Hold { None, Down, Move, Up };
    Hold hold = Hold::None;
    engine::Vec2 dragAt;
  };
  // Advances the script by one frame.
  Frame step();

  bool done() const { return next_ >= steps_.size(); }
  bool failed() const { return failed_; }
  const std::vector<ScriptStep>& steps() const { return steps_; }

  // A visible widget of the given name or path under `root`, or nullptr.
  static qv::Widget* find(qv::Widget* root, const std::string& path);

 private:
  std::vector<ScriptStep> steps_;
  size_t next_ = 0;
  int waited_ = 0;
  bool failed_ = false;
};

}  // namespace sdl
