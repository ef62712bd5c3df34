// The client's command line. Every option is known to one table, which also
// gives the --help text; an unknown option, a missing value or a malformed
// one is an error that names it, so a mistyped run never goes on with
// defaults.
//
//   ClientOptions o;
//   if (auto error = parseClientOptions(argc, argv, o)) { print *error; exit 2 }
#pragma once

#include <optional>
#include <string>

struct ClientOptions {
  bool help = false;
  bool headless = false;        // no window, even with a display
  bool hidden = false;          // a window that is not shown (tests, captures)
  bool audio = true;            // try the sound device
  int frames = -1;              // stop after this many frames (-1: until closed; 600 headless)
  int width = 1280, height = 720;
  std::string screenshot;       // a PNG capture of the window ...
  int screenshotFrame = 60;     // ... taken at this frame
  std::string script;           // a scripted player
};

// Reads argv[1..] into `out`; the error text when an argument is not an
// option, an option is unknown, or its value is missing or malformed.
std::optional<std::string> parseClientOptions(int argc, const char* const* argv, ClientOptions& out);
// The --help text: the usage line and one line per option.
std::string clientUsage();
