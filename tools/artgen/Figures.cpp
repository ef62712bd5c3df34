/*
 * Draws figures, effects, scene pieces, map tiles and map thumbnails with cairo and hands each
 * finished picture to an ArtWriter by path. For a model, writeModel walks actions, facings and
 * frames; each cell goes through drawFrame, which turns the numbers into a Pose, clips to the cell
 * and lets drawPose pick the drawer for the figure's kind. Bodies and weapons go on separate
 * sheets that are laid over each other, so both take the hand position from weaponHand. The sheet
 * layout is also written out twice as text, in the sprite file and in the caller's table, and
 * these must agree with the drawn cells.
 */
#include "tools/artgen/Figures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "core/managers/TableParser.h"
#include "tools/artgen/ArtWriter.h"
#include "tools/artgen/SourceFiles.h"

namespace artgen {

namespace {

constexpr double kPi = std::numbers::pi;
const Rgba kInk{30, 24, 20, 255};
const Rgba kSkin{236, 200, 160, 255};
const Rgba kWhite{250, 250, 250, 255};
const Rgba kBone{226, 220, 196, 255};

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

// poseOf knows two phases, so a third frame would repeat the second. Frames lie side by side,
// facing by facing: facing slot 2 fills cells 4 and 5, which the one-based model table lists as 5
// to 6.
constexpr int kFramesPerDir = 2;

struct Cell {
  int w = 64, h = 96;
};

// Bosses are drawn at 1.45 times the size, and the taller cell is made for that: a humanoid of 88
// pixels becomes about 127.6 and still fits above the feet line at 136 - 8 = 128. The player,
// weapon and wing drawers use fixed heights that suit the 64 by 96 cell.
Cell cellOf(const ModelLook& s) { return s.boss ? Cell{112, 136} : Cell{64, 96}; }

// The action numbers of the model files by frame name (the model frame table's keys).
const std::vector<std::pair<std::string, int>>& actions() {
  // The numbers are more than labels: poseOf decides from them whether a figure is dead, striking,
  // walking or hurt, and writeModel puts them into the file names. A renumbered action needs
  // changes in both places.
  static const std::vector<std::pair<std::string, int>> a = {
      {"stand", 1}, {"run", 2},  {"attack1", 3}, {"attack2", 4}, {"attack3", 5},    {"attack4", 6},
      {"attack5", 7}, {"die", 8}, {"hurt", 9},   {"ready", 10},  {"ridestand", 11}, {"riderun", 12}};
  return a;
}

// One frame's pose.
struct Pose {
  // cx and feet are pixels on the whole sheet, not within the cell. fx and fy are the facing
  // vector, phase is -1 or 1 for the two frames, and bob is a vertical shift added to the body
  // parts but not to the feet, so a breathing figure stays on the ground.
  double cx, feet, fx, fy, phase, bob, scale;
  bool dead, attacking, moving, hurt;
  double left = 0, right = 0;  // the sides of the frame's cell
};

// Where a player's weapon hand is: the end of the arm on the facing side,
// stretched out while attacking. The body's arm and the weapon's grip both
// take it, so a weapon drawn on its own sheet lies in the hand.
std::pair<double, double> weaponHand(const Pose& q) {
  // Facing right in the second attack frame, reach is 16 + 4 = 20 and the hand is 20 pixels right
  // of the centre at height 52. Facing straight up or down would put it on the body's middle line,
  // so it moves 10 aside; the exact test with 0 works because kFacing holds a literal 0 there.
  // Vertical reach is halved to flatten the figure's depth.
  const double reach = q.attacking ? 16 + q.phase * 4 : 8;
  return {q.cx + q.fx * reach + (q.fx == 0 ? 10 : 0), 52 + q.bob + q.fy * reach * 0.5};
}

// The profession of a player model or weapon id (1 warrior, 2 mage, 4 taoist).
int jobOf(long long id) {
  // The hundreds digit carries the profession: 100201 / 100 is 1002, whose last digit 2 means
  // mage. Any digit but 2 or 4 becomes warrior, so this never returns 0; plain clothes can come
  // only from a look's own job field.
  const int j = static_cast<int>((id / 100) % 10);
  return j == 2 || j == 4 ? j : 1;
}
bool femaleOf(long long id) { return id % 100 == 2; }
// A negative job means "read it from the id", while 0 is a real value and stays plain clothes.
int jobOf(const ModelLook& s) { return s.job >= 0 ? s.job : jobOf(s.id); }
// Here 0 is the value that falls back on the id, unlike job, where 0 counts.
bool femaleOf(const ModelLook& s) { return s.sex ? s.sex == 2 : femaleOf(s.id); }

void drawFace(Painter& p, const Pose& q, double headY, double r, Rgba skin, Rgba hair, bool longHair) {
  const double cx = q.cx;
  // Long hair is painted before the face so that the face covers its middle and leaves the strands
  // at the sides.
  if (longHair) p.fillRoundRect({cx - r - 1, headY - r * 0.4, 2 * r + 2, r * 2.2}, r * 0.6, hair);
  p.fillEllipse(cx, headY, r, r, skin);
  // Only the straight-up facing passes this test, since the upper diagonals have fy at -0.7071.
  if (q.fy < -0.9) {
    p.fillEllipse(cx, headY - 1, r, r * 0.95, hair);  // from behind only the hair
    return;
  }
  // The cap of hair, then eyes on the facing side.
  cairo_save(p.cr());
  // The clip keeps only the top of the hair ellipse: with r = 10 it ends 2.5 pixels above the
  // head's centre. It must be lifted again before the eyes, which lie below that edge and would
  // otherwise vanish.
  cairo_rectangle(p.cr(), cx - r - 1, headY - r - 1, 2 * r + 2, r * 0.85);
  cairo_clip(p.cr());
  p.fillEllipse(cx, headY, r, r, hair);
  cairo_restore(p.cr());
  const double ex = cx + q.fx * r * 0.45, ey = headY + 1 + q.fy * 1.5;
  // Turning sideways moves the eyes towards the facing side and brings them together: at fx = 1
  // the spread drops from 0.32 to 0.16 of the radius.
  const double spread = r * 0.32 * (1 - std::abs(q.fx) * 0.5);
  p.fillEllipse(ex - spread, ey, 1.6, 1.9, kInk);
  p.fillEllipse(ex + spread, ey, 1.6, 1.9, kInk);
}

// A player: the build and the outfit tell the profession, the hair the sex.
void drawPlayer(Painter& p, const ModelLook& s, const Pose& q) {
  const int job = jobOf(s);
  const bool female = femaleOf(s);
  const Rgba c = s.colour, dark = shade(c, 0.55), light = shade(c, 1.3);
  const Rgba hair = female ? Rgba{70, 40, 30, 255} : Rgba{40, 30, 24, 255};
  const Rgba trim{240, 200, 80, 255};
  const double cx = q.cx, b = q.bob, feet = q.feet;
  if (q.dead) {
    p.fillEllipse(cx, feet - 7, 24, 8, c);
    // With fx = 0, facing up or down, the head falls to the right.
    p.fillEllipse(cx + (q.fx >= 0 ? 22 : -22), feet - 9, 8, 7, kSkin);
    return;
  }
  // The feet move in opposite directions from their resting places 6 pixels either side of the
  // centre. At phase 1 they stand 13 out on each side; at phase -1 they pass each other by 1, so
  // two frames are enough to read as a step.
  const double stride = q.moving ? q.phase * 7 : 0;
  // A man is broader in the shoulders; the warrior broadest of all.
  const double shoulders = (job == 1 ? 14 : 11) - (female ? 2.5 : 0);
  // Legs (robes hide them but for the feet).
  p.line(cx - 5, 62 + b, cx - 6 - stride, feet, 5, shade(c, 0.45));
  p.line(cx + 5, 62 + b, cx + 6 + stride, feet, 5, shade(c, 0.45));
  if (job == 0) {
    // Plain clothes: a short tunic with a rope belt, bare arms.
    p.vgradient(38 + b, 64 + b, light, dark);
    // The gradient set just before is the source for cairo_fill, so no call that sets another
    // colour may come between the two. The same order holds wherever a gradient is followed by a
    // path and a fill.
    p.roundRect({cx - shoulders + 1, 38 + b, 2 * shoulders - 2, 26}, 3);
    cairo_fill(p.cr());
    p.fillRect({cx - 10, 56 + b, 20, 2}, {150, 120, 80, 255});
  } else if (job == 1) {
    // Armour: a broad chest plate with a belt and pauldrons.
    p.vgradient(36 + b, 66 + b, light, dark);
    p.roundRect({cx - shoulders + 2, 36 + b, 2 * shoulders - 4, 30}, 4);
    cairo_fill(p.cr());
    p.fillRect({cx - 11, 56 + b, 22, 3}, {90, 60, 30, 255});
    p.fillEllipse(cx - shoulders + 2, 39 + b, 6, 4.5, {200, 200, 210, 255});
    p.fillEllipse(cx + shoulders - 2, 39 + b, 6, 4.5, {200, 200, 210, 255});
  } else {
    // A long robe flaring to the feet; the taoist's has a sash.
    p.vgradient(36 + b, feet - 2, light, dark);
    cairo_move_to(p.cr(), cx - shoulders, 38 + b);
    cairo_line_to(p.cr(), cx + shoulders, 38 + b);
    cairo_line_to(p.cr(), cx + shoulders + 6, feet - 3);
    cairo_line_to(p.cr(), cx - shoulders - 6, feet - 3);
    cairo_close_path(p.cr());
    cairo_fill(p.cr());
    if (job == 4) p.line(cx - shoulders, 42 + b, cx + shoulders, 58 + b, 3, {240, 220, 140, 255});
    else p.fillRect({cx - 2, 38 + b, 4, feet - 42 - b}, {230, 200, 90, 255});
  }
  if (s.tier > 0 && job != 0) {
    // A refined dress: a gold collar and hem.
    p.line(cx - shoulders + 2, 39 + b, cx + shoulders - 2, 39 + b, 2.5, trim);
    // The hem has to follow the outfit's own lower edge: the chest plate ends at 66, so its trim
    // lies at 64, while the robe flares by 6 on each side near the feet and its trim by 5.
    const double hemY = job == 1 ? 64 + b : feet - 5, hemHalf = job == 1 ? shoulders - 2 : shoulders + 5;
    p.line(cx - hemHalf, hemY, cx + hemHalf, hemY, 2.5, trim);
  }
  const auto [handX, handY] = weaponHand(q);
  p.line(cx + shoulders * 0.7, 42 + b, handX, handY, 4, shade(c, 0.8));
  // The other arm mirrors the weapon arm, going back by 6 while that one reaches forward. Facing
  // up or down it moves 10 to the left, against the 10 to the right in weaponHand, so the arms do
  // not overlap.
  p.line(cx - shoulders * 0.7, 42 + b, cx - q.fx * 6 - (q.fx == 0 ? 10 : 0), 54 + b, 4, shade(c, 0.8));
  // The red tint goes on before the face, so a hurt player's head keeps its own colours; the
  // creature drawers lay theirs over the finished figure.
  if (q.hurt) p.fillEllipse(cx, 32 + b, 16, 16, {230, 40, 40, 90});
  drawFace(p, q, 26 + b, female ? 9.5 : 10.5, kSkin, hair, female);
  // Headgear by profession: the warrior's helmet, the mage's pointed hat, the
  // taoist's topknot; plain clothes go bareheaded, a woman's hair in a bun.
  if (job == 0) {
    if (female) p.fillEllipse(cx, 15 + b, 5, 4, hair);
  } else if (job == 1) {
    p.fillRoundRect({cx - 11, 14 + b, 22, 8}, 3, {170, 170, 185, 255});
    p.line(cx, 10 + b, cx, 15 + b, 3, {220, 60, 50, 255});
  } else if (job == 2) {
    p.polygon({{cx - 13, 19 + b}, {cx + 13, 19 + b}, {cx + 2, 0 + b}}, shade(c, 0.8));
    p.fillEllipse(cx + 2, 1 + b, 2.5, 2.5, {240, 200, 104, 255});
  } else {
    p.fillEllipse(cx, 14 + b, 5, 4, hair);
    p.line(cx - 6, 14 + b, cx + 6, 14 + b, 1.5, {240, 220, 140, 255});
  }
}

// A four-legged beast seen from its side (front or back when facing up or down).
void drawBeast(Painter& p, const ModelLook& s, const Pose& q) {
  // Every length is multiplied by k and measured from the feet, so a boss grows upwards from the
  // same ground line instead of sinking below it.
  const double k = q.scale, cx = q.cx, feet = q.feet, b = q.bob;
  const Rgba c = s.colour, dark = shade(c, 0.6);
  if (q.dead) {
    p.fillEllipse(cx, feet - 8 * k, 26 * k, 9 * k, c);
    p.line(cx - 20 * k, feet - 6 * k, cx - 28 * k, feet - 2 * k, 3 * k, dark);
    return;
  }
  const double side = q.fx >= 0 ? 1 : -1;
  const bool frontal = std::abs(q.fx) < 0.1;
  const double stride = q.moving ? q.phase * 6 * k : 0;
  const double bodyY = feet - 22 * k + b;
  if (frontal) {
    p.fillEllipse(cx, bodyY, 16 * k, 13 * k, c);
    for (double dx : {-9.0, -3.0, 3.0, 9.0}) p.line(cx + dx * k, bodyY + 6 * k, cx + dx * k, feet, 4 * k, dark);
  } else {
    for (double dx : {-16.0, -9.0, 9.0, 16.0}) {
      // The outer pair of legs swings one way and the inner pair the other: at phase 1 and scale 1
      // the shifts from left to right are -6, 6, 6 and -6.
      const double swing = (dx < 0 ? -stride : stride) * (dx == -9.0 || dx == 16.0 ? -1 : 1);
      p.line(cx + dx * k, bodyY + 4 * k, cx + dx * k + swing, feet, 4.5 * k, dark);
    }
    p.vgradient(bodyY - 12 * k, bodyY + 12 * k, shade(c, 1.25), c);
    p.ellipse(cx, bodyY, 24 * k, 11 * k);
    cairo_fill(p.cr());
    // The tail.
    p.line(cx - side * 22 * k, bodyY - 3 * k, cx - side * 31 * k, bodyY - 12 * k + q.phase * 2, 3.5 * k, c);
  }
  // The head with ears and a snout, jaws open when it bites.
  const double hx = frontal ? cx : cx + side * 24 * k, hy = bodyY - (frontal ? 14 : 10) * k;
  // The ears come before the head so that its ellipse hides their lower edges.
  p.polygon({{hx - 8 * k, hy - 4 * k}, {hx - 5 * k, hy - 15 * k}, {hx - 1 * k, hy - 6 * k}}, dark);
  p.polygon({{hx + 8 * k, hy - 4 * k}, {hx + 5 * k, hy - 15 * k}, {hx + 1 * k, hy - 6 * k}}, dark);
  p.fillEllipse(hx, hy, 10 * k, 8.5 * k, c);
  // The snout's vertical radius grows by phase + 2 during an attack, which is 1 pixel in the first
  // frame and 3 in the second, so the jaws seem to open.
  if (!frontal) p.fillEllipse(hx + side * 8 * k, hy + 3 * k, 6 * k, 4 * k + (q.attacking ? q.phase + 2 : 0), shade(c, 0.85));
  // Facing up is the one case without eyes. Sideways one eye shows on the facing side; facing down
  // side is 1, so this one lands at -4 and the next line adds its partner at +4.
  if (q.fy > -0.9 || !frontal) {
    p.fillEllipse(hx + side * (frontal ? -4 : 3) * k, hy - 2 * k, 1.8 * k, 1.8 * k, {250, 220, 60, 255});
    if (frontal) p.fillEllipse(hx + 4 * k, hy - 2 * k, 1.8 * k, 1.8 * k, {250, 220, 60, 255});
  }
  if (q.hurt) p.fillEllipse(cx, bodyY, 26 * k, 14 * k, {230, 40, 40, 80});
}

// A spider-like crawler: a round shell on many legs, red eyes.
void drawInsect(Painter& p, const ModelLook& s, const Pose& q) {
  const double k = q.scale, cx = q.cx, feet = q.feet, b = q.bob;
  const Rgba c = s.colour, dark = shade(c, 0.5);
  const double bodyY = feet - 14 * k + b;
  if (q.dead) {
    p.fillEllipse(cx, feet - 6 * k, 18 * k, 7 * k, dark);
    for (int i = 0; i < 4; ++i) p.line(cx - 12 * k + i * 8 * k, feet - 8 * k, cx - 14 * k + i * 9 * k, feet - 18 * k, 2 * k, dark);
    return;
  }
  for (int i = 0; i < 4; ++i) {
    // Legs lift in alternation: the second frame raises the odd ones on the left side, the first
    // the even ones. The right side takes the same value with its sign turned, so a pair never
    // rises together.
    const double lift = q.moving && (i % 2 == (q.phase > 0)) ? -4 * k : 0;
    // The knees stand 8, 13, 18 and 23 from the centre and the feet 5 further out, so the widest
    // foot is at 28, inside the half cell of 32.
    const double dx = (8 + i * 5) * k;
    p.line(cx, bodyY, cx - dx, bodyY - 8 * k + lift, 2.5 * k, dark);
    p.line(cx - dx, bodyY - 8 * k + lift, cx - dx - 5 * k, feet, 2.5 * k, dark);
    p.line(cx, bodyY, cx + dx, bodyY - 8 * k - lift, 2.5 * k, dark);
    p.line(cx + dx, bodyY - 8 * k - lift, cx + dx + 5 * k, feet, 2.5 * k, dark);
  }
  const double side = q.fx >= 0 ? 1 : -1;
  // The head slides towards the facing side while the shell below shifts a little the other way,
  // which shows the direction on an otherwise round body. Facing up, the head is not drawn at all.
  const double hx = cx + side * std::abs(q.fx) * 14 * k, hy = bodyY + q.fy * 4 * k;
  p.radial(cx - side * 4 * k, bodyY - 6 * k, 18 * k, shade(c, 1.4), c);
  p.ellipse(cx - side * std::abs(q.fx) * 5 * k, bodyY - 3 * k, 15 * k, 11 * k);
  cairo_fill(p.cr());
  p.line(cx - 8 * k, bodyY - 6 * k, cx + 4 * k, bodyY - 9 * k, 2 * k, {240, 220, 80, 200});
  if (q.fy > -0.9) {
    p.fillEllipse(hx, hy + 2 * k, 7 * k, 6 * k, dark);
    p.fillEllipse(hx - 2.5 * k, hy + 1 * k, 1.8 * k, 1.8 * k, {240, 40, 40, 255});
    p.fillEllipse(hx + 2.5 * k, hy + 1 * k, 1.8 * k, 1.8 * k, {240, 40, 40, 255});
    if (q.attacking) p.line(hx - 3 * k, hy + 6 * k, hx + 3 * k, hy + 9 * k + q.phase * 2, 2 * k, kWhite);
  }
  if (q.hurt) p.fillEllipse(cx, bodyY, 20 * k, 14 * k, {230, 40, 40, 80});
}

// A skeleton: a skull with glowing eyes, ribs and bone limbs, a tattered cloak in its colour.
void drawUndead(Painter& p, const ModelLook& s, const Pose& q) {
  const double k = q.scale, cx = q.cx, feet = q.feet, b = q.bob;
  const Rgba cloak = withAlpha(s.colour, 210);
  if (q.dead) {
    for (int i = 0; i < 5; ++i) p.line(cx - 20 * k + i * 9 * k, feet - 4 * k, cx - 16 * k + i * 9 * k, feet - 10 * k, 3 * k, kBone);
    p.fillEllipse(cx + 22 * k, feet - 8 * k, 7 * k, 6 * k, kBone);
    return;
  }
  const double stride = q.moving ? q.phase * 6 * k : 0;
  // All heights hang from this point. The skull's top lies 14 - 10.5 = 3.5 below it, so 82.5 above
  // the feet, which is where the 83 in headHeight comes from; changing one calls for changing the
  // other.
  const double top = feet - 86 * k;
  p.line(cx - 4 * k, top + 58 * k + b, cx - 6 * k - stride, feet, 3 * k, kBone);
  p.line(cx + 4 * k, top + 58 * k + b, cx + 6 * k + stride, feet, 3 * k, kBone);
  cairo_move_to(p.cr(), cx - 13 * k, top + 24 * k + b);
  cairo_line_to(p.cr(), cx + 13 * k, top + 24 * k + b);
  cairo_line_to(p.cr(), cx + 16 * k, top + 66 * k + b);
  // This runs the torn hem from right to left: x goes 12, 5, -2, -9, -16 while y switches between
  // 60 and 66, giving the jagged edge.
  for (int i = 0; i < 5; ++i) {
    cairo_line_to(p.cr(), cx + (12 - i * 7) * k, top + (60 + (i % 2) * 6) * k + b);
  }
  cairo_line_to(p.cr(), cx - 16 * k, top + 66 * k + b);
  cairo_close_path(p.cr());
  // The cloak is partly see-through and painted over the leg bones, so they show faintly; the ribs
  // and spine come after it and stay bright.
  p.colour(cloak);
  cairo_fill(p.cr());
  for (int i = 0; i < 4; ++i) p.line(cx - 7 * k, top + (30 + i * 6) * k + b, cx + 7 * k, top + (30 + i * 6) * k + b, 2 * k, kBone);
  p.line(cx, top + 26 * k + b, cx, top + 56 * k + b, 2.5 * k, kBone);
  const double reach = q.attacking ? 18 + q.phase * 4 : 10;
  p.line(cx + 9 * k, top + 28 * k + b, cx + (q.fx * reach + (q.fx == 0 ? 12 : 0)) * k, top + 46 * k + b, 2.5 * k, kBone);
  p.line(cx - 9 * k, top + 28 * k + b, cx - (q.fx * 6 + (q.fx == 0 ? 12 : 0)) * k, top + 48 * k + b, 2.5 * k, kBone);
  const double hy = top + 14 * k + b;
  p.fillEllipse(cx, hy, 10 * k, 10.5 * k, kBone);
  p.fillRoundRect({cx - 6 * k, hy + 5 * k, 12 * k, 6 * k}, 2 * k, kBone);
  if (q.fy > -0.9) {
    const double ex = cx + q.fx * 4 * k;
    p.fillEllipse(ex - 4 * k, hy, 2.8 * k, 3 * k, kInk);
    p.fillEllipse(ex + 4 * k, hy, 2.8 * k, 3 * k, kInk);
    p.fillEllipse(ex - 4 * k, hy, 1.3 * k, 1.3 * k, {120, 255, 200, 255});
    p.fillEllipse(ex + 4 * k, hy, 1.3 * k, 1.3 * k, {120, 255, 200, 255});
  }
  if (q.hurt) p.fillEllipse(cx, hy + 20 * k, 18 * k, 30 * k, {230, 40, 40, 70});
}

// A humanoid foe or a townsfolk: a hooded figure in its colour, a club in hand.
void drawHumanoid(Painter& p, const ModelLook& s, const Pose& q, bool npc) {
  const double k = q.scale, cx = q.cx, feet = q.feet, b = q.bob;
  const Rgba c = s.colour, dark = shade(c, 0.55);
  if (q.dead) {
    p.fillEllipse(cx, feet - 7 * k, 24 * k, 8 * k, c);
    p.fillEllipse(cx + 22 * k, feet - 9 * k, 8 * k, 7 * k, kSkin);
    return;
  }
  // At scale 1 the feet are at 88, so top is 0 and the offsets below read directly as heights in
  // the cell.
  const double top = feet - 88 * k, stride = q.moving ? q.phase * 7 * k : 0;
  p.line(cx - 5 * k, top + 62 * k + b, cx - 6 * k - stride, feet, 5 * k, dark);
  p.line(cx + 5 * k, top + 62 * k + b, cx + 6 * k + stride, feet, 5 * k, dark);
  p.vgradient(top + 34 * k, top + 68 * k, shade(c, 1.2), dark);
  p.roundRect({cx - 12 * k, top + 34 * k + b, 24 * k, 32 * k}, 5 * k);
  cairo_fill(p.cr());
  p.fillRect({cx - 12 * k, top + 54 * k + b, 24 * k, 3 * k}, {70, 50, 30, 255});
  const double reach = q.attacking ? 16 + q.phase * 4 : 8;
  const double hx = cx + (q.fx * reach + (q.fx == 0 ? 11 : 0)) * k, hy = top + (52 + q.fy * reach * 0.5) * k + b;
  p.line(cx + 8 * k, top + 40 * k + b, hx, hy, 4 * k, dark);
  p.line(cx - 8 * k, top + 40 * k + b, cx - (q.fx * 6 + (q.fx == 0 ? 11 : 0)) * k, top + 54 * k + b, 4 * k, dark);
  // The club's tip is 26 pixels above the hand in the first attack frame and 10 in the second at
  // scale 1, which makes the blow. Townsfolk carry none.
  if (!npc) p.line(hx, hy, hx + 10 * k, hy - 18 * k + (q.attacking ? q.phase * 8 : 0), 5 * k, {110, 80, 50, 255});
  // drawFace reads just the centre and the facing from the pose. The bob is already in the head
  // height passed to it, so it must not be added again there.
  const Pose head{cx, feet, q.fx, q.fy, q.phase, b, k, false, false, false, false};
  drawFace(p, head, top + 25 * k + b, 10.5 * k, kSkin, npc ? Rgba{90, 70, 50, 255} : shade(c, 0.4), false);
  if (!npc) {
    // A hood drawn low over the brow.
    p.polygon({{cx - 12 * k, top + 24 * k + b}, {cx + 12 * k, top + 24 * k + b}, {cx, top + 10 * k + b}}, shade(c, 0.7));
  } else {
    p.fillRoundRect({cx - 13 * k, top + 14 * k + b, 26 * k, 5 * k}, 2 * k, {190, 160, 90, 255});
  }
  if (q.hurt) p.fillEllipse(cx, top + 40 * k + b, 16 * k, 26 * k, {230, 40, 40, 80});
}

// A weapon held at the facing side, swung by the attack frames: sword, staff or fan by profession.
void drawWeapon(Painter& p, const ModelLook& s, const Pose& q) {
  const int job = jobOf(s);
  // Screen y runs downwards, so a positive angle turns clockwise. An attack sweeps from 0.9
  // radians before the facing to 0.9 past it, about 103 degrees; at rest the weapon tilts back by
  // 0.6.
  const double angle = std::atan2(q.fy, q.fx) + (q.attacking ? q.phase * 0.9 : -0.6);
  // Held in the body's hand; the blade ends short of the cell's sides, so
  // no frame reaches into the next one's.
  const auto [hx, hy] = weaponHand(q);
  double len = job == 2 ? 40 : 32;
  const double dx = std::cos(angle);
  // The length is cut so that the tip stays 7 pixels inside the cell, room enough for the staff's
  // orb of radius 5. At rest facing right the hand is at 40 in a 64 wide cell: (57 - 40) / 0.825
  // is about 20.6, less than the 32 wanted. The 0.01 limits avoid dividing by almost nothing when
  // the weapon points straight up or down.
  if (dx > 0.01) len = std::min(len, (q.right - 7 - hx) / dx);
  if (dx < -0.01) len = std::min(len, (hx - q.left - 7) / -dx);
  // The tip is lifted by 8 while the bearer lives and dropped by 20 when dead, so the drawn line
  // does not follow angle exactly.
  const double tx = hx + dx * len, ty = hy + std::sin(angle) * len - (q.dead ? -20 : 8);
  if (job == 2) {
    p.line(hx, hy + 8, tx, ty, 3, {120, 80, 40, 255});
    p.fillEllipse(tx, ty, 5, 5, s.colour);
    p.fillEllipse(tx - 1, ty - 1, 2, 2, kWhite);
  } else if (job == 4) {
    p.line(hx, hy, tx, ty, 2, {120, 80, 40, 255});
    cairo_move_to(p.cr(), hx, hy);
    // cairo_arc joins the current point to the arc's start with a line, so the move to the hand
    // just before makes this a closed sector, a fan spread from the grip.
    cairo_arc(p.cr(), hx, hy, len * 0.7, angle - 0.5, angle + 0.5);
    cairo_close_path(p.cr());
    p.colour(withAlpha(s.colour, 230));
    cairo_fill(p.cr());
  } else {
    p.line(hx, hy, tx, ty, 4, {200, 205, 220, 255});
    p.line(hx, hy, tx, ty, 1.2, kWhite);
    // The cross-guard runs at right angles to the swing angle, 5 pixels to each side of the hand.
    p.line(hx - std::sin(angle) * 5, hy + std::cos(angle) * 5, hx + std::sin(angle) * 5, hy - std::cos(angle) * 5, 3,
           s.colour);
  }
}

// Wings: two feathered fans behind the back, beating.
void drawWing(Painter& p, const ModelLook& s, const Pose& q) {
  // The spread is 16 in the first frame and 24 in the second, which gives the beat.
  const double spread = 20 + q.phase * 4, cx = q.cx, y = 42 + q.bob;
  for (double side : {-1.0, 1.0}) {
    p.vgradient(y - 24, y + 22, shade(s.colour, 1.35), withAlpha(s.colour, 200));
    cairo_move_to(p.cr(), cx + side * 3, y);
    cairo_curve_to(p.cr(), cx + side * (10 + spread), y - 30, cx + side * (14 + spread), y - 20, cx + side * (12 + spread),
                   y + 4);
    cairo_curve_to(p.cr(), cx + side * (8 + spread), y + 12, cx + side * 10, y + 20, cx + side * 3, y + 14);
    cairo_close_path(p.cr());
    cairo_fill(p.cr());
    for (int f = 0; f < 3; ++f)
      p.line(cx + side * 5, y + 2, cx + side * (8 + spread - f * 4), y - 16 + f * 10, 1.2, shade(s.colour, 0.6));
  }
}

void drawPose(Painter& p, const ModelLook& s, const Pose& q);

// dirSlot indexes kFacing unchecked and must be 0 to 7. Scale is left at 0: drawFrame sets it
// before drawing, and weaponHandAt does without it because weaponHand never reads it.
Pose poseOf(const Cell& cell, int ox, int dirSlot, int action, int frame) {
  const auto [fx, fy] = kFacing[static_cast<size_t>(dirSlot)];
  Pose q{};
  q.cx = ox + cell.w / 2.0;
  q.feet = cell.h - 8.0;
  q.fx = fx;
  q.fy = fy;
  q.phase = frame == 0 ? -1 : 1;
  q.dead = action == 8;
  q.attacking = action >= 3 && action <= 7;
  q.moving = action == 2 || action == 12;
  q.hurt = action == 9;
  // Only the standing, ready and ridestand actions breathe, by 1.5 pixels up and down; in the
  // other actions the body stays level.
  q.bob = (action == 1 || action == 10 || action == 11) ? q.phase * 1.5 : 0;
  q.left = ox;
  q.right = ox + cell.w;
  return q;
}

void drawFrame(Painter& p, const ModelLook& s, int ox, int dirSlot, int action, int frame) {
  const Cell cell = cellOf(s);
  Pose q = poseOf(cell, ox, dirSlot, action, frame);
  q.scale = s.boss ? 1.45 : 1.0;
  // Nothing of a frame is drawn past its cell, into the next frame's.
  cairo_save(p.cr());
  cairo_rectangle(p.cr(), ox, 0, cell.w, cell.h);
  cairo_clip(p.cr());
  drawPose(p, s, q);
  cairo_restore(p.cr());
}

void drawPose(Painter& p, const ModelLook& s, const Pose& q) {
  const double fx = q.fx, fy = q.fy;
  // Kinds that return here never wear the crown; the four that break go on to it when the look is
  // a boss.
  switch (s.kind) {
    case Figure::Shadow:
      p.fillEllipse(q.cx, q.feet, 20, 7, {0, 0, 0, 110});
      p.fillEllipse(q.cx + fx * 16, q.feet + fy * 5, 6, 3, {0, 0, 0, 150});
      return;
    case Figure::Wing: drawWing(p, s, q); return;
    case Figure::Weapon: drawWeapon(p, s, q); return;
    case Figure::Player: drawPlayer(p, s, q); return;
    case Figure::Beast: drawBeast(p, s, q); break;
    case Figure::Insect: drawInsect(p, s, q); break;
    case Figure::Undead: drawUndead(p, s, q); break;
    case Figure::Humanoid: drawHumanoid(p, s, q, false); break;
    case Figure::Npc: drawHumanoid(p, s, q, true); return;
  }
  if (s.boss && !q.dead) {
    // A boss wears a crown of horns over its kind's shape.
    const double top = q.feet - headHeight(s) + 2;
    // For an undead boss headHeight gives 120, so top is 128 - 120 + 2 = 10 and the middle spike
    // ends at y = 2, just inside the cell.
    p.polygon({{q.cx - 12, top + 8}, {q.cx - 8, top - 4}, {q.cx - 3, top + 6}, {q.cx, top - 8}, {q.cx + 3, top + 6},
               {q.cx + 8, top - 4}, {q.cx + 12, top + 8}},
              {240, 200, 60, 255});
  }
}

}  // namespace

// Gives the hand in an ordinary cell whose left edge is 0. Slot 2, action 3, frame 1 yields (52,
// 52): the centre 32 plus a reach of 20.
std::pair<double, double> weaponHandAt(int dirSlot, int action, int frame) {
  return weaponHand(poseOf(Cell{}, 0, dirSlot, action, frame));
}

Rgba colourOf(long long modelId) {
  // The golden angle spreads consecutive ids far apart on the wheel.
  const double hue = std::fmod(static_cast<double>(modelId % 7919) * 137.508, 360.0) / 60.0;
  const double x = 1 - std::abs(std::fmod(hue, 2.0) - 1);
  double r = 0, g = 0, b = 0;
  // The hue is split into six sectors of 60 degrees. Id 1 gives 137.508 / 60 = 2.29, so sector 2
  // with x = 0.29, and the colour becomes 60, 230, 109. Ids that differ by a multiple of 7919
  // share a colour.
  switch (static_cast<int>(hue)) {
    case 0: r = 1, g = x; break;
    case 1: r = x, g = 1; break;
    case 2: g = 1, b = x; break;
    case 3: g = x, b = 1; break;
    case 4: r = x, b = 1; break;
    default: r = 1, b = x; break;
  }
  // Channels are kept between 60 and 230, so that shade can still make visibly darker and lighter
  // tones of the result.
  auto v = [](double c) { return static_cast<uint8_t>(60 + c * 170); };
  return {v(r), v(g), v(b), 255};
}

Rgba playerColour(long long modelId) {
  const int job = jobOf(modelId);
  const Rgba c = job == 2 ? Rgba{58, 92, 192, 255} : job == 4 ? Rgba{60, 154, 90, 255} : Rgba{176, 64, 48, 255};
  return femaleOf(modelId) ? shade(c, 1.15) : c;
}

ModelLook bodyLook(long long dress, int job, int sex) {
  ModelLook look{dress + sex, Figure::Player, false, {}};
  look.job = job;
  look.sex = sex;
  look.tier = dress % 1000 >= 50 ? 1 : 0;
  if (job == 0) {
    // The bare body in undyed linen; a fashion look of no profession in its own colour.
    look.colour = dress % 10000 == 0 ? Rgba{196, 176, 140, 255} : colourOf(dress);
    if (sex == 2) look.colour = shade(look.colour, 1.1);
  } else {
    // A made-up id carries job and sex into playerColour, which reads them back from its digits:
    // job 2 and sex 2 make 100202. The dress number therefore has no effect on the colour of a
    // look with a profession.
    look.colour = playerColour(100000 + job * 100 + sex);
  }
  return look;
}

ModelLook weaponLook(long long model, int job) {
  ModelLook look{model, Figure::Weapon, false, colourOf(model)};
  // A job of 0 is turned into -1 so that jobOf reads the profession from the model id instead of
  // taking it as plain clothes.
  look.job = job > 0 ? job : -1;
  return look;
}

Figure creatureOfName(const std::string& name) {
  struct Word {
    const char* text;
    Figure kind;
  };
  static const Word words[] = {
      {"蛛", Figure::Insect}, {"虫", Figure::Insect}, {"蝎", Figure::Insect}, {"蜂", Figure::Insect},
      {"蚁", Figure::Insect}, {"蛾", Figure::Insect}, {"骷髅", Figure::Undead}, {"尸", Figure::Undead},
      {"鬼", Figure::Undead}, {"灵", Figure::Undead}, {"魂", Figure::Undead}, {"骨", Figure::Undead},
      {"冥", Figure::Undead}, {"魄", Figure::Undead}, {"僵", Figure::Undead}, {"狼", Figure::Beast},
      {"熊", Figure::Beast},  {"虎", Figure::Beast},  {"豹", Figure::Beast},  {"猪", Figure::Beast},
      {"兽", Figure::Beast},  {"魈", Figure::Beast},  {"狐", Figure::Beast},  {"牛", Figure::Beast},
      {"鹿", Figure::Beast},  {"犬", Figure::Beast},  {"猿", Figure::Beast},  {"龙", Figure::Beast}};
  // The order of the table decides, not the place in the name: 骨龙 is undead because 骨 is listed
  // before 龙. A name without any of the words, an empty one included, is a humanoid.
  for (const Word& w : words)
    if (name.find(w.text) != std::string::npos) return w.kind;
  return Figure::Humanoid;
}

// The height above the feet goes into the model table and also places the boss's crown, so these
// numbers have to follow the shapes in the drawers.
int headHeight(const ModelLook& s) {
  const double k = s.boss ? 1.45 : 1.0;
  switch (s.kind) {
    case Figure::Beast: return static_cast<int>(std::lround(49 * k));
    case Figure::Insect: return static_cast<int>(std::lround(30 * k));
    case Figure::Undead: return static_cast<int>(std::lround(83 * k));
    case Figure::Humanoid:
    case Figure::Npc: return static_cast<int>(std::lround(78 * k));
    // The feet are at 88; the mage's hat ends at y = 0 and the warrior's plume at y = 10, hence 88
    // and 78.
    case Figure::Player: return jobOf(s) == 2 ? 88 : 78;
    default: return 80;
  }
}

void writeModel(ArtWriter& out, const ModelLook& look, std::ostringstream& table) {
  const bool eight = look.kind == Figure::Shadow;
  const int dirs = eight ? 8 : 5;
  const Cell cell = cellOf(look);
  const std::string m = std::to_string(look.id);
  table << "  [" << m << "] = { id = " << m << ", scale = 100, head = " << headHeight(look) << ", frame = {";
  bool firstAction = true;
  for (const auto& [name, action] : actions()) {
    if (look.kind == Figure::Shadow && action != 1 && action != 2) continue;
    // The action is padded to two digits: model 100101 with action 3 becomes 10010103, with action
    // 12 10010112.
    const std::string stem = m + (action < 10 ? "0" : "") + std::to_string(action);
    Painter sheet(cell.w * dirs * kFramesPerDir, cell.h);
    std::ostringstream sprite;
    sprite << "CSPRITE 1\nsize " << sheet.width() << " " << sheet.height() << "\n";
    for (int d = 0; d < dirs; ++d)
      for (int f = 0; f < kFramesPerDir; ++f) {
        const int index = d * kFramesPerDir + f;
        drawFrame(sheet, look, index * cell.w, d, action, f);
        // The last number is the distance from the cell's middle down to the feet line: 96 / 2 - 8
        // = 40, or 60 for a boss. It has to change along with the 8 in poseOf.
        sprite << "frame " << index * cell.w << " 0 " << cell.w << " " << cell.h << " 0 " << cell.h / 2 - 8 << "\n";
      }
    out.picture("model/" + m + "/" + stem + ".png", sheet);
    out.text("model/" + m + "/" + stem + ".csprite", sprite.str());
    table << (firstAction ? " " : ", ") << name << " = { delay = " << (action == 2 ? 0.12 : 0.2) << ", fileNum = 1";
    for (int d = 1; d <= dirs; ++d)
      table << ", dir_" << d << " = { " << (d - 1) * kFramesPerDir + 1 << ", " << d * kFramesPerDir << " }";
    table << " }";
    firstAction = false;
  }
  // The row ends in a comma so that rows can follow one another; the caller writes whatever
  // encloses them.
  table << " } },\n";
}

void writeEffect(ArtWriter& out, int id, bool ringShape) {
  constexpr int kFrames = 8, kSize = 96;
  const Rgba colour = colourOf(id);
  Painter sheet(kSize * kFrames, kSize);
  std::ostringstream sprite;
  sprite << "CSPRITE 1\nsize " << sheet.width() << " " << sheet.height() << "\n";
  for (int f = 0; f < kFrames; ++f) {
    // t stops at 7/8, so the ring's light never repeats its starting place at the end and the loop
    // runs on evenly. Nothing clips these frames: shapes must stay within 48 pixels of cx, which
    // the longest ray, 39.5, does.
    const double cx = f * kSize + kSize / 2.0, cy = kSize / 2.0, t = f / double(kFrames);
    if (ringShape) {
      // A flat ring under the feet with a light running round it.
      sheet.strokeEllipse(cx, cy + 20, 34, 12, 3.5, withAlpha(colour, 220));
      const double a = t * 2 * kPi;
      sheet.fillEllipse(cx + std::cos(a) * 34, cy + 20 + std::sin(a) * 12, 5, 3, withAlpha(kWhite, 230));
    } else {
      // A burst that grows and fades.
      const double r = 8 + t * 36;
      // Opacity falls from 250 in the first frame to 48 in the last, always within a byte.
      const auto alpha = static_cast<uint8_t>(230 * (1 - t) + 20);
      sheet.radial(cx, cy, r * 0.7, withAlpha(shade(colour, 1.5), alpha), withAlpha(colour, 0));
      cairo_arc(sheet.cr(), cx, cy, r * 0.7, 0, 2 * kPi);
      cairo_fill(sheet.cr());
      for (int k = 0; k < 8; ++k) {
        const double a = k * kPi / 4 + t;
        sheet.line(cx + std::cos(a) * r * 0.5, cy + std::sin(a) * r * 0.5, cx + std::cos(a) * r, cy + std::sin(a) * r, 3,
                   withAlpha(colour, alpha));
      }
    }
    sprite << "frame " << f * kSize << " 0 " << kSize << " " << kSize << " 0 0\n";
  }
  const std::string s = std::to_string(id);
  out.picture("effect/" + s + "/" + s + ".png", sheet);
  out.text("effect/" + s + "/" + s + ".csprite", sprite.str());
}

void writeShowcaseFigures(ArtWriter& out) {
  struct Showcase {
    long long id, model;
    Figure kind;
    int w, h;
  };
  static const Showcase figures[] = {
      {101402052, 100101, Figure::Player, 240, 360}, {101402053, 100102, Figure::Player, 240, 360},
      {101402055, 100201, Figure::Player, 240, 360}, {101402056, 100202, Figure::Player, 240, 360},
      {101402058, 100401, Figure::Player, 240, 360}, {101402059, 100402, Figure::Player, 240, 360},
      {101401031, 110101, Figure::Weapon, 120, 300}, {101401024, 110201, Figure::Weapon, 120, 300},
      {101401017, 110401, Figure::Weapon, 120, 300}};
  for (const Showcase& f : figures) {
    const ModelLook look{f.model, f.kind, false, f.kind == Figure::Weapon ? colourOf(f.model) : playerColour(f.model)};
    Painter p(f.w, f.h);
    // One standing frame facing down, scaled up to the picture.
    const double k = std::min(f.w / 64.0, f.h / 96.0);
    cairo_translate(p.cr(), (f.w - 64 * k) / 2, f.h - 96 * k);
    cairo_scale(p.cr(), k, k);
    drawFrame(p, look, 0, 4, 1, 0);
    out.picture("effect/" + std::to_string(f.id) + ".png", p);
  }
}

void writeSceneSkins(ArtWriter& out) {
  Painter shadow(64, 28);
  shadow.radial(32, 14, 30, {0, 0, 0, 110}, {0, 0, 0, 0});
  cairo_save(shadow.cr());
  cairo_translate(shadow.cr(), 32, 14);
  // The squeeze turns the circle into an ellipse of 30 by 12.6. cairo does not keep the path among
  // the saved state, so the shape survives the restore and the fill still finds it.
  cairo_scale(shadow.cr(), 1, 0.42);
  cairo_arc(shadow.cr(), 0, 0, 30, 0, 2 * kPi);
  cairo_restore(shadow.cr());
  cairo_fill(shadow.cr());
  out.picture("ui/scene/shadow.png", shadow);
  struct Bar {
    const char* name;
    Rgba colour;
  };
  for (Bar b : {Bar{"hp_bar_red.png", {214, 40, 40, 255}}, Bar{"hp_bar_green.png", {60, 190, 70, 255}},
                Bar{"hp_bar_blue.png", {50, 110, 220, 255}}}) {
    Painter bar(60, 6);
    bar.vgradient(0, 6, shade(b.colour, 1.35), shade(b.colour, 0.8));
    cairo_rectangle(bar.cr(), 0, 0, 60, 6);
    cairo_fill(bar.cr());
    out.picture(std::string("ui/scene/") + b.name, bar);
  }
  Painter back(62, 8);
  back.fillRect({0, 0, 62, 8}, {20, 20, 20, 200});
  // The inner field is 60 by 6, the size of the bars above, so a bar placed one pixel in leaves a
  // dark rim around it.
  back.fillRect({1, 1, 60, 6}, {70, 60, 50, 220});
  out.picture("ui/scene/hp_bar_bg.png", back);
  Painter title(160, 24);
  title.fillRoundRect({0, 0, 160, 24}, 6, {0, 0, 0, 110});
  title.strokeRoundRect({0, 0, 160, 24}, 6, 1, {240, 210, 120, 200});
  out.picture("ui/scene/title_bg.png", title);
  Painter bubble(180, 60);
  bubble.fillRoundRect({2, 2, 176, 48}, 10, {255, 255, 240, 235});
  // The tail starts at 49, one row above the bubble's lower edge at 50, so no gap opens between
  // them.
  bubble.polygon({{80, 49}, {100, 49}, {90, 59}}, {255, 255, 240, 235});
  out.picture("ui/scene/say_bg.png", bubble);
}

void writeTiles(ArtWriter& out) {
  // A cell by its walk value (0 blocks) and its mask code (2 cover, 4 safe, 6 both).
  for (int walk : {0, 1})
    for (int mask : {0, 2, 4, 6}) {
      Painter t(48, 32);
      const Rgba ground = walk ? Rgba{92, 142, 72, 255} : Rgba{70, 64, 60, 255};
      t.fillRect({0, 0, 48, 32}, ground);
      // Every second row of specks is shifted by 2 pixels, so they form a staggered pattern
      // instead of columns.
      for (int y = 0; y < 32; y += 4)
        for (int x = (y / 4) % 2 * 2; x < 48; x += 4) t.fillRect({double(x), double(y), 1, 1}, shade(ground, walk ? 1.12 : 0.85));
      if (!walk) {
        t.line(4, 4, 44, 28, 2, {40, 34, 30, 255});
        t.line(44, 4, 4, 28, 2, {40, 34, 30, 255});
      }
      if (mask == 2 || mask == 6) t.fillRect({0, 0, 48, 32}, {120, 170, 230, 90});
      if (mask == 4 || mask == 6) {
        cairo_rectangle(t.cr(), 1, 1, 46, 30);
        t.colour({240, 200, 60, 255});
        cairo_set_line_width(t.cr(), 2);
        cairo_stroke(t.cr());
      }
      // Only the bottom and right edges are darkened; tiles laid side by side then show single
      // grid lines rather than double ones.
      t.fillRect({0, 31, 48, 1}, shade(ground, 0.7));
      t.fillRect({47, 0, 1, 32}, shade(ground, 0.7));
      out.picture("map/tiles/walk" + std::to_string(walk) + "_mask" + std::to_string(mask) + ".png", t);
    }
}

void writeMapThumbnails(ArtWriter& out, const std::filesystem::path& layouts) {
  if (!std::filesystem::is_directory(layouts)) return;
  std::vector<std::filesystem::path> files;
  for (const auto& e : std::filesystem::directory_iterator(layouts))
    if (e.path().extension() == ".txt") files.push_back(e.path());
  // The directory is listed in no fixed order, so sorting makes the pictures come out in the same
  // order on each run.
  std::sort(files.begin(), files.end());
  for (const auto& f : files) {
    const core::Value map = core::tables::parseTable(readAll(f), f.string()).value;
    const int cols = static_cast<int>(map.get("mapWidth").asInt(0)), rows = static_cast<int>(map.get("mapHeight").asInt(0));
    const core::Value mask = map.get("maskData");
    // A layout with a missing or zero size is passed over, as there would be nothing to draw on.
    if (cols <= 0 || rows <= 0) continue;
    // A sixth of the world's size: the map window scales it to its frame.
    const double cw = map.get("tileWidth").asInt(48) / 6.0, ch = map.get("tileHeight").asInt(32) / 6.0;
    Painter p(static_cast<int>(cols * cw), static_cast<int>(rows * ch));
    p.fillRect({0, 0, double(p.width()), double(p.height())}, {52, 48, 44, 255});
    for (int y = 0; y < rows; ++y)
      for (int x = 0; x < cols; ++x) {
        // The mask table counts rows and columns from 1, hence the + 1. A missing cell reads as 0
        // and keeps the dark ground of a blocked one.
        const int64_t v = mask.get(y + 1).get(x + 1).asInt(0);
        if (v == 0) continue;
        const Rgba ground = (v & 4) ? Rgba{150, 160, 96, 255} : Rgba{96, 140, 76, 255};
        // Cells can have fractional sizes, such as 32 / 6 = 5.33 high; the extra half pixel
        // overlaps the neighbours so that no thin seams of background show through.
        p.fillRect({x * cw, y * ch, cw + 0.5, ch + 0.5}, ground);
      }
    p.strokeRoundRect({0, 0, double(p.width()), double(p.height())}, 4, 2, palette::kBorder);
    out.picture("ui/map/" + f.stem().string() + ".jpg", p);
    // The same picture is the map's snapshot, which the world shows under a
    // block until the block's tile has loaded.
    out.picture("map/" + f.stem().string() + "/map.jpg", p);
  }
}

}  // namespace artgen
