#include "tools/artgen/ArtGen.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <sstream>

namespace artgen {

namespace {

constexpr double kPi = std::numbers::pi;

uint32_t crc32(const std::string& data, uint32_t crc = 0) {
  static std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t n = 0; n < 256; ++n) {
      uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  crc = ~crc;
  for (unsigned char b : data) crc = table[(crc ^ b) & 0xff] ^ (crc >> 8);
  return ~crc;
}

void put32(std::string& s, uint32_t v) {
  for (int shift : {24, 16, 8, 0}) s += static_cast<char>((v >> shift) & 0xff);
}

void chunk(std::string& out, const char* type, const std::string& data) {
  put32(out, static_cast<uint32_t>(data.size()));
  std::string body = std::string(type, 4) + data;
  out += body;
  put32(out, crc32(body));
}

Rgba blend(Rgba dst, Rgba src) {
  if (src.a == 255 || dst.a == 0) return src;
  const double a = src.a / 255.0, b = dst.a / 255.0 * (1 - a), out = a + b;
  auto mix = [&](uint8_t s, uint8_t d) { return static_cast<uint8_t>(std::lround((s * a + d * b) / out)); };
  return {mix(src.r, dst.r), mix(src.g, dst.g), mix(src.b, dst.b), static_cast<uint8_t>(std::lround(out * 255))};
}

Rgba shade(Rgba c, double f) {
  auto m = [&](uint8_t v) { return static_cast<uint8_t>(std::clamp(v * f, 0.0, 255.0)); };
  return {m(c.r), m(c.g), m(c.b), c.a};
}

Rgba withAlpha(Rgba c, uint8_t a) { return {c.r, c.g, c.b, a}; }

const Rgba kInk{30, 24, 20, 255};
const Rgba kSkin{236, 200, 160, 255};
const Rgba kWhite{250, 250, 250, 255};

std::filesystem::path& rootDir() {
  static std::filesystem::path p;
  return p;
}

void writeText(std::vector<std::string>& out, const std::string& rel, const std::string& text) {
  const auto p = rootDir() / rel;
  std::filesystem::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
  out.push_back(rel);
}

void writePng(std::vector<std::string>& out, const std::string& rel, const Canvas& c) {
  writeText(out, rel, encodePng(c));
}

// The five stored facings (up, right-up, right, right-down, down) as screen
// vectors (x right, y down), then the three left-hand ones of the 8-way shadows.
const std::array<std::pair<double, double>, 8> kFacing = {{{0, -1},
                                                           {0.7071, -0.7071},
                                                           {1, 0},
                                                           {0.7071, 0.7071},
                                                           {0, 1},
                                                           {-0.7071, 0.7071},
                                                           {-1, 0},
                                                           {-0.7071, -0.7071}}};

constexpr int kCellW = 64, kCellH = 96, kFramesPerDir = 2;

// The action numbers of the model files by frame name (the model frame table's keys).
const std::vector<std::pair<std::string, int>>& actions() {
  static const std::vector<std::pair<std::string, int>> a = {
      {"stand", 1}, {"run", 2},  {"attack1", 3}, {"attack2", 4}, {"attack3", 5},    {"attack4", 6},
      {"attack5", 7}, {"die", 8}, {"hurt", 9},   {"ready", 10},  {"ridestand", 11}, {"riderun", 12}};
  return a;
}

enum class Figure { Body, Weapon, Wing, Shadow };

// One frame of a figure in a cell whose origin is (ox, 0).
void drawFigure(Canvas& c, int ox, Figure kind, Rgba colour, int dirSlot, int action, int frame) {
  const double cx = ox + kCellW / 2.0, feet = kCellH - 8.0;
  const auto [fx, fy] = kFacing[static_cast<size_t>(dirSlot)];
  const double phase = frame == 0 ? -1 : 1;
  const bool dead = action == 8;
  const bool attacking = action >= 3 && action <= 7;
  const bool moving = action == 2 || action == 12;
  const double bob = (action == 1 || action == 10 || action == 11) ? phase * 1.5 : 0;
  if (kind == Figure::Shadow) {
    c.fillEllipse(cx, feet, 20, 7, {0, 0, 0, 110});
    c.fillEllipse(cx + fx * 16, feet + fy * 5, 6, 3, {0, 0, 0, 150});
    return;
  }
  if (kind == Figure::Wing) {
    const double spread = 18 + phase * 4;
    const Rgba w = withAlpha(colour, 220);
    c.triangle(cx, 40 + bob, cx - 6 - spread, 22 + bob, cx - 4, 60 + bob, w);
    c.triangle(cx, 40 + bob, cx + 6 + spread, 22 + bob, cx + 4, 60 + bob, w);
    c.line(cx - 6 - spread, 22 + bob, cx - 4, 60 + bob, 1.5, shade(colour, 0.5));
    c.line(cx + 6 + spread, 22 + bob, cx + 4, 60 + bob, 1.5, shade(colour, 0.5));
    return;
  }
  if (kind == Figure::Weapon) {
    // A blade held at the facing side, swung by the attack frames.
    const double angle = std::atan2(fy, fx) + (attacking ? phase * 0.9 : -0.6);
    const double hx = cx + fx * 12, hy = 52 + fy * 6 + bob;
    const double tx = hx + std::cos(angle) * 30, ty = hy + std::sin(angle) * 30 - (dead ? -20 : 8);
    c.line(hx, hy, tx, ty, 3.5, colour);
    c.line(hx, hy, tx, ty, 1.2, kWhite);
    c.fillEllipse(hx, hy, 3.5, 3.5, shade(colour, 0.5));
    return;
  }
  if (dead) {
    // Lying along the facing, eyes closed.
    c.fillEllipse(cx, feet - 6, 24, 8, colour);
    c.fillEllipse(cx + (fx >= 0 ? 22 : -22), feet - 8, 8, 7, kSkin);
    c.line(cx - 10, feet - 6, cx + 10, feet - 6, 1.5, shade(colour, 0.5));
    return;
  }
  const double stride = moving ? phase * 7 : 0;
  // Legs, torso, arms, head.
  c.line(cx - 5, 62 + bob, cx - 6 - stride, feet, 5, shade(colour, 0.55));
  c.line(cx + 5, 62 + bob, cx + 6 + stride, feet, 5, shade(colour, 0.55));
  c.fillRect(static_cast<int>(cx - 11), static_cast<int>(36 + bob), 22, 30, colour);
  c.fillRect(static_cast<int>(cx - 11), static_cast<int>(36 + bob), 22, 4, shade(colour, 1.3));
  const double reach = attacking ? 16 + phase * 4 : 8;
  c.line(cx, 42 + bob, cx + fx * reach + 10 * (fx == 0 ? 1 : 0), 52 + bob + fy * reach * 0.5, 4, shade(colour, 0.8));
  c.line(cx, 42 + bob, cx - fx * 6 - 10 * (fx == 0 ? 1 : 0), 54 + bob, 4, shade(colour, 0.8));
  if (action == 9) c.fillEllipse(cx, 30 + bob, 14, 14, {230, 40, 40, 90});  // hurt flash
  c.fillEllipse(cx, 26 + bob, 11, 11, kSkin);
  // The face shows where the figure looks: eyes and a nose on the facing side;
  // from behind only the hair is seen.
  if (fy < -0.9) {
    c.fillEllipse(cx, 24 + bob, 10, 9, kInk);
  } else {
    const double ex = cx + fx * 5, ey = 25 + bob + fy * 2;
    c.fillEllipse(ex - 3.5 * std::abs(fy) - (fx > 0.9 ? -1 : 0), ey, 1.8, 2, kInk);
    c.fillEllipse(ex + 3.5 * std::abs(fy) + (fx > 0.9 ? 2 : 0), ey, 1.8, 2, kInk);
    c.fillEllipse(cx + fx * 10, 28 + bob + fy * 2, 2, 2, shade(kSkin, 0.7));
  }
  c.fillRect(static_cast<int>(cx - 11), static_cast<int>(16 + bob), 22, 5, kInk);
  // An arrow at the feet points the facing.
  c.line(cx, feet - 2, cx + fx * 18, feet - 2 + fy * 8, 2, withAlpha(kWhite, 200));
}

void writeModel(std::vector<std::string>& out, long long id, Figure kind, std::ostringstream& table) {
  const bool eight = kind == Figure::Shadow;
  const int dirs = eight ? 8 : 5;
  const Rgba colour = colourOf(id);
  const std::string m = std::to_string(id);
  table << "  [" << m << "] = { id = " << m << ", scale = 100, frame = {";
  bool firstAction = true;
  for (const auto& [name, action] : actions()) {
    if (kind == Figure::Shadow && action != 1 && action != 2) continue;
    const std::string stem = m + (action < 10 ? "0" : "") + std::to_string(action);
    Canvas sheet(kCellW * dirs * kFramesPerDir, kCellH);
    std::ostringstream sprite;
    sprite << "CSPRITE 1\nsize " << sheet.width() << " " << sheet.height() << "\n";
    for (int d = 0; d < dirs; ++d)
      for (int f = 0; f < kFramesPerDir; ++f) {
        const int cell = d * kFramesPerDir + f;
        drawFigure(sheet, cell * kCellW, kind, colour, d, action, f);
        sprite << "frame " << cell * kCellW << " 0 " << kCellW << " " << kCellH << " 0 " << kCellH / 2 - 8 << "\n";
      }
    writePng(out, "model/" + m + "/" + stem + ".png", sheet);
    writeText(out, "model/" + m + "/" + stem + ".csprite", sprite.str());
    table << (firstAction ? " " : ", ") << name << " = { delay = " << (action == 2 ? 0.12 : 0.2)
          << ", fileNum = 1";
    for (int d = 1; d <= dirs; ++d)
      table << ", dir_" << d << " = { " << (d - 1) * kFramesPerDir + 1 << ", " << d * kFramesPerDir << " }";
    table << " }";
    firstAction = false;
  }
  table << " } },\n";
}

void writeEffect(std::vector<std::string>& out, int id, bool ringShape, std::ostringstream& table) {
  // The rows of these effects are shipped in the effect table.
  constexpr int kFrames = 8, kSize = 96;
  const Rgba colour = colourOf(id);
  Canvas sheet(kSize * kFrames, kSize);
  std::ostringstream sprite;
  sprite << "CSPRITE 1\nsize " << sheet.width() << " " << sheet.height() << "\n";
  for (int f = 0; f < kFrames; ++f) {
    const double cx = f * kSize + kSize / 2.0, cy = kSize / 2.0, t = f / double(kFrames);
    if (ringShape) {
      // A flat ring under the feet with a light running round it.
      sheet.ring(cx, cy + 20, 34, 12, 3.5, withAlpha(colour, 220));
      const double a = t * 2 * kPi;
      sheet.fillEllipse(cx + std::cos(a) * 34, cy + 20 + std::sin(a) * 12, 5, 3, withAlpha(kWhite, 230));
    } else {
      // A burst that grows and fades.
      const double r = 8 + t * 36;
      const auto alpha = static_cast<uint8_t>(230 * (1 - t) + 20);
      sheet.fillEllipse(cx, cy, r * 0.6, r * 0.6, withAlpha(shade(colour, 1.4), alpha));
      for (int k = 0; k < 8; ++k) {
        const double a = k * kPi / 4 + t;
        sheet.line(cx + std::cos(a) * r * 0.5, cy + std::sin(a) * r * 0.5, cx + std::cos(a) * r, cy + std::sin(a) * r,
                   3, withAlpha(colour, alpha));
      }
    }
    sprite << "frame " << f * kSize << " 0 " << kSize << " " << kSize << " 0 0\n";
  }
  const std::string s = std::to_string(id);
  writePng(out, "effect/" + s + "/" + s + ".png", sheet);
  writeText(out, "effect/" + s + "/" + s + ".csprite", sprite.str());
  table << "  [" << s << "] = { id = " << s << ", frames = " << kFrames << ", delay = 0.1, offsetX = 0, offsetY = 0 },\n";
}

void writeSkins(std::vector<std::string>& out) {
  Canvas shadow(64, 28);
  shadow.fillEllipse(32, 14, 30, 12, {0, 0, 0, 70});
  shadow.fillEllipse(32, 14, 22, 8, {0, 0, 0, 60});
  writePng(out, "ui/scene/shadow.png", shadow);
  struct Bar {
    const char* name;
    Rgba colour;
  };
  for (Bar b : {Bar{"hp_bar_red.png", {214, 40, 40, 255}}, Bar{"hp_bar_green.png", {60, 190, 70, 255}},
                Bar{"hp_bar_blue.png", {50, 110, 220, 255}}}) {
    Canvas bar(60, 6);
    bar.fillRect(0, 0, 60, 6, b.colour);
    bar.fillRect(0, 0, 60, 2, shade(b.colour, 1.35));
    writePng(out, std::string("ui/scene/") + b.name, bar);
  }
  Canvas back(62, 8);
  back.fillRect(0, 0, 62, 8, {20, 20, 20, 200});
  back.fillRect(1, 1, 60, 6, {70, 60, 50, 220});
  writePng(out, "ui/scene/hp_bar_bg.png", back);
  Canvas title(160, 24);
  title.fillRect(0, 0, 160, 24, {0, 0, 0, 110});
  title.fillRect(0, 0, 160, 1, {240, 210, 120, 200});
  title.fillRect(0, 23, 160, 1, {240, 210, 120, 200});
  writePng(out, "ui/scene/title_bg.png", title);
  Canvas bubble(180, 60);
  bubble.fillRect(2, 2, 176, 48, {255, 255, 240, 235});
  bubble.triangle(80, 50, 100, 50, 90, 59, {255, 255, 240, 235});
  writePng(out, "ui/scene/say_bg.png", bubble);
}

void writeTiles(std::vector<std::string>& out) {
  // A cell by its walk value (0 blocks) and its mask code (2 cover, 4 safe, 6 both).
  for (int walk : {0, 1})
    for (int mask : {0, 2, 4, 6}) {
      Canvas t(48, 32);
      const Rgba ground = walk ? Rgba{92, 142, 72, 255} : Rgba{70, 64, 60, 255};
      t.fillRect(0, 0, 48, 32, ground);
      for (int y = 0; y < 32; y += 4)
        for (int x = (y / 4) % 2 * 2; x < 48; x += 4) t.set(x, y, shade(ground, walk ? 1.12 : 0.85));
      if (!walk) {
        t.line(4, 4, 44, 28, 2, {40, 34, 30, 255});
        t.line(44, 4, 4, 28, 2, {40, 34, 30, 255});
      }
      if (mask == 2 || mask == 6) t.fillRect(0, 0, 48, 32, {120, 170, 230, 90});
      if (mask == 4 || mask == 6) {
        t.fillRect(0, 0, 48, 2, {240, 200, 60, 255});
        t.fillRect(0, 30, 48, 2, {240, 200, 60, 255});
        t.fillRect(0, 0, 2, 32, {240, 200, 60, 255});
        t.fillRect(46, 0, 2, 32, {240, 200, 60, 255});
      }
      t.fillRect(0, 31, 48, 1, shade(ground, 0.7));
      t.fillRect(47, 0, 1, 32, shade(ground, 0.7));
      writePng(out, "map/tiles/walk" + std::to_string(walk) + "_mask" + std::to_string(mask) + ".png", t);
    }
}

}  // namespace

void Canvas::set(int x, int y, Rgba c) {
  if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
  Rgba& p = px_[static_cast<size_t>(y) * w_ + x];
  p = blend(p, c);
}

void Canvas::fillRect(int x, int y, int w, int h, Rgba c) {
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i) set(i, j, c);
}

