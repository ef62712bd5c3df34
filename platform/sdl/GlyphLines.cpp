#include "platform/sdl/GlyphLines.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <bit>
#include <string>

namespace sdl {

namespace {

constexpr std::uint32_t tag(char a, char b, char c, char d) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(a)) << 24 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b)) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(c)) << 8 | static_cast<unsigned char>(d);
}

// Characters the shaping engine lays out as their own glyph at its advance
// whenever the font has a glyph for them and no table of the font moves or
// replaces it: no marks, joiners, variation selectors, invisible format
// characters, controls, fraction slashes or emoji, which it combines,
// hides or places by rules of its own.
bool settable(std::uint32_t c) {
  struct Range {
    std::uint32_t from, to;
  };
  static constexpr Range kRanges[] = {
      {0x0020, 0x007E},   {0x00A0, 0x00AC},   {0x00AE, 0x024F},   {0x0391, 0x03A9},   {0x03B1, 0x03C9},
      {0x0401, 0x045F},   {0x2010, 0x2027},   {0x2030, 0x2043},   {0x2045, 0x205E},   {0x20A0, 0x20BF},
      {0x2100, 0x218F},   {0x2190, 0x2214},   {0x2216, 0x23FF},   {0x2460, 0x27BF},   {0x2E80, 0x2FDF},
      {0x3000, 0x3029},   {0x3030, 0x303F},   {0x3041, 0x3096},   {0x309B, 0x30FF},   {0x3105, 0x3163},
      {0x3165, 0x318E},   {0x3190, 0x31FF},   {0x3200, 0x33FF},   {0x3400, 0x4DBF},   {0x4E00, 0x9FFF},
      {0xAC00, 0xD7A3},   {0xF900, 0xFAFF},   {0xFE10, 0xFE19},   {0xFE30, 0xFE4F},   {0xFE50, 0xFE6B},
      {0xFF01, 0xFF9F},   {0xFFA1, 0xFFDC},   {0xFFE0, 0xFFEE},   {0x20000, 0x2FFFD},
  };
  for (const Range& r : kRanges) {
    if (c < r.from) return false;
    if (c <= r.to) return true;
  }
  return false;
}

// The next character of well-formed UTF-8 at `i` (advanced past it); false
// at a malformed sequence, which the shaping engine replaces by a mark.
bool nextChar(std::string_view s, std::size_t& i, std::uint32_t& c) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  if (b0 < 0x80) {
    c = b0;
    ++i;
    return true;
  }
  int n = 0;
  std::uint32_t least = 0;
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    n = 1, c = b0 & 0x1Fu, least = 0x80;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    n = 2, c = b0 & 0x0Fu, least = 0x800;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    n = 3, c = b0 & 0x07u, least = 0x10000;
  } else {
    return false;
  }
  if (s.size() - i <= static_cast<std::size_t>(n)) return false;
  for (int k = 1; k <= n; ++k) {
    const auto b = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
    if ((b & 0xC0) != 0x80) return false;
    c = c << 6 | (b & 0x3Fu);
  }
  if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
  i += static_cast<std::size_t>(n) + 1;
  return true;
}

}  // namespace

// ---------------------------------------------------------------------------

std::uint16_t FontPairs::u16(std::size_t at) const {
  if (!has(at, 2)) return 0;
  return static_cast<std::uint16_t>(data_[at] << 8 | data_[at + 1]);
}

std::uint32_t FontPairs::u32(std::size_t at) const {
  if (!has(at, 4)) return 0;
  return static_cast<std::uint32_t>(data_[at]) << 24 | static_cast<std::uint32_t>(data_[at + 1]) << 16 |
         static_cast<std::uint32_t>(data_[at + 2]) << 8 | data_[at + 3];
}

