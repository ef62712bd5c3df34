#include "platform/sdl/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/base/Log.h"
#include "platform/qv/String.h"
#include "platform/engine/Image.h"

namespace sdl {

namespace {

constexpr std::uint64_t kTextKeepFrames = 120;

SDL_FRect toSdl(const engine::Rect& r) { return {r.origin.x, r.origin.y, r.size.width, r.size.height}; }

engine::Rect intersect(const engine::Rect& a, const engine::Rect& b) {
  float x0 = std::max(a.getMinX(), b.getMinX()), y0 = std::max(a.getMinY(), b.getMinY());
  float x1 = std::min(a.getMaxX(), b.getMaxX()), y1 = std::min(a.getMaxY(), b.getMaxY());
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

}  // namespace

// A file mapped read-only into memory (empty when it cannot be).
struct SdlRenderer::FontBytes {
  void* data = nullptr;
  size_t size = 0;
  explicit FontBytes(const std::string& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && st.st_size > 0) {
      void* p = ::mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
      if (p != MAP_FAILED) {
        data = p;
        size = static_cast<size_t>(st.st_size);
      }
    }
    ::close(fd);
  }
  ~FontBytes() {
    if (data) ::munmap(data, size);
  }
  FontBytes(const FontBytes&) = delete;
  FontBytes& operator=(const FontBytes&) = delete;
};

std::string defaultFontFile() {
  namespace fs = std::filesystem;
  std::error_code ec;
  const std::string shipped = std::string(CLIENT_RES_DIR) + "/fonts/default.ttf";
  if (fs::exists(shipped, ec)) return shipped;
  for (const char* f : {"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", "/usr/share/fonts/wqy-microhei/wqy-microhei.ttc",
                        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"})
    if (fs::exists(f, ec)) return f;
  return "";
}

engine::Size screenForOutput(const engine::Size& design, int w, int h) {
  if (w <= 0 || h <= 0 || design.width <= 0 || design.height <= 0) return design;
  const float aspect = static_cast<float>(w) / static_cast<float>(h);
  if (aspect >= design.width / design.height) return {std::round(design.height * aspect), design.height};
  return {design.width, std::round(design.width / aspect)};
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, engine::Size design)
    : renderer_(renderer), design_(design), fontFile_(defaultFontFile()) {
  if (!TTF_WasInit()) {
    if (TTF_Init() == 0) ttfOwned_ = true;
    else platform::log::write(platform::log::Level::Error, std::string("font library: ") + TTF_GetError());
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE)) {
    // A window's surface tells its format; a renderer over a surface of its
    // own cannot be asked, and ours are ARGB8888 (see readPixels). A wrong
    // guess costs only the speed: the pixels are the same in any format.
    SDL_Window* window = SDL_RenderGetWindow(renderer_);
    const std::uint32_t out =
        window ? SDL_GetWindowPixelFormat(window) : static_cast<std::uint32_t>(SDL_PIXELFORMAT_ARGB8888);
    if (SDL_BYTESPERPIXEL(out) == 4 && SDL_ISPIXELFORMAT_ALPHA(out) && !SDL_ISPIXELFORMAT_INDEXED(out))
      opaqueFormat_ = out;
    // Pictures with no alpha keep the format the renderer makes them in (it
    // blends a faded one by that format's rules), converted in one pass.
    if (SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 24, SDL_PIXELFORMAT_RGB24)) {
      if (SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, s)) {
        SDL_QueryTexture(t, &rgbFormat_, nullptr, nullptr, nullptr);
        SDL_DestroyTexture(t);
      }
      SDL_FreeSurface(s);
    }
    if (SDL_ISPIXELFORMAT_INDEXED(rgbFormat_) || SDL_BYTESPERPIXEL(rgbFormat_) != 4) rgbFormat_ = 0;
  }
  updateViewport();
}

SdlRenderer::~SdlRenderer() {
  dropCaches();
  if (white_) SDL_DestroyTexture(white_);
  closeFonts();
  if (ttfOwned_) TTF_Quit();
}

void SdlRenderer::closeFonts() {
  glyphLines_.clear();
  glyphBudget_ = GlyphLines::Budget{};
  for (auto& [size, f] : fonts_)
    if (f) TTF_CloseFont(f);
  fonts_.clear();
  fontPairs_.reset();
  fontBytes_.reset();
  fontBytesTried_ = false;
}

void SdlRenderer::dropCaches() {
  for (auto& [file, p] : textures_) {
    if (p.texture) SDL_DestroyTexture(p.texture);
    if (p.gray) SDL_DestroyTexture(p.gray);
    if (p.plain) SDL_DestroyTexture(p.plain);
  }
  textures_.clear();
  decodeRoom_ = PngRoom{};
  for (auto& [key, t] : texts_)
    if (t.texture) SDL_DestroyTexture(t.texture);
  texts_.clear();
  for (auto& [key, piece] : stretched_)
    if (piece.texture) SDL_DestroyTexture(piece.texture);
  stretched_.clear();
  stretchedBytes_ = 0;
  own_.clear();
  ownBytes_ = 0;
  for (auto& [colour, tile] : tiles_)
    if (tile.texture) SDL_DestroyTexture(tile.texture);
  tiles_.clear();
  for (auto& [key, c] : corners_) dropCorners(c);
  corners_.clear();
  if (blendTarget_) SDL_DestroyTexture(blendTarget_);
  blendTarget_ = nullptr;
  blendW_ = blendH_ = 0;
  blendUnder_ = {};
  fitSizes_.clear();
  lastWrap_ = LastWrap{};
  for (auto& [f, set] : glyphLines_) set->dropPixels();
}

void SdlRenderer::setFontFile(const std::string& file) {
  fontFile_ = file;
  closeFonts();
  for (auto& [key, t] : texts_)
    if (t.texture) SDL_DestroyTexture(t.texture);
  texts_.clear();
}

void SdlRenderer::updateViewport() {
  SDL_GetRendererOutputSize(renderer_, &outW_, &outH_);
  if (outW_ <= 0 || outH_ <= 0 || design_.width <= 0 || design_.height <= 0) {
    scale_ = 1;
    return;
  }
  scale_ = std::min(outW_ / design_.width, outH_ / design_.height);
}

engine::Vec2 SdlRenderer::toPixels(const engine::Vec2& d) const {
  return {d.x * scale_, static_cast<float>(outH_) - d.y * scale_};
}

engine::Vec2 SdlRenderer::toDesign(float px, float py) const {
  return {px / scale_, (static_cast<float>(outH_) - py) / scale_};
}

void SdlRenderer::beginFrame() {
  ++frame_;
  clips_.clear();
  SDL_RenderSetClipRect(renderer_, nullptr);
  inFrame_ = true;
  heldCount_ = 0;
}

void SdlRenderer::endFrame() {
  inFrame_ = false;
  // The last command outside every clip that covers the output: the clear
  // and everything before it would be drawn over.
  size_t from = 0;
  bool covered = false;
  std::vector<int> depthAt(heldCount_);
  {
    int depth = 0;
    for (size_t i = 0; i < heldCount_; ++i) {
      const auto kind = held_[i].kind;
      if (kind == qv::DrawCommand::Kind::PopClip) depth = std::max(0, depth - 1);
      depthAt[i] = depth;
      if (kind == qv::DrawCommand::Kind::PushClip) ++depth;
    }
    for (size_t i = heldCount_; i-- > 0;)
      if (depthAt[i] == 0 && coversOutput(held_[i])) {
        from = i;
        covered = true;
        break;
      }
  }
  if (!covered) {
    SDL_SetRenderDrawColor(renderer_, clear_.r, clear_.g, clear_.b, clear_.a);
    SDL_RenderClear(renderer_);
  }
  // Pictures and boxes that lie wholly under the opaque pixels of a later
  // large picture are drawn over: they are not drawn (clips still are set).
  hidden_.assign(heldCount_, 0);
  {
    std::vector<SDL_Rect> covers;
    for (size_t i = heldCount_; i-- > from;) {
      const qv::DrawCommand& c = held_[i];
      if (c.kind != qv::DrawCommand::Kind::Picture && c.kind != qv::DrawCommand::Kind::Rect) continue;
      if (!covers.empty()) {
        const SDL_Rect r = reach(c);
        hidden_[i] = std::any_of(covers.begin(), covers.end(), [&](const SDL_Rect& k) {
          return r.x >= k.x && r.y >= k.y && r.x + r.w <= k.x + k.w && r.y + r.h <= k.y + k.h;
        });
      }
      SDL_Rect covered;
      if (!hidden_[i] && depthAt[i] == 0 && coveredBy(c, covered)) covers.push_back(covered);
    }
  }
  for (size_t i = from; i < heldCount_; ++i)
    if (!hidden_[i]) run(held_[i]);
  heldCount_ = 0;
  clips_.clear();
  SDL_RenderSetClipRect(renderer_, nullptr);
  // Texts not drawn for a while are dropped.
  if (frame_ % 60 == 0) {
    for (auto it = texts_.begin(); it != texts_.end();) {
      if (frame_ - it->second.lastFrame > kTextKeepFrames) {
        if (it->second.texture) SDL_DestroyTexture(it->second.texture);
        it = texts_.erase(it);
      } else {
        ++it;
      }
    }
  }
}

// A clip in whole output pixels, as the renderer sets it.
static SDL_Rect clipPixels(const engine::Rect& r) {
  return {static_cast<int>(std::floor(r.origin.x)), static_cast<int>(std::floor(r.origin.y)),
          static_cast<int>(std::ceil(r.size.width)), static_cast<int>(std::ceil(r.size.height))};
}

void SdlRenderer::applyClip() {
  if (clips_.empty()) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  SDL_Rect px = clipPixels(clips_.back());
  // An empty clip shows nothing; SDL takes a zero rectangle as "no clip".
  if (px.w <= 0 || px.h <= 0) px = {-2, -2, 1, 1};
  SDL_RenderSetClipRect(renderer_, &px);
}

engine::Rect SdlRenderer::pixelBounds(const qv::DrawCommand& c) const {
  engine::Rect world = c.transform.applyRect(engine::Rect(engine::Vec2::ZERO, c.size));
  engine::Vec2 tl = toPixels({world.getMinX(), world.getMaxY()});
  return {tl.x, tl.y, world.size.width * scale_, world.size.height * scale_};
}

void SdlRenderer::draw(const qv::DrawCommand& c) {
  if (!inFrame_) return run(c);
  if (heldCount_ < held_.size())
    held_[heldCount_] = c;
  else
    held_.push_back(c);
  ++heldCount_;
}

bool SdlRenderer::coversOutput(const qv::DrawCommand& c) {
  if (c.kind != qv::DrawCommand::Kind::Picture || c.missing || c.solid || c.file.empty() || c.additive ||
      c.rotated || c.flipX || c.flipY || c.effect != qv::DrawEffect::None || c.colour.a != 255)
    return false;
  // Upright, unmirrored, and over every pixel of the output.
  const engine::Vec2 o = toPixels(c.transform.apply({0, 0}));
  const engine::Vec2 ex = toPixels(c.transform.apply({c.size.width, 0})) - o;
  const engine::Vec2 ey = toPixels(c.transform.apply({0, c.size.height})) - o;
  if (!(ex.x > 0 && ey.y < 0 && std::fabs(ex.y) < 1e-3f && std::fabs(ey.x) < 1e-3f)) return false;
  const float w = ex.x, h = -ey.y;
  const float x = o.x + (ex.x + ey.x) * 0.5f - w / 2, y = o.y + (ex.y + ey.y) * 0.5f - h / 2;
  // The software renderer cuts a copy's rectangle to whole pixels.
  const int ix = static_cast<int>(x), iy = static_cast<int>(y);
  if (ix > 0 || iy > 0 || ix + static_cast<int>(w) < outW_ || iy + static_cast<int>(h) < outH_) return false;
  Picture& p = pictureFor(c.file);
  if (p.failed || !p.opaque) return false;
  const bool whole = !(c.sourceRect.size.width > 0 && c.sourceRect.size.height > 0);
  // A picture drawn in nine pieces may leave seams between them.
  return !(whole && slices(p.w, p.h, w, h));
}

SDL_Rect SdlRenderer::reach(const qv::DrawCommand& c) const {
  const engine::Vec2 corners[4] = {toPixels(c.transform.apply({0, 0})), toPixels(c.transform.apply({c.size.width, 0})),
                                   toPixels(c.transform.apply({0, c.size.height})),
                                   toPixels(c.transform.apply({c.size.width, c.size.height}))};
  float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
  for (const engine::Vec2& v : corners) {
    x0 = std::min(x0, v.x), x1 = std::max(x1, v.x);
    y0 = std::min(y0, v.y), y1 = std::max(y1, v.y);
  }
  // Two pixels more on every side than the quad: however a copy or a box is
  // cut to whole pixels (a box at least one across), it stays within.
  if (!(x0 > -1e6f && x1 < 1e6f && y0 > -1e6f && y1 < 1e6f)) return {-1000000, -1000000, 3000000, 3000000};
  const int l = static_cast<int>(std::floor(x0)) - 2, t = static_cast<int>(std::floor(y0)) - 2;
  return {l, t, static_cast<int>(std::ceil(x1)) + 2 - l, static_cast<int>(std::ceil(y1)) + 2 - t};
}

