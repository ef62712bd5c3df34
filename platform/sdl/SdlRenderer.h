// The desktop renderer: draws the commands of the shared draw traversal with
// an SDL renderer (a window's, or a software one over a surface for tests and
// benchmarks). The design space (1280 x 720 by default) is scaled to fit the
// output: the smaller of width / design width and height / design height,
// origin at the bottom left.
//
// Pictures are loaded once per file (PNG and JPEG through SDL2_image, our
// plain-colour placeholder pictures made here); a picture that cannot be
// found or read is drawn as a plain box with its name. Texts are drawn with
// SDL2_ttf in a CJK-capable font and shrunk until they fit their box, so they
// never spill over their neighbours.
#pragma once

#include <algorithm>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/qv/DrawList.h"
#include "platform/sdl/GlyphLines.h"
#include "platform/sdl/PngPixels.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
struct SDL_FRect;
struct SDL_Rect;
typedef struct _TTF_Font TTF_Font;

namespace sdl {

// The font used when a text names none we know: our shipped one, else the
// system's CJK font.
std::string defaultFontFile();

// The screen in design points for an output of w x h pixels: the design
// size grown along one side to the output's proportions (a wide phone gets
// a wider screen, a 4:3 tablet a taller one), never smaller than the design.
engine::Size screenForOutput(const engine::Size& design, int w, int h);

class SdlRenderer : public qv::DrawSink {
 public:
  // Does not own the SDL renderer.
  explicit SdlRenderer(SDL_Renderer* renderer, engine::Size design = engine::Size(1280, 720));
  ~SdlRenderer() override;
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  void setFontFile(const std::string& file);
  const std::string& fontFile() const { return fontFile_; }
  void setClearColour(const engine::Color4B& c) { clear_ = c; }
  const engine::Color4B& clearColour() const { return clear_; }

  // Reads the output size (call after the window changes).
  void updateViewport();
  float scale() const { return scale_; }
  int outputWidth() const { return outW_; }
  int outputHeight() const { return outH_; }
  // Design point to output pixel and back.
  engine::Vec2 toPixels(const engine::Vec2& design) const;
  engine::Vec2 toDesign(float px, float py) const;

  void beginFrame() override;
  void draw(const qv::DrawCommand& command) override;
  void endFrame() override;

  // The output's pixels as a surface (ARGB8888); the caller frees it.
  SDL_Surface* readPixels() const;
  // Saves the output as PNG; false on failure.
  bool savePng(const std::string& path) const;

  std::size_t textureCount() const { return textures_.size(); }
  std::size_t textCount() const { return texts_.size(); }
  // Drops every loaded picture and text.
  void dropCaches();