FontPairs::FontPairs(const unsigned char* data, std::size_t size) : data_(data), size_(data ? size : 0) {
  if (!has(0, 12)) return;
  std::size_t face = 0;
  if (u32(0) == tag('t', 't', 'c', 'f')) {
    if (u32(8) == 0 || !has(12, 4)) return;
    face = u32(12);  // the first face, the one the font library opens
  }
  const std::size_t tables = u16(face + 4);
  if (!has(face + 12, 16 * tables)) return;
  std::size_t gpos = 0, gposLength = 0, gsub = 0, gsubLength = 0, gdef = 0, gdefLength = 0;
  for (std::size_t i = 0; i < tables; ++i) {
    const std::size_t record = face + 12 + 16 * i;
    const std::uint32_t t = u32(record);
    const std::size_t at = u32(record + 8), length = u32(record + 12);
    switch (t) {
      case tag('G', 'P', 'O', 'S'): gpos = at, gposLength = length; break;
      case tag('G', 'S', 'U', 'B'): gsub = at, gsubLength = length; break;
      case tag('G', 'D', 'E', 'F'): gdef = at, gdefLength = length; break;
      // Old-style kerning, the other layout tables the shaping engine
      // prefers, and variable glyphs: not read here.
      case tag('k', 'e', 'r', 'n'):
      case tag('k', 'e', 'r', 'x'):
      case tag('m', 'o', 'r', 'x'):
      case tag('m', 'o', 'r', 't'):
      case tag('t', 'r', 'a', 'k'):
      case tag('f', 'v', 'a', 'r'):
      case tag('g', 'v', 'a', 'r'):
      case tag('C', 'F', 'F', '2'):
        return;
      default: break;
    }
  }
  if (gdef) {
    if (!has(gdef, gdefLength) || !has(gdef, 6) || u16(gdef) != 1) return;
    if (const std::size_t off = u16(gdef + 4)) {
      classes_ = gdef + off;
      const std::uint16_t format = u16(classes_);
      if (format == 1 ? !has(classes_, 6 + 2 * std::size_t{u16(classes_ + 4)})
                      : format != 2 || !has(classes_, 4 + 6 * std::size_t{u16(classes_ + 2)}))
        return;
    }
  }
  if (gsub && !readSubstitutions(gsub, gsubLength)) return;
  if (gpos && !readPositions(gpos, gposLength)) return;
  readable_ = true;
}

bool FontPairs::readSubstitutions(std::size_t at, std::size_t length) const {
  // Substitutions are not followed here: only a table without any passes.
  if (!has(at, length) || !has(at, 10) || u16(at) != 1) return false;
  const std::size_t list = at + u16(at + 8);
  return has(list, 2) && u16(list) == 0;
}

bool FontPairs::readPositions(std::size_t at, std::size_t length) {
  if (!has(at, length) || !has(at, 10) || u16(at) != 1) return false;
  const std::size_t list = at + u16(at + 8);
  if (!has(list, 2)) return false;
  const std::size_t lookups = u16(list);
  if (!has(list + 2, 2 * lookups)) return false;
  // A coverage lists its glyphs in order: checked once, searched by halving.
  auto coverageOk = [&](std::size_t cov, std::size_t& count) {
    const std::uint16_t format = u16(cov);
    const std::size_t n = u16(cov + 2);
    if (format == 1) {
      if (!has(cov + 4, 2 * n)) return false;
      for (std::size_t i = 1; i < n; ++i)
        if (u16(cov + 4 + 2 * i) <= u16(cov + 2 + 2 * i)) return false;
      count = n;
      return true;
    }
    if (format != 2 || !has(cov + 4, 6 * n)) return false;
    count = 0;
    for (std::size_t i = 0; i < n; ++i) {
      const std::size_t r = cov + 4 + 6 * i;
      if (u16(r) > u16(r + 2) || (i > 0 && u16(r) <= u16(r - 4))) return false;
      count = std::max<std::size_t>(count, std::size_t{u16(r + 4)} + u16(r + 2) - u16(r) + 1);
    }
    return true;
  };
  for (std::size_t l = 0; l < lookups; ++l) {
    const std::size_t lookup = list + u16(list + 2 + 2 * l);
    if (!has(lookup, 6)) return false;
    const std::uint16_t type = u16(lookup), flags = u16(lookup + 2);
    const std::size_t subtables = u16(lookup + 4);
    // Skipping base glyphs would pair glyphs that are not neighbours.
    if ((flags & 0x2) || !has(lookup + 6, 2 * subtables)) return false;
    for (std::size_t s = 0; s < subtables; ++s) {
      std::size_t sub = lookup + u16(lookup + 6 + 2 * s);
      std::uint16_t kind = type;
      if (kind == 9) {  // an extension holding the subtable further on
        if (!has(sub, 8) || u16(sub) != 1) return false;
        kind = u16(sub + 2);
        sub += u32(sub + 4);
      }
      // Only pair positioning is read here.
      if (kind != 2 || !has(sub, 10)) return false;
      PairTable p;
      p.at = sub;
      p.format = u16(sub);
      p.coverage = sub + u16(sub + 2);
      std::size_t covers = 0;
      if (!coverageOk(p.coverage, covers)) return false;
      if (p.format == 1) {
        const std::size_t record = 2 + 2 * std::size_t(std::popcount(unsigned{u16(sub + 4)} & 0xFFu)) +
                                   2 * std::size_t(std::popcount(unsigned{u16(sub + 6)} & 0xFFu));
        const std::size_t sets = u16(sub + 8);
        if (sets < covers || !has(sub + 10, 2 * sets)) return false;
        for (std::size_t i = 0; i < sets; ++i) {
          const std::size_t set = sub + u16(sub + 10 + 2 * i);
          if (!has(set, 2) || !has(set + 2, record * u16(set))) return false;
        }
      } else if (p.format != 2) {
        return false;
      }
      pairs_.push_back(p);
    }
  }
  return true;
}

