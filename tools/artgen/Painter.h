// The drawing surface of the generated art: a Cairo image surface with its
// context, the shapes every picture family uses (rounded boxes, gradients,
// rings) and text laid out by Pango in the CJK font, shrunk to fit its box.
// Pictures are written as PNG files with unfiltered rows for a quick decode
// (PngRows.h), the pixels those of Cairo's own PNG writer.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>

namespace artgen {

struct Rgba {
  uint8_t r = 0, g = 0, b = 0, a = 0;
};

// The palette of the interface.
namespace palette {
inline constexpr Rgba kPanelTop{43, 51, 66, 255}, kPanelBottom{30, 36, 48, 255};
inline constexpr Rgba kBorder{184, 146, 90, 255};
inline constexpr Rgba kText{232, 226, 208, 255}, kHeading{240, 200, 104, 255};
inline constexpr Rgba kBronzeTop{201, 138, 58, 255}, kBronzeBottom{138, 90, 34, 255};
inline constexpr Rgba kGreyTop{128, 128, 128, 255}, kGreyBottom{88, 88, 88, 255};
inline constexpr Rgba kRed{216, 64, 64, 255}, kGreen{92, 194, 92, 255}, kBlue{70, 120, 220, 255};
inline constexpr Rgba kInk{22, 18, 16, 255}, kWhite{250, 250, 250, 255};
// Quality colours by the tables' number (1 white .. 6 red).
Rgba quality(int q);
}  // namespace palette

Rgba shade(Rgba c, double f);
Rgba withAlpha(Rgba c, uint8_t a);
Rgba mix(Rgba a, Rgba b, double t);

struct Box {
  double x = 0, y = 0, w = 0, h = 0;
};

class Painter {
 public:
  Painter(int w, int h);
  ~Painter();
  Painter(const Painter&) = delete;
  Painter& operator=(const Painter&) = delete;

  int width() const { return w_; }
  int height() const { return h_; }
  cairo_t* cr() const { return cr_; }
  // True when written.
  bool writePng(const std::string& path);

  void colour(Rgba c);
  // A vertical gradient for the next fill, over [y0, y1].
  void vgradient(double y0, double y1, Rgba top, Rgba bottom);
  void radial(double cx, double cy, double r, Rgba inner, Rgba outer);

  void roundRect(Box b, double radius);
  // The path of an ellipse, for the next fill or stroke.
  void ellipse(double cx, double cy, double rx, double ry);
  void fillRoundRect(Box b, double radius, Rgba c);
  void strokeRoundRect(Box b, double radius, double width, Rgba c);
  void fillRect(Box b, Rgba c);
  void fillEllipse(double cx, double cy, double rx, double ry, Rgba c);
  void strokeEllipse(double cx, double cy, double rx, double ry, double width, Rgba c);
  void line(double x0, double y0, double x1, double y1, double width, Rgba c);
  void polygon(std::initializer_list<std::pair<double, double>> pts, Rgba c);

  // Text centred in the box, in the CJK font, at most `px` pixels high and
  // shrunk until it fits (never cut); an outline of `outline` keeps it
  // readable over any ground.
  void text(const std::string& utf8, Box b, double px, Rgba c, bool bold = true, Rgba outline = {0, 0, 0, 0});

 private:
  int w_, h_;
  cairo_surface_t* surface_;
  cairo_t* cr_;
};

// The first character of a UTF-8 text ("" when empty).
std::string firstChar(const std::string& utf8);

}  // namespace artgen
