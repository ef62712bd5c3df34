// Lines set from glyphs read once: the same measures and pixels as the font
// library's for every line they set, and the font tables read for what may
// move a glyph off its advance.
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "platform/sdl/GlyphLines.h"
#include "platform/sdl/SdlRenderer.h"

namespace {

// --- The font tables ------------------------------------------------------

// A font file holding the given tables (no glyphs: only the layout tables are read).
struct Table {
  // Must be exactly four characters: fontFile writes it unpadded, and another length would shift
  // the rest of the directory.
  std::string tag;
  std::vector<std::uint8_t> bytes;
};

// Font files store numbers with the high byte first, whatever the machine's own order: 0x0102 is
// appended as 01, 02.
void put16(std::vector<std::uint8_t>& b, unsigned v) {
  b.push_back(static_cast<std::uint8_t>(v >> 8));
  b.push_back(static_cast<std::uint8_t>(v));
}
void put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
  put16(b, v >> 16);
  put16(b, v & 0xFFFF);
}
// Fills in an offset that was written as zero before its target's place was known; both bytes must
// already exist.
void set16(std::vector<std::uint8_t>& b, std::size_t at, unsigned v) {
  b[at] = static_cast<std::uint8_t>(v >> 8);
  b[at + 1] = static_cast<std::uint8_t>(v);
}

// Builds the file front to back: the collection header if asked for, the face's 12-byte header, a
// 16-byte record for each table, then the table bytes in the same order and without padding.
std::vector<std::uint8_t> fontFile(const std::vector<Table>& tables, bool collection = false) {
  std::vector<std::uint8_t> b;
  // The collection header takes 16 bytes: tag, version, face count and the offset of the single
  // face.
  const std::uint32_t face = collection ? 16 : 0;
  if (collection) {
    for (char c : std::string("ttcf")) b.push_back(static_cast<std::uint8_t>(c));
    put32(b, 0x00010000);
    put32(b, 1);
    put32(b, face);
  }
  put32(b, 0x00010000);
  put16(b, static_cast<unsigned>(tables.size()));
  put16(b, 0), put16(b, 0), put16(b, 0);
  // Table offsets count from the start of the file, also inside a collection. With one table its
  // bytes begin at 0 + 12 + 16 = 28, or at 44 in a collection.
  std::uint32_t at = face + 12 + 16 * static_cast<std::uint32_t>(tables.size());
  for (const Table& t : tables) {
    for (char c : t.tag) b.push_back(static_cast<std::uint8_t>(c));
    // The checksum is left zero; the readable cases below therefore also require that the reader
    // does not insist on it.
    put32(b, 0);
    put32(b, at);
    put32(b, static_cast<std::uint32_t>(t.bytes.size()));
    at += static_cast<std::uint32_t>(t.bytes.size());
  }
  for (const Table& t : tables) b.insert(b.end(), t.bytes.begin(), t.bytes.end());
  return b;
}

// A layout table (GPOS or GSUB) of the given lookups: type, flags, subtables.
struct Lookup {
  // Type 2 is pair adjustment in GPOS, the default here; in GSUB the same numbers mean other
  // lookups. The flags can tell a reader to skip kinds of glyphs.
  unsigned type = 2, flags = 0;
  std::vector<std::vector<std::uint8_t>> subtables;
};
// Writes a 10-byte header with empty script and feature offsets, then the lookup list. Offsets are
// reserved as zeros and set once the lookup or subtable they point to is about to be appended.
std::vector<std::uint8_t> layoutTable(const std::vector<Lookup>& lookups) {
  std::vector<std::uint8_t> b;
  put16(b, 1), put16(b, 0), put16(b, 0), put16(b, 0), put16(b, 10);
  const std::size_t list = b.size();
  put16(b, static_cast<unsigned>(lookups.size()));
  for (std::size_t i = 0; i < lookups.size(); ++i) put16(b, 0);
  for (std::size_t i = 0; i < lookups.size(); ++i) {
    // Lookup offsets count from the start of the list. With a single lookup the count and one
    // offset take 4 bytes, so the offset is 4.
    set16(b, list + 2 + 2 * i, static_cast<unsigned>(b.size() - list));
    const std::size_t lookup = b.size();
    put16(b, lookups[i].type), put16(b, lookups[i].flags), put16(b, static_cast<unsigned>(lookups[i].subtables.size()));
    for (std::size_t s = 0; s < lookups[i].subtables.size(); ++s) put16(b, 0);
    for (std::size_t s = 0; s < lookups[i].subtables.size(); ++s) {
      // Subtable offsets count from their own lookup, not from the list. Type, flags and count
      // fill 6 bytes, so a single subtable lies at offset 8.
      set16(b, lookup + 6 + 2 * s, static_cast<unsigned>(b.size() - lookup));
      b.insert(b.end(), lookups[i].subtables[s].begin(), lookups[i].subtables[s].end());
    }
  }
  return b;
}