long FontPairs::covered(std::size_t cov, std::uint32_t glyph) const {
  if (glyph > 0xFFFF) return -1;
  const std::size_t n = u16(cov + 2);
  std::size_t lo = 0, hi = n;
  if (u16(cov) == 1) {
    while (lo < hi) {
      const std::size_t mid = lo + (hi - lo) / 2;
      const std::uint16_t g = u16(cov + 4 + 2 * mid);
      if (g == glyph) return static_cast<long>(mid);
      if (g < glyph) lo = mid + 1;
      else hi = mid;
    }
    return -1;
  }
  while (lo < hi) {
    const std::size_t mid = lo + (hi - lo) / 2;
    const std::size_t r = cov + 4 + 6 * mid;
    if (glyph < u16(r)) hi = mid;
    else if (glyph > u16(r + 2)) lo = mid + 1;
    else return static_cast<long>(u16(r + 4) + (glyph - u16(r)));
  }
  return -1;
}

bool FontPairs::special(std::uint32_t glyph) const {
  if (!classes_) return false;
  if (u16(classes_) == 1) {
    const std::uint32_t first = u16(classes_ + 2), n = u16(classes_ + 4);
    return glyph >= first && glyph - first < n && u16(classes_ + 6 + 2 * (glyph - first)) >= 2;
  }
  // Every range is looked at: a glyph any of them classes apart counts.
  const std::size_t n = u16(classes_ + 2);
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t r = classes_ + 4 + 6 * i;
    if (glyph >= u16(r) && glyph <= u16(r + 2) && u16(r + 4) >= 2) return true;
  }
  return false;
}

bool FontPairs::begins(std::uint32_t glyph) const {
  for (const PairTable& p : pairs_)
    if (covered(p.coverage, glyph) >= 0) return true;
  return false;
}

bool FontPairs::moves(std::uint32_t first, std::uint32_t second) const {
  for (const PairTable& p : pairs_) {
    const long i = covered(p.coverage, first);
    if (i < 0) continue;
    if (p.format == 2) return true;
    const std::size_t record = 2 + 2 * std::size_t(std::popcount(unsigned{u16(p.at + 4)} & 0xFFu)) +
                               2 * std::size_t(std::popcount(unsigned{u16(p.at + 6)} & 0xFFu));
    // Every second glyph of the first is looked at, in whatever order they come.
    const std::size_t set = p.at + u16(p.at + 10 + 2 * static_cast<std::size_t>(i));
    for (std::size_t k = 0, n = u16(set); k < n; ++k)
      if (u16(set + 2 + record * k) == second) return true;
  }
  return false;
}

// ---------------------------------------------------------------------------

GlyphLines::GlyphLines(TTF_Font* font, const FontPairs& pairs, Budget& budget)
    : font_(font), pairs_(pairs), budget_(budget) {
  if (font_) {
    ascent_ = TTF_FontAscent(font_);
    height_ = TTF_FontHeight(font_);
  }
}

void GlyphLines::forget() {
  budget_.bytes -= std::min(budget_.bytes, pool_.size());
  glyphs_.clear();
  table_.clear();
  pool_.clear();
  pool_.shrink_to_fit();
}

void GlyphLines::dropPixels() {
  budget_.bytes -= std::min(budget_.bytes, pool_.size());
  pool_.clear();
  pool_.shrink_to_fit();
  for (Glyph& g : glyphs_)
    if (g.pixels == 1 && g.minx != g.maxx && g.miny != g.maxy) g.pixels = 0;
}