bool SdlRenderer::coveredBy(const qv::DrawCommand& c, SDL_Rect& covered) const {
  if (c.kind != qv::DrawCommand::Kind::Picture || c.missing || c.solid || c.file.empty() || c.additive ||
      c.rotated || c.flipX || c.flipY || c.effect != qv::DrawEffect::None || c.colour.a != 255 ||
      (c.sourceRect.size.width > 0 && c.sourceRect.size.height > 0) || c.size.width * c.size.height * scale_ * scale_ < kCoverArea)
    return false;
  // Upright, unmirrored and at the picture's own size, placed as drawPicture places it.
  const engine::Vec2 o = toPixels(c.transform.apply({0, 0}));
  const engine::Vec2 ex = toPixels(c.transform.apply({c.size.width, 0})) - o;
  const engine::Vec2 ey = toPixels(c.transform.apply({0, c.size.height})) - o;
  if (!(ex.x > 0 && ey.y < 0 && std::fabs(ex.y) < 1e-3f && std::fabs(ey.x) < 1e-3f)) return false;
  // A picture not loaded yet is left to load as it is drawn (its decoded
  // pixels at hand then): it covers from its next frame on.
  const auto loaded = textures_.find(c.file);
  if (loaded == textures_.end()) return false;
  const Picture& p = loaded->second;
  if (p.failed || p.opaqueInside.w <= 2 || p.opaqueInside.h <= 2) return false;
  const float w = ex.length(), h = ey.length();
  const engine::Vec2 centre = o + ex * 0.5f + ey * 0.5f;
  const float x = centre.x - w / 2, y = centre.y - h / 2;
  if (!(x > -1e6f && x < 1e6f && y > -1e6f && y < 1e6f && w < 1e6f && h < 1e6f)) return false;
  const Picture::Area& in = p.opaqueInside;
  if (static_cast<int>(w) == p.w && static_cast<int>(h) == p.h) {
    // Unscaled: a pixel in from every side, the copy's place being cut to whole pixels.
    const int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
    covered = {ix + in.x + 1, iy + in.y + 1, in.w - 2, in.h - 2};
    return true;
  }
  if (!slices(p.w, p.h, w, h)) {
    // Stretched whole: the opaque columns and rows land within these, two
    // pixels in from each side (the place cut to whole pixels, the nearest
    // pixel sampled).
    const float sx = static_cast<float>(static_cast<int>(w)) / static_cast<float>(p.w);
    const float sy = static_cast<float>(static_cast<int>(h)) / static_cast<float>(p.h);
    const int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
    const int x0 = ix + static_cast<int>(std::ceil(static_cast<float>(in.x) * sx)) + 2;
    const int y0 = iy + static_cast<int>(std::ceil(static_cast<float>(in.y) * sy)) + 2;
    const int x1 = ix + static_cast<int>(std::floor(static_cast<float>(in.x + in.w) * sx)) - 2;
    const int y1 = iy + static_cast<int>(std::floor(static_cast<float>(in.y + in.h) * sy)) - 2;
    if (x1 <= x0 || y1 <= y0) return false;
    covered = {x0, y0, x1 - x0, y1 - y0};
    return true;
  }
  // Grown in nine pieces (see drawSliced): the middle piece, stretched from
  // pixels all opaque, covers its place less the pixels a cut to whole ones
  // may leave at its sides.
  const int cut = sliceInset(p.w, p.h);
  if (!(in.x <= cut && in.y <= cut && in.x + in.w >= p.w - cut && in.y + in.h >= p.h - cut)) return false;
  const float d = std::min({cut * scale_, w / 3, h / 3});
  const int x0 = static_cast<int>(std::ceil(x + d)) + 1, y0 = static_cast<int>(std::ceil(y + d)) + 1;
  const int x1 = static_cast<int>(std::floor(x + w - d)) - 2, y1 = static_cast<int>(std::floor(y + h - d)) - 2;
  if (x1 <= x0 || y1 <= y0) return false;
  covered = {x0, y0, x1 - x0, y1 - y0};
  return true;
}

void SdlRenderer::run(const qv::DrawCommand& c) {
  using K = qv::DrawCommand::Kind;
  switch (c.kind) {
    case K::PushClip: {
      engine::Vec2 tl = toPixels({c.clip.getMinX(), c.clip.getMaxY()});
      engine::Rect px(tl.x, tl.y, c.clip.size.width * scale_, c.clip.size.height * scale_);
      if (!clips_.empty()) px = intersect(clips_.back(), px);
      clips_.push_back(px);
      applyClip();
      return;
    }
    case K::PopClip:
      if (!clips_.empty()) clips_.pop_back();
      applyClip();
      return;
    case K::Picture:
      if (c.missing || (c.file.empty() && !c.solid)) drawMissing(c);
      else drawPicture(c);
      return;
    case K::Text:
      drawText(c);
      return;
    case K::Rect:
      drawRect(c);
      return;
  }
}

SDL_Surface* SdlRenderer::loadSurface(const std::string& file) const {
  engine::Image header;
  if (header.initWithImageFile(file) && header.getFormat() == engine::Image::Format::Placeholder) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, header.getWidth()), std::max(1, header.getHeight()),
                                                    32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    engine::Color4B px = header.getPixel(0, 0);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, px.r, px.g, px.b, px.a));
    return s;
  }
  return IMG_Load(file.c_str());
}

namespace {

// Whether every one of the `n` pixels has all the bits of `amask` set.
bool rowOpaque(const std::uint32_t* row, int n, std::uint32_t amask) {
  int x = 0;
#if defined(__SSE2__)
  const __m128i mask = _mm_set1_epi32(static_cast<int>(amask));
  for (; x + 16 <= n; x += 16) {
    const __m128i all = _mm_and_si128(
        _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x)),
                      _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x + 4))),
        _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x + 8)),
                      _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x + 12))));
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(all, mask), mask)) != 0xffff) return false;
  }
#endif
  for (; x < n; ++x)
    if ((row[x] & amask) != amask) return false;
  return true;
}

// Whether every pixel of the surface is fully opaque. One with no alpha
// channel is, whatever its size (a map's tiles: the software renderer's
// blend of a picture without alpha goes pixel by pixel through its slow
// general path, and comes out as the plain copy). Other small pictures are
// not looked at: blending them costs little, and most carry soft edges.
bool coversWhole(SDL_Surface* s) {
  if (!s) return false;
  const SDL_PixelFormat* f = s->format;
  if (f->Amask == 0 && f->palette == nullptr) return true;
  if (s->w * s->h < 64 * 64) return false;
  if (f->BytesPerPixel != 4) return false;
  if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) return false;
  bool whole = true;
  for (int y = 0; y < s->h && whole; ++y)
    whole = rowOpaque(reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch),
                      s->w, f->Amask);
  if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
  return whole;
}

// Whether every pixel of the surface is the same; `colour` receives it.
bool oneColour(SDL_Surface* s, engine::Color4B& colour) {
  if (!s || s->w <= 0 || s->h <= 0 || s->format->BytesPerPixel != 4) return false;
  if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) return false;
  const std::uint32_t first = *static_cast<const std::uint32_t*>(s->pixels);
  bool same = true;
  for (int y = 0; y < s->h && same; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x)
      if (row[x] != first) {
        same = false;
        break;
      }
  }
  if (same) SDL_GetRGBA(first, s->format, &colour.r, &colour.g, &colour.b, &colour.a);
  if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
  return same;
}

// Which of the nine pieces (cut `in` pixels from each edge) have no
// see-through pixel.
std::uint16_t opaquePiecesOf(SDL_Surface* s, int in) {
  if (!s || in <= 0) return 0;
  const SDL_PixelFormat* f = s->format;
  if (f->Amask == 0 && f->palette == nullptr) return 0x1ff;
  if (f->BytesPerPixel != 4) return 0;
  if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) return 0;
  std::uint16_t seeThrough = 0;
  const int xs[4] = {0, in, s->w - in, s->w}, ys[4] = {0, in, s->h - in, s->h};
  for (int j = 0; j < 3; ++j)
    for (int y = ys[j]; y < ys[j + 1]; ++y) {
      const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch);
      for (int i = 0; i < 3; ++i) {
        const std::uint16_t bit = static_cast<std::uint16_t>(1u << (3 * j + i));
        if (!(seeThrough & bit) && !rowOpaque(row + xs[i], xs[i + 1] - xs[i], f->Amask)) seeThrough |= bit;
      }
    }
  if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
  return static_cast<std::uint16_t>(~seeThrough & 0x1ff);
}

}  // namespace

namespace {

// The largest rectangle found of pixels with no see-through one among them:
// the middle row's and the middle column's opaque runs through the middle,
// drawn in from every side until all within are opaque (the rounded corners
// of a panel). Empty when there is none.
SDL_Rect opaqueInsideOf(SDL_Surface* s) {
  const SDL_Rect none{0, 0, 0, 0};
  if (!s || s->w <= 0 || s->h <= 0 || s->format->BytesPerPixel != 4 || s->format->Amask == 0) return none;
  if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) return none;
  const std::uint32_t amask = s->format->Amask;
  auto row = [s](int y) {
    return reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch);
  };
  auto at = [&row](int x, int y) { return row(y)[x]; };
  const int mx = s->w / 2, my = s->h / 2;
  SDL_Rect r = none;
  if ((at(mx, my) & amask) == amask) {
    int x0 = mx, x1 = mx + 1, y0 = my, y1 = my + 1;
    while (x0 > 0 && (at(x0 - 1, my) & amask) == amask) --x0;
    while (x1 < s->w && (at(x1, my) & amask) == amask) ++x1;
    while (y0 > 0 && (at(mx, y0 - 1) & amask) == amask) --y0;
    while (y1 < s->h && (at(mx, y1) & amask) == amask) ++y1;
    for (int in = 0; x1 - x0 > 2 * in && y1 - y0 > 2 * in && in <= std::min(s->w, s->h) / 4; in += 4) {
      bool whole = true;
      for (int y = y0 + in; y < y1 - in && whole; ++y)
        whole = rowOpaque(row(y) + x0 + in, x1 - x0 - 2 * in, amask);
      if (whole) {
        r = {x0 + in, y0 + in, x1 - x0 - 2 * in, y1 - y0 - 2 * in};
        break;
      }
    }
  }
  if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
  return r;
}

}  // namespace

SdlRenderer::Picture& SdlRenderer::pictureFor(const std::string& file, SDL_Surface** loaded) {
  if (loaded) *loaded = nullptr;
  auto it = textures_.find(file);
  if (it != textures_.end()) return it->second;
  Picture p;
  engine::Image header;
  if (header.initWithImageFile(file) && header.getFormat() == engine::Image::Format::Placeholder) {
    // One colour throughout: nothing to decode, and no texture until one is asked for.
    p.uniform = true;
    p.colour = header.getPixel(0, 0);
    p.w = std::max(1, header.getWidth());
    p.h = std::max(1, header.getHeight());
    p.opaque = p.colour.a == 255 && p.w * p.h >= 64 * 64;
    if (p.w >= 24 && p.h >= 24) p.opaquePieces = p.colour.a == 255 ? 0x1ff : 0;
    if (p.colour.a == 255 && p.w * p.h >= kCoverArea) p.opaqueInside = {0, 0, p.w, p.h};
    return textures_.emplace(file, p).first->second;
  }
  // Not a placeholder (its header is read above): decoded straight from the
  // file, a plain PNG into the room kept for it.
  SDL_Surface* decoded = decodePlainPng(file, decodeRoom_);
  if (!decoded) decoded = IMG_Load(file.c_str());
  if (SDL_Surface* s = decoded) {
    p.opaque = coversWhole(s);
    p.texture = textureFrom(s, p.opaque);
    if (p.texture && s->w * s->h <= kPlainArea) p.plain = plainTextureFrom(s);
    p.w = s->w;
    p.h = s->h;
    p.uniform = oneColour(s, p.colour);
    if (s->w >= 24 && s->h >= 24) p.opaquePieces = p.opaque ? 0x1ff : opaquePiecesOf(s, sliceInset(s->w, s->h));
    if (s->w * s->h >= kCoverArea) {
      const SDL_Rect in = p.opaque ? SDL_Rect{0, 0, s->w, s->h} : opaqueInsideOf(s);
      p.opaqueInside = {in.x, in.y, in.w, in.h};
    }
    if (loaded && p.texture)
      *loaded = s;
    else
      SDL_FreeSurface(s);
  }
  if (!p.texture) {
    p.failed = true;
    platform::log::write(platform::log::Level::Warn, "picture cannot be read: " + file);
  } else {
    SDL_SetTextureBlendMode(p.texture, SDL_BLENDMODE_BLEND);
  }
  return textures_.emplace(file, p).first->second;
}

bool SdlRenderer::textureOf(const std::string& file, Picture& p) {
  if (p.texture || p.failed) return p.texture != nullptr;
  if (SDL_Surface* s = loadSurface(file)) {
    p.texture = textureFrom(s, p.opaque);
    SDL_FreeSurface(s);
  }
  if (!p.texture) {
    p.failed = true;
    platform::log::write(platform::log::Level::Warn, "picture cannot be read: " + file);
    return false;
  }
  SDL_SetTextureBlendMode(p.texture, SDL_BLENDMODE_BLEND);
  return true;
}

SDL_Texture* SdlRenderer::textureFrom(SDL_Surface* s, bool opaque) {
  const std::uint32_t from = s->format->format;
  const std::uint32_t format = SDL_ISPIXELFORMAT_ALPHA(from) ? opaqueFormat_ : rgbFormat_;
  // Only the software renderer (opaqueFormat_ set) reads a locked texture
  // where it lies; an accelerated one hands out a separate buffer.
  // A keyed colour becomes see-through in the renderer's own conversion: left to it.
  if (!opaque && opaqueFormat_ != 0 && (from == SDL_PIXELFORMAT_ABGR8888 || from == SDL_PIXELFORMAT_ARGB8888) &&
      !SDL_HasColorKey(s) && !SDL_MUSTLOCK(s) && s->w * s->h >= kReadableArea) {
    if (SDL_Texture* t = readableTexture(s)) return t;
  }
  if (!opaque || format == 0 || from == format || SDL_ISPIXELFORMAT_INDEXED(from) || SDL_HasColorKey(s))
    return SDL_CreateTextureFromSurface(renderer_, s);
  if (SDL_Texture* t = convertedTexture(s, format)) return t;
  return SDL_CreateTextureFromSurface(renderer_, s);
}

SDL_Texture* SdlRenderer::readableTexture(SDL_Surface* s) {
  // In the surface's own format, as SDL's own texture of it would be, when
  // the renderer takes that format as it is.
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer_, &info) != 0) return nullptr;
  bool own = false;
  for (Uint32 i = 0; i < info.num_texture_formats; ++i) own = own || info.texture_formats[i] == s->format->format;
  if (!own) return nullptr;
  SDL_Texture* t = SDL_CreateTexture(renderer_, s->format->format, SDL_TEXTUREACCESS_STREAMING, s->w, s->h);
  if (t && SDL_UpdateTexture(t, nullptr, s->pixels, s->pitch) == 0) return t;
  if (t) SDL_DestroyTexture(t);
  return nullptr;
}

SDL_Texture* SdlRenderer::convertedTexture(SDL_Surface* s, std::uint32_t format) {
  // Converted once, straight into the texture's pixels.
  SDL_Texture* t = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STREAMING, s->w, s->h);
  void* to = nullptr;
  int pitch = 0;
  bool made = t && SDL_LockTexture(t, nullptr, &to, &pitch) == 0;
  if (made) {
    const bool locked = SDL_MUSTLOCK(s);
    made = (!locked || SDL_LockSurface(s) == 0) &&
           SDL_ConvertPixels(s->w, s->h, s->format->format, s->pixels, s->pitch, format, to, pitch) == 0;
    if (locked) SDL_UnlockSurface(s);
    SDL_UnlockTexture(t);
  }
  if (made) return t;
  if (t) SDL_DestroyTexture(t);
  return nullptr;
}

