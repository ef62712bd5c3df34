/*
 * Draws shapes and text on an in-memory Cairo surface and turns the finished pixels into a PNG
 * file. The methods share one Cairo context: path calls such as roundRect and colour calls such as
 * vgradient only prepare state, and a later fill or stroke consumes the path with the source set
 * last. The fill and stroke helpers set a flat colour themselves, so a gradient fill takes
 * roundRect or ellipse, then vgradient or radial, then cairo_fill on cr().
 */
#include "tools/artgen/Painter.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <numbers>
#include <vector>

#include "tools/artgen/PngRows.h"

namespace artgen {

namespace {

double unit(uint8_t v) { return v / 255.0; }

void stop(cairo_pattern_t* p, double at, Rgba c) {
  cairo_pattern_add_color_stop_rgba(p, at, unit(c.r), unit(c.g), unit(c.b), unit(c.a));
}

}  // namespace

// Quality 1 and numbers outside 2 to 6 share the near-white default.
Rgba palette::quality(int q) {
  switch (q) {
    case 2: return {92, 194, 92, 255};
    case 3: return {70, 140, 230, 255};
    case 4: return {170, 90, 220, 255};
    case 5: return {236, 150, 50, 255};
    case 6: return {216, 64, 64, 255};
    default: return {200, 200, 200, 255};
  }
}

Rgba shade(Rgba c, double f) {
  auto m = [&](uint8_t v) { return static_cast<uint8_t>(std::clamp(v * f, 0.0, 255.0)); };
  return {m(c.r), m(c.g), m(c.b), c.a};
}

Rgba withAlpha(Rgba c, uint8_t a) { return {c.r, c.g, c.b, a}; }

// Here t runs from 0 (all a) to 1 (all b), alpha included; 100 to 200 at 0.25 gives 125. It is not
// clamped, so callers must keep it in that range.
Rgba mix(Rgba a, Rgba b, double t) {
  auto m = [&](uint8_t x, uint8_t y) { return static_cast<uint8_t>(std::lround(x + (y - x) * t)); };
  return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

// A size below 1 becomes 1. The members are built in their declared order, since the surface needs
// the size and the context needs the surface. The new surface is fully transparent.
Painter::Painter(int w, int h)
    : w_(std::max(1, w)),
      h_(std::max(1, h)),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w_, h_)),
      cr_(cairo_create(surface_)) {}

Painter::~Painter() {
  cairo_destroy(cr_);
  cairo_surface_destroy(surface_);
}

bool Painter::writePng(const std::string& path) {
  // Pending drawing must reach memory before the pixels are read directly.
  cairo_surface_flush(surface_);
  // Cairo keeps premultiplied native-endian ARGB; the file holds straight
  // RGBA, or RGB when every pixel is opaque, rounded as Cairo's own PNG
  // writer rounds.
  const unsigned char* data = cairo_image_surface_get_data(surface_);
  // Rows are addressed by Cairo's stride, which may be wider than four bytes a pixel.
  const int stride = cairo_image_surface_get_stride(surface_);
  // A surface that Cairo could not create has no data.
  if (!data) return false;
  auto at = [&](int x, int y) {
    std::uint32_t v;
    // Read as a whole native integer, the pixel has alpha in its top byte on either byte order.
    std::memcpy(&v, data + static_cast<size_t>(y) * stride + static_cast<size_t>(x) * 4, 4);
    return v;
  };
  bool opaque = true;
  for (int y = 0; y < h_ && opaque; ++y)
    for (int x = 0; x < w_; ++x)
      if (at(x, y) >> 24 != 255) {
        opaque = false;
        break;
      }
  const int channels = opaque ? 3 : 4;
  std::vector<std::uint8_t> pixels;
  pixels.reserve(static_cast<size_t>(w_) * h_ * channels);
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x) {
      const std::uint32_t v = at(x, y), a = v >> 24;
      std::uint32_t c[3] = {v >> 16 & 255, v >> 8 & 255, v & 255};
      if (!opaque) {
        // Undoes the premultiplication, rounding to nearest: a stored 64 at alpha 128 gives (16320
        // + 64) / 128 = 128. Alpha 0 has no colour to recover and would divide by zero.
        for (std::uint32_t& e : c) e = a == 0 ? 0 : (e * 255 + a / 2) / a;
      }
      pixels.insert(pixels.end(), {static_cast<std::uint8_t>(c[0]), static_cast<std::uint8_t>(c[1]),
                                   static_cast<std::uint8_t>(c[2])});
      if (!opaque) pixels.push_back(static_cast<std::uint8_t>(a));
    }
  const std::string png = unfilteredPng(pixels, w_, h_, channels);
  // Leaving before the file is opened keeps an existing picture from being truncated.
  if (png.empty()) return false;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(png.data(), static_cast<std::streamsize>(png.size()));
  // A failed open or write leaves the stream failed, so the flush reports those too.
  return static_cast<bool>(out.flush());
}