// Pairs listed glyph by glyph: each first glyph (in order) with its second glyphs (in order).
std::vector<std::uint8_t> listedPairs(const std::vector<std::pair<unsigned, std::vector<unsigned>>>& firsts) {
  std::vector<std::uint8_t> b;
  // Value format 4 means that a pair holds just an advance change for the first glyph; the second
  // glyph has no value.
  put16(b, 1), put16(b, 0), put16(b, 0x0004), put16(b, 0), put16(b, static_cast<unsigned>(firsts.size()));
  for (std::size_t i = 0; i < firsts.size(); ++i) put16(b, 0);
  // The coverage table follows the set offsets: with two first glyphs it starts at 10 + 2 * 2 =
  // 14.
  set16(b, 2, static_cast<unsigned>(b.size()));
  put16(b, 1), put16(b, static_cast<unsigned>(firsts.size()));
  for (const auto& f : firsts) put16(b, f.first);
  for (std::size_t i = 0; i < firsts.size(); ++i) {
    // For firsts 10 and 11 the coverage ends at byte 22, where the set of 10 begins. Its count and
    // two 4-byte pairs take 10 bytes, so the set of 11 begins at 32.
    set16(b, 10 + 2 * i, static_cast<unsigned>(b.size()));
    put16(b, static_cast<unsigned>(firsts[i].second.size()));
    // 0xFFFE is -2 as a signed 16-bit value, so a listed pair really moves and isn't a zero entry.
    for (unsigned second : firsts[i].second) put16(b, second), put16(b, 0xFFFE);
  }
  return b;
}

// Pairs by classes: the first glyphs a range.
std::vector<std::uint8_t> classedPairs(unsigned from, unsigned to) {
  // A format 2 pair subtable with one class on either side. The class tables are absent, which
  // puts all glyphs in class 0, so any glyph following one in the range is moved. The header is 16
  // bytes and the single value 2, so the coverage lies at 18.
  std::vector<std::uint8_t> b;
  put16(b, 2), put16(b, 18), put16(b, 0x0004), put16(b, 0), put16(b, 0), put16(b, 0), put16(b, 1), put16(b, 1);
  put16(b, 0xFFFE);
  // Coverage as one range, both ends included.
  put16(b, 2), put16(b, 1), put16(b, from), put16(b, to), put16(b, 0);
  return b;
}

// A subtable wrapped in an extension.
std::vector<std::uint8_t> extension(unsigned type, const std::vector<std::uint8_t>& sub) {
  // The extension header is 2 + 2 + 4 = 8 bytes, so the wrapped subtable follows directly at
  // offset 8. The type given here is that of the wrapped subtable; the lookup around it has type
  // 9.
  std::vector<std::uint8_t> b;
  put16(b, 1), put16(b, type), put32(b, 8);
  b.insert(b.end(), sub.begin(), sub.end());
  return b;
}

// Glyph classes by ranges {first, last, class}.
std::vector<std::uint8_t> glyphClasses(const std::vector<std::vector<unsigned>>& ranges) {
  // The GDEF header is 12 bytes, so the class table starts at 12; the other three offsets are zero
  // because those tables are absent. Ranges must be given in ascending order.
  std::vector<std::uint8_t> b;
  put32(b, 0x00010000), put16(b, 12), put16(b, 0), put16(b, 0), put16(b, 0);
  put16(b, 2), put16(b, static_cast<unsigned>(ranges.size()));
  for (const auto& r : ranges) put16(b, r[0]), put16(b, r[1]), put16(b, r[2]);
  return b;
}