SDL_Texture* SdlRenderer::plainTextureFrom(SDL_Surface* s) {
  const std::uint32_t from = s->format->format;
  if (opaqueFormat_ == 0 || SDL_ISPIXELFORMAT_ALPHA(from) || SDL_ISPIXELFORMAT_INDEXED(from) || SDL_HasColorKey(s) ||
      s->format->Amask != 0)
    return nullptr;
  // Converted with no alpha of its own to a format with one: every pixel comes out opaque.
  SDL_Texture* t = convertedTexture(s, opaqueFormat_);
  if (t && SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE) != 0) {
    SDL_DestroyTexture(t);
    return nullptr;
  }
  return t;
}

bool SdlRenderer::fillBox(const SDL_FRect& dst, const engine::Color4B& colour) {
  if (colour.a == 0) return true;
  // The pixels the renderer's own copy of this rectangle would touch, within the output.
  const int x0 = std::max(0, static_cast<int>(dst.x)), y0 = std::max(0, static_cast<int>(dst.y));
  const int x1 = std::min(outW_, static_cast<int>(dst.x) + static_cast<int>(dst.w));
  const int y1 = std::min(outH_, static_cast<int>(dst.y) + static_cast<int>(dst.h));
  if (x1 <= x0 || y1 <= y0) return true;
  const std::uint32_t key = static_cast<std::uint32_t>(colour.r) << 16 | static_cast<std::uint32_t>(colour.g) << 8 | colour.b;
  auto it = tiles_.find(key);
  if (it == tiles_.end()) {
    if (tiles_.size() >= kMaxTiles) {
      // Full: the colours not drawn this frame go.
      for (auto t = tiles_.begin(); t != tiles_.end();) {
        if (t->second.lastFrame != frame_) {
          if (t->second.texture) SDL_DestroyTexture(t->second.texture);
          t = tiles_.erase(t);
        } else {
          ++t;
        }
      }
      if (tiles_.size() >= kMaxTiles) return false;
    }
    Tile tile;
    // No alpha of its own: the copy's alpha is applied to the whole tile.
    if (SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kTileSide, kTileSide, 32, SDL_PIXELFORMAT_RGB888)) {
      SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, colour.r, colour.g, colour.b));
      tile.texture = SDL_CreateTextureFromSurface(renderer_, s);
      SDL_FreeSurface(s);
    }
    it = tiles_.emplace(key, tile).first;
  }
  it->second.lastFrame = frame_;
  SDL_Texture* tex = it->second.texture;
  if (!tex) return false;
  SDL_SetTextureBlendMode(tex, colour.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetTextureAlphaMod(tex, colour.a);
  for (int y = y0; y < y1; y += kTileSide)
    for (int x = x0; x < x1; x += kTileSide) {
      const int w = std::min(kTileSide, x1 - x), h = std::min(kTileSide, y1 - y);
      const SDL_Rect src{0, 0, w, h};
      const SDL_FRect to{static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h)};
      SDL_RenderCopyF(renderer_, tex, &src, &to);
    }
  return true;
}

SDL_Texture* SdlRenderer::grayOf(const std::string& file, Picture& p) {
  if (p.gray) return p.gray;
  SDL_Surface* s = loadSurface(file);
  if (!s) return p.texture;
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(s);
  if (!argb) return p.texture;
  SDL_LockSurface(argb);
  for (int y = 0; y < argb->h; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(argb->pixels) + y * argb->pitch);
    for (int x = 0; x < argb->w; ++x) {
      std::uint32_t v = row[x];
      std::uint32_t a = v >> 24, r = (v >> 16) & 255, g = (v >> 8) & 255, b = v & 255;
      std::uint32_t l = (r * 77 + g * 150 + b * 29) >> 8;
      row[x] = (a << 24) | (l << 16) | (l << 8) | l;
    }
  }
  SDL_UnlockSurface(argb);
  p.gray = SDL_CreateTextureFromSurface(renderer_, argb);
  SDL_FreeSurface(argb);
  if (p.gray) SDL_SetTextureBlendMode(p.gray, SDL_BLENDMODE_BLEND);
  return p.gray ? p.gray : p.texture;
}

SdlRenderer::Picture SdlRenderer::whitePicture() {
  if (!white_) {
    if (SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888)) {
      SDL_FillRect(s, nullptr, 0xffffffffu);
      white_ = SDL_CreateTextureFromSurface(renderer_, s);
      SDL_FreeSurface(s);
    }
  }
  Picture p;
  p.texture = white_;
  p.w = p.h = 1;
  p.failed = white_ == nullptr;
  return p;
}

void SdlRenderer::drawPicture(const qv::DrawCommand& c) {
  Picture solid;
  if (c.solid) solid = whitePicture();
  SDL_Surface* fresh = nullptr;  // decoded by this draw: a stretched piece is made from it
  Picture& p = c.solid ? solid : pictureFor(c.file, &fresh);
  struct Freed {
    SDL_Surface* s;
    ~Freed() {
      if (s) SDL_FreeSurface(s);
    }
  } freed{fresh};
  if (p.failed) {
    drawMissing(c);
    return;
  }

  // The quad's edges in pixels.
  engine::Vec2 o = toPixels(c.transform.apply({0, 0}));
  engine::Vec2 ex = toPixels(c.transform.apply({c.size.width, 0})) - o;
  engine::Vec2 ey = toPixels(c.transform.apply({0, c.size.height})) - o;
  float w = ex.length(), h = ey.length();
  if (w < 0.01f || h < 0.01f) return;
  // Screen y runs down: a plain quad has ex pointing right and ey pointing up.
  bool mirrored = ex.cross(ey) > 0;  // x flipped relative to y
  engine::Vec2 right = mirrored ? -ex : ex;
  float angle = std::atan2(right.y, right.x) * 180.0f / 3.14159265f;
  engine::Vec2 centre = o + ex * 0.5f + ey * 0.5f;

  SDL_Rect src{0, 0, p.w, p.h};
  bool useSrc = !c.solid && c.sourceRect.size.width > 0 && c.sourceRect.size.height > 0;
  if (useSrc) {
    src = {static_cast<int>(c.sourceRect.origin.x), static_cast<int>(c.sourceRect.origin.y),
           static_cast<int>(c.sourceRect.size.width), static_cast<int>(c.sourceRect.size.height)};
    if (c.rotated) std::swap(src.w, src.h);
  }
  SDL_FRect dst{centre.x - w / 2, centre.y - h / 2, w, h};
  if (c.rotated) {
    dst = {centre.x - h / 2, centre.y - w / 2, h, w};
    angle -= 90;
  }
  int flip = SDL_FLIP_NONE;
  if (c.flipX != mirrored) flip |= SDL_FLIP_HORIZONTAL;
  if (c.flipY) flip |= SDL_FLIP_VERTICAL;

  std::uint8_t r = c.colour.r, g = c.colour.g, b = c.colour.b, a = c.colour.a;
  if (c.solid) {
    r = static_cast<std::uint8_t>(r * c.solidColour.r / 255);
    g = static_cast<std::uint8_t>(g * c.solidColour.g / 255);
    b = static_cast<std::uint8_t>(b * c.solidColour.b / 255);
    a = static_cast<std::uint8_t>(a * c.solidColour.a / 255);
    if (c.effect == qv::DrawEffect::Gray) r = g = b = static_cast<std::uint8_t>((r * 77 + g * 150 + b * 29) >> 8);
  }
  if (c.effect == qv::DrawEffect::Red) {
    g = static_cast<std::uint8_t>(g / 3);
    b = static_cast<std::uint8_t>(b / 3);
  }
  // Plain quads take the plain copy (much cheaper on the software renderer).
  const bool plain = flip == SDL_FLIP_NONE && std::fabs(angle) < 0.01f;
  const bool brightened = c.effect == qv::DrawEffect::Highlight || c.effect == qv::DrawEffect::Highlight2;
  // One colour throughout, upright and simply blended: a box of that colour
  // (a mirrored copy of one colour is the same box).
  if ((c.solid || p.uniform) && std::fabs(angle) < 0.01f && !c.additive && !brightened) {
    engine::Color4B px = c.solid ? engine::Color4B(255, 255, 255, 255) : p.colour;
    if (!c.solid && c.effect == qv::DrawEffect::Gray)
      px.r = px.g = px.b = static_cast<std::uint8_t>((px.r * 77 + px.g * 150 + px.b * 29) >> 8);
    const engine::Color4B box{static_cast<std::uint8_t>(px.r * r / 255), static_cast<std::uint8_t>(px.g * g / 255),
                              static_cast<std::uint8_t>(px.b * b / 255), static_cast<std::uint8_t>(px.a * a / 255)};
    if (fillBox(dst, box)) return;
  }
  if (!c.solid && !textureOf(c.file, p)) {
    drawMissing(c);
    return;
  }
  SDL_Texture* tex = c.solid || c.effect != qv::DrawEffect::Gray ? p.texture : grayOf(c.file, p);
  SDL_SetTextureColorMod(tex, r, g, b);
  SDL_SetTextureAlphaMod(tex, a);
  // A turned copy leaves corners around the picture: only a plain one covers.
  const bool covers = plain && !c.solid && p.opaque && a == 255;
  SDL_SetTextureBlendMode(tex, c.additive ? SDL_BLENDMODE_ADD : covers ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  const bool sliceable = plain && !c.solid && !useSrc;
  bool blended = !c.additive && !covers && a == 255;
  // A plain unscaled copy of a small picture with no alpha covers what lies
  // beneath with its own pixels: its texture in the output's format serves.
  if (covers && !c.additive && p.plain && tex == p.texture && r == 255 && g == 255 && b == 255 && !brightened &&
      static_cast<int>(dst.w) == src.w && static_cast<int>(dst.h) == src.h && src.w == p.w && src.h == p.h) {
    SDL_RenderCopyF(renderer_, p.plain, &src, &dst);
    return;
  }
  auto copy = [&] {
    if (sliceable && drawSliced(tex, p, tex == p.texture ? c.file : std::string(), fresh, blended, dst.x, dst.y, dst.w, dst.h))
      return;
    if (plain && blended && !useSrc && !c.solid && tex == p.texture && r == 255 && g == 255 && b == 255 &&
        (drawCornerBlended(tex, p, c.file, dst) || (!p.opaque && drawStretchBlended(tex, nullptr, dst))))
      return;
    if (plain && blended && !c.solid && tex == p.texture &&
        (fresh ? blendDecoded(tex, fresh, src, dst) : blendReadable(tex, src, dst)))
      return;
    if (plain) SDL_RenderCopyF(renderer_, tex, &src, &dst);
    else SDL_RenderCopyExF(renderer_, tex, &src, &dst, angle, nullptr, static_cast<SDL_RendererFlip>(flip));
  };
  copy();
  if (brightened) {
    // Brightened: the picture once more on top, added.
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_ADD);
    SDL_SetTextureAlphaMod(tex, static_cast<std::uint8_t>(a * (c.effect == qv::DrawEffect::Highlight ? 0.45f : 0.7f)));
    blended = false;
    copy();
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  }
}

// Destroys a corner set's four textures, leaving none.
static void dropFour(SDL_Texture* (&textures)[4]) {
  for (SDL_Texture*& t : textures) {
    if (t) SDL_DestroyTexture(t);
    t = nullptr;
  }
}

void SdlRenderer::dropCorners(Corners& c) {
  dropFour(c.own);
  dropFour(c.under);
}

bool SdlRenderer::outputKeepsAlpha() {
  if (keepsAlpha_ >= 0) return keepsAlpha_ == 1;
  keepsAlpha_ = 0;
  if (opaqueFormat_ == 0 || outW_ <= 0 || outH_ <= 0) return false;
  // One pixel of the output written with a known alpha, read back, and put back as it was.
  const SDL_Rect at{0, 0, 1, 1};
  std::uint32_t was = 0, seen = 0;
  SDL_Texture* probe = SDL_CreateTexture(renderer_, opaqueFormat_, SDL_TEXTUREACCESS_STATIC, 1, 1);
  if (!probe) return false;
  SDL_SetTextureBlendMode(probe, SDL_BLENDMODE_NONE);
  SDL_RenderSetClipRect(renderer_, nullptr);
  if (SDL_RenderReadPixels(renderer_, &at, SDL_PIXELFORMAT_ARGB8888, &was, 4) == 0) {
    const std::uint32_t test = 0x5a123456u;
    if (SDL_UpdateTexture(probe, nullptr, &test, 4) == 0 && SDL_RenderCopy(renderer_, probe, nullptr, &at) == 0 &&
        SDL_RenderReadPixels(renderer_, &at, SDL_PIXELFORMAT_ARGB8888, &seen, 4) == 0)
      keepsAlpha_ = seen == test ? 1 : 0;
    // The probe texture is in the output's format: the old pixel goes back unchanged.
    std::uint32_t back = 0;
    SDL_ConvertPixels(1, 1, SDL_PIXELFORMAT_ARGB8888, &was, 4, opaqueFormat_, &back, 4);
    SDL_UpdateTexture(probe, nullptr, &back, 4);
    SDL_RenderCopy(renderer_, probe, nullptr, &at);
  }
  SDL_RenderFlush(renderer_);
  SDL_DestroyTexture(probe);
  applyClip();
  return keepsAlpha_ == 1;
}

