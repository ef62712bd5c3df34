/*
 * Turns the command line into ClientOptions and builds the help text, both from one table. The
 * parser looks an argument up there, takes the next one as its value if the row names a value, and
 * lets the row's setter check and store it. Results gather in a local copy that reaches the caller
 * only when the whole line was good. A new option needs a row and a field, not a parser change.
 */
#include "app/ClientOptions.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <vector>

namespace {

// A non-null value also makes the parser consume the next argument. A switch's setter must return
// true, because the error text appends value, which is nullptr there.
struct Option {
  const char* name;
  const char* value;  // the value's name in the help text; nullptr for a switch
  const char* help;
  // Takes the value (empty for a switch); false when it is malformed.
  std::function<bool(ClientOptions&, const std::string&)> set;
};

// A whole decimal number in [lo, hi].
bool readInt(const std::string& s, int lo, int hi, int& out) {
  int n = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
  // The number must fill the whole string: "60fps" is refused although from_chars reads 60 from
  // it. On failure out stays untouched.
  if (s.empty() || ec != std::errc() || end != s.data() + s.size() || n < lo || n > hi) return false;
  out = n;
  return true;
}

bool readSize(const std::string& s, int& w, int& h) {
  const size_t x = s.find('x');
  if (x == std::string::npos) return false;
  int a = 0, b = 0;
  // The split is at the first x, so "800x600x2" fails on its second half, "600x2".
  if (!readInt(s.substr(0, x), 64, 8192, a) || !readInt(s.substr(x + 1), 64, 8192, b)) return false;
  w = a;
  h = b;
  return true;
}

constexpr int kMaxFrames = 100000000;

const std::vector<Option>& options() {
  static const std::vector<Option> table = {
      {"--help", nullptr, "show these options and stop",
       [](ClientOptions& o, const std::string&) { o.help = true; return true; }},
      {"--headless", nullptr, "run without a window (also when there is no display)",
       [](ClientOptions& o, const std::string&) { o.headless = true; return true; }},
      {"--hidden", nullptr, "open the window without showing it",
       [](ClientOptions& o, const std::string&) { o.hidden = true; return true; }},
      {"--no-audio", nullptr, "leave the sound device alone",
       [](ClientOptions& o, const std::string&) { o.audio = false; return true; }},
      {"--size", "WxH", "window size in pixels, 64 to 8192 each (default 1280x720)",
       [](ClientOptions& o, const std::string& v) { return readSize(v, o.width, o.height); }},
      {"--frames", "N", "stop after N frames (default: until the window closes; 600 headless)",
       [](ClientOptions& o, const std::string& v) { return readInt(v, 0, kMaxFrames, o.frames); }},
      {"--screenshot", "FILE", "capture the window as PNG into FILE",
       [](ClientOptions& o, const std::string& v) { o.screenshot = v; return !v.empty(); }},
      {"--screenshot-frame", "N", "the frame the capture is taken at (default 60)",
       [](ClientOptions& o, const std::string& v) { return readInt(v, 1, kMaxFrames, o.screenshotFrame); }},
      {"--script", "FILE", "a scripted player: wait for widgets, click, type, capture",
       [](ClientOptions& o, const std::string& v) { o.script = v; return !v.empty(); }},
  };
  return table;
}

}  // namespace

std::optional<std::string> parseClientOptions(int argc, const char* const* argv, ClientOptions& out) {
  ClientOptions o;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const Option* opt = nullptr;
    for (const Option& candidate : options())
      if (a == candidate.name) opt = &candidate;
    if (!opt) {
      if (a.rfind("-", 0) == 0) return "unknown option " + a;
      return "unexpected argument \"" + a + "\"";
    }
    std::string value;
    if (opt->value) {
      if (i + 1 >= argc) return a + " needs a value (" + opt->value + ")";
      value = argv[++i];
    }
    if (!opt->set(o, value)) return a + " takes " + opt->value + ", not \"" + value + "\"";
  }
  // A capture needs its frame to come.
  if (!o.screenshot.empty() && o.frames >= 0 && o.frames < o.screenshotFrame) o.frames = o.screenshotFrame;
  // By now "--frames 10 --screenshot a.png" has frames raised to 60, the default capture frame,
  // while -1 stays as it is.
  out = o;
  return std::nullopt;
}

std::string clientUsage() {
  std::string s = "usage: velkarn [options]\n";
  for (const Option& o : options()) {
    std::string left = std::string("  ") + o.name + (o.value ? std::string(" ") + o.value : "");
    // Help texts line up at column 26: "  --size WxH" has 12 characters and is padded to 26. A
    // left part over 24 would still keep two spaces.
    left.resize(std::max<size_t>(left.size() + 2, 26), ' ');
    s += left + o.help + "\n";
  }
  return s;
}