 private:
  struct Picture {
    SDL_Texture* texture = nullptr;
    SDL_Texture* gray = nullptr;
    // A small picture with no alpha channel (a map's tile) made once more in
    // the output's own format, every pixel opaque: its plain unscaled copies
    // take SDL's straight copy, not a conversion pixel by pixel (every other
    // copy takes `texture`, which a faded or tinted copy blends by the rules
    // of its own format).
    SDL_Texture* plain = nullptr;
    int w = 0, h = 0;
    bool failed = false;
    // Every pixel fully covers what lies beneath: drawn without blending
    // (a plain copy, far cheaper on the software renderer) when nothing
    // else asks to blend it.
    bool opaque = false;
    // Of the nine pieces a grown picture is drawn in (row by row from the
    // top left), those with no see-through pixel: bit 3 * row + column.
    std::uint16_t opaquePieces = 0;
    // A rectangle of the picture's pixels (picture pixels, from the top
    // left) with no see-through pixel: what lies under it when it is drawn
    // unscaled is covered (empty: none is known).
    struct Area {
      int x = 0, y = 0, w = 0, h = 0;
    } opaqueInside;
    // Every pixel the same colour (a plain placeholder, a mask): drawn as a
    // box of that colour, however it is grown. A plain placeholder's texture
    // is made only when a turned or added copy asks for it.
    bool uniform = false;
    engine::Color4B colour{255, 255, 255, 255};
  };
  struct Text {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
    std::uint64_t lastFrame = 0;
  };
  // `loaded`, when given, receives the decoded pixels of a picture loaded by
  // this call (nullptr otherwise): the caller frees them before another
  // picture is loaded (they may lie in the room decodes reuse).
  Picture& pictureFor(const std::string& file, SDL_Surface** loaded = nullptr);
  // The picture's texture, made now when it was put off; false if it cannot be.
  bool textureOf(const std::string& file, Picture& p);
  Picture whitePicture();
  SDL_Surface* loadSurface(const std::string& file) const;
  // The texture of decoded pixels; an opaque picture's is made in the
  // output's own format (see opaqueFormat_). A large see-through one of
  // 8 bits a channel keeps the decoded format, in a texture whose pixels can
  // be read where they lie (locked: the software renderer's textures are
  // the same however they may be reached).
  SDL_Texture* textureFrom(SDL_Surface* s, bool opaque);
  // A streaming texture of the surface's own format holding its pixels, or nullptr.
  SDL_Texture* readableTexture(SDL_Surface* s);
  // A streaming texture of `format` holding the surface's pixels converted, or nullptr.
  SDL_Texture* convertedTexture(SDL_Surface* s, std::uint32_t format);
  static constexpr int kPlainArea = 128 * 128;  // larger pictures get no plain texture
  static constexpr int kReadableArea = 256 * 256;  // smaller see-through pictures' textures are not read
  SDL_Texture* plainTextureFrom(SDL_Surface* s);
  SDL_Texture* grayOf(const std::string& file, Picture& p);
  TTF_Font* font(int pixels);
  // The lines of `f` set from glyphs read once (nullptr: every line goes to the font library).
  GlyphLines* linesOf(TTF_Font* f);
  // `maxLines` (0: all) keeps the first lines only.
  Text* textFor(const std::string& text, int pixels, int wrapPx, int align, size_t maxLines = 0);
  // The lines of `text` at `pixels`, broken at newlines and, with a width, to
  // fit it (at spaces where it can); and those lines drawn one under another.
  // `set`, when given, measures the lines it sets (as the font library would).
  static std::vector<std::string> wrapLines(TTF_Font* f, GlyphLines* set, int pixels, const std::string& text,
                                            int wrapPx, size_t maxLines = 0);
  // wrapLines through the last text wrapped: the fit search and the drawing
  // of a text at the size found wrap it once between them.
  const std::vector<std::string>& wrapped(TTF_Font* f, int pixels, const std::string& text, int wrapPx,
                                          size_t maxLines);
  // Lines of the font that show in the box (the last one may show in part).
  static size_t linesIn(const engine::Rect& box, TTF_Font* f);
  static SDL_Surface* renderLines(TTF_Font* f, GlyphLines* set, const std::vector<std::string>& lines, int align);
  // The characters that can show in the box at `pixels`: a glyph takes a
  // third of the size across at least and all of it down; an unbounded side
  // is the output's, and a side a few screens long at most (a text that
  // scrolls through a clip).
  static constexpr float kScreensOfText = 4;
  size_t capacity(const engine::Rect& box, int pixels) const;
  // True when `text` (of `chars` characters) at `pixels` fits the box; measured without drawing.
  bool textFits(const std::string& text, size_t chars, int pixels, int wrapPx, const engine::Rect& box);
  // The largest size below `pixels` (the smallest allowed at least) at which `text` fits the box.
  int shrunkSize(const std::string& text, size_t chars, int pixels, int wrapPx, const engine::Rect& box);
  // A frame's commands are held until its end: whatever lies under the last
  // picture that covers the whole output with opaque pixels is not drawn
  // (the pixels come out the same). Commands outside a frame run at once.
  void run(const qv::DrawCommand& c);
  bool coversOutput(const qv::DrawCommand& c);
  // The output pixels a picture command covers with opaque pixels of its
  // own (drawn unscaled, stretched whole or grown in its nine pieces,
  // upright, unfaded and outside every clip); false
  // when it covers none known. Only large pictures loaded on an earlier
  // frame are looked at: pictures and boxes held before such a command that
  // lie wholly within what it covers are not drawn.
  bool coveredBy(const qv::DrawCommand& c, SDL_Rect& covered) const;
  static constexpr int kCoverArea = 256 * 256;
  // The output pixels a picture or box command may touch at most.
  SDL_Rect reach(const qv::DrawCommand& c) const;
  std::vector<char> hidden_;  // of the frame's held commands, those drawn over whole
  bool inFrame_ = false;
  std::vector<qv::DrawCommand> held_;  // kept between frames: their strings keep their room
  size_t heldCount_ = 0;
  void drawPicture(const qv::DrawCommand& c);
  void drawMissing(const qv::DrawCommand& c);
  // A picture stretched out of its proportions or grown beyond its size (a
  // panel, a button, a frame) keeps its corners: nine pieces, the corners at
  // their own size, the edges stretched one way and the middle both. False
  // when a plain copy serves.
  static constexpr float kGrownBeyond = 1.05f;
  // `blended`: the copy blends at full opacity, so pieces with no
  // see-through pixel may be copied plainly.
  bool drawSliced(SDL_Texture* tex, const Picture& p, const std::string& file, SDL_Surface* pixels, bool blended,
                  float x, float y, float dw, float dh);
  // The `n` pieces of a grown picture (the copies of `parts` of `tex` to
  // `tos`, in this order) blended at full opacity, untinted, at once: what
  // lies beneath the whole picture is read, every piece copied plainly
  // (which samples as the blend does), the pieces read back and blended over
  // what lay beneath here, each as the software renderer's blend of that
  // piece rounds (unscaled or stretched), and the result copied back
  // plainly: one read, one blend and one copy for the picture in place of a
  // blended copy a piece (the software renderer's blends of small pieces
  // cost several times their plain copies). Only where no two pieces
  // overlap and every piece lies within the output. False when it does not
  // apply (nothing is drawn; the caller copies the pieces its own way).
  // `own`, when given, holds the picture's pixels: where nothing clips the
  // picture the pieces are stretched from them here (as stretchIndex
  // samples), not copied by the renderer first.
  struct Own;
  bool blendPieces(SDL_Texture* tex, const SDL_Rect* parts, const SDL_FRect* tos, int n, const Own* own = nullptr);
  // The pixels (ARGB8888) of a see-through picture drawn in pieces, kept
  // from its decoding so that its pieces are stretched here on later frames
  // too; a bounded number of bytes of them.
  struct Own {
    std::vector<std::uint32_t> argb;
    int w = 0, h = 0;
    std::uint64_t lastFrame = 0;
  };
  // Those of `file` (made from `fresh`, its decoded pixels, when not kept
  // yet); nullptr when none are kept or they are not those of `tex`.
  const Own* ownPixels(const std::string& file, const SDL_Surface* fresh, SDL_Texture* tex);
  std::unordered_map<std::string, Own> own_;
  size_t ownBytes_ = 0;
  static constexpr size_t kOwnBytes = 8u << 20;
  static constexpr int kOwnArea = 512 * 512;  // larger pictures are not kept
  // The column (row) of a piece `from` pixels long that pixel `i` of its
  // copy `to` pixels long samples; and whether the renderer's stretched
  // copy of a picture of `format` samples so (measured once a format on a
  // renderer of its own).
  static int stretchIndex(int from, int to, int i) {
    const std::uint64_t step = (static_cast<std::uint64_t>(from) << 16) / static_cast<std::uint64_t>(to);
    return static_cast<int>(((step >> 1) + static_cast<std::uint64_t>(i) * step) >> 16);
  }
  bool stretchSamplesAsOurs(std::uint32_t format);
  std::vector<std::pair<std::uint32_t, bool>> samplesChecked_;
  // A see-through picture (the `src` part of it) copied unscaled to `dst`,
  // blended at full opacity, untinted: what lies beneath is read, the
  // picture's pixels blended over it here as the software renderer's
  // unscaled blend of that texture rounds, and the result copied back
  // plainly (the renderer's own unscaled blend of a picture of another
  // format than the output's goes pixel by pixel through a slow general
  // path). The pixels are `s`, the decoded ones its texture was made from,
  // when at hand; else (for a picture of another format only) the texture
  // copied plainly and read back. False when it does not apply (nothing is
  // drawn; the caller copies the picture).
  bool blendDecoded(SDL_Texture* tex, const SDL_Surface* s, const SDL_Rect& src, const SDL_FRect& dst);
  static constexpr int kDecodedArea = 32 * 32;  // smaller copies blend as cheaply as they are
  // blendDecoded on a later frame, for a picture whose texture lets its
  // pixels be read where they lie (see textureFrom): those pixels are the
  // decoded ones, so the picture is blended here on every frame, not by the
  // renderer's general per-pixel path. False when it does not apply.
  bool blendReadable(SDL_Texture* tex, const SDL_Rect& src, const SDL_FRect& dst);
  // How the software renderer blends a see-through picture whose texture
  // is of `format` over the output (measured once a format on a renderer of
  // its own): 0 not as ours, 1 unscaled as unscaledRow, 2 unscaled as
  // unscaledOtherRow; stretched as blendRow either way.
  int piecesBlend(std::uint32_t format);
  std::vector<std::pair<std::uint32_t, int>> piecesBlend_;
  // A large piece of `file` stretched to w x h once, so that a frame blends
  // it unscaled (the software renderer blends a stretched copy slowly);
  // nullptr when it cannot be made.
  // `pixels`: the file's decoded pixels when at hand (else it is read again).
  // What is kept of a piece is its own pixels (ARGB8888) and, for each
  // column and each row of the stretched piece, the column and the row of
  // the piece it samples (as SDL_BlitScaled samples, measured on a row and a
  // column of numbered pixels): the stretched pixels are made as they are
  // drawn, not held. Its texture is made only when a frame cannot blend
  // them itself.
  struct Stretched;
  Stretched* stretchedPiece(const std::string& file, SDL_Surface* pixels, int px, int py, int pw, int ph, int w,
                            int h);
  struct Stretched {
    SDL_Texture* texture = nullptr;
    std::vector<std::uint32_t> source;  // the piece's own pixels, pw x ph
    std::vector<std::uint32_t> column, row;  // w and h of them
    int pw = 0, ph = 0, w = 0, h = 0;
    std::uint64_t lastFrame = 0;
    size_t bytes = 0;  // those of its stretched pixels
    // Stretched row `y`, columns [x, x + n), into `out`.
    void stretchRow(std::uint32_t* out, int y, int x, int n) const;
  };
  // The piece's texture, made now from its pixels when it was put off; nullptr if it cannot be.
  SDL_Texture* textureOf(Stretched& piece);
  // A stretched piece copied unscaled at `to` (its size), blended at full
  // opacity, untinted: the software renderer's unscaled blend is done here
  // (what lies beneath read, the piece's stretched pixels blended over it as
  // that blend rounds them, the result copied back plainly), several times
  // cheaper. False when it does not apply (the caller copies its texture).
  bool blendUnscaled(const Stretched& piece, const SDL_FRect& to);
  // Whether the renderer's unscaled blend rounds as blendUnscaled does
  // (measured once on a renderer of its own).
  bool unscaledBlendRoundsAsOurs();
  int unscaledChecked_ = -1;  // -1: not yet known
  // blendTarget_ at least w x h, with blendUnder_ as large; false if it cannot be made.
  bool blendRoom(int w, int h);
  static constexpr size_t kStretchedBytes = 24u << 20;
  static constexpr int kStretchedArea = 256 * 256;  // smaller pieces blend cheaply as they are
  std::unordered_map<std::string, Stretched> stretched_;
  size_t stretchedBytes_ = 0;
  // A picture whose see-through pixels all lie in its four corner pieces,
  // grown or shrunk whole (not in pieces) and blended at full opacity: the
  // software renderer's stretched blend costs several times its plain
  // stretch. It is copied plainly, stretched as the blend would stretch it,
  // and only its corners are blended again over what lay beneath them: the
  // pixels under each corner are read before the copy and put back after
  // it, then the corner's own stretched pixels (read from the plain copy
  // the first time it is drawn at that size) are blended over them through
  // a copy halved in both directions, which samples and blends as the
  // picture's own stretched copy does. Only where nothing clips the copy
  // (a clipped stretch samples otherwise). False when it does not apply
  // (the caller copies the picture its own way). Where the picture's
  // texture lets its pixels be read (see textureFrom) and the renderer's
  // plain stretch samples as ours, the plain copy is made here from them
  // (the renderer's plain stretch of a picture of another format than the
  // output's goes pixel by pixel through its general conversion) and copied
  // back unscaled.
  bool drawCornerBlended(SDL_Texture* tex, const Picture& p, const std::string& file, const SDL_FRect& dst);
  // The whole of `tex` stretched plainly to `at` (within the output,
  // unclipped) through stretchedPixels; false (nothing drawn) when it cannot be.
  bool stretchPlainly(SDL_Texture* tex, const SDL_Rect& at);
  // The `src` part (nullptr: all) of `tex` stretched plainly to at.w x at.h,
  // as the renderer's plain stretch samples and converts, written to `out`
  // (ARGB8888); false (nothing written) unless `tex` is readable (see
  // textureFrom), of 8 bits a channel, and the renderer samples as ours.
  bool stretchedPixels(SDL_Texture* tex, const SDL_Rect* src, const SDL_Rect& at, void* out, int outPitch);
  struct Corners {
    SDL_Texture* own[4] = {};    // each corner's stretched pixels, every pixel twice across and down
    SDL_Texture* under[4] = {};  // what lay beneath each corner, in the output's format
    int cx = 0, cy = 0;          // a corner's size in output pixels
    std::uint64_t lastFrame = 0;
  };
  static constexpr size_t kMaxCorners = 64;  // sizes of pictures kept
  std::unordered_map<std::string, Corners> corners_;
  void dropCorners(Corners& c);
  // A see-through picture (or the `src` part of it; nullptr: all of it)
  // grown or shrunk and blended at full opacity, untinted, with nothing
  // clipping it: the software renderer's stretched blend costs several
  // times its plain stretch and its unscaled reads and copies. What lies
  // beneath is read first; the picture is copied plainly, which samples as
  // the blend does, and read back with its alpha; the two are blended here,
  // each channel as the stretched blend rounds it (the source's share and
  // the target's each cut down to whole steps, the target's alpha kept
  // under the source's), and the result copied back plainly. Where nothing
  // clips it and its texture is readable, its stretched pixels are made by
  // stretchedPixels in place of the plain copy and its reading back. False
  // when it does not apply (the caller copies the picture its own way).
  bool drawStretchBlended(SDL_Texture* tex, const SDL_Rect* src, const SDL_FRect& dst);
  static constexpr int kBlendedArea = 64 * 64;  // smaller copies blend as cheaply as they are
  // Whether the renderer's stretched blend rounds as drawStretchBlended
  // does, and its plain stretch samples as the blend does (measured once on
  // a renderer of its own).
  bool blendRoundsAsOurs();
  int blendChecked_ = -1;  // -1: not yet known
  SDL_Texture* blendTarget_ = nullptr;  // what lay beneath, blended over; the output's size
  int blendW_ = 0, blendH_ = 0;
  std::vector<std::uint32_t> blendUnder_;  // what lay beneath, as read; blendW_ x blendH_
  std::vector<int> stretchColumns_;  // stretchedPixels' column of the picture for each one of the copy
  // Whether the output keeps the alpha a plain copy writes (read back once).
  bool outputKeepsAlpha();
  int keepsAlpha_ = -1;  // -1: not yet known
  // The part of `r` (output pixels) within the output and the clip; whether nothing cuts a copy to it.
  SDL_Rect withinClip(const SDL_Rect& r) const;
  bool unclipped(const SDL_Rect& r) const;
  bool slices(int w, int h, float dw, float dh) const;
  // The corner of a grown picture: the source pixels of its corner pieces.
  static int sliceInset(int w, int h) { return std::min({12, w / 3, h / 3}); }
  // A box of one colour over `dst` (cut to whole pixels as the renderer cuts
  // a copy): copied from a tile of that colour with the alpha applied to the
  // whole copy, far cheaper on the software renderer than a blended fill or a
  // copy blended pixel by pixel. False when no tile can be made (the caller
  // draws it its own way).
  bool fillBox(const SDL_FRect& dst, const engine::Color4B& colour);
  struct Tile {
    SDL_Texture* texture = nullptr;
    std::uint64_t lastFrame = 0;
  };
  static constexpr int kTileSide = 256;
  static constexpr size_t kMaxTiles = 32;  // colours; 256 KiB each
  std::unordered_map<std::uint32_t, Tile> tiles_;
  void drawText(const qv::DrawCommand& c);
  void drawTextIn(const std::string& text, const engine::Rect& boxPx, float fontPx, bool wrap, int hAlign,
                  int vAlign, const engine::Color4B& colour);
  void drawRect(const qv::DrawCommand& c);
  engine::Rect pixelBounds(const qv::DrawCommand& c) const;
  void applyClip();

