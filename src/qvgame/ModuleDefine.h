// The module registry: one row per feature controller under its module
// number (directory, controller, optional model, sub-controllers and the ids
// of the server messages its controller handles), and the factories that make
// controllers, models and sub-controllers from their module paths. Rows and
// factories are filled by a registration line beside each class:
//
//   CLIENT_REGISTER_MODULE(ModuleId::Loading, {"loading", "LoadingController", "LoadingModel"});
//   CLIENT_REGISTER_CONTROLLER("qvgame.loading.LoadingController", LoadingController);
//
// The rows are copied into each runtime, so `isInit` starts unmarked after a restart.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace game {

// Forward declarations are enough here because the classes appear just in pointers, references and
// function signatures. A source file using the registration macros needs the full types, since its
// shared_ptr is converted to the base class there.
class BaseController;
class BaseModel;
class SubController;

namespace ModuleId {
// Nothing compares these constants with the ModuleIds table, so a new module needs the same name
// and number in both. The numbers also key the rows, and reusing one would let one module's row
// overwrite another's.
inline constexpr int Main = 1;
inline constexpr int lianzhi = 2;
inline constexpr int PlayerInfo = 3;
inline constexpr int Tip = 4;
inline constexpr int Login = 5;
inline constexpr int Friend = 6;
inline constexpr int Bag = 7;
inline constexpr int Sociality = 8;
inline constexpr int Skill = 9;
inline constexpr int Example = 10;
inline constexpr int Hud = 11;
inline constexpr int Shop = 12;
inline constexpr int Battle = 13;
inline constexpr int Pet = 14;
inline constexpr int Character = 15;
inline constexpr int Task = 16;
inline constexpr int PetFight = 17;
inline constexpr int Setting = 18;
inline constexpr int MiniMap = 19;
inline constexpr int Props = 20;
inline constexpr int Mail = 21;
inline constexpr int Dup = 22;
inline constexpr int Gm = 23;
inline constexpr int Team = 24;
inline constexpr int Guild = 25;
inline constexpr int Loading = 26;
inline constexpr int Mount = 27;
inline constexpr int PetDungeon = 28;
inline constexpr int PlayHall = 29;
inline constexpr int Exchange = 30;
inline constexpr int PetPVP = 31;
inline constexpr int Relive = 32;
inline constexpr int FuncOpen = 33;
inline constexpr int Vip = 34;
inline constexpr int BuffList = 35;
inline constexpr int PetGuildWar = 36;
inline constexpr int Lottery = 37;
inline constexpr int Trump = 38;
inline constexpr int HotUpdate = 39;
inline constexpr int Welfare = 40;
inline constexpr int PlayerPVP = 41;
inline constexpr int Guide = 42;
inline constexpr int TowerPVP = 43;
inline constexpr int Role = 44;
inline constexpr int Chat = 45;
inline constexpr int mall = 46;
inline constexpr int ZhuZhao = 47;
inline constexpr int ZhuanSheng = 48;
inline constexpr int FuBen = 49;
inline constexpr int AI = 50;
inline constexpr int ShenLu = 51;
inline constexpr int GuanZhi = 52;
inline constexpr int Rank = 53;
inline constexpr int NeiGong = 54;
inline constexpr int Wing = 55;
inline constexpr int Lucky = 56;
inline constexpr int Hook = 57;
inline constexpr int TeJie = 58;
inline constexpr int HeCheng = 59;
// Differs from Mail (21) by the case of one letter, as task (69) does from Task (16). Mixing them
// up still compiles and picks the other module's row.
inline constexpr int mail = 60;
inline constexpr int boss = 61;
inline constexpr int jiaoyi = 62;
inline constexpr int tequan = 63;
inline constexpr int chengwei = 64;
inline constexpr int paimai = 65;
inline constexpr int xunbao = 66;
inline constexpr int set = 67;
inline constexpr int chengzhangbd = 68;
inline constexpr int task = 69;
inline constexpr int shacheng = 70;
inline constexpr int yabiao = 71;
inline constexpr int CarAI = 72;
inline constexpr int fuli = 73;
inline constexpr int activehall = 74;
inline constexpr int achieve = 75;
inline constexpr int NeiCeAct = 76;
inline constexpr int xinshou = 77;
inline constexpr int guidTask = 78;
inline constexpr int jianyanYu = 79;
inline constexpr int callItem = 80;
inline constexpr int previously = 81;
inline constexpr int down = 82;
inline constexpr int newguide = 83;
inline constexpr int LianJi = 84;
inline constexpr int redpaper = 85;
inline constexpr int ShenZhuang = 86;
inline constexpr int OpenServerAct = 87;
inline constexpr int chongzhi = 88;
inline constexpr int Record = 89;
inline constexpr int Scene = 90;
inline constexpr int praymoney = 91;
inline constexpr int xianshisz = 92;
inline constexpr int ActManager = 93;
inline constexpr int mystical = 94;
inline constexpr int MRFL = 95;
inline constexpr int DragonBoat = 96;
// Numbering jumps from 96 to 99, so code that counts through the numbers must cope with row()
// returning nullptr; ids() gives just those that have a row.
inline constexpr int investment = 99;
inline constexpr int shenqi = 100;
inline constexpr int MeiRiShouChong = 101;
inline constexpr int lunhui = 102;
inline constexpr int MeiRiMuBiao = 103;
inline constexpr int tianshenta = 104;
inline constexpr int velkarnch = 105;
inline constexpr int zhuling = 106;
inline constexpr int shengling = 107;
inline constexpr int changeTip = 108;
inline constexpr int CrossServerAct = 109;
inline constexpr int MergeServerAct = 110;
inline constexpr int Guard = 111;
inline constexpr int freegift = 112;
inline constexpr int RiChangFuBen = 113;
inline constexpr int JinRiMuBiao = 114;
inline constexpr int collectSuite = 115;
inline constexpr int NoviceGuide = 116;
inline constexpr int juewei = 117;
inline constexpr int HuanHua = 118;
inline constexpr int ride = 119;
inline constexpr int LegendEquip = 120;
inline constexpr int LegendTotem = 121;
inline constexpr int LegendSkill = 122;
inline constexpr int HudTips = 123;
inline constexpr int wanfa = 124;
inline constexpr int neigongyu = 125;
inline constexpr int YuanBaoHuanLing = 126;
inline constexpr int DigTreasure = 127;
inline constexpr int SecondWeekAct = 128;
inline constexpr int kuafu = 129;
inline constexpr int killer = 130;
inline constexpr int GeneralTreasure = 131;
inline constexpr int Follow = 132;
inline constexpr int VipService = 133;
inline constexpr int zhishengdan = 134;
inline constexpr int ThirdWeekAct = 135;
inline constexpr int XingXiu = 136;
inline constexpr int SuperStar = 137;
inline constexpr int SecondMergeAct = 138;
inline constexpr int LongYin = 139;
inline constexpr int Festival = 140;
inline constexpr int ShenLong = 141;
inline constexpr int kuafuAct = 142;
inline constexpr int WuHun = 143;
inline constexpr int ThirdMergeAct = 144;
inline constexpr int ShengZhuang = 145;
inline constexpr int ThirdMergeSCWeek = 146;
// Other players and looks.
inline constexpr int RoleOther = 12001;
inline constexpr int zhuangban = 12002;
}  // namespace ModuleId