bool SdlRenderer::drawCornerBlended(SDL_Texture* tex, const Picture& p, const std::string& file, const SDL_FRect& dst) {
  // The edges and the middle have no see-through pixel; the corners some.
  constexpr std::uint16_t kSides = 0xba;  // pieces 1, 3, 4, 5 and 7
  if (opaqueFormat_ == 0 || p.opaque || (p.opaquePieces & kSides) != kSides || file.empty()) return false;
  // The renderer cuts a copy's rectangle to whole pixels.
  if (dst.x < 0 || dst.y < 0) return false;
  const int x = static_cast<int>(dst.x), y = static_cast<int>(dst.y);
  const int w = static_cast<int>(dst.w), h = static_cast<int>(dst.h);
  if ((w == p.w && h == p.h) || w * h < kStretchedArea) return false;  // unstretched or small: blends cheaply
  if (!unclipped({x, y, w, h})) return false;
  // A corner in output pixels: every output pixel sampling the corner piece, and two more.
  const int in = sliceInset(p.w, p.h);
  const int cx = static_cast<int>(std::ceil(static_cast<double>(in) * w / p.w)) + 2;
  const int cy = static_cast<int>(std::ceil(static_cast<double>(in) * h / p.h)) + 2;
  if (2 * cx > w || 2 * cy > h) return false;
  if (!outputKeepsAlpha()) return false;
  std::uint32_t texFormat = 0;
  if (SDL_QueryTexture(tex, &texFormat, nullptr, nullptr, nullptr) != 0 || SDL_BYTESPERPIXEL(texFormat) != 4 ||
      SDL_ISPIXELFORMAT_INDEXED(texFormat))
    return false;

  std::string key = file;
  key += '\x1f';
  key += std::to_string(w) + "x" + std::to_string(h);
  auto it = corners_.find(key);
  if (it == corners_.end()) {
    if (corners_.size() >= kMaxCorners) {
      // Full: the sizes not drawn this frame go.
      for (auto e = corners_.begin(); e != corners_.end();) {
        if (e->second.lastFrame != frame_) {
          dropCorners(e->second);
          e = corners_.erase(e);
        } else {
          ++e;
        }
      }
      if (corners_.size() >= kMaxCorners) return false;
    }
    Corners made;
    made.cx = cx;
    made.cy = cy;
    bool ok = true;
    for (int k = 0; k < 4 && ok; ++k) {
      made.under[k] = SDL_CreateTexture(renderer_, opaqueFormat_, SDL_TEXTUREACCESS_STREAMING, cx, cy);
      ok = made.under[k] != nullptr;
      if (ok) SDL_SetTextureBlendMode(made.under[k], SDL_BLENDMODE_NONE);
    }
    if (!ok) {
      dropCorners(made);
      return false;
    }
    it = corners_.emplace(key, made).first;
  }
  Corners& c = it->second;
  c.lastFrame = frame_;
  const SDL_Rect at[4] = {{x, y, cx, cy}, {x + w - cx, y, cx, cy}, {x, y + h - cy, cx, cy}, {x + w - cx, y + h - cy, cx, cy}};
  // What lies beneath each corner (the copies already asked for drawn first).
  SDL_RenderFlush(renderer_);
  for (int k = 0; k < 4; ++k) {
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(c.under[k], nullptr, &pixels, &pitch) != 0) return false;
    const int read = SDL_RenderReadPixels(renderer_, &at[k], opaqueFormat_, pixels, pitch);
    SDL_UnlockTexture(c.under[k]);
    if (read != 0) return false;
  }
  // The whole picture plainly: every pixel but the corners' is the blend's.
  if (!stretchPlainly(tex, {x, y, w, h})) {
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
    SDL_RenderCopyF(renderer_, tex, nullptr, &dst);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  }
  if (!c.own[0]) {
    // The corners as the stretch sampled them, each pixel doubled.
    std::vector<std::uint32_t> one(static_cast<size_t>(cx) * cy), twice(static_cast<size_t>(4) * cx * cy);
    bool ok = true;
    for (int k = 0; k < 4 && ok; ++k) {
      ok = SDL_RenderReadPixels(renderer_, &at[k], texFormat, one.data(), cx * 4) == 0;
      for (int j = 0; ok && j < 2 * cy; ++j)
        for (int i = 0; i < 2 * cx; ++i) twice[static_cast<size_t>(j) * 2 * cx + i] = one[static_cast<size_t>(j / 2) * cx + i / 2];
      if (ok) c.own[k] = SDL_CreateTexture(renderer_, texFormat, SDL_TEXTUREACCESS_STATIC, 2 * cx, 2 * cy);
      ok = ok && c.own[k] && SDL_UpdateTexture(c.own[k], nullptr, twice.data(), 2 * cx * 4) == 0;
      if (ok) SDL_SetTextureBlendMode(c.own[k], SDL_BLENDMODE_BLEND);
    }
    if (!ok) {
      dropFour(c.own);
      // The plain copy stands over the corners: the picture is drawn again the usual way.
      for (int k = 0; k < 4; ++k) SDL_RenderCopy(renderer_, c.under[k], nullptr, &at[k]);
      SDL_RenderCopyF(renderer_, tex, nullptr, &dst);
      return true;
    }
  }
  for (int k = 0; k < 4; ++k) {
    SDL_RenderCopy(renderer_, c.under[k], nullptr, &at[k]);
    SDL_RenderCopy(renderer_, c.own[k], nullptr, &at[k]);
  }
  return true;
}

bool SdlRenderer::stretchedPixels(SDL_Texture* tex, const SDL_Rect* src, const SDL_Rect& at, void* out, int outPitch) {
  std::uint32_t format = 0;
  int access = 0, tw = 0, th = 0;
  if (SDL_QueryTexture(tex, &format, &access, &tw, &th) != 0 || access != SDL_TEXTUREACCESS_STREAMING ||
      (format != SDL_PIXELFORMAT_ARGB8888 && format != SDL_PIXELFORMAT_ABGR8888) || at.w <= 0 || at.h <= 0)
    return false;
  const SDL_Rect part = src ? *src : SDL_Rect{0, 0, tw, th};
  if (part.w <= 0 || part.h <= 0 || part.x < 0 || part.y < 0 || part.x + part.w > tw || part.y + part.h > th ||
      !stretchSamplesAsOurs(format))
    return false;
  void* source = nullptr;
  int sourcePitch = 0;
  if (SDL_LockTexture(tex, nullptr, &source, &sourcePitch) != 0) return false;
  std::vector<int>& column = stretchColumns_;
  column.resize(static_cast<size_t>(at.w));
  for (int i = 0; i < at.w; ++i) column[static_cast<size_t>(i)] = part.x + stretchIndex(part.w, at.w, i);
  const bool swap = format == SDL_PIXELFORMAT_ABGR8888;  // red and blue change places
  const std::uint32_t* last = nullptr;
  const std::uint32_t* lastOut = nullptr;
  for (int j = 0; j < at.h; ++j) {
    auto* to = reinterpret_cast<std::uint32_t*>(static_cast<char*>(out) + static_cast<size_t>(j) * outPitch);
    const auto* row = reinterpret_cast<const std::uint32_t*>(
        static_cast<const char*>(source) + static_cast<size_t>(part.y + stretchIndex(part.h, at.h, j)) * sourcePitch);
    const int* col = column.data();
    if (row == last) {
      // The same row of the picture as the row above: the same pixels.
      std::memcpy(to, lastOut, static_cast<size_t>(at.w) * 4);
    } else if (swap) {
      for (int i = 0; i < at.w; ++i) {
        const std::uint32_t v = row[col[i]];
        to[i] = (v & 0xff00ff00u) | (v >> 16 & 0xffu) | (v & 0xffu) << 16;
      }
    } else {
      for (int i = 0; i < at.w; ++i) to[i] = row[col[i]];
    }
    last = row;
    lastOut = to;
  }
  SDL_UnlockTexture(tex);
  return true;
}

bool SdlRenderer::stretchPlainly(SDL_Texture* tex, const SDL_Rect& at) {
  if (at.w <= 0 || at.h <= 0 || !blendRoom(at.w, at.h)) return false;
  const SDL_Rect part{0, 0, at.w, at.h};
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(blendTarget_, &part, &pixels, &pitch) != 0) return false;
  const bool made = stretchedPixels(tex, nullptr, at, pixels, pitch);
  SDL_UnlockTexture(blendTarget_);
  return made && SDL_RenderCopy(renderer_, blendTarget_, &part, &at) == 0;
}

SDL_Rect SdlRenderer::withinClip(const SDL_Rect& r) const {
  int x0 = 0, y0 = 0, x1 = outW_, y1 = outH_;
  if (!clips_.empty()) {
    const SDL_Rect clip = clipPixels(clips_.back());
    x1 = std::min(x1, clip.x + clip.w);
    y1 = std::min(y1, clip.y + clip.h);
    x0 = std::max(0, clip.x);
    y0 = std::max(0, clip.y);
  }
  x0 = std::max(x0, r.x);
  y0 = std::max(y0, r.y);
  x1 = std::min(x1, r.x + r.w);
  y1 = std::min(y1, r.y + r.h);
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

bool SdlRenderer::unclipped(const SDL_Rect& r) const {
  const SDL_Rect seen = withinClip(r);
  return seen.x == r.x && seen.y == r.y && seen.w == r.w && seen.h == r.h;
}

namespace {

// `src` (the picture's pixels) blended over `dst`, both ARGB8888, into
// `dst`, rounded as the software renderer's stretched blend rounds: each
// colour is src * a / 255 + dst * (255 - a) / 255, each share cut down to a
// whole step, and the alpha a + dstA * (255 - a) / 255.
inline std::uint32_t blendPixel(std::uint32_t s, std::uint32_t d) {
  const std::uint32_t a = s >> 24, k = 255 - a;
  std::uint32_t out = (a + (d >> 24) * k / 255) << 24;
  for (int shift = 0; shift < 24; shift += 8)
    out |= ((s >> shift & 255) * a / 255 + (d >> shift & 255) * k / 255) << shift;
  return out;
}

#if defined(__SSE2__)
// x / 255 for every 16-bit x up to 255 * 255, exactly.
inline __m128i div255(__m128i x) {
  return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8)), 8);
}
// Two pixels widened to 16 bits a channel (b, g, r, a each).
inline __m128i blendTwo(__m128i s, __m128i d) {
  const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xff), 0xff);
  const __m128i k = _mm_sub_epi16(_mm_set1_epi16(255), a);
  // The alpha keeps the source's whole: its share is a * 255 / 255.
  const __m128i alphas = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
  const __m128i m = _mm_or_si128(_mm_andnot_si128(alphas, a), alphas);
  return _mm_add_epi16(div255(_mm_mullo_epi16(s, m)), div255(_mm_mullo_epi16(d, k)));
}
#endif

// `over` (what lay beneath) under `picture`, the result into `picture`.
void blendRow(std::uint32_t* picture, const std::uint32_t* over, int n) {
  int i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i alphaBits = _mm_set1_epi32(static_cast<int>(0xff000000u));
  for (; i + 4 <= n; i += 4) {
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(picture + i));
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(over + i));
    // Four opaque pixels come out as they are, four clear ones leave what lay beneath (the sums give the same).
    const __m128i sa = _mm_and_si128(s, alphaBits);
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(sa, alphaBits)) == 0xffff) continue;
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(sa, zero)) == 0xffff) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(picture + i), d);
      continue;
    }
    const __m128i lo = blendTwo(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero));
    const __m128i hi = blendTwo(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(picture + i), _mm_packus_epi16(lo, hi));
  }
#endif
  for (; i < n; ++i) picture[i] = blendPixel(picture[i], over[i]);
}

}  // namespace

namespace {

// Drops from `kept` (a frame-bounded store of `held` bytes) every entry not
// drawn in `frame`; `release` frees what an entry holds and answers its bytes.
template <class Map, class Release>
void dropNotDrawnIn(Map& kept, size_t& held, std::uint64_t frame, Release release) {
  for (auto it = kept.begin(); it != kept.end();) {
    if (it->second.lastFrame != frame) {
      held -= release(it->second);
      it = kept.erase(it);
    } else {
      ++it;
    }
  }
}

// `s` (a picture's pixel) blended over `d`, both ARGB8888, as the software
// renderer's unscaled blend rounds: an opaque pixel replaces what lies
// beneath, a clear one leaves it; any other gives each colour
// (src * a >> 8) + (dst * (255 - a) >> 8) and the alpha
// (a * 255 >> 8) + (dstA * (255 - a) >> 8).
inline std::uint32_t unscaledPixel(std::uint32_t s, std::uint32_t d) {
  const std::uint32_t a = s >> 24, k = 255 - a;
  if (a == 255) return s;
  if (a == 0) return d;
  std::uint32_t out = ((a * 255 >> 8) + ((d >> 24) * k >> 8)) << 24;
  for (int shift = 0; shift < 24; shift += 8) out |= (((s >> shift & 255) * a >> 8) + ((d >> shift & 255) * k >> 8)) << shift;
  return out;
}

// `picture` blended over `under` (what lies beneath), the result into `out`:
// opaque and clear pixels are taken or left four at a time; the others are
// mixed by `mixTwo` (two pixels, widened to 16 bits a channel) or, past the
// last four, by `pixel`.
template <class MixTwo, class Pixel>
void blendRowWith(std::uint32_t* out, const std::uint32_t* picture, const std::uint32_t* under, int n,
                  [[maybe_unused]] MixTwo mixTwo, Pixel pixel) {
  int i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i alphaBits = _mm_set1_epi32(static_cast<int>(0xff000000u));
  for (; i + 4 <= n; i += 4) {
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(picture + i));
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(under + i));
    const __m128i sa = _mm_and_si128(s, alphaBits);
    const __m128i opaque = _mm_cmpeq_epi32(sa, alphaBits), clear = _mm_cmpeq_epi32(sa, zero);
    const int opaqueMask = _mm_movemask_epi8(opaque), clearMask = _mm_movemask_epi8(clear);
    if ((opaqueMask | clearMask) == 0xffff) {
      // Each pixel opaque or clear: nothing to mix.
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_or_si128(_mm_and_si128(opaque, s), _mm_and_si128(clear, d)));
      continue;
    }
    const __m128i mixed = _mm_packus_epi16(mixTwo(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero)),
                                           mixTwo(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero)));
    const __m128i either = _mm_or_si128(opaque, clear);
    const __m128i kept = _mm_or_si128(_mm_and_si128(opaque, s), _mm_and_si128(clear, d));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_or_si128(kept, _mm_andnot_si128(either, mixed)));
  }
#endif
  for (; i < n; ++i) out[i] = pixel(picture[i], under[i]);
}

// The blend of unscaledPixel, `picture` over `under` into `out`.
void unscaledRow(std::uint32_t* out, const std::uint32_t* picture, const std::uint32_t* under, int n) {
#if defined(__SSE2__)
  const __m128i alphas = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
  auto two = [&](__m128i s, __m128i d) {
    const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xff), 0xff);
    const __m128i k = _mm_sub_epi16(_mm_set1_epi16(255), a);
    const __m128i m = _mm_or_si128(_mm_andnot_si128(alphas, a), alphas);
    return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(s, m), 8), _mm_srli_epi16(_mm_mullo_epi16(d, k), 8));
  };
#else
  auto two = [](int, int) { return 0; };
#endif
  blendRowWith(out, picture, under, n, two, unscaledPixel);
}

