// A value object's grid entry and block mark through registration, moves,
// lifts, removals, changes of its kind, of its map information and of its
// kept position, checked against plain arithmetic on every cell.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "platform/native/AoiGridManager.h"
#include "qvgame/scene/SceneMapFixture.h"
#include "qvgame/scene/SceneWorldFixture.h"
#include "qvgame/scene/model/consts/ObjectConsts.h"
#include "qvgame/scene/model/vo/ObjectVo.h"
#include "qvgame/scene/model/vo/SceneInfoVo.h"

namespace {

using namespace ObjectConsts::ObjectType;

// One map information's blocks as plain arithmetic: the floor of a pixel's
// quotients names its cell, a count and a path value per cell, the player
// marks by cell centre or by position.
struct PlainMap {
  SceneInfoVo* info;
  const cc::MapData* grid;
  int w, h;
  std::vector<int> mask, tile, count;  // mask -1: the layout gives none
  std::vector<bool> centreMark;
  std::set<std::pair<double, double>> marks;

  // Starts from what the map information holds (the scene may have marked
  // its main player already).
  PlainMap(SceneInfoVo* i, const cc::MapData* g) : info(i), grid(g), w(g->width()), h(g->height()) {
    for (int gy = 0; gy < h; ++gy)
      for (int gx = 0; gx < w; ++gx) {
        mask.push_back(i->getGridGroup(gx, gy).value_or(-1));
        tile.push_back(g->getData(gx, gy));
        count.push_back(i->blockCount(gx, gy));
        const core::Point c = i->getPixelByGrid(gx, gy);
        centreMark.push_back(i->isPlayerBlock(c.x, c.y));
      }
  }
  bool takes(int at) const { return at >= 0 && mask[size_t(at)] >= 0 && mask[size_t(at)] != 4; }
  // The cell index, or -1 off the map; whether (x, y) is its centre.
  int cellOf(double x, double y, bool& centre) const {
    const double gx = std::floor(x / 48), gy = h - (std::floor(y / 32) + 1);
    centre = false;
    if (gx < 0 || gy < 0 || gx >= w || gy >= h) return -1;
    centre = 48 * (gx + 0.5) == x && 32 * (h - gy - 0.5) == y;
    return int(gy) * w + int(gx);
  }
  static bool blocks(uint32_t kind) { return kind == Player || kind == Monster || kind == Npc; }
  void set(uint32_t kind, core::Point p) {
    if (!blocks(kind)) return;
    bool centre;
    const int at = cellOf(p.x, p.y, centre);
    if (takes(at)) {
      tile[size_t(at)] = 0;
      ++count[size_t(at)];
    }
    if (kind != Player) return;
    if (at >= 0 && centre)
      centreMark[size_t(at)] = true;
    else
      marks.insert({p.x, p.y});
  }
  void remove(uint32_t kind, core::Point p) {
    if (!blocks(kind)) return;
    bool centre;
    const int at = cellOf(p.x, p.y, centre);
    if (takes(at)) {
      int& n = count[size_t(at)];
      n = std::max(n - 1, 0);
      if (n == 0) tile[size_t(at)] = std::clamp(mask[size_t(at)], 0, 255);
    }
    if (kind != Player) return;
    if (at >= 0 && centre)
      centreMark[size_t(at)] = false;
    else
      marks.erase({p.x, p.y});
  }
  bool playerBlock(core::Point p) const {
    bool centre;
    const int at = cellOf(p.x, p.y, centre);
    if (at >= 0 && centre) return centreMark[size_t(at)];
    return marks.count({p.x, p.y}) != 0;
  }
  // Where the real map information differs from this, or "".
  std::string differences(const std::vector<core::Point>& spots) const {
    for (int gy = 0; gy < h; ++gy)
      for (int gx = 0; gx < w; ++gx) {
        const size_t i = size_t(gy * w + gx);
        if (grid->getData(gx, gy) != tile[i] || info->blockCount(gx, gy) != count[i])
          return "cell " + std::to_string(gx) + "," + std::to_string(gy);
      }
    for (core::Point p : spots)
      if (info->isPlayerBlock(p.x, p.y) != playerBlock(p))
        return "player mark at " + std::to_string(p.x) + "," + std::to_string(p.y);
    return "";
  }
};

// What a value object should hold, by the rules its operations follow.
struct PlainVo {
  std::shared_ptr<ObjectVo> vo;
  bool registered = false;
  bool inGrid = false;
  uint32_t kind = None;
  core::Point pos, gridAt;
  std::optional<core::Point> last;
  SceneInfoVo* info = nullptr;
  bool held = false;  // its mark is counted (a lift frees it once)
};

// The marks are compared after every `readEvery`-th operation only: between
// two readings, marks set, moved and lifted without anyone reading them may
// be kept aside, and what a reading finds must still be what every
// operation in turn would have left.
class ObjectVoMarksTest : public SceneWorld, public ::testing::WithParamInterface<int> {};

TEST_P(ObjectVoMarksTest, GridEntriesAndBlockMarksFollowEveryOperation) {
  const int readEvery = GetParam();
  drawMap("yard", {"..4.#.", ".6..4.", "......", "..4..."});
  writeTable("MapData", "{ [500] = { id = 500, mapdoc = \"yard\", type = 1, flag = 7 } }");
  writeTable("PortalData", "{ }");
  writeTable("RegionData", "{ }");
  model->enterScene(500, 24, 16);
  const std::shared_ptr<SceneInfoVo> yard = model->getSceneInfo();
  ASSERT_TRUE(yard);
  // A second map information of another size, as a stale one left from
  // another map would be.
  SceneMapFixture other({"....", "4...", "....", "..#.", "...."}, core::Value(), 7);
  std::vector<PlainMap> maps = {PlainMap(yard.get(), yard->getMapFindpathData()),
                                PlainMap(other.info.get(), other.map.grid.get())};
  auto plainOf = [&](SceneInfoVo* info) -> PlainMap& { return info == yard.get() ? maps[0] : maps[1]; };

  std::vector<core::Point> spots;
  for (int gy = 0; gy < 5; ++gy)
    for (int gx = 0; gx < 6; ++gx) {
      const core::Point c = yard->getPixelByGrid(gx, gy);
      spots.push_back(c);
      spots.push_back({c.x + 7, c.y - 5});  // the same cell off its centre
      spots.push_back({gx * 48.0, c.y});    // its left edge
    }
  for (core::Point p : {core::Point{-10, 16}, core::Point{24, -1}, core::Point{1e6, 16}, core::Point{300, 1e6}})
    spots.push_back(p);
  const uint32_t kinds[] = {Player, Monster, Npc, Pet};

  std::vector<PlainVo> vos(6);
  for (size_t i = 0; i < vos.size(); ++i) {
    vos[i].vo = core::create<ObjectVo>(
        core::Value::table({{"role_id", int64_t(900 + i)}, {"pos_x", int64_t(i % 6)}, {"pos_y", int64_t(i % 4)}}));
    vos[i].pos = vos[i].vo->getPosition();
  }
  // When the leave event and the destroyed hook fire, the grid entry is
  // gone and the mark lifted already.
  int unregistered = 0, destroyed = 0;
  std::string seenWrong;
  auto checkNow = [&](const char* when) {
    if (readEvery > 1) return;
    for (const PlainMap& m : maps)
      if (std::string d = m.differences(spots); !d.empty() && seenWrong.empty())
        seenWrong = std::string(when) + ": " + d;
  };
  cc::AoiId leaving = 0;
  for (PlainVo& p : vos)
    p.vo->addEventListener(ObjectConsts::Events::UnRegisterToAoi, core::HandlerKey::token(&unregistered), [&] {
      ++unregistered;
      if (cc::AoiGridManager::getInstance()->hasObj(leaving) && seenWrong.empty()) seenWrong = "entry kept at leave";
      checkNow("leave event");
    });
  ObjectVo::destroyEntityHook() = [&](int64_t) {
    ++destroyed;
    checkNow("destroyed hook");
  };

  auto& grid = *cc::AoiGridManager::getInstance();
  // The mark moves to `to` on the object's map information, taking the
  // scene's when it has none.
  auto mark = [&](PlainVo& p, core::Point to) {
    if (!p.info) {
      p.info = yard.get();
      p.held = false;
    }
    if (p.last && p.held) plainOf(p.info).remove(p.kind, *p.last);
    plainOf(p.info).set(p.kind, to);
    p.last = to;
    p.held = true;
  };
  auto lift = [&](PlainVo& p) {
    if (p.last && p.info && p.held) plainOf(p.info).remove(p.kind, *p.last);
    if (p.last && p.info) p.held = false;
  };
  auto unregister = [&](PlainVo& p) -> bool {
    if (!p.registered) return false;
    p.registered = p.inGrid = false;
    p.kind = None;
    return true;
  };

  std::mt19937 rng(23);
  for (int step = 0; step < 4000; ++step) {
    PlainVo& p = vos[rng() % vos.size()];
    ObjectVo& vo = *p.vo;
    const core::Point at = spots[rng() % spots.size()];
    const int op = int(rng() % 15);
    int expectUnregistered = unregistered, expectDestroyed = destroyed;
    switch (op) {
      case 0:
      case 1: {  // registers, or moves to its drawn position when registered
        const uint32_t kind = kinds[rng() % std::size(kinds)];
        if (!p.registered) {
          p.registered = p.inGrid = true;
          p.kind = kind;
          p.gridAt = p.pos;
        } else if (p.inGrid) {
          p.gridAt = p.pos;
        }
        mark(p, p.pos);
        vo.registerToAoi(kind);
        break;
      }
      case 2:
      case 3:
      case 4:  // a confirmed move
        if (p.inGrid) p.gridAt = at;
        mark(p, at);
        vo.setBlock(at.x, at.y);
        break;
      case 5:
        p.pos = at;
        vo.setPosition(at.x, at.y);
        break;
      case 6:
        lift(p);
        vo.removeBlock();
        break;
      case 7:
        expectUnregistered += unregister(p);
        leaving = vo.getAoiObjID();
        vo.unregisterToAoi();
        break;
      case 8:
        p.inGrid = false;
        vo.dieRemoveFromAoi();
        break;
      case 9:  // its kind changes under its mark
        p.kind = kinds[rng() % std::size(kinds)];
        vo.aoiType = p.kind;
        break;
      case 10:
        p.last.reset();
        vo.lastBlock.reset();
        break;
      case 11:  // its marked position is written over
        p.last = at;
        vo.lastBlock = at;
        break;
      case 12: {  // another map information, none, or the scene's
        const int which = int(rng() % 3);
        p.info = which == 0 ? other.info.get() : which == 1 ? nullptr : yard.get();
        vo.sceneInfoVo = which == 0 ? other.info : which == 1 ? nullptr : yard;
        break;
      }
      default:  // destroyed, and used again afterwards
        lift(p);
        expectUnregistered += unregister(p);
        ++expectDestroyed;
        p.info = nullptr;
        p.held = false;
        leaving = vo.getAoiObjID();
        vo.destroy();
        break;
    }
    ASSERT_EQ(seenWrong, "") << "step " << step << " op " << op;
    ASSERT_EQ(unregistered, expectUnregistered) << "step " << step;
    ASSERT_EQ(destroyed, expectDestroyed) << "step " << step;
    if (step % readEvery == 0)
      for (const PlainMap& m : maps) ASSERT_EQ(m.differences(spots), "") << "step " << step << " op " << op;
    for (const PlainVo& q : vos) {
      ASSERT_EQ(q.vo->isRegisterToAoi(), q.registered) << "step " << step;
      ASSERT_EQ(q.vo->getAoiType(), q.kind) << "step " << step;
      ASSERT_EQ(grid.hasObj(q.vo->getAoiObjID()), q.inGrid) << "step " << step;
      if (q.inGrid) {
        const cc::AoiIdList here = grid.querObjByRect(q.gridAt.x, q.gridAt.y, 0, 0, All, 0);
        ASSERT_NE(std::find(here.begin(), here.end(), q.vo->getAoiObjID()), here.end()) << "step " << step;
      }
      ASSERT_EQ(q.vo->sceneInfoVo.get(), q.info) << "step " << step;
    }
  }
  EXPECT_GT(unregistered, 0);
  EXPECT_GT(destroyed, 0);
}

INSTANTIATE_TEST_SUITE_P(Readings, ObjectVoMarksTest, ::testing::Values(1, 2, 9));

}  // namespace