TEST(FontPairsTest, ReadsWhatMovesGlyphsAndRefusesWhatItCannotFollow) {
  const auto pairs = listedPairs({{10, {20, 30}}, {11, {20}}});
  const std::vector<std::uint8_t> emptyGsub = layoutTable({});
  // Coverage must list glyphs in ascending order; 11 before 10 breaks that rule while all offsets
  // remain valid.
  std::vector<std::uint8_t> unsorted = listedPairs({{11, {20}}, {10, {20}}});
  std::vector<std::uint8_t> truncated = layoutTable({{2, 0, {pairs}}});
  // The last four bytes are the pair (11, 20), whose set still claims one entry. The file's
  // directory records the shortened length, so the table itself runs past its end.
  truncated.resize(truncated.size() - 4);
  struct Case {
    const char* what;
    std::vector<std::uint8_t> file;
    bool readable;
  };
  // The order matters: the checks below pick files from this list by index, 1, 3 and 4 for listed
  // pairs and 2 for classed ones.
  const Case cases[] = {
      {"no layout tables", fontFile({{"cmap", {0, 0}}}), true},
      {"pairs listed glyph by glyph", fontFile({{"GPOS", layoutTable({{2, 0, {pairs}}})}}), true},
      {"pairs by classes", fontFile({{"GPOS", layoutTable({{2, 0, {classedPairs(40, 45)}}})}}), true},
      {"pairs in an extension", fontFile({{"GPOS", layoutTable({{9, 0, {extension(2, pairs)}}})}}), true},
      {"in a font collection", fontFile({{"GPOS", layoutTable({{2, 0, {pairs}}})}}, true), true},
      {"substitutions without lookups", fontFile({{"GSUB", emptyGsub}}), true},
      {"marks placed on bases", fontFile({{"GPOS", layoutTable({{4, 0, {pairs}}})}}), false},
      {"an extension of marks", fontFile({{"GPOS", layoutTable({{9, 0, {extension(4, pairs)}}})}}), false},
      {"pairs skipping base glyphs", fontFile({{"GPOS", layoutTable({{2, 2, {pairs}}})}}), false},
      {"a substitution", fontFile({{"GSUB", layoutTable({{1, 0, {pairs}}})}}), false},
      {"old-style kerning", fontFile({{"kern", {0, 0, 0, 0}}}), false},
      {"variable glyphs", fontFile({{"fvar", {0, 1, 0, 0}}}), false},
      {"first glyphs out of order", fontFile({{"GPOS", layoutTable({{2, 0, {unsorted}}})}}), false},
      {"a cut table", fontFile({{"GPOS", truncated}}), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sdl::FontPairs read(c.file.data(), c.file.size());
    EXPECT_EQ(read.readable(), c.readable);
  }
  EXPECT_FALSE(sdl::FontPairs().readable());
  // Twenty bytes keep the 12-byte file header but only half of the first 16-byte table record.
  const std::vector<std::uint8_t> cut(cases[1].file.begin(), cases[1].file.begin() + 20);
  EXPECT_FALSE(sdl::FontPairs(cut.data(), cut.size()).readable());

  // Which pairs move: {first, second, moved}, for the listed pairs (also
  // through an extension and in a collection) and the classed ones.
  const unsigned listed[][3] = {{10, 20, 1}, {10, 30, 1}, {10, 25, 0}, {11, 20, 1}, {11, 30, 0}, {12, 20, 0}, {20, 10, 0}};
  for (int file : {1, 3, 4}) {
    sdl::FontPairs read(cases[file].file.data(), cases[file].file.size());
    for (const auto& p : listed) {
      SCOPED_TRACE(std::string(cases[file].what) + " " + std::to_string(p[0]) + "," + std::to_string(p[1]));
      EXPECT_EQ(read.moves(p[0], p[1]), p[2] == 1);
      // begins tells whether a glyph can be the first of a moving pair, so 20 and 12 must fail
      // although 20 occurs as a second glyph.
      EXPECT_EQ(read.begins(p[0]), p[0] == 10 || p[0] == 11);
    }
  }
  sdl::FontPairs classed(cases[2].file.data(), cases[2].file.size());
  // Glyph 7 is listed nowhere: with one class for second glyphs any follower counts.
  EXPECT_TRUE(classed.moves(40, 7));
  EXPECT_TRUE(classed.moves(45, 45));
  EXPECT_TRUE(classed.begins(42));
  EXPECT_FALSE(classed.begins(46));
  // Glyph 40 is in the range, but only the first glyph is looked up there.
  EXPECT_FALSE(classed.moves(39, 40));

  // Glyph classes: bases and unclassed glyphs are plain, marks, ligatures and components not.
  const auto classes = fontFile({{"GDEF", glyphClasses({{1, 49, 1}, {50, 52, 3}, {60, 60, 2}, {70, 71, 4}})}});
  sdl::FontPairs classedGlyphs(classes.data(), classes.size());
  ASSERT_TRUE(classedGlyphs.readable());
  // 53, 59, 61 and 72 lie just outside the ranges and have no class.
  for (unsigned g : {1u, 49u, 53u, 59u, 61u, 72u}) EXPECT_FALSE(classedGlyphs.special(g)) << g;
  for (unsigned g : {50u, 52u, 60u, 70u, 71u}) EXPECT_TRUE(classedGlyphs.special(g)) << g;
}

// --- Lines against the font library -------------------------------------

std::vector<std::uint8_t> fileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Encodes one code point in one to four bytes: U+4E2D becomes E4 B8 AD.
std::string utf8(std::uint32_t c) {
  std::string s;
  if (c < 0x80) {
    s += static_cast<char>(c);
  } else if (c < 0x800) {
    s += static_cast<char>(0xC0 | c >> 6), s += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    s += static_cast<char>(0xE0 | c >> 12), s += static_cast<char>(0x80 | (c >> 6 & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    s += static_cast<char>(0xF0 | c >> 18), s += static_cast<char>(0x80 | (c >> 12 & 0x3F));
    s += static_cast<char>(0x80 | (c >> 6 & 0x3F)), s += static_cast<char>(0x80 | (c & 0x3F));
  }
  return s;
}

class GlyphLinesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    file = sdl::defaultFontFile();
    if (file.empty()) GTEST_SKIP() << "no font installed";
    if (!TTF_WasInit()) {
      // The library is started only if nobody else has done so, and ownsTtf makes TearDown stop
      // only what this fixture started. After a skip for a missing font the flag is still false.
      ASSERT_EQ(TTF_Init(), 0);
      ownsTtf = true;
    }
    bytes = fileBytes(file);
    pairs = sdl::FontPairs(bytes.data(), bytes.size());
  }
  void TearDown() override {
    if (ownsTtf) TTF_Quit();
  }
  std::string file;
  std::vector<std::uint8_t> bytes;
  sdl::FontPairs pairs;
  bool ownsTtf = false;
};

// Frees its surface at the end of the scope, also when an assertion returns early. It must not be
// copied, as both copies would free the same surface; whoever fills s again frees the old one
// first.
struct SurfaceOf {
  SDL_Surface* s = nullptr;
  ~SurfaceOf() {
    if (s) SDL_FreeSurface(s);
  }
};

// The lines a game draws: CJK notices, names and numbers, punctuation and
// symbols, kana and hangul, Latin pairs the font kerns, glyphs reaching over
// their neighbours, spaces at the ends; and random mixes of them.
TEST_F(GlyphLinesTest, LinesAreMeasuredAndDrawnAsTheFontLibraryDoes) {
  struct Row {
    std::string text;
    bool cjk;  // only CJK characters: set from glyphs whenever the font's tables allow
  };
  std::vector<Row> rows = {
      {"系统公告：今晚八点开启攻城战，请各位勇士做好准备。", true},
      {"远方的客人远方的客人远方的客人", true},
      {"《天下》【活动】“限时”……——！？、", true},
      {"中", true},
      {"ＬＶ９９ 攻击＋１２０％", false},
      {"1区 新服", false},
      {"player001", false},
      {"AVATAR To Wa Yo LT P. F, \"V\" 'A'", false},
      {"jjjj ffff //// \\\\ ____ [[]] {} |||", false},
      {"  中 文  ", false},
      {"★☆●○■□◆◇※→←↑↓①②③℃ⅠⅡⅢ·×÷", false},
      {"ひらがな カタカナ ｶﾀｶﾅ 한국어 입니다", false},
      {"Lv.99 攻击+120% 暴击率 35.5% (MAX)", false},
      {"e\u0301 a\u200Db \u2044 x\tz \xEF\xB8\x8F", false},
      {"bad \xC3 utf \xE4\xB8", false},
      {"ΑΒΓ αβγ Привет Ça déjà vu", false},
  };
  // A fixed seed and plain remainders instead of a library distribution give the same lines on all
  // platforms, so a failure can be repeated.
  std::mt19937 random(7);
  const std::vector<std::uint32_t> pool = {0x4E2D, 0x6587, 0x653B, 0x57CE, 0x6218, 0x3002, 0xFF0C, 0xFF1A, 0x300A,
                                           0x300B, 0x0041, 0x0056, 0x0057, 0x0061, 0x0066, 0x006A, 0x0020, 0x0031,
                                           0x002E, 0x2026, 0x2605, 0x3042, 0x30AB, 0xAC00, 0x0301, 0x200B, 0x3000};
  for (int i = 0; i < 40; ++i) {
    std::string s;
    const int n = 1 + static_cast<int>(random() % 30);
    for (int k = 0; k < n; ++k) s += utf8(pool[random() % pool.size()]);
    rows.push_back({s, false});
  }

  int set = 0;
  std::size_t drawnHere = 0;
  for (int size : {6, 9, 13, 20, 31}) {
    TTF_Font* font = TTF_OpenFont(file.c_str(), size);
    ASSERT_NE(font, nullptr);
    sdl::GlyphLines::Budget budget;
    sdl::GlyphLines lines(font, pairs, budget);
    for (const Row& row : rows) {
      SCOPED_TRACE("size " + std::to_string(size) + ": " + row.text);
      int w = 0;
      // False means that this line isn't set from glyphs, and w isn't used then. That is a valid
      // answer except for the CJK rows checked next.
      const bool ours = lines.width(row.text, w);
      if (row.cjk && pairs.readable()) {
        bool provided = true;
        // Characters of the CJK rows are three bytes each in UTF-8, so the loop can step by three
        // and decode directly: E4 B8 AD gives 0x4E2D. A row added with the flag must keep to such
        // characters.
        for (std::size_t i = 0; i < row.text.size(); i += 3) {
          const std::uint32_t c = (row.text[i] & 0x0Fu) << 12 | (row.text[i + 1] & 0x3Fu) << 6 | (row.text[i + 2] & 0x3Fu);
          provided = provided && TTF_GlyphIsProvided32(font, c) != 0;
        }
        // If the installed font lacks one of the characters, the line may be refused.
        if (provided) {
          EXPECT_TRUE(ours) << "a CJK line is left to the font library";
        }
      }
      if (!ours) continue;
      ++set;
      int tw = 0, th = 0;
      ASSERT_EQ(TTF_SizeUTF8(font, row.text.c_str(), &tw, &th), 0);
      EXPECT_EQ(w, tw);
      for (int width : {1, 5, 13, 40, 57, 100, 250, 2000}) {
        int extent = -1, count = -1, tExtent = -1, tCount = -1;
        // Once width accepts a line, measure must accept it at all these widths, from 1 pixel up
        // to 2000.
        ASSERT_TRUE(lines.measure(row.text, width, extent, count));
        ASSERT_EQ(TTF_MeasureUTF8(font, row.text.c_str(), width, &tExtent, &tCount), 0);
        EXPECT_EQ(extent, tExtent) << "width " << width;
        EXPECT_EQ(count, tCount) << "width " << width;
      }
      // Drawn twice: the first drawing reads the glyphs (from the font
      // library's drawing of the line, or of the glyphs spaced apart), the
      // second lays them out here.
      SurfaceOf mine, first, theirs;
      if (!lines.render(row.text, first.s)) continue;  // a glyph it cannot draw: the line goes to the font library
      // The counter tells which path drew the line: equal pixels alone would not show whether the
      // glyphs or the font library made them.
      const std::size_t before = lines.linesDrawnHere();
      if (!lines.render(row.text, mine.s)) continue;
      if (row.cjk) {
        EXPECT_EQ(lines.linesDrawnHere(), before + 1) << "a CJK line drawn again is left to the font library";
      }
      theirs.s = TTF_RenderUTF8_Blended(font, row.text.c_str(), SDL_Color{255, 255, 255, 255});
      ASSERT_NE(theirs.s, nullptr);
      ASSERT_NE(mine.s, nullptr);
      // The rows are compared below as raw 4-byte pixels, so format and size have to agree first.
      ASSERT_EQ(mine.s->format->format, theirs.s->format->format);
      ASSERT_EQ(mine.s->w, theirs.s->w);
      ASSERT_EQ(mine.s->h, theirs.s->h);
      // Counts rows that differ, so a bad line reports one number instead of a failure for each
      // row.
      int differing = 0;
      for (int y = 0; y < mine.s->h; ++y)
        differing += std::memcmp(static_cast<const std::uint8_t*>(mine.s->pixels) + y * mine.s->pitch,
                                 static_cast<const std::uint8_t*>(theirs.s->pixels) + y * theirs.s->pitch,
                                 static_cast<std::size_t>(mine.s->w) * 4) != 0;
      EXPECT_EQ(differing, 0) << "rows differ";
    }
    // Only this set draws on the budget, so the shared total must equal the set's own count.
    EXPECT_EQ(budget.bytes, lines.pixelBytes());
    drawnHere += lines.linesDrawnHere();
    TTF_CloseFont(font);
  }
  // The loop skips refused lines, so these totals make sure that with readable tables some lines
  // were measured and drawn here.
  if (pairs.readable()) {
    EXPECT_GT(set, 0);
    EXPECT_GT(drawnHere, 0u);
  }
}

// Dropped pixels are read again the same; a set holds a bounded number of glyphs.
TEST_F(GlyphLinesTest, DroppedAndForgottenGlyphsComeBackTheSame) {
  if (!pairs.readable()) GTEST_SKIP() << "the font's tables are not read here";
  TTF_Font* font = TTF_OpenFont(file.c_str(), 11);
  ASSERT_NE(font, nullptr);
  sdl::GlyphLines::Budget budget;
  sdl::GlyphLines lines(font, pairs, budget);
  const std::string text = "系统公告：今晚八点开启攻城战";
  // Each drawn twice: read, then laid out here.
  SurfaceOf first, again, later, reading;
  // The first drawing may go through the font library to read glyphs; only the second is kept and
  // must raise the counter by exactly one. The surface of the last first drawing is freed before
  // its pointer is reused.
  auto drawTwice = [&](SurfaceOf& out) {
    if (reading.s) SDL_FreeSurface(reading.s);
    reading.s = nullptr;
    ASSERT_TRUE(lines.render(text, reading.s));
    const std::size_t before = lines.linesDrawnHere();
    ASSERT_TRUE(lines.render(text, out.s));
    EXPECT_EQ(lines.linesDrawnHere(), before + 1);
  };
  drawTwice(first);
  EXPECT_GT(budget.bytes, 0u);
  // Dropping the pixels must return their bytes to the budget in full; the next drawing then has
  // to read them again.
  lines.dropPixels();
  EXPECT_EQ(budget.bytes, 0u);
  drawTwice(again);
  // More distinct characters than a set keeps, a line at a time.
  std::string line;
  int extent = 0, count = 0;
  // The characters are consecutive from U+4E00, so none repeats and the set is forced past its
  // limit.
  for (std::uint32_t c = 0x4E00; c < 0x4E00 + sdl::GlyphLines::kMaxGlyphs + 600; ++c) {
    line += utf8(c);
    // 600 bytes are 200 three-byte characters; a shorter rest at the end isn't measured.
    if (line.size() >= 3 * 200) {
      ASSERT_TRUE(lines.measure(line, 100000, extent, count));
      // The limit may be passed by the characters of one line, hence the extra 200.
      EXPECT_LE(lines.glyphCount(), sdl::GlyphLines::kMaxGlyphs + 200);
      line.clear();
    }
  }
  // More distinct characters than the set keeps have gone through by now, so this drawing shows
  // that forgetting glyphs doesn't change the result.
  drawTwice(later);
  for (SDL_Surface* s : {again.s, later.s}) {
    ASSERT_EQ(s->w, first.s->w);
    ASSERT_EQ(s->h, first.s->h);
    for (int y = 0; y < s->h; ++y)
      EXPECT_EQ(std::memcmp(static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch,
                            static_cast<const std::uint8_t*>(first.s->pixels) + y * first.s->pitch,
                            static_cast<std::size_t>(s->w) * 4),
                0);
  }
  // The byte count must still balance after pixels were dropped, glyphs forgotten and both read
  // again.
  EXPECT_EQ(budget.bytes, lines.pixelBytes());
  TTF_CloseFont(font);
}

}  // namespace