// `s` blended over `d` (both ARGB8888) as the software renderer's unscaled
// blend of a picture stored in another format than the output's rounds: an
// opaque pixel replaces what lies beneath, a clear one leaves it; any other
// moves each colour from dst toward src by (src - dst) * a >> 8 (rounded
// down) and gives the alpha a + (dstA * (255 - a) >> 8).
inline std::uint32_t unscaledOtherPixel(std::uint32_t s, std::uint32_t d) {
  const std::uint32_t a = s >> 24;
  if (a == 255) return s;
  if (a == 0) return d;
  std::uint32_t out = (a + ((d >> 24) * (255 - a) >> 8)) << 24;
  // dst + ((src - dst) * a >> 8) == (src * a + dst * (256 - a)) >> 8, with nothing negative.
  for (int shift = 0; shift < 24; shift += 8)
    out |= (((s >> shift & 255) * a + (d >> shift & 255) * (256 - a)) >> 8) << shift;
  return out;
}

// unscaledRow for a picture stored in another format than the output's.
void unscaledOtherRow(std::uint32_t* out, const std::uint32_t* picture, const std::uint32_t* under, int n) {
#if defined(__SSE2__)
  const __m128i alphas = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
  auto two = [&](__m128i s, __m128i d) {
    const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xff), 0xff);
    // Colours: src * a + dst * (256 - a); the alpha: dstA * (255 - a), then a added.
    const __m128i ms = _mm_andnot_si128(alphas, a);
    const __m128i md = _mm_sub_epi16(_mm_sub_epi16(_mm_set1_epi16(256), a), _mm_and_si128(alphas, _mm_set1_epi16(1)));
    const __m128i sum = _mm_add_epi16(_mm_mullo_epi16(s, ms), _mm_mullo_epi16(d, md));
    return _mm_add_epi16(_mm_srli_epi16(sum, 8), _mm_and_si128(alphas, a));
  };
#else
  auto two = [](int, int) { return 0; };
#endif
  blendRowWith(out, picture, under, n, two, unscaledOtherPixel);
}

// What a renderer of its own over a surface of `format` draws of a picture
// of every alpha (side x side) stretched over out x out known pixels: the
// picture's pixels, it copied plainly, the pixels beneath, it blended over
// them (all read back as ARGB8888); false when SDL could not draw it.
struct BlendProbe {
  std::vector<std::uint32_t> picture, plain, under, blended;
};
// `pictureFormat`: the picture's texture's (its pixels are still given and read as ARGB8888).
bool probeBlend(std::uint32_t format, int side, int out, BlendProbe& got,
                std::uint32_t pictureFormat = SDL_PIXELFORMAT_ARGB8888) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, out, out, 32, format);
  SDL_Renderer* probe = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  SDL_Texture* picture =
      probe ? SDL_CreateTexture(probe, pictureFormat, SDL_TEXTUREACCESS_STATIC, side, side) : nullptr;
  got.picture.resize(static_cast<size_t>(side) * side);
  got.under.resize(static_cast<size_t>(out) * out);
  got.plain.resize(got.under.size());
  got.blended.resize(got.under.size());
  std::uint32_t seed = 2024;
  auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return seed >> 8;
  };
  for (size_t i = 0; i < got.picture.size(); ++i)
    got.picture[i] = (static_cast<std::uint32_t>(i) & 255u) << 24 | (next() & 0xffffffu);
  for (std::uint32_t& u : got.under) u = next() << 8 | (next() & 255u);
  std::vector<std::uint32_t> stored(got.picture.size());
  const bool converted = SDL_ConvertPixels(side, side, SDL_PIXELFORMAT_ARGB8888, got.picture.data(), side * 4,
                                           pictureFormat, stored.data(), side * 4) == 0;
  const SDL_Rect all{0, 0, out, out};
  auto fill = [&] {
    SDL_Texture* t = SDL_CreateTexture(probe, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, out, out);
    bool ok = t && SDL_UpdateTexture(t, nullptr, got.under.data(), out * 4) == 0 &&
              SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE) == 0 && SDL_RenderCopy(probe, t, nullptr, &all) == 0;
    if (t) SDL_DestroyTexture(t);
    return ok;
  };
  const bool ok =
      picture && converted && SDL_UpdateTexture(picture, nullptr, stored.data(), side * 4) == 0 && fill() &&
      SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_NONE) == 0 && SDL_RenderCopy(probe, picture, nullptr, &all) == 0 &&
      SDL_RenderReadPixels(probe, &all, SDL_PIXELFORMAT_ARGB8888, got.plain.data(), out * 4) == 0 && fill() &&
      SDL_RenderReadPixels(probe, &all, SDL_PIXELFORMAT_ARGB8888, got.under.data(), out * 4) == 0 &&
      SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_BLEND) == 0 && SDL_RenderCopy(probe, picture, nullptr, &all) == 0 &&
      SDL_RenderReadPixels(probe, &all, SDL_PIXELFORMAT_ARGB8888, got.blended.data(), out * 4) == 0;
  if (picture) SDL_DestroyTexture(picture);
  if (probe) SDL_DestroyRenderer(probe);
  if (surface) SDL_FreeSurface(surface);
  return ok;
}

}  // namespace

bool SdlRenderer::unscaledBlendRoundsAsOurs() {
  if (unscaledChecked_ >= 0) return unscaledChecked_ == 1;
  unscaledChecked_ = 0;
  if (opaqueFormat_ == 0) return false;
  BlendProbe p;
  bool ok = probeBlend(opaqueFormat_, 64, 64, p);
  if (ok) {
    std::vector<std::uint32_t> ours(p.under.size());
    unscaledRow(ours.data(), p.picture.data(), p.under.data(), static_cast<int>(ours.size()));
    ok = ours == p.blended;
  }
  unscaledChecked_ = ok ? 1 : 0;
  return ok;
}

bool SdlRenderer::blendUnscaled(const Stretched& piece, const SDL_FRect& to) {
  if (opaqueFormat_ == 0 || piece.source.empty()) return false;
  // The renderer cuts a copy's rectangle to whole pixels.
  if (to.x < 0 || to.y < 0) return false;
  const SDL_Rect at{static_cast<int>(to.x), static_cast<int>(to.y), piece.w, piece.h};
  if (at.x + at.w > outW_ || at.y + at.h > outH_) return false;
  const SDL_Rect seen = withinClip(at);
  if (seen.w <= 0 || seen.h <= 0) return true;  // wholly clipped: nothing is drawn
  if (!outputKeepsAlpha() || !unscaledBlendRoundsAsOurs() || !blendRoom(seen.w, seen.h)) return false;
  // What lies beneath (the copies already asked for drawn first).
  if (SDL_RenderReadPixels(renderer_, &seen, SDL_PIXELFORMAT_ARGB8888, blendUnder_.data(), seen.w * 4) != 0) return false;
  const SDL_Rect part{0, 0, seen.w, seen.h};
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(blendTarget_, &part, &pixels, &pitch) != 0) return false;
  for (int j = 0; j < seen.h; ++j) {
    auto* out = reinterpret_cast<std::uint32_t*>(static_cast<char*>(pixels) + static_cast<size_t>(j) * pitch);
    piece.stretchRow(out, seen.y - at.y + j, seen.x - at.x, seen.w);
    unscaledRow(out, out, blendUnder_.data() + static_cast<size_t>(j) * seen.w, seen.w);
  }
  SDL_UnlockTexture(blendTarget_);
  SDL_RenderCopy(renderer_, blendTarget_, &part, &seen);
  return true;
}

bool SdlRenderer::blendRoundsAsOurs() {
  if (blendChecked_ >= 0) return blendChecked_ == 1;
  blendChecked_ = 0;
  if (opaqueFormat_ == 0) return false;
  // Stretched twice over: copied plainly, then blended over what lay beneath.
  BlendProbe p;
  bool ok = probeBlend(opaqueFormat_, 64, 128, p);
  if (ok) {
    blendRow(p.plain.data(), p.under.data(), static_cast<int>(p.plain.size()));
    ok = p.plain == p.blended;
  }
  blendChecked_ = ok ? 1 : 0;
  return ok;
}

int SdlRenderer::piecesBlend(std::uint32_t format) {
  for (const auto& [f, how] : piecesBlend_)
    if (f == format) return how;
  int how = 0;
  if (opaqueFormat_ != 0 && (format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_ABGR8888)) {
    // Unscaled: blended over what lay beneath, as one of our two roundings.
    BlendProbe p;
    if (probeBlend(opaqueFormat_, 64, 64, p, format)) {
      std::vector<std::uint32_t> ours(p.under.size());
      unscaledRow(ours.data(), p.picture.data(), p.under.data(), static_cast<int>(ours.size()));
      if (ours == p.blended) {
        how = 1;
      } else {
        unscaledOtherRow(ours.data(), p.picture.data(), p.under.data(), static_cast<int>(ours.size()));
        if (ours == p.blended) how = 2;
      }
    }
    // Stretched (twice over and a little): its plain copy blended over what lay beneath.
    for (const int out : {128, 83}) {
      if (how == 0) break;
      BlendProbe q;
      if (!probeBlend(opaqueFormat_, 64, out, q, format)) {
        how = 0;
        break;
      }
      blendRow(q.plain.data(), q.under.data(), static_cast<int>(q.plain.size()));
      if (q.plain != q.blended) how = 0;
    }
  }
  piecesBlend_.emplace_back(format, how);
  return how;
}

bool SdlRenderer::stretchSamplesAsOurs(std::uint32_t format) {
  for (const auto& [f, ok] : samplesChecked_)
    if (f == format) return ok;
  samplesChecked_.emplace_back(format, false);
  if (opaqueFormat_ == 0) return false;
  // A picture of numbered opaque pixels, parts of it copied plainly grown,
  // shrunk, and grown one way only, read back and told by their numbers.
  constexpr int kW = 40, kH = 30, kOut = 128;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kOut, kOut, 32, opaqueFormat_);
  SDL_Renderer* probe = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  SDL_Texture* picture = probe ? SDL_CreateTexture(probe, format, SDL_TEXTUREACCESS_STATIC, kW, kH) : nullptr;
  std::vector<std::uint32_t> numbered(static_cast<size_t>(kW) * kH), stored(numbered.size()),
      seen(static_cast<size_t>(kOut) * kOut);
  for (size_t i = 0; i < numbered.size(); ++i) numbered[i] = 0xff000000u | static_cast<std::uint32_t>(i);
  bool ok = picture &&
            SDL_ConvertPixels(kW, kH, SDL_PIXELFORMAT_ARGB8888, numbered.data(), kW * 4, format, stored.data(), kW * 4) == 0 &&
            SDL_UpdateTexture(picture, nullptr, stored.data(), kW * 4) == 0 &&
            SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_NONE) == 0;
  const SDL_Rect parts[] = {{3, 2, 30, 20}, {1, 1, 13, 9}, {0, 0, kW, kH}, {7, 4, 20, 11}};
  const SDL_Rect tos[] = {{5, 7, 97, 53}, {2, 64, 7, 5}, {12, 70, 40, 57}, {60, 65, 67, 11}};
  for (int k = 0; ok && k < 4; ++k) {
    ok = SDL_RenderCopy(probe, picture, &parts[k], &tos[k]) == 0 &&
         SDL_RenderReadPixels(probe, nullptr, SDL_PIXELFORMAT_ARGB8888, seen.data(), kOut * 4) == 0;
    for (int j = 0; ok && j < tos[k].h; ++j)
      for (int i = 0; ok && i < tos[k].w; ++i) {
        const int x = parts[k].x + stretchIndex(parts[k].w, tos[k].w, i);
        const int y = parts[k].y + stretchIndex(parts[k].h, tos[k].h, j);
        ok = seen[static_cast<size_t>(tos[k].y + j) * kOut + tos[k].x + i] == numbered[static_cast<size_t>(y) * kW + x];
      }
  }
  if (picture) SDL_DestroyTexture(picture);
  if (probe) SDL_DestroyRenderer(probe);
  if (surface) SDL_FreeSurface(surface);
  samplesChecked_.back().second = ok;
  return ok;
}

const SdlRenderer::Own* SdlRenderer::ownPixels(const std::string& file, const SDL_Surface* fresh, SDL_Texture* tex) {
  if (file.empty()) return nullptr;
  if (auto it = own_.find(file); it != own_.end()) {
    it->second.lastFrame = frame_;
    return &it->second;
  }
  if (!fresh || !fresh->pixels || SDL_MUSTLOCK(fresh) || SDL_HasColorKey(const_cast<SDL_Surface*>(fresh))) return nullptr;
  const std::uint32_t from = fresh->format->format;
  std::uint32_t format = 0;
  int tw = 0, th = 0;
  if ((from != SDL_PIXELFORMAT_ARGB8888 && from != SDL_PIXELFORMAT_ABGR8888) ||
      SDL_QueryTexture(tex, &format, nullptr, &tw, &th) != 0 || format != from || tw != fresh->w || th != fresh->h ||
      tw * th > kOwnArea)
    return nullptr;
  const size_t bytes = static_cast<size_t>(tw) * static_cast<size_t>(th) * 4;
  if (ownBytes_ + bytes > kOwnBytes) {
    // Full: the pictures not drawn this frame go.
    dropNotDrawnIn(own_, ownBytes_, frame_, [](const Own& o) { return o.argb.size() * 4; });
    if (ownBytes_ + bytes > kOwnBytes) return nullptr;
  }
  Own own;
  own.w = tw;
  own.h = th;
  own.lastFrame = frame_;
  own.argb.resize(static_cast<size_t>(tw) * th);
  if (SDL_ConvertPixels(tw, th, from, fresh->pixels, fresh->pitch, SDL_PIXELFORMAT_ARGB8888, own.argb.data(), tw * 4) != 0)
    return nullptr;
  ownBytes_ += bytes;
  return &own_.emplace(file, std::move(own)).first->second;
}

