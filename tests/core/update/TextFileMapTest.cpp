/*
 * Pins the text layout of two content maps and the rules for the paths they hold. Client map text
 * goes through parseClientMap into a list, from there into a FileMap, and out again through
 * writeClientMap, so the reader must accept what the writer makes; the UI set makes a similar
 * trip. Malformed texts must be refused by both parsers. The ContentPath tests then check
 * isSafeContentPath on path text, and confinedPath also against real links on disk.
 */
#include "core/update/model/TextFileMap.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <fstream>
#include <filesystem>
#include <string>

#include "core/update/model/ContentPath.h"

using namespace core::update;

TEST(TextFileMap, ReadsTheSeedLayoutAndWritesTheWorkingLayout) {
  std::string seed =
      "local cexitfileMap = {\n"
      "['map/13110/front']={md5 = 'aaaa',size = 2548224,row = 14,col = 20},\n"
      "['effect/1/1.csprite']={md5 = 'bbbb',size = 10,row = 0,col = 0},\n"
      "}\nreturn cexitfileMap";
  auto entries = parseClientMap(seed);
  ASSERT_TRUE(entries);
  ASSERT_EQ(entries->size(), 2u);
  EXPECT_EQ((*entries)[0].first, "map/13110/front");
  EXPECT_EQ((*entries)[0].second.size, 2548224);
  EXPECT_EQ((*entries)[0].second.row, 14);
  EXPECT_EQ((*entries)[0].second.col, 20);

  // The parsed list keeps the order of the text, with map/ before effect/. After the trip through
  // FileMap, effect/ is written first.
  FileMap map(entries->begin(), entries->end());
  std::string written = writeClientMap(map);
  // The first entry follows the opening brace with no line break, unlike the seed, and row 14, col
  // 20 come out as 0, 0.
  EXPECT_EQ(written,
            "local cexitfileMap = {['effect/1/1.csprite']={md5 = 'bbbb',size = 10,row = 0,col = 0},\n"
            "['map/13110/front']={md5 = 'aaaa',size = 2548224,row = 0,col = 0},\n"
            "}\nreturn cexitfileMap");
  auto again = parseClientMap(written);
  ASSERT_TRUE(again);
  EXPECT_EQ(writeClientMap(FileMap(again->begin(), again->end())), written) << "byte for byte";

  EXPECT_EQ(writeClientMap({}), "local cexitfileMap = {}\nreturn cexitfileMap");
  EXPECT_TRUE(parseClientMap("local cexitfileMap = {}\nreturn cexitfileMap"));
}

TEST(TextFileMap, UiSetAndItsSeed) {
  // The UI set's seed carries the client map's variable name and is still accepted, while
  // writeUiSet puts cuifileMap in its place.
  auto seed = parseUiSet("local cexitfileMap = {\n}\nreturn cexitfileMap");
  ASSERT_TRUE(seed);
  EXPECT_TRUE(seed->empty());
  std::string written = writeUiSet({"ui/a.png", "ui/b/c.png"});
  EXPECT_EQ(written, "local cuifileMap = {['ui/a.png']=true,\n['ui/b/c.png']=true,\n}\nreturn cuifileMap");
  auto back = parseUiSet(written);
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, (std::vector<std::string>{"ui/a.png", "ui/b/c.png"}));
}