// Every module name with its number.
const std::map<std::string, int>& ModuleIds();

// An aggregate filled with designated or positional initialisers. The member order is therefore
// part of its interface: reordering members breaks the registration lines, and adding a
// constructor would rule out the designated form.
struct ModuleRow {
  // The directory segment of each path built for the module. Its spelling and case must match the
  // registered paths exactly.
  std::string dic;
  // Serves twice: as the last segment of the controller path and as the name by which Globals
  // finds the created controller.
  std::string ctrl;
  // Class name without a path; left unset for a module that has no model.
  std::optional<std::string> model{};
  // Bare class names; getSubCtrlsPathList puts the directory and "subcontroller" in front of each.
  std::vector<std::string> subCtrls{};
  // Unset and an empty list are different values, and getModProtocol hands either on unchanged, so
  // a reader must test the optional first.
  std::optional<std::vector<int64_t>> protocol{};
  bool isInit = false;
};

// Joins two lifetimes: rows belong to one runtime and may be changed there, while the static
// members work on tables shared by the whole process. A change through row() or setRow() therefore
// stays in its runtime, and a factory registration reaches them all.
class ModuleDefine {
 public:
  using ControllerFactory = std::function<std::shared_ptr<BaseController>(int modId)>;
  using ModelFactory = std::function<std::shared_ptr<BaseModel>()>;
  using SubControllerFactory = std::function<std::shared_ptr<SubController>(BaseController& parent)>;