  SDL_Renderer* renderer_;
  engine::Size design_;
  float scale_ = 1;
  int outW_ = 0, outH_ = 0;
  engine::Color4B clear_{24, 28, 38, 255};
  std::string fontFile_;
  bool ttfOwned_ = false;
  // The font file mapped into memory once, every size opened over it: read
  // through the file instead, each glyph the font library loads costs a seek
  // and a read of its own. Unmapped after every size is closed.
  struct FontBytes;
  std::unique_ptr<FontBytes> fontBytes_;
  bool fontBytesTried_ = false;
  void closeFonts();
  std::map<int, TTF_Font*> fonts_;
  // What the font's layout tables do to a line, read from its mapped bytes.
  std::unique_ptr<FontPairs> fontPairs_;
  std::unordered_map<TTF_Font*, std::unique_ptr<GlyphLines>> glyphLines_;
  // Glyph pixels held by all sizes at most: beyond them every size drops its pixels.
  static constexpr size_t kGlyphBytes = 8u << 20;
  GlyphLines::Budget glyphBudget_;
  std::unordered_map<std::string, Picture> textures_;
  // Where pictures are decoded before their textures are made: kept, so a
  // large picture reuses the memory the last one was decoded into.
  PngRoom decodeRoom_;
  std::unordered_map<std::string, Text> texts_;
  // The size each text was drawn at in its box (shrunk to fit); forgotten whole when full.
  static constexpr size_t kMaxFitSizes = 1024;
  std::unordered_map<std::string, int> fitSizes_;
  struct LastWrap {
    std::string text;
    TTF_Font* font = nullptr;
    int pixels = 0, wrapPx = 0;
    size_t maxLines = 0;  // as asked (0: all)
    std::vector<std::string> lines;
    std::vector<std::string> served;  // the first lines of `lines`, when fewer were asked
  } lastWrap_;
  std::vector<engine::Rect> clips_;  // pixel rectangles, innermost last
  std::uint64_t frame_ = 0;
  SDL_Texture* white_ = nullptr;  // 1 x 1, for plain quads
  // The software renderer's output format (0: another renderer). A picture
  // of the output's own format is copied plainly by a straight copy or
  // stretch; one of another format goes pixel by pixel through a conversion,
  // a stretched copy at a few times the cost. Only opaque pictures are made
  // in it: their pixels come out the same however they are drawn.
  std::uint32_t opaqueFormat_ = 0;
  std::uint32_t rgbFormat_ = 0;  // the renderer's own for pictures with no alpha
};

}  // namespace sdl
