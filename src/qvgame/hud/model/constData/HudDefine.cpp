#include "qvgame/hud/model/constData/HudDefine.h"

namespace game::HudDefine {

const std::map<int, int>& TaskSortState() {
  static const std::map<int, int> t = {
      {TASKSTATE_WANCHENG, 70}, {TASKSTATE_CANGET, 60}, {TASKSTATE_REACHE, 50}, {TASKSTATE_KEJIE, 40},
      {TASKSTATE_ING, 30},      {TASKSTATE_ING2, 20},   {TASKSTATE_BUY, 10},
  };
  return t;
}

const std::map<int, int>& TaskSortType() {
  static const std::map<int, int> t = {
      {TASK_TYPE_ZX, 100}, {TASK_TYPE_SUPER, 90}, {TASK_TYPE_RC, 80}, {TASK_TYPE_GX, 70},
      {TASK_TYPE_JINGY, 60}, {TASK_TYPE_FB, 50}, {TASK_TYPE_MIJIN, 40}, {14, 30}, {17, 25}, {18, 20}, {19, 15},
  };
  return t;
}

const std::map<int, std::string>& TaskDest() {
  static const std::map<int, std::string> t = {
      {1, "收集%s"},   {2, "击败%s"},     {3, "前往%s"},   {4, "完成%d次"}, {5, "完成任务%s"},
      {7, "达到%d"},   {9, "与%s交互"},   {11, "采集%s"},  {12, "使用%s"},
  };
  return t;
}

const std::map<int, std::string>& TaskStateDest() {
  static const std::map<int, std::string> t = {
      {TASKSTATE_KEJIE, "可接"}, {TASKSTATE_WANCHENG, "完成"}, {TASKSTATE_CANGET, "可领"},
      {TASKSTATE_BUY, "可购买"},
  };
  return t;
}

const std::map<int, bool>& TaskStateNpc() {
  // The states of rows that carry no server record (a completed task points
  // to its taking NPC instead).
  static const std::map<int, bool> t = {{TASKSTATE_KEJIE, true}, {TASKSTATE_BUY, true}};
  return t;
}

const std::map<int, TypeBg>& TaskTypeBg() {
  static const std::map<int, TypeBg> t = {
      {TASK_TYPE_ZX, {"task_title_main.png", 1}},  {TASK_TYPE_RC, {"task_title_daily.png", 2}},
      {TASK_TYPE_GX, {"task_title_daily.png", 2}}, {TASK_TYPE_FB, {"task_title_fuben.png", 3}},
      {TASK_TYPE_MIJIN, {"task_title_fuben.png", 3}}, {TASK_TYPE_JINGY, {"task_title_exp.png", 2}},
      {TASK_TYPE_SUPER, {"task_title_main.png", 1}},
  };
  return t;
}

const std::map<int, std::string>& TaskTypeDest() {
  static const std::map<int, std::string> t = {
      {TASK_TYPE_ZX, "[主线]"}, {TASK_TYPE_RC, "[日常]"}, {TASK_TYPE_FB, "[副本]"}, {TASK_TYPE_MIJIN, "[秘境]"},
      {TASK_TYPE_JINGY, "[经验]"}, {TASK_TYPE_GX, "[悬赏]"}, {TASK_TYPE_SUPER, "[特殊]"}, {14, "[支线]"},
      {17, "[天书]"}, {18, "[帮会]"}, {19, "[活动]"},
  };
  return t;
}

const std::vector<MenuEntry>& RightTopMenu_ONE() {
  static const std::vector<MenuEntry> t = [] {
    std::vector<MenuEntry> v;
    auto add = [&v](int id, int sys, std::string icon, std::string link, int red = 0) {
      MenuEntry e;
      e.id = id;
      e.sys_id = sys;
      e.icon = std::move(icon);
      e.link = std::move(link);
      e.red_id = red;
      v.push_back(std::move(e));
    };
    add(MOUDLE_SHOUCHONG, 9600, "btn_shouchong.png", "@use,3,9600,1");
    add(MOUDLE_MRFL, 2000, "btn_meirifuli.png", "@use,3,2000,1", 23);
    add(MOUDLE_KFHD, 9400, "btn_kaifu.png", "@use,3,9400");
    v.back().next_icon = "btn_kaifu2.png";
    v.back().checkOpen = "checkOpenServerAct";  // the open-server week: server days 1 to 7
    v.back().red_id = 860;                       // its ten red slots
    add(MOUDLE_HFGG, 9700, "btn_hefu.png", "@use,3,2000,7");  // the welfare hall's merge notice
    add(MOUDLE_CZHD, 9500, "btn_chongzhi.png", "@use,3,9510,1");  // the week activities' window
    v.back().checkOpen = "checkSecondWeekAct";
    add(MOUDLE_TEJIE, 9301, "btn_tejie.png", "@use,3,9301,1");
    add(MOUDLE_LBCZ, 9504, "btn_libao.png", "@use,3,9504,1");
    add(MOUDLE_KUAFU_ALL, 8300, "btn_kuafu.png", "@use,3,8300,1", 4801);
    // The holiday events of slots 1 to 3: shown while the slot's event runs, with the event's picture.
    add(MOUDLE_FESTIVAL_1, 13300, "btn_festival1.png", "@use,3,13300", 13300);
    v.back().checkOpen = "checkFestival1";
    add(MOUDLE_FESTIVAL_2, 13400, "btn_festival2.png", "@use,3,13400", 13400);
    v.back().checkOpen = "checkFestival2";
    add(MOUDLE_FESTIVAL_3, 13500, "btn_festival3.png", "@use,3,13500", 13500);
    v.back().checkOpen = "checkFestival3";
    add(MOUDLE_DWHD, 5400, "btn_duanwu.png", "@use,3,12700,6");  // gated by feature 5400, opened by its jump row
    // The activity engine's event windows: shown while their events run.
    v.back().checkOpen = "checkDWFTOpen";
    v.back().red_id = 50050;
    return v;
  }();
  return t;
}

std::vector<MenuEntry>& RightTopMenu_TWO() {
  static std::vector<MenuEntry> t = [] {
    std::vector<MenuEntry> v;
    auto add = [&v](int id, int sys, std::string icon, std::string view, int red = 0) {
      MenuEntry e;
      e.id = id;
      e.sys_id = sys;
      e.icon = std::move(icon);
      e.viewName = std::move(view);
      e.red_id = red;
      v.push_back(std::move(e));
    };
    add(MOUDLE_CWQH, 300, "btn_chongwu.png", "", 16);  // the pet window (feature 8100 is the reincarnation)
    add(MOUDLE_GXYL, 8300, "btn_gongxun.png", "");
    add(MOUDLE_SYB, 2100, "btn_huodong.png", "");
    add(MOUDLE_TYBZ, 2200, "btn_boss.png", "");
    add(MOUDLE_WFYG, 1300, "btn_banghui.png", "", 24);  // lit with the system menu's guild button (25)
    add(106, 2300, "btn_shacheng.png", "", 2340);  // the castle siege, with its opening countdown
    add(MOUDLE_BAOZANG, 10700, "btn_baozang.png", "", 46510);  // the treasure lottery, badged while a stage or an opening waits
    // The update gift: the welfare hall's update notice while its reward waits
    // (entry 102 carries the cross-server button).
    add(108, 2000, "btn_gengxin.png", "");
    v.back().checkOpen = "check_notice";
    for (auto& e : v) e.link = "@use,3," + std::to_string(e.sys_id) + ",1";
    for (auto& e : v)
      if (e.id == 108) e.link = "@use,3,2000,6";
    // The merge boss of the day: shown while it stands, its time on the button; a tap follows the day's link.
    add(MOUDLE_BS_NOTICE, 11250, "btn_boss.png", "", 11250);
    v.back().checkOpen = "checkBossNotice";
    v.back().openFunc = "gotoBossNotice";
    // The activity engine's event windows, shown while their events run: today's goal to
    // server day 7 and the daily goal to day 16 (one button), the first merge, the cross-server event.
    add(MOUDLE_MRMB_PANEL, 5900, "btn_mrmb.png", "", 50001);
    v.back().checkOpen = "checkMRMBOpen";
    v.back().openFunc = "gotoKFJJ";
    add(MOUDLE_HFHD, 8700, "btn_hefu_act.png", "", 50020);
    v.back().checkOpen = "checkHFHDOpen";
    v.back().link = "@use,3,8700,1";
    add(MOUDLE_KFHD_ACT, 8400, "btn_kfhd_act.png", "", 50040);
    v.back().checkOpen = "checkKFHDOpen";
    v.back().link = "@use,3,8400,1";
    // The limited privilege offer while it runs or its refund is pending, and the closed-beta event.
    add(MOUDLE_XSTQ, 9400, "btn_xstq.png", "XianShiTeQuan");
    v.back().checkOpen = "checkXSTQOpen";
    v.back().openFunc = "gotoTQK";
    add(MOUDLE_NEICE, 9400, "btn_neice.png", "NeiCeViewBase");
    v.back().checkOpen = "checkNeiCeOpen";
    // The surprise-feedback offer while an offer stands, badged while it can be claimed.
    add(MOUDLE_JXFK, 9400, "btn_jxfk.png", "ActTypeJXFK", 11301);
    v.back().checkOpen = "checkJXFKOpen";
    // The first-recharge feedback while its days run.
    add(MOUDLE_SFFK, 9400, "btn_sffk.png", "ShouFuFanKui");
    v.back().checkOpen = "checkSFFKOpen";
    // The open-server race window while the race's week runs, badged while a race row waits.
    add(MOUDLE_KFJS, 9400, "btn_kfjs.png", "OpenServerRace", 850);
    v.back().checkOpen = "checkOpenServerRace";
    // The gameplay preview: shown while a gameplay is pushed today or announced; a tap opens it.
    add(MOUDLE_SYS_PREVIEW, 12601, "force_icon_1.png", "");
    v.back().checkOpen = "checkSysPreview";
    v.back().openFunc = "openSysPreview";
    // Features a player looks for among the panel's buttons: the spirit
    // stove, the artifact, the shop (by their links) and the red packets.
    add(120, 201, "btn_shenlu.png", "");
    v.back().link = "@use,3,201,1";
    add(121, 7200, "btn_shenqi.png", "");
    v.back().link = "@use,3,7200,1";
    add(122, 2501, "btn_shangcheng.png", "");
    v.back().link = "@use,3,2501,1";
    add(123, 0, "btn_hongbao.png", "redpaperview");
    // The follow reward, while the channel offers it and it is not taken.
    add(124, 2000, "btn_gzyl.png", "");
    v.back().checkOpen = "check_follow";
    v.back().openFunc = "onGzylClick";
    // The merged-server event windows, shown while their events run.
    add(MOUDLE_TWHD, 11200, "btn_twhd_act.png", "ThirdWeekActView", 52000);
    v.back().checkOpen = "checkThirdWeekAct";
    add(MOUDLE_SMHD, 12700, "btn_smhd_act.png", "SecondMergeActView", 52040);
    v.back().checkOpen = "checkSecondMergeAct";
    add(MOUDLE_THHD, 14400, "btn_thhd_act.png", "ThirdMergeActView", 52060);
    v.back().checkOpen = "checkThirdMergeAct";
    add(MOUDLE_TMSW, 14600, "btn_tmsw_act.png", "ThirdMergeSCWeekView", 52080);
    v.back().checkOpen = "checkThirdMergeScAct";
    // The VIP customer service, once the player has recharged enough on a channel that offers it.
    add(125, 0, "btn_vipkf.png", "VipService", 54150);
    v.back().checkOpen = "check_vipService";
    // The holiday boss: shown while its module is open and a boss may be fought, with the
    // module's picture; a tap follows the module's link into the boss tab.
    add(MOUDLE_BS_NOTICE_FESTIVAL, 13200, "btn_boss.png", "", 13390);
    v.back().checkOpen = "checkFestivalBossNotice";
    v.back().openFunc = "gotoFestivalBossNotice";
    // The dragon treasure while its show picture stands, with the time to its
    // end; a tap follows the heritage hunt while that runs, else the treasure.
    add(MOUDLE_LZMB, 1703, "btn_lzmb.png", "");
    v.back().checkOpen = "check_MiBaoOpen";
    // The welfare group: its merged menu lists the welfare hall and the download gift
    // (its badge lights with the first row's welfare hall button's, 23).
    add(MOUDLE_FULI_GROUP, 2000, "btn_fuli.png", "fuliBaseView", 22);
    v.back().child = {"welfare", "download"};
    return v;
  }();
  return t;
}

const std::map<int, int>& MOUDLE_TO_INDEX() {
  static const std::map<int, int> t = [] {
    std::map<int, int> m;
    const auto& one = RightTopMenu_ONE();
    for (size_t i = 0; i < one.size(); ++i) m[one[i].id] = static_cast<int>(i) + 1;
    return m;
  }();
  return t;
}

const std::map<std::string, MenuChild>& RightTopMenuChild() {
  static const std::map<std::string, MenuChild> t = {
      {"welfare", {"btn_fuli.png", "", 2000, 23}},
      {"download", {"btn_xiazai.png", "", 0, 21}},
  };
  return t;
}

const std::vector<std::vector<SystemEntry>>& SystemConfig() {
  static const std::vector<std::vector<SystemEntry>> t = {
      {
          {1, 200, false, "menu_juese.png", "RoleBaseView", 0, 1},
          {2, 300, false, "menu_beibao.png", "bagBaseView", 0, 2},
          {3, 400, false, "menu_jineng.png", "", 0, 3},
          {4, 1300, true, "menu_banghui.png", "", 25, 4},
      },
      {
          {5, 800, false, "menu_duanzao.png", "ZhuZhaoBaseView", 500, 1},  // lit by the forging badges 501 to 525
          {6, 1000, false, "menu_shezhi.png", "setBaseView", 0, 2},
          // The download gift's screen, shown while the gift is not taken.
          {7, 0, true, "btn_xiazai.png", "downView", 21, 3},
          // The combo strike's window.
          {14, 3101, false, "menu_lianji.png", "LianJiBaseView", 940, 4},
          // The martial souls' window.
          {15, 14100, false, "menu_wuhun.png", "WuHunBaseView", 4200, 5},
      },
      {
          // The lower rows stay short, clear of the main screen's buttons
          // beside the menu.
          {8, 300, false, "menu_chongwu.png", "petBaseView", 56, 4},
          {9, 9401, false, "menu_zuoqi.png", "rideBaseView", 2069, 3},
          {11, 2500, false, "menu_haoyou.png", "maillBaseView", 0, 2},
          {10, 1400, false, "menu_paihang.png", "rankView", 0, 1},
          // The dress-up window: skins, titles and display settings (its
          // button shows while the skins tab's badge 939, a child of 938, lights).
          {12, 0, false, "menu_zhuangban.png", "zhuangbanBaseView", 938, 0},
          // The auction house.
          {13, 0, false, "menu_paimai.png", "paimaiView", 0, -1},
          // The guardians, the star fate and the totems, the dragon seals' exchange and the god equipment.
          {16, 8800, false, "menu_shouhu.png", "GuardView", 1470, -2},
          {17, 5800, false, "menu_xingming.png", "LegendTotemBaseView", 36500, -3},
          {18, 11700, false, "menu_longyin.png", "KExchangeBaseView", 36501, -4},
          {19, 0, false, "menu_shenzhuang.png", "ShenZhuangBaseView", 36509, -5},
      },
      {
          // A fourth row above the long one, which reaches the chat's icons on a narrow screen: the
          // official rank, synthesis, the equipment collection and the kill-god track.
          {20, 901, false, "menu_guanzhi.png", "GuanZhiBaseView", 59, 4},
          {21, 0, false, "menu_hecheng.png", "heChengBaseView", 969, 3},
          {22, 8900, false, "menu_shouji.png", "collectSuite", 38501, 2},
          {23, 10600, false, "menu_shashen.png", "killerBaseView", 2900, 1},
      },
  };
  return t;
}

const std::map<std::string, TipIcon>& ChatViewTips() {
  static const std::map<std::string, TipIcon> t = {
      // The strip gives the mail icon (id 2) the mailbox's received page.
      {"mail", {2, "", "tip_mail.png", 0, ""}},
      {"trade", {1, "jiaoyiApplyView", "tip_trade.png", 0, ""}},
      {"chatMsg", {7, "", "tip_chat.png", 0, ""}},
      {"callTeam", {5, "callMemberView", "tip_callteam.png", 0, ""}},
      {"callGuild", {6, "callMemberView", "tip_callguild.png", 0, ""}},
      {"team", {8, "TeamBaseView", "tip_team.png", 0, ""}},
      // The pet's tip (its pet can be called out) leads to the pet window, whose first page calls it out.
      {"pet", {3, "", "tip_pet.png", 0, "@use,3,300,1"}},
      {"lucky", {4, "LuckyView", "tip_lucky.png", 0, ""}},
      {"jianYanYu", {9, "JinYanYuView", "tip_jade.png", 0, ""}},
      {"jianYanYu_2", {10, "JinYanYuView", "tip_jade.png", 0, ""}},
      {"HaoYou", {15, "FriendAddView", "tip_friend.png", 0, ""}},
      {"mysticalBox", {12, "mystical_box", "tip_box.png", 0, ""}},
      {"zhuansheng", {13, "", "tip_rebirth.png", 0, "@use,3,1700,1"}},
      {"expfindback", {14, "", "tip_exp.png", 0, "@use,3,2000,4"}},
      {"redpaper", {16, "redpaperview", "tip_redpaper.png", 0, ""}},
  };
  return t;
}

const std::map<int64_t, NpcFuncData>& NpcFunc() {
  static const std::map<int64_t, NpcFuncData> t = {
      // The NPCs with openings of their own: the boss guides (the boss
      // window's side tabs), the escort envoy (the escort's entry), the
      // privilege envoy, the warehouse and bag envoys (bag tabs, from level 80), the recycle
      // envoy (the bag with its recycle window) and the mount envoy (from
      // open-server day 8).
      {10215, {"ExpFuben", 1, 0, 0, "", false}},       {22601, {"bossView", 1, 0, 0, "", false}},
      {22701, {"bossView", 1, 0, 0, "", false}},       {10325, {"activeEnter", 1, 0, 0, "", false}},
      {20301, {"", 1, 0, 0, "@use,3,2100,1", false}},  {10218, {"tequanBaseView", 1, 0, 0, "", false}},
      {10205, {"", 80, 0, 0, "", false}},              {98008, {"HuiShouView", 1, 0, 0, "", false}},
      {14902, {"rideBaseView", 1, 0, 0, "", false}},   {10311, {"", 80, 0, 0, "", false}},
      // The town's daily-task NPCs open their panels; the shopkeeper and the
      // warehouse keeper open the bag's side windows.
      {10230, {"HudExpTask", 1, 0, 0, "", false}},      {10231, {"HudPrestigeTask", 1, 0, 0, "", false}},
      // The daily-task envoy opens the daily task's window (its buy button the buy window).
      {10233, {"taskInfoView", 1, 0, 0, "", false}},
      // The invite envoy opens the invite code window.
      {10234, {"getInviteCode", 1, 0, 0, "", false}},
      // The experience-pool envoy opens the experience stone, which leads to the pool's claim.
      {10235, {"hudExpstone", 1, 0, 0, "", false}},
      {10241, {"HudDragonTask", 1, 0, 0, "", false}},   {10232, {"taskTianShu", 1, 0, 0, "", false}},
      {10102, {"bagShopView", 1, 0, 0, "", false}},
      {10103, {"CangKuView", 1, 0, 0, "", false}},       {10105, {"HuiShouView", 1, 0, 0, "", false}},
      // The dungeon NPC opens the material dungeons' window.
      {10313, {"RCFubenBaseView", 1, 0, 0, "", false}},
      // The tower NPC opens the tower window; the ring and escort NPCs their entry windows.
      {10260, {"fubenTTTView", 1, 0, 0, "", false}},    {10261, {"activeEnter", 1, 0, 0, "", false}},
      {10251, {"activeEnter", 1, 0, 0, "", false}},
      // The boss NPCs open their entry windows.
      {10340, {"bossEnterView", 1, 0, 0, "", false}},   {10341, {"bossEnter", 1, 0, 0, "", false}},
      {10342, {"bossEnterMaYa", 1, 0, 0, "", false}},  {10224, {"bossEnterView2", 1, 0, 0, "", false}},
      // The reincarnation temple's guard lists its floors; the red-moon temple,
      // the dragon land, the spirit-injection floors, the back hall (a VIP
      // level) and the trial valley (an item) each gate one map.
      {10317, {"bossEnterView", 1, 0, 0, "", false}},   {10222, {"bossEnterView2", 1, 0, 0, "", false}},
      {10223, {"bossEnterView2", 1, 0, 0, "", false}},  {42601, {"bossEnterView2", 1, 0, 0, "", false}},
      {10228, {"bossEnterView2", 1, 0, 0, "", false}},  {25001, {"bossEnterView2", 1, 0, 0, "", false}},
      {25101, {"bossEnterView2", 1, 0, 0, "", false}},  {10226, {"bossEnterView2", 1, 0, 0, "", false}},
      {10227, {"bossEnterView2", 1, 0, 0, "", false}},
      // The town's guides of the dragon-hill lands, the star lodge, the soul
      // refining, the official-rank bosses and the snow region list their maps.
      {80006, {"bossEnter", 1, 0, 0, "", false}},      {80007, {"bossEnter", 1, 0, 0, "", false}},
      {80008, {"bossEnter", 1, 0, 0, "", false}},      {80009, {"bossEnter", 1, 0, 0, "", false}},
      {80010, {"bossEnter", 1, 0, 0, "", false}},      {80011, {"bossEnter", 1, 0, 0, "", false}},
      {80012, {"bossEnter", 1, 0, 0, "", false}},      {20410, {"bossEnter", 1, 0, 0, "", false}},
      // The holy spirits' NPCs open the claim pop-up of their spirit.
      {98001, {"shenglingGet", 1, 0, 0, "", false}},   {98002, {"shenglingGet", 1, 0, 0, "", false}},
      {98003, {"shenglingGet", 1, 0, 0, "", false}},   {98004, {"shenglingGet", 1, 0, 0, "", false}},
      {98005, {"shenglingGet", 1, 0, 0, "", false}},   {98006, {"shenglingGet", 1, 0, 0, "", false}},
      // On the cross server's main city: the holy domain's, the dark hall's and
      // the three camps' forbidden lands' guides list their boss maps.
      {90001, {"bossEnter", 1, 0, 0, "", false}},      {90007, {"bossEnter", 1, 0, 0, "", false}},
      {90009, {"bossEnter", 1, 0, 0, "", false}},      {90010, {"bossEnter", 1, 0, 0, "", false}},
      {90011, {"bossEnter", 1, 0, 0, "", false}},
      // The martial-saint palace's guide shows its floors; the server places the player.
      {90002, {"bossEnterMaYa", 1, 0, 0, "", false}},
      // On the cross server's main city: the way home and the dragon hill's window.
      {90004, {"activeEnter", 1, 0, 0, "", false}},    {90013, {"", 1, 0, 0, "@use,3,13100,1", false}},
      // The town's prayer keeper, hang-up guide and refiner open prayers,
      // offline hang-up and experience refining.
      {41500, {"", 1, 0, 0, "@use,3,3900,1", false}},
      {41501, {"", 1, 0, 0, "@use,3,39010,1", false}},
      {41502, {"", 68, 0, 0, "@use,3,3800,1", false}},
      // The town's mystic merchant opens the mystical store.
      {47000, {"", 1, 0, 0, "@use,3,47000,1", false}},
      // The treasure-hunt storage keeper opens the storage.
      {47001, {"baozangCangKuView", 1, 0, 0, "", false}},
      // The general merchant opens the older shop.
      {47002, {"MallBaseView", 1, 0, 0, "", false}},
      // The legend envoy opens the legend-title event.
      {47003, {"velkarnchenghao", 1, 0, 0, "", false}},
      // The temples, the two-map entry and the healer (also the palace
      // teleporter and the chest recovery) open their entry windows.
      {43500, {"zsEnterView", 1, 0, 0, "", false}},    {43501, {"rxEnterView", 1, 0, 0, "", false}},
      {43502, {"sqEnterView", 1, 0, 0, "", false}},    {43503, {"npcShenYiView", 1, 0, 0, "", false}},
      {20001, {"npcShenYiView", 1, 0, 0, "", false}},  {22801, {"npcShenYiView", 1, 0, 0, "", false}},
      // On the dragon hill: the way home, the hill's window, the three daily
      // tasks' panels and the four lands' guides.
      {120001, {"activeEnter", 1, 0, 0, "", false}},   {120002, {"", 1, 0, 0, "@use,3,13100,1", false}},
      {120003, {"HudDragonTask", 1, 0, 0, "", false}}, {120004, {"HudDragonTask", 1, 0, 0, "", false}},
      {120005, {"HudDragonTask", 1, 0, 0, "", false}}, {120006, {"activeEnter", 1, 0, 0, "", false}},
      {120007, {"activeEnter", 1, 0, 0, "", false}},   {120008, {"activeEnter", 1, 0, 0, "", false}},
      {120009, {"activeEnter", 1, 0, 0, "", false}},
      // The banquet herald takes the player to the imperial town.
      {44500, {"activeEnter", 1, 0, 0, "", false}},
      // The wave dungeon's warden leads into its hall.
      {44501, {"activeEnter", 1, 0, 0, "", false}},
      // The mine's overseer leads down the mine.
      {44502, {"activeEnter", 1, 0, 0, "", false}},
      // The hang-up guide leads onto the hang-up map.
      {44503, {"activeEnter", 1, 0, 0, "", false}},
      // The sky-book hall's guard leads into the hall.
      {44504, {"activeEnter", 1, 0, 0, "", false}},
      // The novice trial's guide and the novice siege's captain lead onto their maps.
      {47600, {"activeEnter", 1, 0, 0, "", false}},
      {47601, {"activeEnter", 1, 0, 0, "", false}},
      // The god domain's usher on the cross server leads onto the god domain.
      {90012, {"activeEnter", 1, 0, 0, "", false}},
      // The ancient battlefield: each floor's guide and the hub's portals to the beast maps.
      {27301, {"activeEnter", 1, 0, 0, "", false}},    {27401, {"activeEnter", 1, 0, 0, "", false}},
      {27501, {"activeEnter", 1, 0, 0, "", false}},    {27601, {"activeEnter", 1, 0, 0, "", false}},
      {27701, {"activeEnter", 1, 0, 0, "", false}},    {27801, {"activeEnter", 1, 0, 0, "", false}},
      {27901, {"activeEnter", 1, 0, 0, "", false}},    {28001, {"activeEnter", 1, 0, 0, "", false}},
      {28101, {"activeEnter", 1, 0, 0, "", false}},    {28201, {"activeEnter", 1, 0, 0, "", false}},
      {28301, {"activeEnter", 1, 0, 0, "", false}},    {28302, {"activeEnter", 1, 0, 0, "", false}},
      {28303, {"activeEnter", 1, 0, 0, "", false}},    {28304, {"activeEnter", 1, 0, 0, "", false}},
      // The demon realm's envoy in the town and its floor guides, who take the player up for fireworks.
      {10320, {"activeEnter", 1, 0, 0, "", false}},
      {21001, {"activeEnter", 1, 0, 0, "", false}},    {21002, {"activeEnter", 1, 0, 0, "", false}},
      {21003, {"activeEnter", 1, 0, 0, "", false}},    {21004, {"activeEnter", 1, 0, 0, "", false}},
      {21005, {"activeEnter", 1, 0, 0, "", false}},    {21006, {"activeEnter", 1, 0, 0, "", false}},
      {21007, {"activeEnter", 1, 0, 0, "", false}},    {21008, {"activeEnter", 1, 0, 0, "", false}},
      {21009, {"activeEnter", 1, 0, 0, "", false}},    {21010, {"activeEnter", 1, 0, 0, "", false}},
      {21011, {"activeEnter", 1, 0, 0, "", false}},    {21021, {"activeEnter", 1, 0, 0, "", false}},
      {21022, {"activeEnter", 1, 0, 0, "", false}},    {21023, {"activeEnter", 1, 0, 0, "", false}},
      {21024, {"activeEnter", 1, 0, 0, "", false}},    {21025, {"activeEnter", 1, 0, 0, "", false}},
      {21026, {"activeEnter", 1, 0, 0, "", false}},    {21027, {"activeEnter", 1, 0, 0, "", false}},
      {21028, {"activeEnter", 1, 0, 0, "", false}},    {21029, {"activeEnter", 1, 0, 0, "", false}},
      {21041, {"activeEnter", 1, 0, 0, "", false}},    {21042, {"activeEnter", 1, 0, 0, "", false}},
      {21043, {"activeEnter", 1, 0, 0, "", false}},    {21044, {"activeEnter", 1, 0, 0, "", false}},
      {21045, {"activeEnter", 1, 0, 0, "", false}},    {21046, {"activeEnter", 1, 0, 0, "", false}},
      {21047, {"activeEnter", 1, 0, 0, "", false}},    {21061, {"activeEnter", 1, 0, 0, "", false}},
      {21062, {"activeEnter", 1, 0, 0, "", false}},    {21063, {"activeEnter", 1, 0, 0, "", false}},
      {21064, {"activeEnter", 1, 0, 0, "", false}},    {21065, {"activeEnter", 1, 0, 0, "", false}},
      // The treasure hall's keeper opens its entry window.
      {44001, {"FuBenEnterView", 1, 0, 0, "", false}},
      // The daily dungeons' guide opens their list.
      {44002, {"RiChangFuBenView", 1, 0, 0, "", false}},
      // The prison's keeper: the jail keeper's dialogue.
      {44505, {"", 1, 0, 0, "", false}},
  };
  return t;
}

const std::map<int64_t, NpcFuncData>& NpcFuncClient() {
  static const std::map<int64_t, NpcFuncData> t = {
      {10100, {"", 1, 0, 0, "@use,3,500,1", true}},
  };
  return t;
}

const NpcFuncData* npcFunction(int64_t npcId) {
  if (auto it = NpcFunc().find(npcId); it != NpcFunc().end()) return &it->second;
  if (auto it = NpcFuncClient().find(npcId); it != NpcFuncClient().end()) return &it->second;
  return nullptr;
}

const std::map<int, int>& PkMode() {
  static const std::map<int, int> t = {{1, 0}, {2, 1}, {3, 2}, {4, 3}, {5, 4}, {6, 5}};
  return t;
}

const std::map<int, std::string>& PkName() {
  static const std::map<int, std::string> t = {
      {0, "pk_heping.png"}, {1, "pk_quanti.png"}, {2, "pk_shane.png"},
      {3, "pk_duiwu.png"},  {4, "pk_banghui.png"}, {5, "pk_zhenying.png"},
  };
  return t;
}

const std::map<int, std::string>& TargetTips() {
  static const std::map<int, std::string> t = {{1, "附近没有可攻击的玩家"}, {2, "附近没有可攻击的怪物"}};
  return t;
}

}  // namespace game::HudDefine