  // The running runtime's registry.
  static ModuleDefine& instance();
  // Takes a snapshot of the registered rows, so the registration lines have to run before the
  // first instance is made.
  ModuleDefine();

  // The row of a module number, or nullptr.
  ModuleRow* row(int id);
  const ModuleRow* row(int id) const;
  // Module numbers with a row, ascending.
  std::vector<int> ids() const;

  // The getters from here to getModProtocol raise an error for a number without a row. Use row()
  // first where the module may be absent.
  std::string getCtrlPath(int id) const;
  // Refers to the string inside the row: removeRow leaves the reference dangling, and setRow
  // changes the text behind it.
  const std::string& getCtrlName(int id) const;
  std::vector<std::string> getSubCtrlsPathList(int id) const;
  std::optional<std::string> getModelPath(int id) const;
  const std::optional<std::vector<int64_t>>& getModProtocol(int id) const;

  // Calls the reset hook of every created controller.
  void leaveScene();
  // Lets every created controller react to the player's data arriving again.
  void userInfoReset();

  // --- registration (process-wide, from static initialisers) ---
  static void registerRow(int id, ModuleRow row);
  // The path must be letter for letter what getCtrlPath builds from the row; a mismatch shows up
  // later as a null factory, not as a build error.
  static void registerController(const std::string& path, ControllerFactory f);
  static void registerModel(const std::string& path, ModelFactory f);
  static void registerSubController(const std::string& path, SubControllerFactory f);
  // For tests: a row of this runtime only.
  void setRow(int id, ModuleRow row) { rows_[id] = std::move(row); }
  // Also takes the module out of the leaveScene and userInfoReset walks, even if its controller
  // exists. The process-wide row stays for later runtimes.
  void removeRow(int id) { rows_.erase(id); }

  static const ControllerFactory* controllerFactory(const std::string& path);
  static const ModelFactory* modelFactory(const std::string& path);
  static const SubControllerFactory* subControllerFactory(const std::string& path);

 private:
  // Sorted by number, which gives ids() and the reset walks their ascending order. Numbers run up
  // to 12002 with gaps, which a map holds without empty entries.
  std::map<int, ModuleRow> rows_;
};

namespace detail {
// Runs the function in its constructor and keeps nothing. A static object of this type thus turns
// a declaration at file scope into a call at start-up.
struct Registrar {
  explicit Registrar(std::function<void()> f) { f(); }
};
}  // namespace detail

}  // namespace game

// Two steps are needed because ## pastes its operands unexpanded. The outer macro first turns
// __LINE__ into a number; pasted directly, each name would end in the literal text __LINE__ and a
// second registration in the same file would clash.
#define CLIENT_REG_CAT2(a, b) a##b
#define CLIENT_REG_CAT(a, b) CLIENT_REG_CAT2(a, b)
// Variadic because the preprocessor splits arguments at commas even inside braces: {.dic = "a",
// .ctrl = "b"} arrives as two pieces, and __VA_ARGS__ puts them together again. Names are unique
// by line, so two uses of this macro cannot share one.
#define CLIENT_REGISTER_MODULE(id, ...) \
  static ::game::detail::Registrar CLIENT_REG_CAT(moduleRow_, __LINE__)( \
      [] { ::game::ModuleDefine::registerRow(id, ::game::ModuleRow __VA_ARGS__); })
// Start-up stores just the factory; the controller is created when the factory is called, with the
// module number passed on to core::create. The class must accept that number.
#define CLIENT_REGISTER_CONTROLLER(path, Cls) \
  static ::game::detail::Registrar CLIENT_REG_CAT(ctrlFactory_, __LINE__)([] { \
    ::game::ModuleDefine::registerController(path, [](int modId) -> std::shared_ptr<::game::BaseController> { \
      return ::core::create<Cls>(modId); \
    }); \
  })
// Works like the controller macro, but a model is created without a module number.
#define CLIENT_REGISTER_MODEL(path, Cls) \
  static ::game::detail::Registrar CLIENT_REG_CAT(modelFactory_, __LINE__)([] { \
    ::game::ModuleDefine::registerModel(path, []() -> std::shared_ptr<::game::BaseModel> { \
      return ::core::create<Cls>(); \
    }); \
  })
