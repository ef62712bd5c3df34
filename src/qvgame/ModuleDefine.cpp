/*
 * Keeps process-wide tables of module rows and factories, and answers questions about modules from
 * a copy of the rows that belongs to the running runtime. Static initialisers fill the tables; a
 * ModuleDefine built later copies the rows, while factories are read from the shared tables
 * directly. The path getters join a row's directory and class name into the same string under
 * which a class registers its factory, so the path is the link between row and factory. The scene
 * and player resets walk the rows and reach the controllers by name through Globals.
 */
#include "qvgame/ModuleDefine.h"

#include "core/base/Runtime.h"
#include "platform/base/Error.h"
#include "qvgame/mvc/BaseController.h"
#include "qvgame/mvc/Globals.h"

namespace game {

namespace {
// A function-local static is created on first use, so a registration from another source file
// finds a finished map whatever the order of static initialisation. A map at namespace scope could
// still be unconstructed at that moment. The three factory tables below rely on the same rule.
std::map<int, ModuleRow>& staticRows() {
  static std::map<int, ModuleRow> rows;
  return rows;
}
std::map<std::string, ModuleDefine::ControllerFactory>& ctrlFactories() {
  static std::map<std::string, ModuleDefine::ControllerFactory> m;
  return m;
}
std::map<std::string, ModuleDefine::ModelFactory>& modelFactories() {
  static std::map<std::string, ModuleDefine::ModelFactory> m;
  return m;
}
std::map<std::string, ModuleDefine::SubControllerFactory>& subFactories() {
  static std::map<std::string, ModuleDefine::SubControllerFactory> m;
  return m;
}
// Searches without inserting, so asking for an unknown key leaves the table as it was. The pointer
// leads into the map's own node and stays valid when other keys are added.
template <class M>
const typename M::mapped_type* lookup(const M& m, const std::string& key) {
  auto it = m.find(key);
  return it == m.end() ? nullptr : &it->second;
}
}  // namespace

// Keys are case-sensitive: "Mail" is 21 and "mail" is 60, "Task" is 16 and "task" is 69. The
// numbers repeat the ModuleId constants and have to be kept equal by hand.
const std::map<std::string, int>& ModuleIds() {
  static const std::map<std::string, int> ids = {
      {"Main", 1},
      {"lianzhi", 2},
      {"PlayerInfo", 3},
      {"Tip", 4},
      {"Login", 5},
      {"Friend", 6},
      {"Bag", 7},
      {"Sociality", 8},
      {"Skill", 9},
      {"Example", 10},
      {"Hud", 11},
      {"Shop", 12},
      {"Battle", 13},
      {"Pet", 14},
      {"Character", 15},
      {"Task", 16},
      {"PetFight", 17},
      {"Setting", 18},
      {"MiniMap", 19},
      {"Props", 20},
      {"Mail", 21},
      {"Dup", 22},
      {"Gm", 23},
      {"Team", 24},
      {"Guild", 25},
      {"Loading", 26},
      {"Mount", 27},
      {"PetDungeon", 28},
      {"PlayHall", 29},
      {"Exchange", 30},
      {"PetPVP", 31},
      {"Relive", 32},
      {"FuncOpen", 33},
      {"Vip", 34},
      {"BuffList", 35},
      {"PetGuildWar", 36},
      {"Lottery", 37},
      {"Trump", 38},
      {"HotUpdate", 39},
      {"Welfare", 40},
      {"PlayerPVP", 41},
      {"Guide", 42},
      {"TowerPVP", 43},
      {"Role", 44},
      {"Chat", 45},
      {"mall", 46},
      {"ZhuZhao", 47},
      {"ZhuanSheng", 48},
      {"FuBen", 49},
      {"AI", 50},
      {"ShenLu", 51},
      {"GuanZhi", 52},
      {"Rank", 53},
      {"NeiGong", 54},
      {"Wing", 55},
      {"Lucky", 56},
      {"Hook", 57},
      {"TeJie", 58},
      {"HeCheng", 59},
      {"mail", 60},
      {"boss", 61},
      {"jiaoyi", 62},
      {"tequan", 63},
      {"chengwei", 64},
      {"paimai", 65},
      {"xunbao", 66},
      {"set", 67},
      {"chengzhangbd", 68},
      {"task", 69},
      {"shacheng", 70},
      {"yabiao", 71},
      {"CarAI", 72},
      {"fuli", 73},
      {"activehall", 74},
      {"achieve", 75},
      {"NeiCeAct", 76},
      {"xinshou", 77},
      {"guidTask", 78},
      {"jianyanYu", 79},
      {"callItem", 80},
      {"previously", 81},
      {"down", 82},
      {"newguide", 83},
      {"LianJi", 84},
      {"redpaper", 85},
      {"ShenZhuang", 86},
      {"OpenServerAct", 87},
      {"chongzhi", 88},
      {"Record", 89},
      {"Scene", 90},
      {"praymoney", 91},
      {"xianshisz", 92},
      {"ActManager", 93},
      {"mystical", 94},
      {"MRFL", 95},
      {"DragonBoat", 96},
      {"investment", 99},
      {"shenqi", 100},
      {"MeiRiShouChong", 101},
      {"lunhui", 102},
      {"MeiRiMuBiao", 103},
      {"tianshenta", 104},
      {"velkarnch", 105},
      {"zhuling", 106},
      {"shengling", 107},
      {"changeTip", 108},
      {"CrossServerAct", 109},
      {"MergeServerAct", 110},
      {"Guard", 111},
      {"freegift", 112},
      {"RiChangFuBen", 113},
      {"JinRiMuBiao", 114},
      {"collectSuite", 115},
      {"NoviceGuide", 116},
      {"juewei", 117},
      {"HuanHua", 118},
      {"ride", 119},
      {"LegendEquip", 120},
      {"LegendTotem", 121},
      {"LegendSkill", 122},
      {"HudTips", 123},
      {"wanfa", 124},
      {"neigongyu", 125},
      {"YuanBaoHuanLing", 126},
      {"DigTreasure", 127},
      {"SecondWeekAct", 128},
      {"kuafu", 129},
      {"killer", 130},
      {"GeneralTreasure", 131},
      {"Follow", 132},
      {"VipService", 133},
      {"zhishengdan", 134},
      {"ThirdWeekAct", 135},
      {"XingXiu", 136},
      {"SuperStar", 137},
      {"SecondMergeAct", 138},
      {"LongYin", 139},
      {"Festival", 140},
      {"ShenLong", 141},
      {"kuafuAct", 142},
      {"WuHun", 143},
      {"ThirdMergeAct", 144},
      {"ShengZhuang", 145},
      {"ThirdMergeSCWeek", 146},
      {"RoleOther", 12001},
      {"zhuangban", 12002},  };
  return ids;
}

ModuleDefine& ModuleDefine::instance() { return core::Runtime::current().get<ModuleDefine>(); }

ModuleDefine::ModuleDefine() : rows_(staticRows()) {}

// Uses find because operator[] would add an empty row for an unknown number, and that row would
// then turn up in ids() and in the reset walks.
ModuleRow* ModuleDefine::row(int id) {
  auto it = rows_.find(id);
  return it == rows_.end() ? nullptr : &it->second;
}
const ModuleRow* ModuleDefine::row(int id) const {
  auto it = rows_.find(id);
  return it == rows_.end() ? nullptr : &it->second;
}

std::vector<int> ModuleDefine::ids() const {
  std::vector<int> out;
  for (const auto& [id, r] : rows_) out.push_back(id);
  return out;
}

// Directory "NeiCeAct" with controller "NeiCeController" gives "qvgame.NeiCeAct.NeiCeController",
// the key for controllerFactory. The code depends on raise not returning, since the row is
// dereferenced right after it; the other getters do the same.
std::string ModuleDefine::getCtrlPath(int id) const {
  const ModuleRow* r = row(id);
  if (!r) platform::raise("获取的控制器不存在:" + std::to_string(id));
  return "qvgame." + r->dic + "." + r->ctrl;
}

const std::string& ModuleDefine::getCtrlName(int id) const {
  const ModuleRow* r = row(id);
  if (!r) platform::raise("attempt to index a nil module row " + std::to_string(id));
  return r->ctrl;
}

// Keeps the order of the row's list and returns an empty vector for a module without
// sub-controllers.
std::vector<std::string> ModuleDefine::getSubCtrlsPathList(int id) const {
  const ModuleRow* r = row(id);
  if (!r) platform::raise("获取的控制器不存在:" + std::to_string(id));
  std::vector<std::string> out;
  for (const auto& s : r->subCtrls) out.push_back("qvgame." + r->dic + ".subcontroller." + s);
  return out;
}

// Tells two cases apart: a missing row raises, while a row without a model gives nullopt. With
// directory "loading" and model "LoadingModel" the result is "qvgame.loading.model.LoadingModel".
std::optional<std::string> ModuleDefine::getModelPath(int id) const {
  const ModuleRow* r = row(id);
  if (!r) platform::raise("获取的数据管理器不存在:" + std::to_string(id));
  if (!r->model) return std::nullopt;
  return "qvgame." + r->dic + ".model." + *r->model;
}

const std::optional<std::vector<int64_t>>& ModuleDefine::getModProtocol(int id) const {
  const ModuleRow* r = row(id);
  if (!r) platform::raise("获取的协议描述不存在:" + std::to_string(id));
  return r->protocol;
}

// A controller that Globals does not know yields null and is skipped. dtor() here is an ordinary
// method call, not the C++ destructor, so the call by itself does not free the object. It must not
// remove the row being visited, as that would invalidate the loop's iterator.
void ModuleDefine::leaveScene() {
  for (const auto& [id, r] : rows_) {
    if (BaseController* c = Globals::instance().controller(r.ctrl)) c->dtor();
  }
}

// Runs in ascending module number like leaveScene. Two rows naming the same controller would make
// it react twice.
void ModuleDefine::userInfoReset() {
  for (const auto& [id, r] : rows_) {
    if (BaseController* c = Globals::instance().controller(r.ctrl)) c->userInfoReset();
  }
}

// Writes to the shared table, so a ModuleDefine that already exists does not see the row. A second
// registration under the same number replaces the first without notice.
void ModuleDefine::registerRow(int id, ModuleRow row) { staticRows()[id] = std::move(row); }
void ModuleDefine::registerController(const std::string& path, ControllerFactory f) {
  ctrlFactories()[path] = std::move(f);
}
void ModuleDefine::registerModel(const std::string& path, ModelFactory f) { modelFactories()[path] = std::move(f); }
void ModuleDefine::registerSubController(const std::string& path, SubControllerFactory f) {
  subFactories()[path] = std::move(f);
}
// Null means nothing was registered under exactly this path, so a caller has to test the pointer
// before calling through it.
const ModuleDefine::ControllerFactory* ModuleDefine::controllerFactory(const std::string& path) {
  return lookup(ctrlFactories(), path);
}
const ModuleDefine::ModelFactory* ModuleDefine::modelFactory(const std::string& path) {
  return lookup(modelFactories(), path);
}
const ModuleDefine::SubControllerFactory* ModuleDefine::subControllerFactory(const std::string& path) {
  return lookup(subFactories(), path);
}

}  // namespace game