void Canvas::fillEllipse(double cx, double cy, double rx, double ry, Rgba c) {
  for (int y = static_cast<int>(cy - ry); y <= static_cast<int>(cy + ry) + 1; ++y)
    for (int x = static_cast<int>(cx - rx); x <= static_cast<int>(cx + rx) + 1; ++x) {
      const double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
      if (dx * dx + dy * dy <= 1) set(x, y, c);
    }
}

void Canvas::ring(double cx, double cy, double rx, double ry, double thickness, Rgba c) {
  for (int y = static_cast<int>(cy - ry - thickness); y <= static_cast<int>(cy + ry + thickness) + 1; ++y)
    for (int x = static_cast<int>(cx - rx - thickness); x <= static_cast<int>(cx + rx + thickness) + 1; ++x) {
      const double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
      const double d = std::sqrt(dx * dx + dy * dy);
      if (std::abs(d - 1) * std::min(rx, ry) <= thickness / 2) set(x, y, c);
    }
}

void Canvas::line(double x0, double y0, double x1, double y1, double width, Rgba c) {
  const double len = std::hypot(x1 - x0, y1 - y0);
  const int steps = std::max(1, static_cast<int>(len * 2));
  for (int i = 0; i <= steps; ++i) {
    const double t = i / double(steps);
    fillEllipse(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, width / 2, width / 2, c);
  }
}