bool SdlRenderer::blendPieces(SDL_Texture* tex, const SDL_Rect* parts, const SDL_FRect* tos, int n, const Own* own) {
  if (opaqueFormat_ == 0 || n <= 0 || n > 9) return false;
  std::uint32_t format = 0;
  if (SDL_QueryTexture(tex, &format, nullptr, nullptr, nullptr) != 0) return false;
  // Blended at full opacity, untinted.
  Uint8 r = 0, g = 0, b = 0, a = 0;
  SDL_BlendMode mode = SDL_BLENDMODE_NONE;
  if (SDL_GetTextureColorMod(tex, &r, &g, &b) != 0 || SDL_GetTextureAlphaMod(tex, &a) != 0 ||
      SDL_GetTextureBlendMode(tex, &mode) != 0 || (r & g & b & a) != 255 || mode != SDL_BLENDMODE_BLEND)
    return false;
  // Each piece's pixels as the renderer cuts its rectangle; none across the
  // output's edges (a copy cut by them samples otherwise), no two over one another.
  SDL_Rect at[9];
  bool stretched[9];
  int x0 = outW_, y0 = outH_, x1 = 0, y1 = 0;
  for (int k = 0; k < n; ++k) {
    const SDL_FRect& to = tos[k];
    if (to.x < 0 || to.y < 0) return false;
    at[k] = {static_cast<int>(to.x), static_cast<int>(to.y), static_cast<int>(to.w), static_cast<int>(to.h)};
    if (at[k].x + at[k].w > outW_ || at[k].y + at[k].h > outH_) return false;
    stretched[k] = at[k].w != parts[k].w || at[k].h != parts[k].h;
    if (at[k].w <= 0 || at[k].h <= 0) continue;
    for (int j = 0; j < k; ++j)
      if (at[j].w > 0 && at[j].h > 0 && SDL_HasIntersection(&at[j], &at[k])) return false;
    x0 = std::min(x0, at[k].x);
    y0 = std::min(y0, at[k].y);
    x1 = std::max(x1, at[k].x + at[k].w);
    y1 = std::max(y1, at[k].y + at[k].h);
  }
  if (x1 <= x0 || y1 <= y0) return false;
  const SDL_Rect seen = withinClip({x0, y0, x1 - x0, y1 - y0});
  if (seen.w <= 0 || seen.h <= 0) return true;  // wholly clipped: nothing is drawn
  const int how = piecesBlend(format);
  if (how == 0 || !outputKeepsAlpha() || !blendRoom(seen.w, seen.h)) return false;
  // The picture's own pixels serve where nothing clips it (a clipped stretch samples otherwise).
  if (own && (seen.x != x0 || seen.y != y0 || seen.w != x1 - x0 || seen.h != y1 - y0 || !stretchSamplesAsOurs(format)))
    own = nullptr;
  for (int k = 0; own && k < n; ++k)
    if (parts[k].x < 0 || parts[k].y < 0 || parts[k].x + parts[k].w > own->w || parts[k].y + parts[k].h > own->h) own = nullptr;
  // What lies beneath (the copies already asked for drawn first).
  if (SDL_RenderReadPixels(renderer_, &seen, SDL_PIXELFORMAT_ARGB8888, blendUnder_.data(), seen.w * 4) != 0) return false;
  if (!own) {
    // The pieces plainly, as the blend would sample them, alpha and all.
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
    for (int k = 0; k < n; ++k) SDL_RenderCopyF(renderer_, tex, &parts[k], &tos[k]);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  }
  const SDL_Rect part{0, 0, seen.w, seen.h};
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(blendTarget_, &part, &pixels, &pitch) != 0) {
    if (own) return false;  // nothing drawn yet
    // What lay beneath cannot go back through the kept texture: through one of its own.
    if (SDL_Texture* back = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, seen.w, seen.h)) {
      SDL_SetTextureBlendMode(back, SDL_BLENDMODE_NONE);
      if (SDL_UpdateTexture(back, nullptr, blendUnder_.data(), seen.w * 4) == 0) SDL_RenderCopy(renderer_, back, nullptr, &seen);
      SDL_RenderFlush(renderer_);
      SDL_DestroyTexture(back);
    }
    return false;
  }
  const bool read = own || SDL_RenderReadPixels(renderer_, &seen, SDL_PIXELFORMAT_ARGB8888, pixels, pitch) == 0;
  struct Span {
    int from, to, piece;
  } spans[9];
  for (int j = 0; j < seen.h; ++j) {
    auto* out = reinterpret_cast<std::uint32_t*>(static_cast<char*>(pixels) + static_cast<size_t>(j) * pitch);
    const std::uint32_t* under = blendUnder_.data() + static_cast<size_t>(j) * seen.w;
    if (!read) {
      // What lay beneath goes back; the caller blends the pieces over it the usual way.
      std::memcpy(out, under, static_cast<size_t>(seen.w) * 4);
      continue;
    }
    // The pieces crossing this row, left to right.
    const int y = seen.y + j;
    int count = 0;
    for (int k = 0; k < n; ++k) {
      if (at[k].w <= 0 || at[k].h <= 0 || y < at[k].y || y >= at[k].y + at[k].h) continue;
      const int from = std::max(at[k].x, seen.x) - seen.x, to = std::min(at[k].x + at[k].w, seen.x + seen.w) - seen.x;
      if (from >= to) continue;
      int i = count++;
      for (; i > 0 && spans[i - 1].from > from; --i) spans[i] = spans[i - 1];
      spans[i] = {from, to, k};
    }
    // Between the pieces (and beside them) what lay beneath stays.
    int x = 0;
    for (int i = 0; i < count; ++i) {
      const Span& s = spans[i];
      if (s.from > x) std::memcpy(out + x, under + x, static_cast<size_t>(s.from - x) * 4);
      if (own) {
        // The piece's pixels as its stretched copy samples them.
        const SDL_Rect& from = parts[s.piece];
        const SDL_Rect& to = at[s.piece];
        const std::uint32_t* row =
            own->argb.data() + static_cast<size_t>(from.y + stretchIndex(from.h, to.h, y - to.y)) * own->w + from.x;
        const int left = seen.x - to.x;
        for (int i = s.from; i < s.to; ++i) out[i] = row[stretchIndex(from.w, to.w, left + i)];
      }
      if (stretched[s.piece]) blendRow(out + s.from, under + s.from, s.to - s.from);
      else if (how == 1) unscaledRow(out + s.from, out + s.from, under + s.from, s.to - s.from);
      else unscaledOtherRow(out + s.from, out + s.from, under + s.from, s.to - s.from);
      x = s.to;
    }
    if (x < seen.w) std::memcpy(out + x, under + x, static_cast<size_t>(seen.w - x) * 4);
  }
  SDL_UnlockTexture(blendTarget_);
  SDL_RenderCopy(renderer_, blendTarget_, &part, &seen);
  return read;
}

bool SdlRenderer::blendDecoded(SDL_Texture* tex, const SDL_Surface* s, const SDL_Rect& src, const SDL_FRect& dst) {
  if (opaqueFormat_ == 0 || (s && !s->pixels)) return false;
  std::uint32_t format = 0;
  int tw = 0, th = 0;
  if (SDL_QueryTexture(tex, &format, nullptr, &tw, &th) != 0) return false;
  if (format != SDL_PIXELFORMAT_ARGB8888 && format != SDL_PIXELFORMAT_ABGR8888) return false;
  if (s && (s->format->format != format || SDL_HasColorKey(const_cast<SDL_Surface*>(s)) || SDL_MUSTLOCK(s) ||
            tw != s->w || th != s->h))
    return false;
  // The renderer cuts a copy's rectangle to whole pixels; unscaled, within the picture and the output.
  if (dst.x < 0 || dst.y < 0) return false;
  const SDL_Rect at{static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w), static_cast<int>(dst.h)};
  if (at.w != src.w || at.h != src.h || src.x < 0 || src.y < 0 || src.x + src.w > tw || src.y + src.h > th)
    return false;
  if (at.x + at.w > outW_ || at.y + at.h > outH_) return false;
  const SDL_Rect seen = withinClip(at);
  if (seen.w * seen.h < kDecodedArea) return false;  // small (or clipped away): blends cheaply as it is
  // Blended at full opacity, untinted.
  Uint8 r = 0, g = 0, b = 0, a = 0;
  SDL_BlendMode mode = SDL_BLENDMODE_NONE;
  if (SDL_GetTextureColorMod(tex, &r, &g, &b) != 0 || SDL_GetTextureAlphaMod(tex, &a) != 0 ||
      SDL_GetTextureBlendMode(tex, &mode) != 0 || (r & g & b & a) != 255 || mode != SDL_BLENDMODE_BLEND)
    return false;
  const int how = piecesBlend(format);
  // Without the decoded pixels, only a picture the renderer blends the slow way is worth reading back.
  if (how == 0 || (!s && how != 2) || !outputKeepsAlpha() || !blendRoom(seen.w, seen.h)) return false;
  // What lies beneath (the copies already asked for drawn first).
  if (SDL_RenderReadPixels(renderer_, &seen, SDL_PIXELFORMAT_ARGB8888, blendUnder_.data(), seen.w * 4) != 0) return false;
  const SDL_Rect part{0, 0, seen.w, seen.h};
  void* pixels = nullptr;
  int pitch = 0;
  if (!s) {
    // The picture's pixels: copied plainly, alpha and all, and read back.
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
    SDL_RenderCopyF(renderer_, tex, &src, &dst);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    if (SDL_LockTexture(blendTarget_, &part, &pixels, &pitch) != 0) {
      // What lay beneath goes back through a texture of its own; the caller blends the picture over it.
      if (SDL_Texture* back = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, seen.w, seen.h)) {
        SDL_SetTextureBlendMode(back, SDL_BLENDMODE_NONE);
        if (SDL_UpdateTexture(back, nullptr, blendUnder_.data(), seen.w * 4) == 0) SDL_RenderCopy(renderer_, back, nullptr, &seen);
        SDL_RenderFlush(renderer_);
        SDL_DestroyTexture(back);
      }
      return false;
    }
    const bool read = SDL_RenderReadPixels(renderer_, &seen, SDL_PIXELFORMAT_ARGB8888, pixels, pitch) == 0;
    for (int j = 0; j < seen.h; ++j) {
      auto* out = reinterpret_cast<std::uint32_t*>(static_cast<char*>(pixels) + static_cast<size_t>(j) * pitch);
      const std::uint32_t* under = blendUnder_.data() + static_cast<size_t>(j) * seen.w;
      if (!read) std::memcpy(out, under, static_cast<size_t>(seen.w) * 4);  // what lay beneath goes back
      else unscaledOtherRow(out, out, under, seen.w);
    }
    SDL_UnlockTexture(blendTarget_);
    SDL_RenderCopy(renderer_, blendTarget_, &part, &seen);
    return read;
  }
  if (SDL_LockTexture(blendTarget_, &part, &pixels, &pitch) != 0) return false;
  const bool swap = format == SDL_PIXELFORMAT_ABGR8888;
  for (int j = 0; j < seen.h; ++j) {
    auto* out = reinterpret_cast<std::uint32_t*>(static_cast<char*>(pixels) + static_cast<size_t>(j) * pitch);
    const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) +
                                                             static_cast<size_t>(src.y + seen.y - at.y + j) * s->pitch) +
                      (src.x + seen.x - at.x);
    int i = 0;
    if (swap) {
      // ABGR8888 to ARGB8888: red and blue change places.
#if defined(__SSE2__)
      const __m128i keep = _mm_set1_epi32(static_cast<int>(0xff00ff00u)), low = _mm_set1_epi32(0xff);
      for (; i + 4 <= seen.w; i += 4) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + i));
        const __m128i swapped = _mm_or_si128(_mm_and_si128(v, keep),
                                             _mm_or_si128(_mm_and_si128(_mm_srli_epi32(v, 16), low),
                                                          _mm_slli_epi32(_mm_and_si128(v, low), 16)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), swapped);
      }
#endif
      for (; i < seen.w; ++i) {
        const std::uint32_t v = row[i];
        out[i] = (v & 0xff00ff00u) | (v >> 16 & 0xffu) | (v & 0xffu) << 16;
      }
    } else {
      std::memcpy(out, row, static_cast<size_t>(seen.w) * 4);
    }
    const std::uint32_t* under = blendUnder_.data() + static_cast<size_t>(j) * seen.w;
    if (how == 1) unscaledRow(out, out, under, seen.w);
    else unscaledOtherRow(out, out, under, seen.w);
  }
  SDL_UnlockTexture(blendTarget_);
  SDL_RenderCopy(renderer_, blendTarget_, &part, &seen);
  return true;
}

bool SdlRenderer::blendReadable(SDL_Texture* tex, const SDL_Rect& src, const SDL_FRect& dst) {
  std::uint32_t format = 0;
  int access = 0, tw = 0, th = 0;
  if (opaqueFormat_ == 0 || SDL_QueryTexture(tex, &format, &access, &tw, &th) != 0 ||
      access != SDL_TEXTUREACCESS_STREAMING || (format != SDL_PIXELFORMAT_ARGB8888 && format != SDL_PIXELFORMAT_ABGR8888) ||
      tw * th < kReadableArea)
    return false;
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(tex, nullptr, &pixels, &pitch) != 0) return false;
  // The texture's own pixels, seen as the decoded picture they were copied from.
  SDL_Surface* own = SDL_CreateRGBSurfaceWithFormatFrom(pixels, tw, th, 32, pitch, format);
  const bool drawn = own && blendDecoded(tex, own, src, dst);
  if (own) SDL_FreeSurface(own);
  SDL_UnlockTexture(tex);
  return drawn;
}

bool SdlRenderer::blendRoom(int w, int h) {
  if (w <= blendW_ && h <= blendH_) return true;
  // Made once at the output's size (the output's size is what a copy within it reaches).
  if (blendTarget_) SDL_DestroyTexture(blendTarget_);
  blendW_ = std::max(w, outW_);
  blendH_ = std::max(h, outH_);
  blendTarget_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, blendW_, blendH_);
  if (!blendTarget_) {
    blendW_ = blendH_ = 0;
    return false;
  }
  SDL_SetTextureBlendMode(blendTarget_, SDL_BLENDMODE_NONE);
  blendUnder_.assign(static_cast<size_t>(blendW_) * static_cast<size_t>(blendH_), 0);
  return true;
}