void Painter::colour(Rgba c) { cairo_set_source_rgba(cr_, unit(c.r), unit(c.g), unit(c.b), unit(c.a)); }

void Painter::vgradient(double y0, double y1, Rgba top, Rgba bottom) {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
  stop(p, 0, top);
  stop(p, 1, bottom);
  cairo_set_source(cr_, p);
  // The context holds its own reference to the pattern; this drops only ours.
  cairo_pattern_destroy(p);
}

void Painter::radial(double cx, double cy, double r, Rgba inner, Rgba outer) {
  cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
  stop(p, 0, inner);
  stop(p, 1, outer);
  cairo_set_source(cr_, p);
  cairo_pattern_destroy(p);
}

void Painter::roundRect(Box b, double radius) {
  // Half the shorter side is the limit: a 40 by 20 box with radius 15 gets 10, so its short ends
  // become half circles.
  const double r = std::min({radius, b.w / 2, b.h / 2});
  constexpr double q = std::numbers::pi / 2;
  // Without a new sub-path, Cairo would draw a line from the current point to the first arc. The
  // arcs then run clockwise from the top right, and Cairo adds the straight sides between them.
  cairo_new_sub_path(cr_);
  cairo_arc(cr_, b.x + b.w - r, b.y + r, r, -q, 0);
  cairo_arc(cr_, b.x + b.w - r, b.y + b.h - r, r, 0, q);
  cairo_arc(cr_, b.x + r, b.y + b.h - r, r, q, 2 * q);
  cairo_arc(cr_, b.x + r, b.y + r, r, 2 * q, 3 * q);
  cairo_close_path(cr_);
}

void Painter::fillRoundRect(Box b, double radius, Rgba c) {
  roundRect(b, radius);
  colour(c);
  cairo_fill(cr_);
}

void Painter::strokeRoundRect(Box b, double radius, double width, Rgba c) {
  // A stroke straddles its path, so the path is inset by half the width to keep the line inside
  // the box. Width 4 on a box 100 wide runs the path from 2 to 98 and paints 0 to 100.
  const double h = width / 2;
  roundRect({b.x + h, b.y + h, b.w - width, b.h - width}, std::max(0.0, radius - h));
  colour(c);
  cairo_set_line_width(cr_, width);
  cairo_stroke(cr_);
}

void Painter::fillRect(Box b, Rgba c) {
  cairo_rectangle(cr_, b.x, b.y, b.w, b.h);
  colour(c);
  cairo_fill(cr_);
}

// Adds a unit circle under a scaled matrix. Restoring the matrix keeps the path but undoes the
// scale, so a later stroke has even width all round. Both radii must be non-zero: a zero scale
// puts the context in an error state that stops later drawing.
void Painter::ellipse(double cx, double cy, double rx, double ry) {
  cairo_save(cr_);
  cairo_translate(cr_, cx, cy);
  cairo_scale(cr_, rx, ry);
  cairo_arc(cr_, 0, 0, 1, 0, 2 * std::numbers::pi);
  cairo_restore(cr_);
}

