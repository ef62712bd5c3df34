/*
 * Checks the command-line parser by feeding it whole argument lists and comparing either the
 * options it fills in or the message it returns. The tests go through one helper that builds an
 * argv, and an empty result from it means the line was accepted. Two tables cover accepted and
 * refused command lines, and the last test holds the usage text and the parser to the same set of
 * options.
 */
#include "app/ClientOptions.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The program name goes in front because the parser takes argc and argv as main gets them, so a
// row holds only what a user would type after it.
std::optional<std::string> parse(const std::vector<const char*>& args, ClientOptions& o) {
  std::vector<const char*> argv{"velkarn"};
  argv.insert(argv.end(), args.begin(), args.end());
  return parseClientOptions(static_cast<int>(argv.size()), argv.data(), o);
}

std::string line(const std::vector<const char*>& args) {
  std::string s;
  for (const char* a : args) s += std::string(a) + " ";
  return s;
}

TEST(ClientOptionsTest, CommandLinesGiveOptions) {
  // Each row states every option, not just those its arguments change, so a side effect on another
  // field fails too. The empty row pins the defaults, and the "--frames 0" row keeps an explicit 0
  // apart from the default -1.
  struct Case {
    std::vector<const char*> args;
    bool headless, help;
    int width, height, frames, shotFrame;
    bool hidden, audio;
    const char* shot;
    const char* script;
  } cases[] = {
      {{}, false, false, 1280, 720, -1, 60, false, true, "", ""},
      {{"--headless", "--frames", "120"}, true, false, 1280, 720, 120, 60, false, true, "", ""},
      {{"--help"}, false, true, 1280, 720, -1, 60, false, true, "", ""},
      {{"--size", "1920x1080", "--no-audio", "--hidden"}, false, false, 1920, 1080, -1, 60, true, false, "", ""},
      {{"--size", "64x8192"}, false, false, 64, 8192, -1, 60, false, true, "", ""},
      {{"--frames", "0"}, false, false, 1280, 720, 0, 60, false, true, "", ""},
      // A capture later than the last frame stretches the run to it.
      {{"--frames", "10", "--screenshot", "a.png", "--screenshot-frame", "30"}, false, false, 1280, 720, 30, 30, false,
       true, "a.png", ""},
      {{"--script", "road.txt", "--no-audio"}, false, false, 1280, 720, -1, 60, false, false, "", "road.txt"},
  };
  for (const Case& c : cases) {
    ClientOptions o;
    auto error = parse(c.args, o);
    ASSERT_FALSE(error) << line(c.args) << ": " << *error;
    EXPECT_EQ(o.headless, c.headless) << line(c.args);
    EXPECT_EQ(o.help, c.help) << line(c.args);
    EXPECT_EQ(o.width, c.width) << line(c.args);
    EXPECT_EQ(o.height, c.height) << line(c.args);
    EXPECT_EQ(o.frames, c.frames) << line(c.args);
    EXPECT_EQ(o.screenshotFrame, c.shotFrame) << line(c.args);
    EXPECT_EQ(o.hidden, c.hidden) << line(c.args);
    EXPECT_EQ(o.audio, c.audio) << line(c.args);
    EXPECT_EQ(o.screenshot, c.shot) << line(c.args);
    EXPECT_EQ(o.script, c.script) << line(c.args);
  }
}

// A wrong command line stops with a message naming what is wrong, and the
// options given before it are not half applied.
TEST(ClientOptionsTest, WrongArgumentsAreNamed) {
  // The text is the whole message, compared for equality, so rewording one in the parser means
  // changing its row here.
  struct Case {
    std::vector<const char*> args;
    const char* named;
  } cases[] = {
      {{"--bogus"}, "unknown option --bogus"},
      {{"--no-audio", "-x"}, "unknown option -x"},
      {{"--size=800x600"}, "unknown option --size=800x600"},
      {{"stray"}, "unexpected argument \"stray\""},
      {{"--size", "abc"}, "--size takes WxH, not \"abc\""},
      {{"--size", "10x10"}, "--size takes WxH, not \"10x10\""},
      {{"--size", "800x600x2"}, "--size takes WxH, not \"800x600x2\""},
      {{"--size", "800x"}, "--size takes WxH, not \"800x\""},
      {{"--frames", "abc"}, "--frames takes N, not \"abc\""},
      {{"--frames", "-5"}, "--frames takes N, not \"-5\""},
      {{"--frames", "12abc"}, "--frames takes N, not \"12abc\""},
      {{"--frames", "99999999999"}, "--frames takes N, not \"99999999999\""},
      {{"--screenshot-frame", "0"}, "--screenshot-frame takes N, not \"0\""},
      {{"--screenshot", ""}, "--screenshot takes FILE, not \"\""},
      {{"--no-audio", "--frames"}, "--frames needs a value (N)"},
      {{"--script"}, "--script needs a value (FILE)"},
  };
  for (const Case& c : cases) {
    ClientOptions o;
    // A width that differs from the default 1280 shows whether a refused line leaves the caller's
    // options alone: both a partial write and a reset to defaults would change it.
    o.width = 1;
    auto error = parse(c.args, o);
    ASSERT_TRUE(error) << line(c.args);
    EXPECT_EQ(*error, c.named) << line(c.args);
    EXPECT_EQ(o.width, 1) << line(c.args);
    // The rows that put --no-audio before the faulty argument give this check its force, since
    // audio starts out true.
    EXPECT_TRUE(o.audio) << line(c.args);
  }
}

TEST(ClientOptionsTest, HelpListsEveryOption) {
  const std::string usage = clientUsage();
  for (const char* name : {"--help", "--headless", "--hidden", "--no-audio", "--size WxH", "--frames N", "--screenshot FILE",
                           "--screenshot-frame N", "--script FILE"})
    EXPECT_NE(usage.find(name), std::string::npos) << name;
  // Every option named in the text is one the parser takes.
  for (size_t at = usage.find("  --"); at != std::string::npos; at = usage.find("  --", at + 1)) {
    // Skips the two spaces and cuts at the next space or newline: with "  --size WxH" at 0, the
    // blank is at 8, so 8 - 0 - 2 = 6 characters give "--size".
    const std::string name = usage.substr(at + 2, usage.find_first_of(" \n", at + 2) - at - 2);
    ClientOptions o;
    auto error = parse({name.c_str()}, o);
    // An option that takes a value is given none here, so that complaint still proves the parser
    // knows the name.
    EXPECT_TRUE(!error || error->find("needs a value") != std::string::npos) << name << ": " << *error;
  }
}

}  // namespace
