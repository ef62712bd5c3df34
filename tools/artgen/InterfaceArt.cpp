/*
 * Paints the pictures of the interface one at a time onto the canvas a Painter holds.
 * drawInterfacePicture picks a helper by the picture's kind, and each helper measures the canvas
 * and places its shapes in fractions of that size, so one routine serves many sizes. The usual
 * step is to set a colour or gradient, lay down a path and fill it, later shapes covering earlier
 * ones. Several helpers also read fragments of the picture's name to choose a colour or shape, so
 * renaming a picture can change how it looks. The only state carried between steps is the
 * Painter's cairo context, and a helper that clips or rotates it saves and restores it around that
 * work.
 */
#include "tools/artgen/InterfaceArt.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace artgen {

namespace {

using namespace palette;
constexpr double kPi = std::numbers::pi;

// The file name without folder or extension: "ui/a/btn_ok.png" gives "btn_ok". With no slash, npos
// + 1 wraps to 0 and the whole name is kept; with no dot, substr runs to the end. Only the last
// dot cuts, so "a.b.png" gives "a.b".
std::string stemOf(const std::string& name) {
  std::string base = name.substr(name.find_last_of('/') + 1);
  return base.substr(0, base.find_last_of('.'));
}
// Matches anywhere and minds case. Callers pass the full name when a folder may decide, and the
// stem when only the file name should.
bool has(const std::string& s, const char* p) { return s.find(p) != std::string::npos; }
// rfind from position 0 can match only at the very start, so this tests a prefix without searching
// the rest of the string.
bool starts(const std::string& s, const char* p) { return s.rfind(p, 0) == 0; }

// FNV-1a over the bytes, wrapping in 32 bits. Unlike std::hash its result is fixed by the code, so
// a name gives the same number on every run and platform. The unsigned char keeps bytes above 127
// from being sign-extended before the xor.
uint32_t hashOf(const std::string& s) {
  uint32_t h = 2166136261u;
  for (unsigned char c : s) h = (h ^ c) * 16777619u;
  return h;
}

// Professions are coded 1, 2 and 4, not 1 to 3; other values, 0 among them, get the neutral
// grey-brown.
Rgba jobColour(int job) {
  switch (job) {
    case 2: return {58, 92, 192, 255};
    case 4: return {60, 154, 90, 255};
    case 1: return {176, 64, 48, 255};
    default: return {120, 110, 100, 255};
  }
}

// The background colour of an item icon by its family (the icon name's prefix).
Rgba itemFamily(const std::string& stem) {
  // The first match wins, so the order matters: "card_star" takes the card's purple, because the
  // test for "star" anywhere in the stem comes later.
  if (starts(stem, "eq_") || has(stem, "wuqi")) return {86, 96, 120, 255};
  if (starts(stem, "yp")) return {150, 50, 60, 255};
  if (starts(stem, "card")) return {100, 60, 140, 255};
  if (starts(stem, "book") || starts(stem, "juan")) return {130, 100, 60, 255};
  if (starts(stem, "lb")) return {170, 60, 60, 255};
  if (starts(stem, "cl") || starts(stem, "hh")) return {80, 110, 90, 255};
  if (starts(stem, "xm") || has(stem, "star")) return {60, 90, 150, 255};
  return {90, 84, 78, 255};
}

void panel(Painter& p, const UiPicture& pic) {
  const double w = p.width(), h = p.height();
  // The corner radius is 10 pixels but at most a quarter of the shorter side, so a strip 24 pixels
  // high gets 6 and keeps straight edges between its corners.
  const double r = std::min(10.0, std::min(w, h) / 4);
  // Tested on the full name, so a folder can match too. It both adds the ornament below and forces
  // the panel opaque.
  const bool frame = has(pic.name, "base_win") || has(pic.name, "tip_panel") || has(pic.name, "dialog");
  // The main screen's panels stand over the world: the world shows through them.
  // A window's or a pop-up's panel hides it: what lies behind a window is not
  // part of it (a panel a shade see-through lets the menu under it show).
  // A dialog is a window however it is named.
  const bool overWorld = (has(pic.name, "ui/hud/") || has(pic.name, "task") || has(pic.name, "main_")) && !frame;
  const uint8_t alpha = overWorld ? 150 : 255;
  p.vgradient(0, h, withAlpha(kPanelTop, alpha), withAlpha(kPanelBottom, alpha));
  p.roundRect({0, 0, w, h}, r);
  cairo_fill(p.cr());
  p.strokeRoundRect({0, 0, w, h}, r, std::min(2.0, std::min(w, h) / 8), kBorder);
  // The inner line and the corner studs need room, so panels of 40 pixels or less either way get
  // only the outer border.
  if (frame && w > 40 && h > 40) {
    p.strokeRoundRect({4, 4, w - 8, h - 8}, std::max(2.0, r - 3), 1, withAlpha(kBorder, 120));
    for (double cx : {6.0, w - 6})
      for (double cy : {6.0, h - 6}) p.fillEllipse(cx, cy, 3, 3, kHeading);
  }
}

void button(Painter& p, const UiPicture& pic) {
  const double w = p.width(), h = p.height();
  const std::string stem = stemOf(pic.name);
  // These fragments count wherever they stand in the stem, so a new button's name should be
  // checked against them. The folder is not looked at.
  const bool pressed = has(stem, "down") || has(stem, "_s") || has(stem, "press") || has(stem, "2");
  const bool disabled = has(stem, "gray") || has(stem, "grey") || has(stem, "disable");
  Rgba top = kBronzeTop, bottom = kBronzeBottom;
  if (pressed) top = shade(top, 1.18), bottom = shade(bottom, 1.25);
  // Comes after the pressed shades and overwrites them, so a button that matches both is drawn
  // grey.
  if (disabled) top = kGreyTop, bottom = kGreyBottom;
  // Nearly square or tall buttons become medallions: 60 by 50 gives 1.2 and is round, 65 by 50
  // gives 1.3 and is not. A button whose skin writes the label stays rectangular whatever its
  // shape.
  const bool round = !pic.labelledBySkin && w / h < 1.3;
  if (round) {
    // A round icon button: a medallion with its label.
    const double r = std::min(w, h) / 2 - 1;
    // The gradient's centre lies above the disc's centre, so the light seems to fall from above;
    // its radius is 1.3 r so that the shading still reaches the lower rim.
    p.radial(w / 2, h / 2 - r * 0.3, r * 1.3, shade(top, 1.15), bottom);
    cairo_arc(p.cr(), w / 2, h / 2, r, 0, 2 * kPi);
    cairo_fill(p.cr());
    p.strokeEllipse(w / 2, h / 2, r - 1, r - 1, 2, kHeading);
    if (!pic.label.empty())
      p.text(pic.label, {w * 0.15, h * 0.2, w * 0.7, h * 0.6}, h * 0.32, kText, true, withAlpha(kInk, 200));
    else
      p.fillEllipse(w / 2, h / 2, r * 0.3, r * 0.3, withAlpha(kText, 200));
    return;
  }
  const double r = std::min(10.0, h / 3);
  p.vgradient(0, h, top, bottom);
  p.roundRect({0, 0, w, h}, r);
  cairo_fill(p.cr());
  // A sheen on the upper half and a dark rim: it reads as raised.
  p.vgradient(1, h / 2, {255, 255, 255, 70}, {255, 255, 255, 0});
  p.roundRect({2, 2, w - 4, h / 2 - 2}, std::max(1.0, r - 2));
  cairo_fill(p.cr());
  p.strokeRoundRect({0, 0, w, h}, r, 1.5, shade(bottom, 0.55));
  // A label the skin writes itself is left out here, or it would appear twice.
  if (!pic.labelledBySkin && !pic.label.empty())
    p.text(pic.label, {6, 2, w - 12, h - 4}, h * 0.5, kText, true, withAlpha(kInk, 200));
}

// Both states share one outline, so switching between them changes colours but not the tab's
// shape.
void tab(Painter& p, bool selected) {
  const double w = p.width(), h = p.height(), r = std::min(8.0, std::min(w, h) / 3);
  if (selected) p.vgradient(0, h, kBronzeTop, kBronzeBottom);
  else p.vgradient(0, h, {60, 66, 80, 255}, {38, 42, 54, 255});
  p.roundRect({0, 0, w, h}, r);
  cairo_fill(p.cr());
  p.strokeRoundRect({0, 0, w, h}, r, 1.5, selected ? kHeading : withAlpha(kBorder, 150));
}

void cell(Painter& p, const UiPicture& pic) {
  const double w = p.width(), h = p.height(), r = std::min(8.0, std::min(w, h) / 6);
  p.vgradient(0, h, {24, 28, 36, 235}, {44, 50, 62, 235});
  p.roundRect({0, 0, w, h}, r);
  cairo_fill(p.cr());
  // A quality of 0 or below means no quality colour: the edge falls back to a dimmed border.
  const Rgba edge = pic.quality > 0 ? quality(pic.quality) : shade(kBorder, 0.8);
  p.strokeRoundRect({0, 0, w, h}, r, 2, edge);
  p.strokeRoundRect({3, 3, w - 6, h - 6}, std::max(1.0, r - 2), 1, {0, 0, 0, 90});
}

// Strokes only, with no fill, so whatever lies under the highlight stays visible. The wide faint
// line goes first as a glow and the narrow bright one lies over it.
void highlight(Painter& p) {
  const double w = p.width(), h = p.height(), r = std::min(10.0, std::min(w, h) / 5);
  p.strokeRoundRect({0, 0, w, h}, r, 5, {255, 220, 120, 70});
  p.strokeRoundRect({1.5, 1.5, w - 3, h - 3}, r, 2.5, {255, 210, 110, 235});
}

void bar(Painter& p, const UiPicture& pic, bool fill) {
  // Half the height as radius makes the ends full semicircles, and the trough and its filling
  // share it so that their ends line up.
  const double w = p.width(), h = p.height(), r = h / 2;
  if (!fill) {
    p.fillRoundRect({0, 0, w, h}, r, {16, 18, 24, 220});
    p.strokeRoundRect({0, 0, w, h}, r, 1, withAlpha(kBorder, 180));
    return;
  }
  // Tested before the colours, so a cooldown picture stays a plain veil even if its name also
  // holds "hp" or "blue".
  if (has(pic.name, "_cd")) {
    // A cooldown's veil over an icon: dark and see-through, square.
    p.fillRect({0, 0, w, h}, {0, 0, 0, 150});
    return;
  }
  // The || binds tighter than the ?:, so this reads as "hp" or "red" first, then "blue", then gold
  // for the rest. A name holding both "red" and "blue" is red.
  Rgba c = has(pic.name, "hp") || has(pic.name, "red") ? kRed : has(pic.name, "blue") ? kBlue : Rgba{230, 180, 60, 255};
  p.vgradient(0, h, shade(c, 1.3), shade(c, 0.75));
  p.roundRect({0, 0, w, h}, r);
  cairo_fill(p.cr());
}

void knob(Painter& p) {
  const double w = p.width(), h = p.height(), r = std::min(w, h) / 2;
  // The outer colour has alpha 0, so the glow fades out exactly at the circle's edge and shows no
  // rim.
  p.radial(w / 2, h / 2, r, {255, 250, 220, 255}, {240, 190, 80, 0});
  cairo_arc(p.cr(), w / 2, h / 2, r, 0, 2 * kPi);
  cairo_fill(p.cr());
}

void badge(Painter& p) {
  const double w = p.width(), h = p.height(), r = std::min(w, h) / 2 - 0.5;
  p.fillEllipse(w / 2, h / 2, r, r, kRed);
  // A one-pixel line centred half a pixel inside the disc covers r - 1 to r, so the ring does not
  // widen the badge.
  p.strokeEllipse(w / 2, h / 2, r - 0.5, r - 0.5, 1, {255, 230, 230, 255});
  p.fillEllipse(w / 2 - r * 0.3, h / 2 - r * 0.35, r * 0.3, r * 0.2, {255, 255, 255, 150});
}

void portrait(Painter& p, const UiPicture& pic) {
  const double w = p.width(), h = p.height(), s = std::min(w, h);
  // A negative job marks a creature, shown by its glyph; 0 and above is a person, with 0 drawn in
  // the neutral colour and without headgear.
  const bool creature = pic.job < 0;
  const Rgba c = creature ? (pic.quality >= 6 ? Rgba{140, 40, 60, 255} : Rgba{100, 90, 70, 255}) : jobColour(pic.job);
  p.radial(w / 2, h * 0.35, s * 0.7, shade(c, 1.1), shade(c, 0.45));
  p.roundRect({1, 1, w - 2, h - 2}, s / 6);
  cairo_fill(p.cr());
  // The clip keeps the shoulders, whose centre lies below the bottom edge, inside the rounded
  // corners. It must be undone before the border is stroked, since the border runs outside the
  // clipped area.
  cairo_save(p.cr());
  p.roundRect({1, 1, w - 2, h - 2}, s / 6);
  cairo_clip(p.cr());
  if (creature) {
    p.text(pic.glyph, {0, h * 0.1, w, h * 0.8}, h * 0.6, kText, true, withAlpha(kInk, 220));
  } else {
    const Rgba skin{236, 200, 160, 255}, hair = pic.sex == 2 ? Rgba{90, 50, 34, 255} : Rgba{40, 30, 24, 255};
    // Shoulders in the profession's colour, then the head.
    p.fillEllipse(w / 2, h * 1.02, s * 0.42, s * 0.3, shade(c, 1.25));
    // Long hair is painted before the face so that it falls behind it.
    if (pic.sex == 2) p.fillRoundRect({w / 2 - s * 0.24, h * 0.24, s * 0.48, s * 0.52}, s * 0.18, hair);
    p.fillEllipse(w / 2, h * 0.45, s * 0.2, s * 0.23, skin);
    // The hairline is made by clipping: a hair ellipse slightly larger than the head is drawn, but
    // only the part above 0.38 of the height shows. In a 100-pixel square the head spans 22 to 68
    // and the hair 21 to 38. The inner restore brings back the rounded clip, not an unclipped
    // canvas.
    cairo_save(p.cr());
    cairo_rectangle(p.cr(), 0, 0, w, h * 0.38);
    cairo_clip(p.cr());
    p.fillEllipse(w / 2, h * 0.45, s * 0.21, s * 0.24, hair);
    cairo_restore(p.cr());
    p.fillEllipse(w / 2 - s * 0.07, h * 0.46, s * 0.022, s * 0.028, kInk);
    p.fillEllipse(w / 2 + s * 0.07, h * 0.46, s * 0.022, s * 0.028, kInk);
    // Headgear tells the professions apart: a metal band for 1, a pointed hat for 2, a small
    // topknot for 4.
    if (pic.job == 1) p.fillRoundRect({w / 2 - s * 0.22, h * 0.2, s * 0.44, s * 0.1}, s * 0.04, {180, 180, 195, 255});
    if (pic.job == 2) p.polygon({{w / 2 - s * 0.26, h * 0.28}, {w / 2 + s * 0.26, h * 0.28}, {w / 2, h * 0.02}}, shade(c, 0.8));
    if (pic.job == 4) p.fillEllipse(w / 2, h * 0.2, s * 0.08, s * 0.06, hair);
  }
  cairo_restore(p.cr());
  p.strokeRoundRect({0, 0, w, h}, s / 6, 2, kBorder);
}

// The profession's weapon over a medallion: sword, staff, fan.
void jobEmblem(Painter& p, const UiPicture& pic) {
  const double w = p.width(), h = p.height(), s = std::min(w, h);
  const std::string stem = stemOf(pic.name);
  // The profession comes from the last character of the stem, not from pic.job. A final 3 is read
  // as 4, and whatever is then neither 2 nor 4 becomes 1: "x_3" gives 4, while a stem ending in
  // "a" gives 49 and so 1.
  int job = stem.empty() ? 1 : stem.back() - '0';
  if (job == 3) job = 4;
  if (job != 2 && job != 4) job = 1;
  const Rgba c = jobColour(job);
  p.radial(w / 2, h / 2, s / 2, shade(c, 1.3), shade(c, 0.6));
  cairo_arc(p.cr(), w / 2, h / 2, s / 2 - 1, 0, 2 * kPi);
  cairo_fill(p.cr());
  p.strokeEllipse(w / 2, h / 2, s / 2 - 1.5, s / 2 - 1.5, 2, kHeading);
  // The emblem is a single written character on the medallion, not a drawn weapon.
  const char* word = job == 2 ? "法" : job == 4 ? "道" : "战";
  p.text(word, {w * 0.2, h * 0.2, w * 0.6, h * 0.6}, s * 0.45, kText, true, withAlpha(kInk, 200));
}

// The tile under both item icons and general icons. The fill is inset by a pixel so that the
// border covers its edge, and the border grows with the tile: 1.5 pixels up to 36, 3 pixels at 72.
void roundSquare(Painter& p, Rgba c, Rgba edge) {
  const double w = p.width(), h = p.height(), r = std::min(w, h) / 5;
  p.vgradient(0, h, shade(c, 1.3), shade(c, 0.7));
  p.roundRect({1, 1, w - 2, h - 2}, r);
  cairo_fill(p.cr());
  p.strokeRoundRect({0, 0, w, h}, r, std::max(1.5, std::min(w, h) / 24), edge);
}

void itemIcon(Painter& p, const UiPicture& pic) {
  const double w = p.width(), h = p.height();
  // Quality is raised to at least 1 here, so an item without one gets the edge of quality 1,
  // unlike a cell, which falls back to the plain border.
  roundSquare(p, itemFamily(stemOf(pic.name)), quality(std::max(1, pic.quality)));
  p.text(pic.glyph, {w * 0.12, h * 0.12, w * 0.76, h * 0.76}, h * 0.56, kWhite, true, withAlpha(kInk, 220));
}

void skillIcon(Painter& p, const UiPicture& pic) {
  const double w = p.width(), h = p.height(), s = std::min(w, h);
  // For a skill, quality chooses the disc's colour, 2 blue, 3 green and others orange; the edge
  // stays the same for all of them.
  const Rgba c = pic.quality == 2 ? Rgba{60, 110, 190, 255} : pic.quality == 3 ? Rgba{60, 150, 100, 255} : Rgba{190, 90, 40, 255};
  p.radial(w / 2, h * 0.4, s * 0.6, shade(c, 1.4), shade(c, 0.55));
  cairo_arc(p.cr(), w / 2, h / 2, s / 2 - 1, 0, 2 * kPi);
  cairo_fill(p.cr());
  p.strokeEllipse(w / 2, h / 2, s / 2 - 1.5, s / 2 - 1.5, 2.5, kBorder);
  p.text(pic.glyph, {w * 0.18, h * 0.18, w * 0.64, h * 0.64}, s * 0.5, kWhite, true, withAlpha(kInk, 220));
}

void coin(Painter& p, const UiPicture& pic) {
  const double w = p.width(), h = p.height(), r = std::min(w, h) / 2 - 1;
  // Read from the full name: a "bind" in it turns the gold coin silver.
  const bool bound = has(pic.name, "bind");
  const Rgba c = bound ? Rgba{190, 200, 215, 255} : Rgba{240, 196, 70, 255};
  p.radial(w / 2 - r * 0.3, h / 2 - r * 0.3, r * 1.4, shade(c, 1.25), shade(c, 0.7));
  cairo_arc(p.cr(), w / 2, h / 2, r, 0, 2 * kPi);
  cairo_fill(p.cr());
  p.strokeEllipse(w / 2, h / 2, r * 0.78, r * 0.78, std::max(1.0, r / 8), shade(c, 0.6));
  // The square in the middle is painted in a dark shade, so it only looks like a hole; the coin
  // stays opaque there.
  p.fillRect({w / 2 - r * 0.22, h / 2 - r * 0.22, r * 0.44, r * 0.44}, shade(c, 0.45));
}

void ingot(Painter& p, const UiPicture& pic) {
  const double w = p.width(), h = p.height(), s = std::min(w, h);
  const double cx = w / 2, cy = h / 2;
  // The gem is settled first and returns, so "bind" in its name has no effect. Its second polygon
  // repeats the upper three corners in a lighter blue to form the top facet.
  if (has(pic.name, "zuanshi")) {
    p.polygon({{cx, cy - s * 0.42}, {cx + s * 0.4, cy - s * 0.1}, {cx, cy + s * 0.44}, {cx - s * 0.4, cy - s * 0.1}},
              {90, 180, 240, 255});
    p.polygon({{cx, cy - s * 0.42}, {cx + s * 0.4, cy - s * 0.1}, {cx, cy - s * 0.02}}, {190, 235, 255, 255});
    return;
  }
  const Rgba c = has(pic.name, "bind") ? Rgba{230, 160, 200, 255} : Rgba{250, 190, 60, 255};
  p.vgradient(cy - s * 0.3, cy + s * 0.35, shade(c, 1.2), shade(c, 0.65));
  cairo_move_to(p.cr(), cx - s * 0.46, cy - s * 0.12);
  // One curve sags from the left tip to the right, and closing the path draws the flat top. Its
  // lowest point is (-0.12 + 3 * 0.4 + 3 * 0.4 - 0.12) / 8 = 0.27 s below the centre, within the
  // gradient's range.
  cairo_curve_to(p.cr(), cx - s * 0.3, cy + s * 0.4, cx + s * 0.3, cy + s * 0.4, cx + s * 0.46, cy - s * 0.12);
  cairo_close_path(p.cr());
  cairo_fill(p.cr());
  p.fillEllipse(cx, cy - s * 0.14, s * 0.2, s * 0.16, shade(c, 1.3));
}

void icon(Painter& p, const UiPicture& pic) {
  const double w = p.width(), h = p.height();
  const std::string stem = stemOf(pic.name);
  // Stems with their own drawing are handled first and return; what remains falls through to the
  // tile with a word on it.
  if (starts(stem, "orb_")) {
    // One half of the HP/MP ball: red on the left, blue on the right; the
    // main screen clips it to the level from the bottom up.
    const bool hp = has(stem, "hp");
    const Rgba c = hp ? Rgba{200, 40, 40, 255} : Rgba{50, 90, 210, 255};
    // The ellipse is centred on the inner edge and is nearly twice as wide as the picture, so the
    // canvas cuts it in half. At a width of 50 the red one spans 1 to 99 and shows 1 to 50; the
    // blue one is its mirror.
    const double cx = hp ? w : 0;
    p.radial(cx, h * 0.4, h / 2, shade(c, 1.3), shade(c, 0.7));
    p.ellipse(cx, h / 2, w - 1, h / 2 - 1);
    cairo_fill(p.cr());
    return;
  }
  if (starts(stem, "globe_")) {
    // A whole ball of the PK layout: red for HP, blue for MP; the main screen
    // clips it to the level from the bottom up.
    const Rgba c = has(stem, "hp") ? Rgba{200, 40, 40, 255} : Rgba{50, 90, 210, 255};
    p.radial(w / 2, h * 0.4, std::min(w, h) / 2, shade(c, 1.3), shade(c, 0.7));
    p.ellipse(w / 2, h / 2, w / 2 - 1, h / 2 - 1);
    cairo_fill(p.cr());
    p.strokeEllipse(w / 2, h / 2, w / 2 - 1, h / 2 - 1, 1.5, kBorder);
    return;
  }
  if (starts(stem, "minimap_")) {
    // First match wins: a name with both "monster" and "boss" gives a red dot, and one with none
    // of these words a green dot.
    const Rgba c = has(stem, "monster") ? kRed : has(stem, "boss") ? Rgba{190, 80, 230, 255}
                   : has(stem, "npc")   ? kHeading : has(stem, "cs") ? kBlue : kGreen;
    p.fillEllipse(w / 2, h / 2, w / 2 - 1, h / 2 - 1, c);
    p.strokeEllipse(w / 2, h / 2, w / 2 - 1, h / 2 - 1, 1, kInk);
    return;
  }
  if (stem == "bag_state_cannot_use") {
    // Mostly see-through, so the item under the cross can still be recognised.
    p.fillRoundRect({0, 0, w, h}, 6, {200, 40, 40, 90});
    p.line(w * 0.25, h * 0.25, w * 0.75, h * 0.75, 3, kRed);
    p.line(w * 0.75, h * 0.25, w * 0.25, h * 0.75, 3, kRed);
    return;
  }
  if (stem == "bag_state_up") {
    p.polygon({{w / 2, 1}, {w - 1, h * 0.55}, {w * 0.68, h * 0.55}, {w * 0.68, h - 1}, {w * 0.32, h - 1}, {w * 0.32, h * 0.55}, {1, h * 0.55}}, kGreen);
    return;
  }
  Rgba c{70, 90, 120, 255};
  if (starts(stem, "menu_")) c = {140, 96, 46, 255};
  else if (starts(stem, "main_")) c = {50, 110, 120, 255};
  else if (starts(stem, "pk_")) c = {160, 60, 60, 255};
  else if (starts(stem, "vip")) c = {190, 140, 40, 255};
  else if (starts(stem, "tip_")) c = {60, 100, 170, 255};
  roundSquare(p, c, kBorder);
  // The label takes precedence over the glyph, and a VIP icon with neither gets the fixed word.
  std::string text = pic.label.empty() ? pic.glyph : pic.label;
  if (text.empty() && starts(stem, "vip")) text = "VIP";
  // size() counts bytes, not characters. In UTF-8 one Chinese character takes 3 bytes and gets the
  // large 0.55 size, two take 6 and get 0.34, while "VIP" with 3 is still large.
  p.text(text, {w * 0.1, h * 0.12, w * 0.8, h * 0.76}, h * (text.size() > 4 ? 0.34 : 0.55), kText, true,
         withAlpha(kInk, 200));
}

void check(Painter& p, bool on) {
  const double w = p.width(), h = p.height(), s = std::min(w, h) * 0.8;
  // The box sits at the left; a wide picture leaves room for its widget's label.
  const double x = w > h * 1.5 ? h * 0.1 : (w - s) / 2, y = (h - s) / 2;
  p.fillRoundRect({x, y, s, s}, s / 5, {24, 28, 36, 240});
  p.strokeRoundRect({x, y, s, s}, s / 5, 2, kBorder);
  if (on) {
    cairo_move_to(p.cr(), x + s * 0.2, y + s * 0.52);
    cairo_line_to(p.cr(), x + s * 0.42, y + s * 0.75);
    cairo_line_to(p.cr(), x + s * 0.82, y + s * 0.25);
    p.colour(kGreen);
    cairo_set_line_width(p.cr(), std::max(2.0, s / 7));
    cairo_set_line_cap(p.cr(), CAIRO_LINE_CAP_ROUND);
    cairo_stroke(p.cr());
  }
}

void star(Painter& p, bool lit) {
  const double w = p.width(), h = p.height(), r = std::min(w, h) / 2 - 1;
  for (int i = 0; i < 10; ++i) {
    // Ten corners 36 degrees apart, even ones at the full radius and odd ones at 0.45 of it.
    // Starting at -90 degrees puts a point at the top, because y grows downward.
    const double a = -kPi / 2 + i * kPi / 5, rr = i % 2 ? r * 0.45 : r;
    const double x = w / 2 + std::cos(a) * rr, y = h / 2 + std::sin(a) * rr;
    if (i == 0) cairo_move_to(p.cr(), x, y);
    else cairo_line_to(p.cr(), x, y);
  }
  cairo_close_path(p.cr());
  p.colour(lit ? Rgba{250, 204, 70, 255} : Rgba{90, 90, 96, 255});
  // Keeps the path for the outline; a plain fill would clear it and the stroke below would draw
  // nothing.
  cairo_fill_preserve(p.cr());
  p.colour(lit ? Rgba{170, 110, 30, 255} : Rgba{50, 50, 56, 255});
  cairo_set_line_width(p.cr(), 1);
  cairo_stroke(p.cr());
}

void arrow(Painter& p, const UiPicture& pic) {
  const double w = p.width(), h = p.height();
  const std::string stem = stemOf(pic.name);
  // "down" and "below" are tested before "up", and names with none of them point right. A label of
  // "up" acts as a direction here and is not written out.
  if (has(stem, "down") || has(stem, "below")) p.polygon({{1, 1}, {w - 1, 1}, {w / 2, h - 1}}, kHeading);
  else if (has(stem, "up") || pic.label == "up") p.polygon({{1, h - 1}, {w - 1, h - 1}, {w / 2, 1}}, kHeading);
  else p.polygon({{1, 1}, {w - 1, h / 2}, {1, h - 1}}, kHeading);
}

void banner(Painter& p, const UiPicture& pic) {
  const double w = p.width(), h = p.height();
  cairo_move_to(p.cr(), 0, 0);
  cairo_line_to(p.cr(), w, 0);
  // Both ends are notched 0.3 of the height deep, 12 pixels on a banner 40 high. The text boxes
  // below begin at 0.4, clear of the notch's tip.
  cairo_line_to(p.cr(), w - h * 0.3, h / 2);
  cairo_line_to(p.cr(), w, h);
  cairo_line_to(p.cr(), 0, h);
  cairo_line_to(p.cr(), h * 0.3, h / 2);
  cairo_close_path(p.cr());
  p.vgradient(0, h, {130, 46, 40, 235}, {76, 24, 22, 235});
  cairo_fill(p.cr());
  p.line(h * 0.3, 2, w - h * 0.3, 2, 1.5, kBorder);
  p.line(h * 0.3, h - 2, w - h * 0.3, h - 2, 1.5, kBorder);
  if (pic.label.empty()) return;
  // A bubble carries a number its skin writes across the middle; its words
  // keep to the top band, clear of it.
  if (has(stemOf(pic.name), "bubble"))
    p.text(pic.label, {h * 0.4, 3, w - h * 0.8, h * 0.24}, h * 0.2, kHeading, true, withAlpha(kInk, 220));
  else
    p.text(pic.label, {h * 0.4, 2, w - h * 0.8, h - 4}, h * 0.6, kHeading, true, withAlpha(kInk, 220));
}

void stamp(Painter& p, const UiPicture& pic) {
  const double w = p.width(), h = p.height();
  cairo_save(p.cr());
  // Moving the origin to the centre, turning and moving back tilts frame and text together about
  // the middle rather than the top left corner. With y downward, -0.2 radians leans about 11
  // degrees anticlockwise.
  cairo_translate(p.cr(), w / 2, h / 2);
  cairo_rotate(p.cr(), -0.2);
  cairo_translate(p.cr(), -w / 2, -h / 2);
  p.strokeRoundRect({3, 3, w - 6, h - 6}, 6, 2.5, {220, 60, 50, 230});
  p.text(pic.label, {6, 6, w - 12, h - 12}, h * 0.5, {230, 70, 60, 255}, true);
  cairo_restore(p.cr());
}

// A scene behind a full-screen view: a dusk sky over layered hills.
void backdrop(Painter& p, const UiPicture& pic) {
  const double w = p.width(), h = p.height();
  // The name shifts the hills' waves, so differently named scenes can differ while each one comes
  // out the same every time.
  const uint32_t seed = hashOf(pic.name);
  p.vgradient(0, h, {36, 48, 82, 255}, {150, 100, 80, 255});
  cairo_rectangle(p.cr(), 0, 0, w, h);
  cairo_fill(p.cr());
  for (int layer = 0; layer < 3; ++layer) {
    // Ridges lie at 0.55, 0.69 and 0.83 of the height and swing by at most 0.06, so neighbours
    // never cross: the first reaches down to 0.61 and the second up to 0.63.
    const double base = h * (0.55 + layer * 0.14);
    // Each outline starts and ends on the bottom edge, so the fill reaches the floor and a nearer
    // layer covers the lower part of the one behind.
    cairo_move_to(p.cr(), 0, h);
    for (int x = 0; x <= 16; ++x) {
      const double t = x / 16.0;
      const double peak = std::sin(t * 6.28 * (1.3 + layer * 0.4) + (seed % 97) * 0.1 + layer) * h * 0.06;
      cairo_line_to(p.cr(), t * w, base + peak);
    }
    cairo_line_to(p.cr(), w, h);
    cairo_close_path(p.cr());
    // The mix runs 0, 0.5, 1, so nearer hills are darker.
    p.colour(mix({40, 46, 70, 255}, {20, 22, 30, 255}, layer / 2.0));
    cairo_fill(p.cr());
  }
}


// A boss page's picture: a dark hall and, filling its middle, a horned lord in
// armour with a great blade and glowing eyes, so the page shows whom it is about.
void bossScene(Painter& p, const UiPicture& pic) {
  const double w = p.width(), h = p.height(), s = std::min(w, h);
  p.radial(w / 2, h * 0.45, std::max(w, h) * 0.6, {120, 40, 50, 255}, {18, 12, 20, 255});
  p.roundRect({0, 0, w, h}, std::min(10.0, s / 4));
  cairo_fill(p.cr());
  // The figure is measured in units of `body`, which depends on the height alone: at 300 high, top
  // is 72 and body 198. Width only centres it. The blade reaches 0.46 of body to the side, about
  // 0.3 of the height, so a picture narrower than about 0.61 of its height cuts it off.
  const double cx = w / 2, top = h * 0.24, body = h * 0.9 - top;
  const Rgba armour{70, 60, 80, 255}, dark{36, 30, 44, 255}, horn{220, 200, 160, 255}, eye{255, 210, 60, 255};
  // The blade behind him, raised on his right.
  p.polygon({{cx + body * 0.30, h * 0.90}, {cx + body * 0.36, h * 0.90}, {cx + body * 0.46, top}, {cx + body * 0.40, top - body * 0.04}},
            {190, 196, 210, 255});
  p.line(cx + body * 0.22, h * 0.70, cx + body * 0.46, h * 0.72, body * 0.03, {150, 110, 50, 255});
  // Cloak, legs and body.
  p.polygon({{cx - body * 0.42, h * 0.92}, {cx + body * 0.42, h * 0.92}, {cx + body * 0.24, top + body * 0.30}, {cx - body * 0.24, top + body * 0.30}},
            {110, 20, 30, 255});
  p.fillRoundRect({cx - body * 0.16, top + body * 0.62, body * 0.12, body * 0.34}, body * 0.03, dark);
  p.fillRoundRect({cx + body * 0.04, top + body * 0.62, body * 0.12, body * 0.34}, body * 0.03, dark);
  // Painted after the cloak and legs: it ends at 0.68 of body while the legs start at 0.62, and
  // the overlap hides their rounded tops.
  p.fillRoundRect({cx - body * 0.22, top + body * 0.26, body * 0.44, body * 0.42}, body * 0.08, armour);
  // Pauldrons and arms.
  for (double side : {-1.0, 1.0}) {
    p.fillEllipse(cx + side * body * 0.24, top + body * 0.30, body * 0.11, body * 0.08, shade(armour, 1.3));
    // The shift by 0.05 is half the arm's width. Without it the rectangle would start at the
    // mirrored point instead of being centred on it, and the two arms would not match.
    p.fillRoundRect({cx + side * body * 0.27 - body * 0.05, top + body * 0.32, body * 0.10, body * 0.34}, body * 0.04, armour);
  }
  p.fillEllipse(cx, top + body * 0.42, body * 0.07, body * 0.07, {200, 60, 60, 255});
  // Head, horns and eyes.
  p.fillEllipse(cx, top + body * 0.17, body * 0.11, body * 0.12, dark);
  for (double side : {-1.0, 1.0})
    p.polygon({{cx + side * body * 0.07, top + body * 0.10}, {cx + side * body * 0.12, top + body * 0.14},
               {cx + side * body * 0.24, top - body * 0.06}},
              horn);
  p.fillEllipse(cx - body * 0.04, top + body * 0.17, body * 0.022, body * 0.014, eye);
  p.fillEllipse(cx + body * 0.04, top + body * 0.17, body * 0.022, body * 0.014, eye);
  // Stroked last so that the border stays whole where the figure comes near it.
  p.strokeRoundRect({0, 0, w, h}, std::min(10.0, s / 4), 2, kBorder);
  (void)pic;
}

}  // namespace

