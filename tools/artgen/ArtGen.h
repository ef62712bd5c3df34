// The client's placeholder art, drawn by code at build time: figures of the
// bodies, weapons and wings coloured by model id with their facing visible
// and a few frames per action, the animated shadows, effect rings and
// bursts, the round shadow, head-title and bar skins, and map tiles coloured
// by a cell's walk and mask values. Pictures are written as PNG files next to
// the packed-sprite records and the model frame table that describe them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace artgen {

struct Rgba {
  uint8_t r = 0, g = 0, b = 0, a = 0;
};

class Canvas {
 public:
  Canvas(int w, int h) : w_(w), h_(h), px_(static_cast<size_t>(w) * h) {}
  int width() const { return w_; }
  int height() const { return h_; }
  // y counts down from the top row, as the file stores it.
  void set(int x, int y, Rgba c);
  Rgba at(int x, int y) const { return px_[static_cast<size_t>(y) * w_ + x]; }
  void fillRect(int x, int y, int w, int h, Rgba c);
  void fillEllipse(double cx, double cy, double rx, double ry, Rgba c);
  void ring(double cx, double cy, double rx, double ry, double thickness, Rgba c);
  void line(double x0, double y0, double x1, double y1, double width, Rgba c);
  void triangle(double x0, double y0, double x1, double y1, double x2, double y2, Rgba c);

 private:
  int w_, h_;
  std::vector<Rgba> px_;
};

// A PNG of the canvas (8-bit RGBA, stored deflate blocks).
std::string encodePng(const Canvas& c);

// The colour of a model id: its hue spread over the colour wheel.
Rgba colourOf(long long modelId);

// Everything under `root`. Answers the files written, relative to root.
std::vector<std::string> generateAll(const std::string& root);

// The model ids the art covers, by kind.
const std::vector<long long>& bodyModels();
const std::vector<long long>& weaponModels();
const std::vector<long long>& wingModels();
const std::vector<int>& ringEffects();
const std::vector<int>& burstEffects();

}  // namespace artgen
