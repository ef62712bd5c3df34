// Lines of text set from glyphs read once from the font library.
//
// The font library lays a line out with a shaping engine and draws it glyph
// by glyph through a small cache of its own, whose slots collide often in a
// CJK font: a long text reloads and redraws the same few glyphs again and
// again. Most lines of a game's texts are set by the glyphs' advances alone
// (no table of the font moves or replaces them): for those, GlyphLines
// measures and draws the line itself from each glyph's metrics and pixels,
// read once, to exactly what the font library gives for the same line.
// Any other line is left to the font library.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace sdl {

// The layout tables of a font file (its first face), read for what they do
// to a line besides laying its glyphs one after another at their advances:
// glyph pairs moved closer or apart, glyphs classed as marks or ligatures.
class FontPairs {
 public:
  // Reads nothing: no line is set by advances.
  FontPairs() = default;
  // The bytes must outlive this.
  FontPairs(const unsigned char* data, std::size_t size);

  // False when the font has tables not read here (substitutions, other
  // positionings, old-style kerning, variations) or tables it cannot read:
  // every line is then left to the font library.
  bool readable() const { return readable_; }
  // Classed as a mark, a ligature or a component.
  bool special(std::uint32_t glyph) const;
  // First of a pair some table may move.
  bool begins(std::uint32_t glyph) const;
  // The pair is moved by some table.
  bool moves(std::uint32_t first, std::uint32_t second) const;

 private:
  struct PairTable {
    std::size_t at = 0;        // the subtable
    std::size_t coverage = 0;  // its first glyphs
    int format = 0;            // 1: pairs listed glyph by glyph, 2: by classes (any second glyph counts)
  };
  bool readPositions(std::size_t at, std::size_t length);
  bool readSubstitutions(std::size_t at, std::size_t length) const;
  long covered(std::size_t coverage, std::uint32_t glyph) const;  // index in the coverage, -1 if not covered
  std::uint16_t u16(std::size_t at) const;
  std::uint32_t u32(std::size_t at) const;
  bool has(std::size_t at, std::size_t bytes) const { return at <= size_ && bytes <= size_ - at; }

  const unsigned char* data_ = nullptr;
  std::size_t size_ = 0;
  std::size_t classes_ = 0;  // the glyph class definition, 0 when none
  std::vector<PairTable> pairs_;
  bool readable_ = false;
};

// Lines of one open font (one size), set from its glyphs. A glyph's metrics
// are read when a line first holds it. The first line drawn with a glyph is
// drawn by the font library, and the glyph's pixels are read from it where it
// stands clear of its neighbours; else the next line holding it reads it with
// the others missing, drawn together by the font library, spaced apart (as
// does at once a line holding its new glyphs twice each or more). A line
// whose glyphs all have their pixels is drawn here. Both are kept until
// dropped.
class GlyphLines {
 public:
  // The bytes of glyph pixels held by the sets of one owner.
  struct Budget {
    std::size_t bytes = 0;
  };
  // `pairs` and `budget` must outlive this.
  GlyphLines(TTF_Font* font, const FontPairs& pairs, Budget& budget);
  GlyphLines(const GlyphLines&) = delete;
  GlyphLines& operator=(const GlyphLines&) = delete;

  // The font library's TTF_MeasureUTF8: the width of the characters that
  // fit `width` and their count. False when the line is not set here.
  bool measure(std::string_view line, int width, int& extent, int& count);
  // The font library's TTF_SizeUTF8 width. False when not set here.
  bool width(std::string_view line, int& w);
  // The font library's TTF_RenderUTF8_Blended in white: a new surface (the
  // caller frees it; nullptr when the font library gives none). False when
  // not set here.
  bool render(std::string_view line, SDL_Surface*& out);

  // Frees every glyph's pixels (read again when next drawn).
  void dropPixels();
  std::size_t glyphCount() const { return glyphs_.size(); }
  std::size_t pixelBytes() const { return pool_.size(); }
  // Lines drawn here from glyphs read before (not by the font library).
  std::size_t linesDrawnHere() const { return drawnHere_; }

  // Distinct glyphs kept at most: beyond them all are forgotten.
  static constexpr std::size_t kMaxGlyphs = 4096;

 private:
  struct Glyph {
    std::uint32_t code = 0;
    std::uint32_t index = 0;
    std::int16_t minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    bool plain = false;   // set by its advance; false: lines holding it go to the font library
    bool begins = false;  // first of a pair the font may move
    std::int8_t pixels = 0;  // 0: not read, 1: read (at `at`; none for an empty box), -1: cannot be drawn here
    bool tried = false;      // drawn by the font library in a line it could not be read from
    std::uint32_t at = 0;    // its alpha rows in pool_
  };
  // The box of a line's glyphs as the font library bounds it.
  struct Bounds {
    int minx = 0, maxx = 0, miny = 0, maxy = 0;
  };
  // The line's glyphs into `run`; false when the line is not set here.
  bool layout(std::string_view line, std::vector<std::uint32_t>& run);
  bool layout(std::string_view line);  // into run_
  // Where the font library puts the run's glyphs: each one's pen and their box.
  Bounds place(const std::vector<std::uint32_t>& run, std::vector<int>& pens) const;
  std::uint32_t glyphOf(std::uint32_t code);
  // The pixels of glyphs not read yet, from one line of them, spaced apart,
  // the font library draws; false when it cannot be drawn.
  bool readSheet(const std::vector<std::uint32_t>& glyphs);
  // The pixels of the run's glyphs not read yet, from the font library's
  // drawing of it, where each stands clear of the others.
  void readDrawn(const SDL_Surface* s, const std::vector<std::uint32_t>& run, std::vector<int>& pens);
  void forget();

  TTF_Font* font_;
  const FontPairs& pairs_;
  Budget& budget_;
  int ascent_ = 0, height_ = 0;
  std::size_t drawnHere_ = 0;
  std::vector<Glyph> glyphs_;
  std::vector<std::uint32_t> table_;  // open addressing: code -> glyph + 1 (0: empty)
  std::vector<std::uint8_t> pool_;
  std::vector<std::uint32_t> run_, unread_, sheetRun_, taken_;
  std::vector<int> pens_, sheetPens_;
  std::vector<int> owners_;  // per column of a sheet
  std::string sheet_;
};

}  // namespace sdl