TEST(TextFileMap, RefusesAnythingButTheLayout) {
  const std::string head = "local cexitfileMap = {";
  const std::string tail = "}\nreturn cexitfileMap";
  auto entry = [](const std::string& path, const std::string& rest = "{md5 = 'ab',size = 1,row = 0,col = 0},\n") {
    return "['" + path + "']=" + rest;
  };
  // The zero byte case passes an explicit length of 3, since a plain literal would end at "a" and
  // become a valid path. Row 3 with col 0 is refused, though 0 with 0 and 14 with 20 are fine.
  // Even one line break after the tail is too much.
  const std::string cases[] = {
      head + entry("../outside") + tail,
      head + entry("a/../../b") + tail,
      head + entry("/etc/passwd") + tail,
      head + entry("a\\b") + tail,
      head + entry(std::string("a\0b", 3)) + tail,
      head + entry("") + tail,
      head + entry("a//b") + tail,
      head + entry("a", "{md5 = 'ab',size = -1,row = 0,col = 0},\n") + tail,
      head + entry("a", "{md5 = 'ab',size = 1,row = 3,col = 0},\n") + tail,
      head + entry("a", "{md5 = 'ab',size = 1,row = 0,col = 0}\n") + tail,
      head + entry("a", "{md5 = '',size = 1,row = 0,col = 0},\n") + tail,
      head + entry("a", "{md5='ab',size = 1,row = 0,col = 0},\n") + tail,
      head + entry("a", "{md5 = 'ab',size = 99999999999999999,row = 0,col = 0},\n") + tail,
      head + entry("a", "{md5 = 'ab',size = 1,row = 9999,col = 1},\n") + tail,
      head + entry("a") + tail + "\n",
      head + entry("a") + tail + "; os.execute('rm -rf /')",
      head + entry("a") + "}\nreturn",
      "local = {" + tail,
      head + "['a']=os.execute('x'),\n" + tail,
      "",
  };
  for (const auto& text : cases) {
    SCOPED_TRACE(text);
    TextMapError err;
    EXPECT_FALSE(parseClientMap(text, &err));
    // A refusal has to come with a reason in the error object.
    EXPECT_FALSE(err.what.empty());
    EXPECT_FALSE(parseUiSet(text));
  }
}

TEST(ContentPath, ConfinesPathsToThePackageFolder) {
  struct Case {
    std::string path;
    bool safe;
  } cases[] = {
      {"res_common/icon/title/a.png", true}, {"map/13110/front/0_0.jpg", true}, {"a", true},
      {"../a", false},  {"a/..", false},     {"a/./b", false},  {"/a", false},   {"a\\b", false},
      {"C:/a", false},  {"a'b", false},      {"a\nb", false},   {"", false},     {"a/", false},
      {std::string(600, 'a'), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(isSafeContentPath(c.path), c.safe);
    // An empty string is how confinedPath says no, so it must be empty exactly where
    // isSafeContentPath is false.
    EXPECT_EQ(confinedPath("/tmp/pkg/", c.path).empty(), !c.safe);
  }
  EXPECT_EQ(confinedPath("/tmp/pkg/", "x/y.png"), "/tmp/pkg/x/y.png");
}

// A link inside the package folder that leads out of it is never followed:
// a path through a linked folder, or onto a linked file, is refused.
TEST(ContentPath, LinksOutOfThePackageFolderAreRefused) {
  namespace fs = std::filesystem;
  // mkdtemp overwrites the six X characters in place, so it needs a writable, named string.
  std::string tmpl = (std::filesystem::temp_directory_path() / "pkglinkXXXXXX").string();
  const fs::path root = mkdtemp(tmpl.data());
  const fs::path pkg = root / "package", outside = root / "outside";
  fs::create_directories(pkg / "res");
  fs::create_directories(outside);
  std::ofstream(outside / "x.png") << "outside";
  fs::create_directory_symlink(outside, pkg / "linked");
  fs::create_symlink(outside / "x.png", pkg / "res" / "a.png");
  fs::create_directory_symlink(pkg / "res", pkg / "inner");  // stays inside: allowed
  const std::string folder = pkg.string() + "/";
  // Neither linked/new/y.png nor res/b.png exists. The first is refused because of its linked
  // parent and the second is allowed, so a missing target alone is no ground for refusal.
  struct Case {
    const char* path;
    bool allowed;
  } cases[] = {{"linked/x.png", false}, {"linked/new/y.png", false}, {"res/a.png", false},
               {"res/b.png", true},     {"inner/b.png", true}};
  for (const auto& c : cases) {
    EXPECT_EQ(confinedPath(folder, c.path).empty(), !c.allowed) << c.path;
  }
  // remove_all deletes links themselves without following them.
  fs::remove_all(root);
}
