/*
 * Turns script text into a list of steps and plays them against the live widget tree, one call of
 * step() per frame. parse() checks the form and number ranges of each line up front, so step()
 * need not handle malformed input. step() fills a Frame with what the current step asks of the
 * caller and moves on once the step is met, finishing at most one step per call. The position and
 * the frame counter live on between calls, and a time-out or an unknown probe makes later calls
 * ask to quit.
 */
#include "platform/sdl/InputScript.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/base/Log.h"
#include "platform/qv/Widget.h"
#include "platform/qv/LayoutCheck.h"
#include "platform/qv/WidgetManager.h"

namespace sdl {

namespace {

std::string trim(const std::string& s) {
  size_t b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return {};
  size_t e = s.find_last_not_of(" \t\r");
  return s.substr(b, e - b + 1);
}

// Depth first, the first match winning when names repeat. A hidden node shuts off its whole
// subtree, while a visible node that is no widget is still searched through.
qv::Widget* findBelow(engine::Node* node, const std::string& name) {
  for (engine::Node* child : node->getChildren()) {
    if (!child->isVisible()) continue;
    auto* w = dynamic_cast<qv::Widget*>(child);
    if (w && w->getName() == name) return w;
    if (qv::Widget* found = findBelow(child, name)) return found;
  }
  return nullptr;
}

}  // namespace

InputScript InputScript::parse(const std::string& text, std::string* error) {
  InputScript script;
  std::istringstream in(text);
  std::string raw;
  int line = 0;
  auto fail = [&](const std::string& why) {
    if (error) *error = "line " + std::to_string(line) + ": " + why;
    script.steps_.clear();
    return script;
  };
  while (std::getline(in, raw)) {
    ++line;
    std::string l = trim(raw);
    if (l.empty() || l[0] == '#') continue;
    size_t sp = l.find_first_of(" \t");
    std::string word = l.substr(0, sp);
    std::string arg = sp == std::string::npos ? std::string() : trim(l.substr(sp));
    // Quit is the starting kind, so the 'quit' branch below sets none. The argument is copied in
    // here, which is why the 'within' part has to be cut from st.arg as well as from arg.
    ScriptStep st{ScriptStep::Kind::Quit, arg, 0, line};
    if (word == "wait" || word == "until") {
      // "... within <n>": the step's own budget of frames.
      size_t w = arg.rfind(" within");
      // For 'until ready within 30' the argument is 'ready within 30': w is 5, n becomes '30', and
      // 'ready' stays as the argument. In 'hall withinX' the text goes on after the word, so it
      // belongs to the argument.
      if (w != std::string::npos && arg.find_first_not_of(" \t", w + 7) != std::string::npos && arg[w + 7] != ' ')
        w = std::string::npos;  // a word that only starts so
      if (w != std::string::npos) {
        const std::string n = trim(arg.substr(w + 7));
        char* end = nullptr;
        const long frames = std::strtol(n.c_str(), &end, 10);
        // Zero is refused because step() reads a count of 0 as no budget of its own.
        if (n.empty() || *end || frames < 1 || frames > 1000000) return fail("'within' needs a count of frames");
        st.count = static_cast<int>(frames);
        arg = trim(arg.substr(0, w));
        st.arg = arg;
      }
    }
    if (word == "wait" || word == "until" || word == "click" || word == "shot" || word == "type" || word == "key" || word == "layout") {
      if (arg.empty()) return fail("'" + word + "' needs an argument");
      st.kind = word == "wait"     ? ScriptStep::Kind::Wait
                : word == "until"  ? ScriptStep::Kind::Until
                : word == "layout" ? ScriptStep::Kind::Layout
                : word == "click" ? ScriptStep::Kind::Click
                : word == "shot"  ? ScriptStep::Kind::Shot
                : word == "key"   ? ScriptStep::Kind::Key
                                  : ScriptStep::Kind::Type;
    } else if (word == "frames") {
      char* end = nullptr;
      long n = std::strtol(arg.c_str(), &end, 10);
      if (arg.empty() || *end || n < 0 || n > 100000) return fail("'frames' needs a count");
      st.kind = ScriptStep::Kind::Frames;
      st.count = static_cast<int>(n);
    } else if (word == "tap") {
      char* end = nullptr;
      const double x = std::strtod(arg.c_str(), &end);
      char* end2 = nullptr;
      const double y = end ? std::strtod(end, &end2) : 0;
      // end2 equal to end means no second number was read; a character left at end2 means
      // something follows it, so '10' and '10 20 30' both fail.
      if (arg.empty() || end == arg.c_str() || !end2 || end2 == end || *end2) return fail("'tap' needs a point x y");
      st.kind = ScriptStep::Kind::Tap;
      st.x = static_cast<float>(x);
      st.y = static_cast<float>(y);
    } else if (word == "drag") {
      std::istringstream nums(arg);
      double v[5];
      int n = 0;
      while (n < 5 && (nums >> v[n])) ++n;
      std::string rest;
      // The range is tested before the cast, which keeps the conversion to int defined; 12.5 then
      // fails the comparison with its whole part 12.
      if (n != 5 || (nums >> rest) || v[4] < 1 || v[4] > 100000 || v[4] != static_cast<int>(v[4]))
        return fail("'drag' needs x1 y1 x2 y2 and a frame count");
      st.kind = ScriptStep::Kind::Drag;
      st.x = static_cast<float>(v[0]);
      st.y = static_cast<float>(v[1]);
      st.x2 = static_cast<float>(v[2]);
      st.y2 = static_cast<float>(v[3]);
      st.count = static_cast<int>(v[4]);
    } else if (word == "quit") {
      if (!arg.empty()) return fail("'quit' takes no argument");
    } else {
      return fail("unknown step '" + word + "'");
    }
    script.steps_.push_back(std::move(st));
  }
  // load() takes a non-empty error as failure, so text left from an earlier call must go.
  if (error) error->clear();
  return script;
}

InputScript InputScript::load(const std::string& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error) *error = "cannot read " + path;
    return {};
  }
  std::stringstream ss;
  ss << in.rdbuf();
  InputScript s = parse(ss.str(), error);
  if (error && !error->empty()) *error = path + ": " + *error;
  return s;
}