// The entry point for a single picture. Small shapes are drawn in place, in braces because a case
// label may not jump past initialised variables in the same scope. A kind of None leaves the
// canvas as it was.
void drawInterfacePicture(Painter& p, const UiPicture& pic) {
  switch (pic.kind) {
    case UiKind::Button: button(p, pic); break;
    case UiKind::Close: {
      const double w = p.width(), h = p.height(), r = std::min(w, h) / 2 - 1;
      p.radial(w / 2, h / 2 - r * 0.3, r * 1.3, {230, 100, 90, 255}, {140, 30, 30, 255});
      cairo_arc(p.cr(), w / 2, h / 2, r, 0, 2 * kPi);
      cairo_fill(p.cr());
      p.strokeEllipse(w / 2, h / 2, r - 1, r - 1, 1.5, kHeading);
      p.line(w / 2 - r * 0.4, h / 2 - r * 0.4, w / 2 + r * 0.4, h / 2 + r * 0.4, std::max(2.0, r / 4), kWhite);
      p.line(w / 2 + r * 0.4, h / 2 - r * 0.4, w / 2 - r * 0.4, h / 2 + r * 0.4, std::max(2.0, r / 4), kWhite);
      break;
    }
    case UiKind::Plus:
    case UiKind::Help: {
      const double w = p.width(), h = p.height(), r = std::min(w, h) / 2 - 1;
      // Plus and Help share the disc and rim and differ only in its colour and the sign on it.
      p.fillEllipse(w / 2, h / 2, r, r, pic.kind == UiKind::Plus ? shade(kGreen, 0.8) : kBlue);
      p.strokeEllipse(w / 2, h / 2, r - 0.75, r - 0.75, 1.5, kHeading);
      if (pic.kind == UiKind::Plus) {
        p.line(w / 2 - r * 0.5, h / 2, w / 2 + r * 0.5, h / 2, std::max(2.0, r / 4), kWhite);
        p.line(w / 2, h / 2 - r * 0.5, w / 2, h / 2 + r * 0.5, std::max(2.0, r / 4), kWhite);
      } else {
        p.text("?", {0, 0, w, h}, h * 0.6, kWhite);
      }
      break;
    }
    case UiKind::Panel: panel(p, pic); break;
    // The casts are needed because braces refuse to narrow an integer to a double; elsewhere the
    // sizes are stored in doubles first.
    case UiKind::Mask: p.fillRect({0, 0, double(p.width()), double(p.height())}, {0, 0, 0, 150}); break;
    case UiKind::Backdrop: backdrop(p, pic); break;
    case UiKind::BossScene: bossScene(p, pic); break;
    case UiKind::Tab: tab(p, false); break;
    case UiKind::TabSelected: tab(p, true); break;
    case UiKind::Cell: cell(p, pic); break;
    case UiKind::Highlight: highlight(p); break;
    case UiKind::BarBack: bar(p, pic, false); break;
    case UiKind::BarFill: bar(p, pic, true); break;
    case UiKind::Knob: knob(p); break;
    case UiKind::Ring: {
      const double w = p.width(), h = p.height(), r = std::min(w, h) / 2 - 2;
      p.fillEllipse(w / 2, h / 2, r, r, {20, 24, 32, 70});
      p.strokeEllipse(w / 2, h / 2, r, r, 2, withAlpha(kBorder, 150));
      break;
    }
    case UiKind::Badge: badge(p); break;
    case UiKind::Portrait: portrait(p, pic); break;
    case UiKind::JobEmblem: jobEmblem(p, pic); break;
    case UiKind::ItemIcon: itemIcon(p, pic); break;
    case UiKind::SkillIcon: skillIcon(p, pic); break;
    case UiKind::Coin: coin(p, pic); break;
    case UiKind::Ingot: ingot(p, pic); break;
    case UiKind::Icon: icon(p, pic); break;
    case UiKind::Check: check(p, false); break;
    case UiKind::CheckOn: check(p, true); break;
    case UiKind::Star: star(p, true); break;
    case UiKind::StarEmpty: star(p, false); break;
    case UiKind::Arrow: arrow(p, pic); break;
    case UiKind::Banner: banner(p, pic); break;
    case UiKind::Stamp: stamp(p, pic); break;
    case UiKind::None: break;
  }
}

}  // namespace artgen