void Canvas::triangle(double x0, double y0, double x1, double y1, double x2, double y2, Rgba c) {
  const int minX = static_cast<int>(std::min({x0, x1, x2})), maxX = static_cast<int>(std::max({x0, x1, x2})) + 1;
  const int minY = static_cast<int>(std::min({y0, y1, y2})), maxY = static_cast<int>(std::max({y0, y1, y2})) + 1;
  auto edge = [](double ax, double ay, double bx, double by, double px, double py) {
    return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
  };
  for (int y = minY; y <= maxY; ++y)
    for (int x = minX; x <= maxX; ++x) {
      const double px = x + 0.5, py = y + 0.5;
      const double a = edge(x0, y0, x1, y1, px, py), b = edge(x1, y1, x2, y2, px, py), d = edge(x2, y2, x0, y0, px, py);
      if ((a >= 0 && b >= 0 && d >= 0) || (a <= 0 && b <= 0 && d <= 0)) set(x, y, c);
    }
}

std::string encodePng(const Canvas& c) {
  std::string raw;
  raw.reserve(static_cast<size_t>(c.height()) * (c.width() * 4 + 1));
  for (int y = 0; y < c.height(); ++y) {
    raw += '\0';
    for (int x = 0; x < c.width(); ++x) {
      const Rgba p = c.at(x, y);
      raw += static_cast<char>(p.r);
      raw += static_cast<char>(p.g);
      raw += static_cast<char>(p.b);
      raw += static_cast<char>(p.a);
    }
  }
  // zlib stream of stored blocks, then the Adler-32 of the raw bytes.
  std::string z = "\x78\x01";
  for (size_t pos = 0; pos < raw.size() || pos == 0;) {
    const size_t n = std::min<size_t>(65535, raw.size() - pos);
    const bool last = pos + n >= raw.size();
    z += static_cast<char>(last ? 1 : 0);
    z += static_cast<char>(n & 0xff);
    z += static_cast<char>((n >> 8) & 0xff);
    z += static_cast<char>(~n & 0xff);
    z += static_cast<char>((~n >> 8) & 0xff);
    z.append(raw, pos, n);
    pos += n;
    if (last) break;
  }
  uint32_t a = 1, b = 0;
  for (unsigned char ch : raw) {
    a = (a + ch) % 65521;
    b = (b + a) % 65521;
  }
  put32(z, (b << 16) | a);
  std::string png("\x89PNG\r\n\x1a\n", 8);
  std::string ihdr;
  put32(ihdr, static_cast<uint32_t>(c.width()));
  put32(ihdr, static_cast<uint32_t>(c.height()));
  ihdr += std::string("\x08\x06\x00\x00\x00", 5);
  chunk(png, "IHDR", ihdr);
  chunk(png, "IDAT", z);
  chunk(png, "IEND", "");
  return png;
}

