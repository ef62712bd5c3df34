// The cross-server hub: which server belongs to which of the three camps,
// the opening and merge dates of the servers of the group (and the cross-
// server open and merge days), and the Dragon City guild war: its server-wide
// record, the ranking, the members of the occupying guild and their figures,
// the award stage and the war's red dot. Its windows are the hub window and
// the Dragon City page, award and result windows.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "qvgame/kuafu/constData/kuafuConst.h"
#include "qvgame/kuafu/model/kuafuModel.h"
#include "qvgame/mvc/BaseController.h"
#include "qvgame/role/other/model/Inspection.h"
#include "qvgame/zhuangban/model/SkinModel.h"

namespace core {
struct NetMessage;
}

namespace game {

class kuafuController : public BaseController {
  CLIENT_CLASS(kuafuController, BaseController, "qvgame.kuafu.kuafuController")
 public:
  static kuafuController* instance();
  void ctor(int);
  void dtor() override;
  void addAllGlobalEventHandler() override;
  void userInfoReset() override;

  // Whether the god-domain boss area is open, as the boss feature judges it (its hook block
  // sets it); closed until it is set.
  static std::function<bool()>& godDomainOpen();

  // --- camps and days ---
  // Camp id -> the server that holds it, as the server last announced it.
  static const std::map<int64_t, int64_t>& getCampsInfo();
  // The camp name of a home server; "中原" for a server without a camp.
  static std::string getCampsName(int64_t serverId);
  static const std::map<int64_t, int64_t>& getAllServerDateInfo();
  // The earliest opening date (yyyymmdd) of the group; 999999999 while none is known.
  static int64_t getTheOpenLastDay();
  static int64_t getKFServerStartDay();
  static int64_t getKFServerMergeDay();

  // --- the Dragon City ---
  // The integer under a key (0 when absent) and the text under a text key ("" when absent).
  static std::pair<int64_t, std::string> getSystemData(std::optional<int> numKey,
                                                       std::optional<int> strKey = std::nullopt);
  // The office holders as the inspection reported them: the character record
  // by inspection mode, the equipment and the worn skins by player id.
  static inline std::map<int64_t, InspectCharacter> lcMembers;
  static inline std::map<int64_t, InspectEquipment> lcEquips;
  static inline std::map<int64_t, SkinSlots> lcSkins;
  static void setLCMemberInfo(int64_t mode, const InspectCharacter& c);
  static void setLCMemberEquipInfo(const InspectEquipment& e);
  static void setLCMemberSkillInfo(int64_t roleId, const SkinSlots& s);
  static const InspectCharacter* getLCMemberInfo(int64_t mode);
  // Body, weapon and wing looks of the member under key k (mode 200 + k).
  static std::array<int64_t, 3> getMemberModelId(int key);
  // The award stage by the home server's merge count.
  static int64_t getLongchengStage();
  // The Dragon City war runs on Saturdays from 21:00 to 21:30.
  bool getLongchengRed();
  static std::vector<DragonCityRankEntry>& get_cdc_rank_info() { return kuafuModel::state().cdc_info; }
  // The Dragon City settings (row 2 of the assorted settings).
  static core::Value settings();
  void showLongChengAward();
  void showLongChengJieSuan(const std::string& winGuild);

  // --- server messages ---
  void cross_server_info(const core::NetMessage& m);
  void all_server_date_info(const core::NetMessage& m);
  void cdc_all_rank_info(const core::NetMessage& m);
  void cdc_one_rank_info(const core::NetMessage& m);
  void cdc_end(const core::NetMessage& m);
  void cdc_sync_status(const core::NetMessage& m);
  int64_t syncStatus() const { return status_; }

 private:
  static bool isSameGuild();
  static void clearMembers();
  static inline int64_t m_lcGuildId = 0;
  std::optional<int> longcheng_day_state_;
  int64_t status_ = 0;
};

}  // namespace game