void Painter::fillEllipse(double cx, double cy, double rx, double ry, Rgba c) {
  if (rx <= 0 || ry <= 0) return;
  ellipse(cx, cy, rx, ry);
  colour(c);
  cairo_fill(cr_);
}

void Painter::strokeEllipse(double cx, double cy, double rx, double ry, double width, Rgba c) {
  if (rx <= 0 || ry <= 0) return;
  ellipse(cx, cy, rx, ry);
  colour(c);
  cairo_set_line_width(cr_, width);
  cairo_stroke(cr_);
}

void Painter::line(double x0, double y0, double x1, double y1, double width, Rgba c) {
  cairo_move_to(cr_, x0, y0);
  cairo_line_to(cr_, x1, y1);
  colour(c);
  cairo_set_line_width(cr_, width);
  // The round cap stays set on the context for later open strokes.
  cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr_);
}

void Painter::polygon(std::initializer_list<std::pair<double, double>> pts, Rgba c) {
  bool first = true;
  for (const auto& [x, y] : pts) {
    if (first) cairo_move_to(cr_, x, y);
    else cairo_line_to(cr_, x, y);
    first = false;
  }
  cairo_close_path(cr_);
  colour(c);
  cairo_fill(cr_);
}

void Painter::text(const std::string& utf8, Box b, double px, Rgba c, bool bold, Rgba outline) {
  if (utf8.empty() || b.w <= 1 || b.h <= 1) return;
  PangoLayout* layout = pango_cairo_create_layout(cr_);
  PangoFontDescription* font = pango_font_description_from_string("WenQuanYi Micro Hei");
  pango_font_description_set_weight(font, bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_layout_set_text(layout, utf8.c_str(), -1);
  int tw = 0, th = 0;
  // Shrunk a step at a time until it fits; the box decides, never a cut.
  for (double size = std::min(px, b.h); size >= 4; size *= 0.92) {
    // Each try is 8% smaller, as 20, 18.4, 16.9. Pango takes sizes in its own units, hence the
    // scale.
    pango_font_description_set_absolute_size(font, size * PANGO_SCALE);
    pango_layout_set_font_description(layout, font);
    pango_layout_get_pixel_size(layout, &tw, &th);
    // A line's layout height includes room above and below the glyphs, so a quarter more than the
    // box is accepted: 25 for a box 20 high.
    if (tw <= b.w && th <= b.h * 1.25) break;
  }
  const double x = b.x + (b.w - tw) / 2, y = b.y + (b.h - th) / 2;
  cairo_move_to(cr_, x, y);
  if (outline.a) {
    pango_cairo_layout_path(cr_, layout);
    colour(outline);
    // The outline goes under the text, which covers the inner half of the stroke. It is an eighth
    // of the text height, 3 for 24, and at least 1.5.
    cairo_set_line_width(cr_, std::max(1.5, th / 8.0));
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr_);
    // Stroking cleared the path and its current point, from which the layout is drawn.
    cairo_move_to(cr_, x, y);
  }
  colour(c);
  pango_cairo_show_layout(cr_, layout);
  pango_font_description_free(font);
  g_object_unref(layout);
}

std::string firstChar(const std::string& utf8) {
  if (utf8.empty()) return "";
  const auto lead = static_cast<unsigned char>(utf8[0]);
  // The lead byte tells the length: 0xe4, common in Chinese text, means three bytes. A text cut
  // off inside the character yields the bytes it has.
  const size_t n = lead < 0x80 ? 1 : lead < 0xe0 ? 2 : lead < 0xf0 ? 3 : 4;
  return utf8.substr(0, std::min(n, utf8.size()));
}

}  // namespace artgen