// Each part of the path is looked for below the widget the part before it found, and only below
// the first such match. Empty parts are skipped, so 'a//b' equals 'a/b'; an empty path gives
// nullptr, and root itself is not a candidate.
qv::Widget* InputScript::find(qv::Widget* root, const std::string& path) {
  if (!root) return nullptr;
  engine::Node* at = root;
  qv::Widget* found = nullptr;
  std::istringstream parts(path);
  std::string name;
  while (std::getline(parts, name, '/')) {
    if (name.empty()) continue;
    found = findBelow(at, name);
    if (!found) return nullptr;
    at = found;
  }
  return found && found->isVisibleInTree() ? found : nullptr;
}

InputScript::Frame InputScript::step() {
  Frame f;
  if (failed_) {
    f.failed = f.quit = true;
    return f;
  }
  if (done()) return f;
  ScriptStep& st = steps_[next_];
  // The counter is shared by waits, drags and frame counts; unless it is reset here, the next step
  // would start with frames already spent.
  auto advance = [&] {
    ++next_;
    waited_ = 0;
  };
  // Called on each frame whose condition was missed. With a budget of 3 the first three misses
  // return false and the fourth fails the script.
  auto timedOut = [&] {
    const int budget = st.count > 0 ? st.count : timeoutFrames;
    if (++waited_ <= budget) return false;
    platform::log::write(platform::log::Level::Error,
                         "script: line " + std::to_string(st.line) +
                             (st.kind == ScriptStep::Kind::Until ? ": never held: until " + st.arg
                                                                 : ": no visible widget '" + st.arg + "'") +
                             " (within " + std::to_string(budget) + " frames)");
    failed_ = true;
    f.failed = f.quit = true;
    return true;
  };
  qv::Widget* root = qv::WidgetManager::getSingleton().getRootWidget();
  switch (st.kind) {
    case ScriptStep::Kind::Wait:
      if (find(root, st.arg)) {
        advance();
      } else {
        timedOut();
      }
      break;
    case ScriptStep::Kind::Until: {
      const size_t sp = st.arg.find_first_of(" \t");
      const std::string name = st.arg.substr(0, sp);
      const std::string args = sp == std::string::npos ? std::string() : trim(st.arg.substr(sp));
      auto probe = probes.find(name);
      if (probe == probes.end() || !probe->second) {
        platform::log::write(platform::log::Level::Error,
                             "script: line " + std::to_string(st.line) + ": no probe '" + name + "'");
        failed_ = true;
        f.failed = f.quit = true;
      } else if (probe->second(args)) {
        advance();
      } else {
        timedOut();
      }
      break;
    }
    case ScriptStep::Kind::Layout: {
      // Every widget named, checked together.
      std::vector<const qv::Widget*> windows;
      std::istringstream names(st.arg);
      for (std::string name; names >> name;) windows.push_back(name == "*" ? root : find(root, name));
      if (std::find(windows.begin(), windows.end(), nullptr) == windows.end()) {
        // The road goes on; the script is failed at its end.
        const auto faults = qv::layoutFaults(windows, qv::WidgetManager::getSingleton().getScreenSize());
        for (const std::string& fault : faults)
          platform::log::write(platform::log::Level::Error,
                               "script: line " + std::to_string(st.line) + ": layout of '" + st.arg + "': " + fault);
        if (faults.empty())
          platform::log::write(platform::log::Level::Info, "script: the layout of '" + st.arg + "' is sound");
        // failed_ stays false so that the following steps still run; the faults show only in this
        // Frame, not in failed() or later Frames.
        f.failed = !faults.empty();
        advance();
      } else {
        timedOut();
      }
      break;
    }
    case ScriptStep::Kind::Click:
      if (qv::Widget* w = find(root, st.arg)) {
        const engine::Size sz = w->getContentSize();
        f.click = true;
        f.clickAt = w->convertToWorldSpace(engine::Vec2(sz.width / 2, sz.height / 2));
        advance();
      } else {
        timedOut();
      }
      break;
    case ScriptStep::Kind::Tap:
      f.click = true;
      f.clickAt = engine::Vec2(st.x, st.y);
      advance();
      break;
    case ScriptStep::Kind::Drag: {
      // With a count of 20, call 0 presses, calls 1 to 10 move in tenths, 11 to 19 stay on the end
      // point and call 20 releases. With a count of 1 the release comes right after the press,
      // with no move between.
      const int k = waited_++;
      const int moveFrames = std::min(10, std::max(1, st.count - 1));
      if (k == 0) {
        f.hold = Frame::Hold::Down;
        f.dragAt = engine::Vec2(st.x, st.y);
      } else if (k >= st.count) {
        f.hold = Frame::Hold::Up;
        f.dragAt = engine::Vec2(st.x2, st.y2);
        advance();
      } else {
        const float t = std::min(1.0f, static_cast<float>(k) / static_cast<float>(moveFrames));
        f.hold = Frame::Hold::Move;
        f.dragAt = engine::Vec2(st.x + (st.x2 - st.x) * t, st.y + (st.y2 - st.y) * t);
      }
      break;
    }
    case ScriptStep::Kind::Type:
      f.text = st.arg;
      advance();
      break;
    case ScriptStep::Kind::Key:
      f.key = st.arg;
      advance();
      break;
    case ScriptStep::Kind::Shot:
      f.capture = st.arg;
      advance();
      break;
    case ScriptStep::Kind::Frames:
      // With a count of 2 the calls see 0, 1 and 2, and the third one advances; a count of 0
      // advances on its first call.
      if (waited_++ >= st.count) advance();
      break;
    case ScriptStep::Kind::Quit:
      f.quit = true;
      advance();
      break;
  }
  return f;
}

}  // namespace sdl