std::uint32_t GlyphLines::glyphOf(std::uint32_t code) {
  auto slot = [](std::uint32_t c, std::size_t mask) { return (c * 2654435761u >> 7) & mask; };
  if (table_.empty() || glyphs_.size() * 2 >= table_.size()) {
    std::vector<std::uint32_t> grown(std::max<std::size_t>(256, table_.size() * 2), 0);
    const std::size_t mask = grown.size() - 1;
    for (std::size_t i = 0; i < glyphs_.size(); ++i) {
      std::size_t s = slot(glyphs_[i].code, mask);
      while (grown[s]) s = (s + 1) & mask;
      grown[s] = static_cast<std::uint32_t>(i + 1);
    }
    table_.swap(grown);
  }
  const std::size_t mask = table_.size() - 1;
  std::size_t s = slot(code, mask);
  while (const std::uint32_t at = table_[s]) {
    if (glyphs_[at - 1].code == code) return at - 1;
    s = (s + 1) & mask;
  }
  Glyph g;
  g.code = code;
  if (settable(code)) {
    const int index = TTF_GlyphIsProvided32(font_, code);
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (index > 0 && !pairs_.special(static_cast<std::uint32_t>(index)) &&
        TTF_GlyphMetrics32(font_, code, &minx, &maxx, &miny, &maxy, &advance) == 0 && minx <= maxx &&
        miny <= maxy) {
      g.index = static_cast<std::uint32_t>(index);
      auto narrow = [](int v) { return static_cast<std::int16_t>(std::clamp(v, -30000, 30000)); };
      g.minx = narrow(minx), g.maxx = narrow(maxx), g.miny = narrow(miny), g.maxy = narrow(maxy);
      g.advance = narrow(advance);
      g.plain = true;
      g.begins = pairs_.begins(g.index);
      if (g.minx == g.maxx || g.miny == g.maxy) g.pixels = 1;  // nothing to draw
    }
  }
  glyphs_.push_back(g);
  table_[s] = static_cast<std::uint32_t>(glyphs_.size());
  return static_cast<std::uint32_t>(glyphs_.size() - 1);
}

bool GlyphLines::layout(std::string_view line, std::vector<std::uint32_t>& run) {
  if (!font_ || !pairs_.readable() || line.empty()) return false;
  run.clear();
  for (std::size_t i = 0; i < line.size();) {
    std::uint32_t code = 0;
    if (!nextChar(line, i, code)) return false;
    const std::uint32_t at = glyphOf(code);
    const Glyph& g = glyphs_[at];
    if (!g.plain) return false;
    if (!run.empty()) {
      const Glyph& prev = glyphs_[run.back()];
      if (prev.begins && pairs_.moves(prev.index, g.index)) return false;
    }
    run.push_back(at);
  }
  return true;
}

bool GlyphLines::layout(std::string_view line) {
  if (glyphs_.size() >= kMaxGlyphs) forget();
  return layout(line, run_);
}

GlyphLines::Bounds GlyphLines::place(const std::vector<std::uint32_t>& run, std::vector<int>& pens) const {
  Bounds b;
  b.maxy = height_;
  int pen = 0;
  pens.clear();
  for (const std::uint32_t at : run) {
    const Glyph& g = glyphs_[at];
    pens.push_back(pen);
    const int x = pen + g.minx, y = ascent_ - g.maxy;
    b.minx = std::min(b.minx, x);
    b.maxx = std::max(b.maxx, x + (g.maxx - g.minx));
    b.miny = std::min(b.miny, y);
    b.maxy = std::max(b.maxy, y + (g.maxy - g.miny));
    pen += g.advance;
  }
  b.maxx = std::max(b.maxx, pen);
  return b;
}

bool GlyphLines::measure(std::string_view line, int width, int& extent, int& count) {
  if (!layout(line)) return false;
  // As the font library goes: glyph by glyph, the width so far against the
  // width asked, stopping at the first glyph reaching it.
  int minx = 0, maxx = 0, pen = 0, fits = 0, fitWidth = 0;
  for (const std::uint32_t at : run_) {
    const Glyph& g = glyphs_[at];
    const int x = pen + g.minx;
    minx = std::min(minx, x);
    maxx = std::max(maxx, x + (g.maxx - g.minx));
    pen += g.advance;
    if (width > 0) {
      const int cw = std::max(maxx, pen) - minx;
      if (cw <= width) {
        fitWidth = cw;
        ++fits;
      }
      if (cw >= width) break;
    }
  }
  extent = fitWidth;
  count = fits;
  return true;
}