Rgba colourOf(long long modelId) {
  // The golden angle spreads consecutive ids far apart on the wheel.
  const double hue = std::fmod(static_cast<double>(modelId % 7919) * 137.508, 360.0) / 60.0;
  const double x = 1 - std::abs(std::fmod(hue, 2.0) - 1);
  double r = 0, g = 0, b = 0;
  switch (static_cast<int>(hue)) {
    case 0: r = 1, g = x; break;
    case 1: r = x, g = 1; break;
    case 2: g = 1, b = x; break;
    case 3: g = x, b = 1; break;
    case 4: r = x, b = 1; break;
    default: r = 1, b = x; break;
  }
  auto v = [](double c) { return static_cast<uint8_t>(60 + c * 170); };
  return {v(r), v(g), v(b), 255};
}

const std::vector<long long>& bodyModels() {
  static const std::vector<long long> m = {100101, 100102, 100201, 100202, 100401, 100402,
                                           500101, 500201, 500301, 500401, 600101, 700101};
  return m;
}
const std::vector<long long>& weaponModels() {
  static const std::vector<long long> m = {1001001, 110101, 110201, 110401};
  return m;
}
const std::vector<long long>& wingModels() {
  static const std::vector<long long> m = {30001, 30002, 30003, 30004, 30005};
  return m;
}
const std::vector<int>& ringEffects() {
  static const std::vector<int> e = {79863, 99993, 99973, 79966};
  return e;
}
const std::vector<int>& burstEffects() {
  static const std::vector<int> e = {100091, 99911, 99984, 99972, 99986};
  return e;
}

std::vector<std::string> generateAll(const std::string& root) {
  rootDir() = root;
  std::vector<std::string> out;
  std::ostringstream models;
  models << "-- Frame records of the generated models: scale in percent and, per\n"
            "-- action, the seconds per frame, the file count and the first and last\n"
            "-- frame of each stored direction.\n-- workbook: ModelFrameData\n-- keys: id id\n{\n";
  for (long long id : bodyModels()) writeModel(out, id, Figure::Body, models);
  for (long long id : weaponModels()) writeModel(out, id, Figure::Weapon, models);
  for (long long id : wingModels()) writeModel(out, id, Figure::Wing, models);
  for (long long id : {2010991LL, 2010992LL}) writeModel(out, id, Figure::Shadow, models);
  models << "}\n";
  writeText(out, "config/ModelFrameData.txt", models.str());
  std::ostringstream effects;
  for (int id : ringEffects()) writeEffect(out, id, true, effects);
  for (int id : burstEffects()) writeEffect(out, id, false, effects);
  writeSkins(out);
  writeTiles(out);
  return out;
}

}  // namespace artgen