bool SdlRenderer::drawStretchBlended(SDL_Texture* tex, const SDL_Rect* src, const SDL_FRect& dst) {
  if (opaqueFormat_ == 0) return false;
  // The renderer cuts a copy's rectangle to whole pixels.
  if (dst.x < 0 || dst.y < 0) return false;
  const SDL_Rect at{static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w), static_cast<int>(dst.h)};
  int sw = 0, sh = 0;
  if (src) {
    sw = src->w;
    sh = src->h;
  } else if (SDL_QueryTexture(tex, nullptr, nullptr, &sw, &sh) != 0) {
    return false;
  }
  if (at.w == sw && at.h == sh) return false;  // unstretched: blends cheaply
  // Blended at full opacity, untinted.
  Uint8 r = 0, g = 0, b = 0, a = 0;
  SDL_BlendMode mode = SDL_BLENDMODE_NONE;
  if (SDL_GetTextureColorMod(tex, &r, &g, &b) != 0 || SDL_GetTextureAlphaMod(tex, &a) != 0 ||
      SDL_GetTextureBlendMode(tex, &mode) != 0 || (r & g & b & a) != 255 || mode != SDL_BLENDMODE_BLEND)
    return false;
  // Cut by the output's edges the copies sample otherwise; cut by a clip
  // they sample alike, and only the pixels within it are read and blended.
  if (at.x + at.w > outW_ || at.y + at.h > outH_) return false;
  const SDL_Rect seen = withinClip(at);
  if (seen.w * seen.h < kBlendedArea || !outputKeepsAlpha() || !blendRoundsAsOurs()) return false;  // small: blends cheaply
  if (!blendRoom(seen.w, seen.h)) return false;
  // What lies beneath (the copies already asked for drawn first).
  if (SDL_RenderReadPixels(renderer_, &seen, SDL_PIXELFORMAT_ARGB8888, blendUnder_.data(), seen.w * 4) != 0) return false;
  const SDL_Rect part{0, 0, seen.w, seen.h};
  void* pixels = nullptr;
  int pitch = 0;
  // Unclipped, the picture's stretched pixels are made here from its own
  // (see stretchedPixels); else the picture is copied plainly, as the blend
  // would sample it, alpha and all, and read back.
  const bool whole = seen.x == at.x && seen.y == at.y && seen.w == at.w && seen.h == at.h;
  bool blended = SDL_LockTexture(blendTarget_, &part, &pixels, &pitch) == 0;
  const bool made = blended && whole && stretchedPixels(tex, src, at, pixels, pitch);
  if (blended && !made) {
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
    SDL_RenderCopyF(renderer_, tex, src, &dst);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  }
  if (blended) {
    blended = made || SDL_RenderReadPixels(renderer_, &seen, SDL_PIXELFORMAT_ARGB8888, pixels, pitch) == 0;
    for (int j = 0; blended && j < seen.h; ++j)
      blendRow(reinterpret_cast<std::uint32_t*>(static_cast<char*>(pixels) + static_cast<size_t>(j) * pitch),
               blendUnder_.data() + static_cast<size_t>(j) * seen.w, seen.w);
    if (!blended)
      // What lay beneath goes back, and the picture is blended over it the usual way.
      for (int j = 0; j < seen.h; ++j)
        std::memcpy(static_cast<char*>(pixels) + static_cast<size_t>(j) * pitch,
                    blendUnder_.data() + static_cast<size_t>(j) * seen.w, static_cast<size_t>(seen.w) * 4);
    SDL_UnlockTexture(blendTarget_);
    SDL_RenderCopy(renderer_, blendTarget_, &part, &seen);
    if (!blended) SDL_RenderCopyF(renderer_, tex, src, &dst);
    return true;
  }
  // The picture cannot be read back: what lay beneath goes back through a texture
  // of its own, and the picture is blended over it the usual way.
  if (SDL_Texture* back = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, seen.w, seen.h)) {
    SDL_SetTextureBlendMode(back, SDL_BLENDMODE_NONE);
    if (SDL_UpdateTexture(back, nullptr, blendUnder_.data(), seen.w * 4) == 0) SDL_RenderCopy(renderer_, back, nullptr, &seen);
    SDL_RenderFlush(renderer_);
    SDL_DestroyTexture(back);
  }
  SDL_RenderCopyF(renderer_, tex, src, &dst);
  return true;
}

bool SdlRenderer::slices(int w, int h, float dw, float dh) const {
  if (w < 24 || h < 24 || dw < 1 || dh < 1) return false;
  const float sx = dw / w, sy = dh / h;
  // In its own proportions at its own size or smaller it is copied whole;
  // grown beyond its size it keeps its corners as when stretched.
  const bool ownProportions = std::fabs(sx / sy - 1) < 0.15f;
  return !(ownProportions && std::min(sx, sy) <= scale_ * kGrownBeyond);
}

SdlRenderer::Stretched* SdlRenderer::stretchedPiece(const std::string& file, SDL_Surface* pixels, int px, int py,
                                                    int pw, int ph, int w, int h) {
  const SDL_Rect part{px, py, pw, ph};
  std::string key = file;
  key += '\x1f';
  key += std::to_string(part.x) + "," + std::to_string(part.y) + "," + std::to_string(part.w) + "," +
         std::to_string(part.h) + "/" + std::to_string(w) + "x" + std::to_string(h);
  if (auto it = stretched_.find(key); it != stretched_.end()) {
    it->second.lastFrame = frame_;
    return it->second.bytes ? &it->second : nullptr;
  }
  const size_t bytes = static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
  if (bytes > kStretchedBytes) return nullptr;
  // Full: the pieces not drawn this frame go.
  if (stretchedBytes_ + bytes > kStretchedBytes) {
    dropNotDrawnIn(stretched_, stretchedBytes_, frame_, [](const Stretched& piece) {
      if (piece.texture) SDL_DestroyTexture(piece.texture);
      return piece.bytes;
    });
    if (stretchedBytes_ + bytes > kStretchedBytes) return nullptr;
  }
  Stretched piece;
  piece.lastFrame = frame_;
  if (SDL_Surface* src = pixels ? pixels : loadSurface(file)) {
    piece.source.assign(static_cast<size_t>(pw) * static_cast<size_t>(ph), 0);
    const SDL_PixelFormat* f = src->format;
    bool read = false;
    if (!SDL_ISPIXELFORMAT_INDEXED(f->format) && !SDL_HasColorKey(src) && f->BytesPerPixel >= 3 &&
        (!SDL_MUSTLOCK(src) || SDL_LockSurface(src) == 0)) {
      // Only the piece's own pixels, converted as the whole picture would be.
      const auto* from = static_cast<const std::uint8_t*>(src->pixels) + static_cast<size_t>(py) * src->pitch +
                         static_cast<size_t>(px) * f->BytesPerPixel;
      read = SDL_ConvertPixels(pw, ph, f->format, from, src->pitch, SDL_PIXELFORMAT_ARGB8888, piece.source.data(),
                               pw * 4) == 0;
      if (SDL_MUSTLOCK(src)) SDL_UnlockSurface(src);
    }
    if (!read) {
      if (SDL_Surface* argb = SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_ARGB8888, 0)) {
        if (!SDL_MUSTLOCK(argb) || SDL_LockSurface(argb) == 0) {
          for (int y = 0; y < ph; ++y)
            std::memcpy(piece.source.data() + static_cast<size_t>(y) * pw,
                        static_cast<const std::uint8_t*>(argb->pixels) + static_cast<size_t>(py + y) * argb->pitch +
                            static_cast<size_t>(px) * 4,
                        static_cast<size_t>(pw) * 4);
          if (SDL_MUSTLOCK(argb)) SDL_UnlockSurface(argb);
          read = true;
        }
        SDL_FreeSurface(argb);
      }
    }
    if (src != pixels) SDL_FreeSurface(src);
    // The column (the row) each stretched one samples: a row (a column) of
    // numbered pixels stretched as the piece would be.
    auto samples = [](int from, int to, bool across, std::vector<std::uint32_t>& out) {
      SDL_Surface* numbered = SDL_CreateRGBSurfaceWithFormat(0, across ? from : 1, across ? 1 : from, 32,
                                                             SDL_PIXELFORMAT_ARGB8888);
      SDL_Surface* stretched =
          SDL_CreateRGBSurfaceWithFormat(0, across ? to : 1, across ? 1 : to, 32, SDL_PIXELFORMAT_ARGB8888);
      bool ok = numbered && stretched;
      if (ok) {
        for (int i = 0; i < from; ++i)
          *reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(numbered->pixels) +
                                            (across ? i * 4 : i * numbered->pitch)) = static_cast<std::uint32_t>(i);
        SDL_SetSurfaceBlendMode(numbered, SDL_BLENDMODE_NONE);
        ok = SDL_BlitScaled(numbered, nullptr, stretched, nullptr) == 0;
      }
      if (ok) {
        out.resize(static_cast<size_t>(to));
        for (int i = 0; i < to && ok; ++i) {
          out[i] = *reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(stretched->pixels) +
                                                           (across ? i * 4 : i * stretched->pitch));
          ok = out[i] < static_cast<std::uint32_t>(from);
        }
      }
      if (numbered) SDL_FreeSurface(numbered);
      if (stretched) SDL_FreeSurface(stretched);
      return ok;
    };
    if (read && samples(pw, w, true, piece.column) && samples(ph, h, false, piece.row)) {
      piece.pw = pw;
      piece.ph = ph;
      piece.w = w;
      piece.h = h;
      piece.bytes = bytes;
      stretchedBytes_ += bytes;
    } else {
      piece.source = {};
      piece.column = {};
      piece.row = {};
    }
  }
  // A piece that cannot be made is remembered too: it is not tried every frame.
  Stretched& kept = stretched_.emplace(key, std::move(piece)).first->second;
  return kept.bytes ? &kept : nullptr;
}

void SdlRenderer::Stretched::stretchRow(std::uint32_t* out, int y, int x, int n) const {
  const std::uint32_t* from = source.data() + static_cast<size_t>(row[y]) * pw;
  const std::uint32_t* cols = column.data() + x;
  for (int i = 0; i < n; ++i) out[i] = from[cols[i]];
}

SDL_Texture* SdlRenderer::textureOf(Stretched& piece) {
  if (piece.texture || piece.source.empty()) return piece.texture;
  SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, piece.w, piece.h);
  void* to = nullptr;
  int pitch = 0;
  if (t && SDL_LockTexture(t, nullptr, &to, &pitch) == 0) {
    for (int y = 0; y < piece.h; ++y)
      piece.stretchRow(reinterpret_cast<std::uint32_t*>(static_cast<char*>(to) + static_cast<size_t>(y) * pitch), y, 0,
                       piece.w);
    SDL_UnlockTexture(t);
  } else if (t) {
    SDL_DestroyTexture(t);
    t = nullptr;
  }
  if (!t) return nullptr;
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  piece.texture = t;
  return t;
}

bool SdlRenderer::drawSliced(SDL_Texture* tex, const Picture& p, const std::string& file, SDL_Surface* pixels,
                             bool blended, float x, float y, float dw, float dh) {
  const int w = p.w, h = p.h;
  const SDL_FRect dst{x, y, dw, dh};
  if (!slices(w, h, dw, dh)) return false;
  const int in = sliceInset(w, h);
  const float d = std::min({in * scale_, dst.w / 3, dst.h / 3});
  const int xs[4] = {0, in, w - in, w}, ys[4] = {0, in, h - in, h};
  const float xd[4] = {dst.x, dst.x + d, dst.x + dst.w - d, dst.x + dst.w};
  const float yd[4] = {dst.y, dst.y + d, dst.y + dst.h - d, dst.y + dst.h};
  if (blended) {
    // All at once, unless a large stretched piece is kept stretched (below).
    SDL_Rect parts[9];
    SDL_FRect tos[9];
    int n = 0;
    bool kept = false;
    for (int j = 0; j < 3; ++j)
      for (int i = 0; i < 3; ++i) {
        const SDL_Rect part{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
        const SDL_FRect to{xd[i], yd[j], xd[i + 1] - xd[i], yd[j + 1] - yd[j]};
        if (!(part.w > 0 && part.h > 0 && to.w > 0 && to.h > 0)) continue;
        const int pw = static_cast<int>(to.w), ph = static_cast<int>(to.h);
        kept = kept || (!(p.opaquePieces >> (3 * j + i) & 1u) && !file.empty() && pw * ph >= kStretchedArea &&
                        (pw != part.w || ph != part.h));
        parts[n] = part;
        tos[n++] = to;
      }
    if (!kept && blendPieces(tex, parts, tos, n, ownPixels(file, pixels, tex))) return true;
  }
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      const SDL_Rect part{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
      const SDL_FRect to{xd[i], yd[j], xd[i + 1] - xd[i], yd[j + 1] - yd[j]};
      if (!(part.w > 0 && part.h > 0 && to.w > 0 && to.h > 0)) continue;
      // A piece with no see-through pixel blends to its own pixels: copied
      // plainly (much cheaper when stretched).
      const bool plainPiece = blended && (p.opaquePieces >> (3 * j + i) & 1u);
      // The renderer cuts a copy's rectangle to whole pixels.
      const int pw = static_cast<int>(to.w), ph = static_cast<int>(to.h);
      if (!plainPiece && blended && !file.empty() && pw * ph >= kStretchedArea && (pw != part.w || ph != part.h)) {
        if (Stretched* piece = stretchedPiece(file, pixels, part.x, part.y, part.w, part.h, pw, ph)) {
          Uint8 r = 255, g = 255, b = 255;
          SDL_GetTextureColorMod(tex, &r, &g, &b);
          const SDL_FRect at{to.x, to.y, static_cast<float>(pw), static_cast<float>(ph)};
          if ((r & g & b) == 255 && blendUnscaled(*piece, at)) continue;
          if (SDL_Texture* big = textureOf(*piece)) {
            SDL_SetTextureColorMod(big, r, g, b);
            SDL_RenderCopyF(renderer_, big, nullptr, &at);
            continue;
          }
        }
      }
      if (!plainPiece && blended && drawStretchBlended(tex, &part, to)) continue;
      if (plainPiece) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
      SDL_RenderCopyF(renderer_, tex, &part, &to);
      if (plainPiece) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    }
  return true;
}

void SdlRenderer::drawMissing(const qv::DrawCommand& c) {
  // A neutral frame in the widget's size; the name is never drawn (the
  // render visitor logs it once).
  engine::Rect px = pixelBounds(c);
  if (px.size.width < 1 || px.size.height < 1) return;
  SDL_FRect r = toSdl(px);
  std::uint8_t a = c.colour.a;
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, 40, 46, 58, static_cast<std::uint8_t>(a * 0.6f));
  SDL_RenderFillRectF(renderer_, &r);
  SDL_SetRenderDrawColor(renderer_, 110, 116, 130, static_cast<std::uint8_t>(a * 0.8f));
  SDL_RenderDrawRectF(renderer_, &r);
}

void SdlRenderer::drawRect(const qv::DrawCommand& c) {
  if (c.colour.a == 0) return;
  SDL_FRect r = toSdl(pixelBounds(c));
  // The renderer fills at least a pixel across.
  r.w = std::max(r.w, 1.0f);
  r.h = std::max(r.h, 1.0f);
  if (fillBox(r, c.colour)) return;
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, c.colour.r, c.colour.g, c.colour.b, c.colour.a);
  SDL_RenderFillRectF(renderer_, &r);
}