bool GlyphLines::width(std::string_view line, int& w) {
  if (!layout(line)) return false;
  const Bounds b = place(run_, pens_);
  w = b.maxx - b.minx;
  return true;
}

namespace {

void appendUtf8(std::string& s, std::uint32_t c) {
  if (c < 0x80) {
    s += static_cast<char>(c);
  } else if (c < 0x800) {
    s += static_cast<char>(0xC0 | c >> 6);
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    s += static_cast<char>(0xE0 | c >> 12);
    s += static_cast<char>(0x80 | (c >> 6 & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    s += static_cast<char>(0xF0 | c >> 18);
    s += static_cast<char>(0x80 | (c >> 12 & 0x3F));
    s += static_cast<char>(0x80 | (c >> 6 & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace

bool GlyphLines::readSheet(const std::vector<std::uint32_t>& glyphs) {
  // The glyphs in one line of the font library's, spaced so that two pixel
  // columns part each glyph's box from the next and from the line's ends.
  const std::uint32_t space = glyphOf(' ');
  const Glyph& sp = glyphs_[space];
  if (!sp.plain || sp.minx != sp.maxx || sp.advance <= 0) return false;
  const int spaceAdvance = sp.advance;
  sheet_.clear();
  int right = 0, pen = 0;
  for (const std::uint32_t at : glyphs) {
    const Glyph& g = glyphs_[at];
    while (pen + g.minx < right + 2) {
      sheet_ += ' ';
      pen += spaceAdvance;
    }
    appendUtf8(sheet_, g.code);
    right = pen + g.maxx;
    pen += g.advance;
  }
  while (pen < right + 2) {
    sheet_ += ' ';
    pen += spaceAdvance;
  }
  if (!layout(sheet_, sheetRun_)) return false;
  SDL_Surface* s = TTF_RenderUTF8_Blended(font_, sheet_.c_str(), SDL_Color{255, 255, 255, 255});
  if (!s) return false;
  readDrawn(s, sheetRun_, sheetPens_);
  SDL_FreeSurface(s);
  return true;
}

void GlyphLines::readDrawn(const SDL_Surface* s, const std::vector<std::uint32_t>& run, std::vector<int>& pens) {
  const Bounds b = place(run, pens);
  const int w = b.maxx - b.minx, h = b.maxy - b.miny;
  if (s->format->format != SDL_PIXELFORMAT_ARGB8888 || s->w != w || s->h != h) return;
  // The glyph boxes each column is in; read only where no two boxes share one.
  owners_.assign(static_cast<std::size_t>(w), 0);
  for (std::size_t i = 0; i < run.size(); ++i) {
    const Glyph& g = glyphs_[run[i]];
    const int x0 = pens[i] + g.minx - b.minx;
    for (int x = x0; x < x0 + (g.maxx - g.minx); ++x)
      if (owners_[static_cast<std::size_t>(x)]++) return;
  }
  // White throughout, and no alpha but in the boxes: the alpha of the whole
  // line is the alpha within the boxes (else some glyph's image is not its
  // box, and nothing is read).
  std::uint32_t white = 0xFFFFFFu;
  std::uint64_t alpha = 0, boxed = 0;
  for (int y = 0; y < h; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch);
    std::uint32_t rowAlpha = 0;
    for (int x = 0; x < w; ++x) {
      white &= row[x];
      rowAlpha += row[x] >> 24;
    }
    alpha += rowAlpha;
  }
  if ((white & 0xFFFFFFu) != 0xFFFFFFu) return;
  // Each box's alpha summed; a glyph not read yet takes its box's pixels
  // where a free column lies on either side of it (an image reaching past
  // its box would show there), kept if the sums agree.
  const std::size_t start = pool_.size();
  taken_.clear();
  for (std::size_t i = 0; i < run.size(); ++i) {
    Glyph& g = glyphs_[run[i]];
    const int bx = pens[i] + g.minx - b.minx, by = ascent_ - g.maxy - b.miny;
    const int bw = g.maxx - g.minx, bh = g.maxy - g.miny;
    const bool take = g.pixels == 0 && bx >= 1 && bx + bw < w && !owners_[static_cast<std::size_t>(bx - 1)] &&
                      !owners_[static_cast<std::size_t>(bx + bw)];
    std::uint8_t* to = nullptr;
    if (take) {
      g.pixels = 1;  // a glyph twice in the run is taken once
      g.at = static_cast<std::uint32_t>(pool_.size());
      taken_.push_back(run[i]);
      pool_.resize(pool_.size() + static_cast<std::size_t>(bw) * static_cast<std::size_t>(bh));
      to = pool_.data() + g.at;
    }
    for (int y = by; y < by + bh; ++y) {
      const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch) + bx;
      std::uint32_t rowAlpha = 0;
      for (int x = 0; x < bw; ++x) rowAlpha += row[x] >> 24;
      boxed += rowAlpha;
      if (to) {
        for (int x = 0; x < bw; ++x) to[x] = static_cast<std::uint8_t>(row[x] >> 24);
        to += bw;
      }
    }
  }
  if (boxed != alpha) {
    for (const std::uint32_t at : taken_) glyphs_[at].pixels = 0;
    pool_.resize(start);
    return;
  }
  budget_.bytes += pool_.size() - start;
}

bool GlyphLines::render(std::string_view line, SDL_Surface*& out) {
  out = nullptr;
  if (!layout(line)) return false;
  // Glyphs the font library drew before in a line they could not be read
  // from, or held more than twice each by this line: read now, together,
  // else one by one.
  unread_.clear();
  std::size_t untried = 0;
  for (const std::uint32_t at : run_) {
    const Glyph& g = glyphs_[at];
    if (g.pixels < 0) return false;
    if (g.pixels == 0) {
      unread_.push_back(at);
      if (!g.tried) ++untried;
    }
  }
  std::sort(unread_.begin(), unread_.end());
  unread_.erase(std::unique(unread_.begin(), unread_.end()), unread_.end());
  const auto fresh = static_cast<std::size_t>(
      std::count_if(unread_.begin(), unread_.end(), [&](std::uint32_t at) { return !glyphs_[at].tried; }));
  if (untried > 0 && untried < 2 * fresh) {
    // Few repeats: the font library draws the line, and the glyphs new to
    // it are read from its pixels where they can be (else from the next
    // line holding them).
    unread_.erase(std::remove_if(unread_.begin(), unread_.end(), [&](std::uint32_t at) { return !glyphs_[at].tried; }),
                  unread_.end());
  } else {
    untried = 0;
  }
  if (!unread_.empty()) {
    if (unread_.size() > 1) readSheet(unread_);
    for (const std::uint32_t at : unread_)
      if (glyphs_[at].pixels == 0 && (!readSheet({at}) || glyphs_[at].pixels == 0)) glyphs_[at].pixels = -1;
    for (const std::uint32_t at : unread_)
      if (glyphs_[at].pixels < 0) return false;
  }
  if (untried > 0) {
    out = TTF_RenderUTF8_Blended(font_, std::string(line).c_str(), SDL_Color{255, 255, 255, 255});
    if (out) readDrawn(out, run_, pens_);
    for (const std::uint32_t at : run_)
      if (glyphs_[at].pixels == 0) glyphs_[at].tried = true;
    return true;
  }
  const Bounds b = place(run_, pens_);
  const int w = b.maxx - b.minx, h = b.maxy - b.miny;
  if (w <= 0 || h <= 0) return false;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return false;
  // White everywhere, see-through but where a glyph lies: the glyphs' alpha
  // ORed in, as the font library lays glyphs that overlap. (Filled here, not
  // by SDL's fill, whose stores bypass the cache the glyphs are ORed in through.)
  for (int y = 0; y < h; ++y)
    std::fill_n(reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch), w, 0x00FFFFFFu);
  for (std::size_t i = 0; i < run_.size(); ++i) {
    const Glyph& g = glyphs_[run_[i]];
    const int gw = g.maxx - g.minx, gh = g.maxy - g.miny;
    const int x = pens_[i] + g.minx - b.minx, y = ascent_ - g.maxy - b.miny;
    const std::uint8_t* src = pool_.data() + g.at;
    for (int r = 0; r < gh; ++r) {
      auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + (y + r) * s->pitch) + x;
      for (int c = 0; c < gw; ++c) row[c] |= static_cast<std::uint32_t>(src[c]) << 24;
      src += gw;
    }
  }
  ++drawnHere_;
  out = s;
  return true;
}

}  // namespace sdl