TTF_Font* SdlRenderer::font(int pixels) {
  pixels = std::clamp(pixels, 4, 400);
  auto it = fonts_.find(pixels);
  if (it != fonts_.end()) return it->second;
  if (!fontBytesTried_ && !fontFile_.empty()) {
    fontBytesTried_ = true;
    auto bytes = std::make_unique<FontBytes>(fontFile_);
    if (bytes->data) {
      fontBytes_ = std::move(bytes);
      fontPairs_ = std::make_unique<FontPairs>(static_cast<const unsigned char*>(fontBytes_->data), fontBytes_->size);
    }
  }
  TTF_Font* f = nullptr;
  if (fontBytes_)
    f = TTF_OpenFontRW(SDL_RWFromConstMem(fontBytes_->data, static_cast<int>(fontBytes_->size)), 1, pixels);
  else if (!fontFile_.empty())
    f = TTF_OpenFont(fontFile_.c_str(), pixels);
  if (!f && !fontFile_.empty())
    platform::log::write(platform::log::Level::Error, "font cannot be opened: " + fontFile_);
  fonts_[pixels] = f;
  return f;
}

GlyphLines* SdlRenderer::linesOf(TTF_Font* f) {
  if (!f || !fontPairs_ || !fontPairs_->readable()) return nullptr;
  auto& set = glyphLines_[f];
  if (!set) set = std::make_unique<GlyphLines>(f, *fontPairs_, glyphBudget_);
  return set.get();
}

SdlRenderer::Text* SdlRenderer::textFor(const std::string& text, int pixels, int wrapPx, int align, size_t maxLines) {
  std::string key = text;
  key += '\x1f';
  key += std::to_string(pixels) + "/" + std::to_string(wrapPx) + "/" + std::to_string(align) + "/" +
         std::to_string(maxLines);
  auto it = texts_.find(key);
  if (it != texts_.end()) {
    it->second.lastFrame = frame_;
    return it->second.texture ? &it->second : nullptr;
  }
  Text t;
  t.lastFrame = frame_;
  if (TTF_Font* f = font(pixels)) {
    GlyphLines* set = linesOf(f);
    if (SDL_Surface* s = renderLines(f, set, wrapped(f, pixels, text, wrapPx, maxLines), align)) {
      t.texture = SDL_CreateTextureFromSurface(renderer_, s);
      t.w = s->w;
      t.h = s->h;
      SDL_FreeSurface(s);
    }
    if (glyphBudget_.bytes > kGlyphBytes)
      for (auto& [font, lines] : glyphLines_) lines->dropPixels();
  }
  auto& stored = texts_.emplace(key, t).first->second;
  return stored.texture ? &stored : nullptr;
}

namespace {

// The smallest size a text shrinks to.
constexpr int kSmallestTextPx = 6;

bool boxHolds(int w, int h, const engine::Rect& box) {
  return w <= box.size.width + 1 && h <= box.size.height * 1.15f + 1;
}

}  // namespace

std::vector<std::string> SdlRenderer::wrapLines(TTF_Font* f, GlyphLines* set, int pixels, const std::string& text,
                                                int wrapPx, size_t maxLines) {
  std::vector<std::string> lines;
  // A line holds no more characters than this (a glyph is a quarter of the
  // size across at least): each measure reads one line's worth, so wrapping
  // costs in proportion to the text.
  const size_t most = wrapPx > 0 ? static_cast<size_t>(wrapPx) * 4 / std::max(1, pixels) + 2 : 0;
  auto full = [&] { return maxLines > 0 && lines.size() >= maxLines; };
  size_t start = 0;
  while (!full()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string para = text.substr(start, end - start);
    if (wrapPx <= 0 || para.empty()) {
      lines.push_back(para);
    } else {
      // Each measure reads a little more than the line before took: a probe
      // read whole is measured again twice as long, up to a line's most.
      size_t guess = std::min<size_t>(most, 16);
      for (size_t at = 0; at < para.size() && !full();) {
        std::string probe;
        int extent = 0, count = 0;
        for (;;) {
          probe = qv::firstChars(para.substr(at, 4 * guess), guess);
          count = 0;
          if (!(set && set->measure(probe, wrapPx, extent, count)) &&
              TTF_MeasureUTF8(f, probe.c_str(), wrapPx, &extent, &count) != 0)
            count = 1;
          if (count <= 0) count = 1;
          const bool readWhole = static_cast<size_t>(count) >= guess && at + probe.size() < para.size();
          if (!readWhole || guess >= most) break;
          guess = std::min(most, guess * 2);
        }
        guess = std::min(most, static_cast<size_t>(count) + static_cast<size_t>(count) / 4 + 4);
        size_t cut = qv::firstChars(probe, static_cast<size_t>(count)).size();
        if (at + cut < para.size() && para[at + cut] != ' ') {
          // Words stay whole where a space allows.
          const size_t space = probe.rfind(' ', cut - 1);
          if (space != std::string::npos && space > 0) cut = space + 1;
        }
        lines.push_back(para.substr(at, cut));
        at += cut;
      }
    }
    if (end == text.size()) break;
    start = end + 1;
  }
  return lines;
}

const std::vector<std::string>& SdlRenderer::wrapped(TTF_Font* f, int pixels, const std::string& text, int wrapPx,
                                                     size_t maxLines) {
  LastWrap& w = lastWrap_;
  if (w.font == f && w.pixels == pixels && w.wrapPx == wrapPx && w.text == text) {
    // Wrapping goes line by line: the first lines of a longer wrap are the
    // shorter one's, and a wrap that ended before its limit holds them all.
    const bool whole = w.maxLines == 0 || w.lines.size() < w.maxLines;
    if (maxLines == w.maxLines || (maxLines == 0 && whole) || (maxLines > 0 && (whole || maxLines <= w.maxLines))) {
      if (maxLines == 0 || maxLines >= w.lines.size()) return w.lines;
      w.served.assign(w.lines.begin(), w.lines.begin() + static_cast<std::ptrdiff_t>(maxLines));
      return w.served;
    }
  }
  w.lines = wrapLines(f, linesOf(f), pixels, text, wrapPx, maxLines);
  w.text = text;
  w.font = f;
  w.pixels = pixels;
  w.wrapPx = wrapPx;
  w.maxLines = maxLines;
  return w.lines;
}

SDL_Surface* SdlRenderer::renderLines(TTF_Font* f, GlyphLines* set, const std::vector<std::string>& lines, int align) {
  const int skip = TTF_FontLineSkip(f);
  std::vector<SDL_Surface*> rendered;
  int w = 0;
  for (const auto& line : lines) {
    SDL_Surface* s = nullptr;
    if (!line.empty() && !(set && set->render(line, s)))
      s = TTF_RenderUTF8_Blended(f, line.c_str(), SDL_Color{255, 255, 255, 255});
    if (s) w = std::max(w, s->w);
    rendered.push_back(s);
  }
  SDL_Surface* out = nullptr;
  if (w > 0) out = SDL_CreateRGBSurfaceWithFormat(0, w, std::max(1, skip * static_cast<int>(lines.size())), 32,
                                                  SDL_PIXELFORMAT_ARGB8888);
  for (size_t i = 0; i < rendered.size(); ++i) {
    SDL_Surface* s = rendered[i];
    if (!s) continue;
    if (out) {
      SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
      const int x = align == 1 ? (w - s->w) / 2 : align == 2 ? w - s->w : 0;
      SDL_Rect dst{x, skip * static_cast<int>(i), s->w, s->h};
      SDL_BlitSurface(s, nullptr, out, &dst);
    }
    SDL_FreeSurface(s);
  }
  return out;
}

size_t SdlRenderer::linesIn(const engine::Rect& box, TTF_Font* f) {
  return static_cast<size_t>(std::max(0.0f, box.size.height * 1.15f + 1) / std::max(1, TTF_FontLineSkip(f))) + 1;
}

size_t SdlRenderer::capacity(const engine::Rect& box, int pixels) const {
  const float across = std::min(box.size.width >= 1 ? box.size.width : static_cast<float>(outW_),
                                kScreensOfText * static_cast<float>(outW_));
  const float down = std::min(box.size.height >= 1 ? box.size.height * 1.15f : static_cast<float>(outH_),
                              kScreensOfText * static_cast<float>(outH_));
  const size_t perLine = static_cast<size_t>(std::max(0.0f, across) / std::max(1, pixels / 3)) + 1;
  const size_t lines = static_cast<size_t>(std::max(0.0f, down) / std::max(1, pixels)) + 1;
  return perLine * lines;
}

bool SdlRenderer::textFits(const std::string& text, size_t chars, int pixels, int wrapPx, const engine::Rect& box) {
  // More characters than the box holds at this size never fit: no need to measure.
  if (chars > capacity(box, pixels)) return false;
  TTF_Font* f = font(pixels);
  if (!f) return true;
  // One line more than the box holds is enough to know it does not fit.
  const std::vector<std::string>& lines = wrapped(f, pixels, text, wrapPx, linesIn(box, f) + 1);
  const int h = TTF_FontLineSkip(f) * static_cast<int>(lines.size());
  // Too many lines for the box: no width to measure.
  if (!boxHolds(0, h, box)) return false;
  int w = 0;
  GlyphLines* set = linesOf(f);
  for (const auto& line : lines) {
    int lw = 0, lh = 0;
    if (line.empty()) continue;
    if ((set && set->width(line, lw)) || TTF_SizeUTF8(f, line.c_str(), &lw, &lh) == 0) w = std::max(w, lw);
  }
  return boxHolds(w, h, box);
}

int SdlRenderer::shrunkSize(const std::string& text, size_t chars, int pixels, int wrapPx, const engine::Rect& box) {
  // Halving the range of sizes: a few measures, whatever the text.
  int lo = kSmallestTextPx, hi = pixels - 1, best = kSmallestTextPx;
  while (lo <= hi) {
    const int mid = lo + (hi - lo) / 2;
    if (textFits(text, chars, mid, wrapPx, box)) {
      best = mid;
      lo = mid + 1;
    } else {
      hi = mid - 1;
    }
  }
  return best;
}

void SdlRenderer::drawTextIn(const std::string& fullText, const engine::Rect& box, float fontPx, bool wrap, int hAlign,
                             int vAlign, const engine::Color4B& colour) {
  if (fullText.empty() || colour.a == 0) return;
  int px = std::max(4, static_cast<int>(std::lround(fontPx)));
  const bool bounded = box.size.width >= 1 && box.size.height >= 1;
  // No more is drawn than can show: as many characters as the box (or the
  // output, along an unbounded side; a few screens at most, for a text that
  // scrolls through a clip) holds at the smallest size it may take.
  const int smallest = bounded ? std::min(px, kSmallestTextPx) : px;
  const std::string text = qv::firstChars(fullText, capacity(box, smallest));
  int wrapPx = wrap && box.size.width >= 1 ? static_cast<int>(box.size.width) : 0;
  // Shrink until the text fits its box; the size found is kept for the text and the box.
  if (bounded && px > kSmallestTextPx) {
    std::string key = text;
    key += '\x1f';
    key += std::to_string(px) + "/" + std::to_string(wrapPx) + "/" + std::to_string(static_cast<int>(box.size.width)) +
           "x" + std::to_string(static_cast<int>(box.size.height));
    auto fit = fitSizes_.find(key);
    if (fit == fitSizes_.end()) {
      if (fitSizes_.size() >= kMaxFitSizes) fitSizes_.clear();
      const size_t chars = qv::charCount(text);
      fit = fitSizes_.emplace(key, textFits(text, chars, px, wrapPx, box) ? px : shrunkSize(text, chars, px, wrapPx, box))
                .first;
    }
    px = fit->second;
  }
  // Lines below the box are not drawn.
  Text* t = textFor(text, px, wrapPx, hAlign, bounded && font(px) ? linesIn(box, font(px)) : 0);
  if (!t) return;
  float x = box.origin.x, y = box.origin.y;
  if (bounded || box.size.width >= 1) {
    if (hAlign == 1) x += (box.size.width - t->w) / 2;
    else if (hAlign == 2) x += box.size.width - t->w;
  }
  if (bounded || box.size.height >= 1) {
    if (vAlign == 1) y += (box.size.height - t->h) / 2;
    else if (vAlign == 2) y += box.size.height - t->h;
  }
  SDL_FRect dst{std::round(x), std::round(y), static_cast<float>(t->w), static_cast<float>(t->h)};
  SDL_SetTextureColorMod(t->texture, colour.r, colour.g, colour.b);
  SDL_SetTextureAlphaMod(t->texture, colour.a);
  SDL_RenderCopyF(renderer_, t->texture, nullptr, &dst);
}

void SdlRenderer::drawText(const qv::DrawCommand& c) {
  engine::Rect box = pixelBounds(c);
  engine::Color4B colour = c.colour;
  if (c.effect == qv::DrawEffect::Gray) {
    auto l = static_cast<std::uint8_t>((colour.r * 77 + colour.g * 150 + colour.b * 29) >> 8);
    colour = {l, l, l, colour.a};
  }
  float fontPx = (c.fontSize > 0 ? c.fontSize : 20) * scale_;
  if (c.outline > 0) {
    engine::Color4B oc{c.outlineColour.r, c.outlineColour.g, c.outlineColour.b,
                       static_cast<std::uint8_t>(c.outlineColour.a * colour.a / 255)};
    float d = std::max(1.0f, c.outline * scale_ * 0.5f);
    for (auto [dx, dy] : {std::pair{-d, 0.0f}, {d, 0.0f}, {0.0f, -d}, {0.0f, d}}) {
      engine::Rect b2(box.origin.x + dx, box.origin.y + dy, box.size.width, box.size.height);
      drawTextIn(c.name, b2, fontPx, c.wrap, c.hAlign, c.vAlign, oc);
    }
  }
  drawTextIn(c.name, box, fontPx, c.wrap, c.hAlign, c.vAlign, colour);
}

SDL_Surface* SdlRenderer::readPixels() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  if (w <= 0 || h <= 0) return nullptr;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return nullptr;
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) != 0) {
    SDL_FreeSurface(s);
    return nullptr;
  }
  return s;
}

bool SdlRenderer::savePng(const std::string& path) const {
  SDL_Surface* s = readPixels();
  if (!s) return false;
  bool ok = IMG_SavePNG(s, path.c_str()) == 0;
  SDL_FreeSurface(s);
  return ok;
}

}  // namespace sdl
