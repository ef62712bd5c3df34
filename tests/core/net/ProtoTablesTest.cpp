// Checks of the shipped message tables.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "core/net/ScriptInit.h"

using core::FieldType;
using core::ProtoTable;

namespace {

// The stream is not checked after opening, so a path that cannot be read comes back as an empty
// string and not as an error. A caller that needs the file to be there has to notice that itself,
// as the first test does with its check for an empty table.
std::string readFile(const std::string& path) {
  std::ifstream f(path);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

// Joins the row's descriptors in table order with one space between them and none at either end:
// the separator is added only once out holds something. Fields type:u and userid:u give "type:u
// userid:u", and a row without fields gives an empty string.
std::string fieldsOf(const core::ProtoRow& r) {
  std::string out;
  for (const auto& f : r.fields) out += (out.empty() ? "" : " ") + f.descriptor;
  return out;
}

// Kept as a std::string so that the tests can append to it with +; two plain literals or char
// pointers could not be added that way.
const std::string kRes = CLIENT_RES_DIR;

}  // namespace

// The set of names is made anew for each table, so a name must be unique within one direction
// only. The same name may stand in both, as task_event does.
TEST(ProtoTables, NamesAndIdsAreUniqueAndEveryTypeIsKnown) {
  for (const char* name : {"Client2Server", "Server2Client"}) {
    std::string path = kRes + "/proto/" + name;
    ProtoTable t = ProtoTable::parse(readFile(path), path);  // refuses a repeated id
    // Without this check a table that came out empty would pass, because the loops below would
    // have nothing to look at.
    ASSERT_FALSE(t.empty()) << name;
    std::set<std::string> names;
    for (const auto& r : t.rows()) {
      // insert reports false in second when the name is already in the set. The check does not end
      // the test, so one run lists every repeated name.
      EXPECT_TRUE(names.insert(r.name).second) << name << ": name " << r.name << " twice";
      for (const auto& f : r.fields) {
        EXPECT_TRUE(f.sendTypeFound && f.splitFound) << name << " " << r.name << " " << f.descriptor;
        EXPECT_NE(f.sendType, FieldType::Invalid) << name << " " << r.name << " " << f.descriptor;
        // Since the two types must be equal, testing sendType against Invalid above covers
        // recvType as well.
        EXPECT_EQ(f.sendType, f.recvType) << name << " " << r.name << " " << f.descriptor;
      }
    }
  }
}

// Ownership belongs to one direction: a server row must name the controller that receives it, and
// a client row must name none. The map further down then pins the exact owner of the listed
// messages.
TEST(ProtoTables, EveryServerMessageHasExactlyOneController) {
  ProtoTable s2c = ProtoTable::parse(readFile(kRes + "/proto/Server2Client"));
  for (const auto& r : s2c.rows()) EXPECT_FALSE(r.owner.empty()) << r.id << " " << r.name;
  ProtoTable c2s = ProtoTable::parse(readFile(kRes + "/proto/Client2Server"));
  for (const auto& r : c2s.rows()) EXPECT_TRUE(r.owner.empty()) << r.id << " " << r.name;
  // The messages of the connection layer go to the controllers that handle them.
  std::map<std::string, std::string> owners = {
      {"heart_beat", "GlobalController"},     {"server_date", "GlobalController"},
      {"switch_server", "GlobalController"},  {"module_info", "GlobalController"},
      {"systemdata_info", "GlobalController"}, {"magic_info", "GlobalController"},
      {"cross_activity_info", "GlobalController"}, {"close_cross_activity", "GlobalController"},
      {"kickout_from_cross", "GlobalController"}, {"login_roles", "LoginController"},
      {"system_msg", "LoginController"},      {"system_failed", "LoginController"},
      {"create_role", "LoginController"},     {"delete_role", "LoginController"},
      {"select_role_wait_time", "LoginController"},
  };
  for (const auto& [name, owner] : owners) {
    // The id is optional and is dereferenced below, so a missing name has to end the test here.
    // The row pointer needs no such check, because the id was just found in the same table.
    auto id = s2c.idOf(name);
    ASSERT_TRUE(id) << name;
    EXPECT_EQ(s2c.row(*id)->owner, owner) << name;
  }
}

// A message the client's code sends by its name has its row: without one the
// send fails and the request never leaves (a claim button that only closes).
TEST(ProtoTables, EveryMessageTheSourcesSendByNameHasItsRow) {
  namespace fs = std::filesystem;
  ProtoTable c2s = ProtoTable::parse(readFile(kRes + "/proto/Client2Server"));
  // Matches a send whose first argument is a string literal and captures the name:
  // sendMsg("select_role", ...) yields select_role. The \s* also spans a line break after the
  // parenthesis. A send by number or through a variable is not matched. The raw string needs its
  // own delimiter because the pattern contains a parenthesis followed by a quote, which would end
  // a plain raw string early.
  static const std::regex sent(R"re(sendMsg\(\s*"([A-Za-z0-9_]+)")re");
  const fs::path src = fs::path(CLIENT_TEST_DIR) / ".." / "src";
  size_t seen = 0;
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".cpp") continue;
    // The text needs a named variable: the regex iterators point into it and would dangle if
    // readFile's result were passed as a temporary.
    const std::string text = readFile(entry.path().string());
    // A default-constructed iterator marks the end of the matches. seen goes up once per match,
    // over all files, and feeds the check after the loops.
    for (std::sregex_iterator it(text.begin(), text.end(), sent), end; it != end; ++it, ++seen)
      EXPECT_TRUE(c2s.idOf((*it)[1].str())) << entry.path().filename().string() << " sends " << (*it)[1].str()
                                            << ", which has no row in Client2Server";
  }
  // Guards against passing with nothing tested, for instance when the pattern no longer fits how
  // sends are written. At least 101 matches are needed.
  EXPECT_GT(seen, 100u) << "the sources' sends were not found";
}

// Ids and fields the game server fixes; they never change.
TEST(ProtoTables, FixedRowsAreUnchanged) {
  struct Row {
    int64_t id;
    const char* name;
    // Only the pointer is tested, so an empty string is still compared and requires a row with no
    // fields.
    const char* fields;  // nullptr: only the id is fixed
  };
  const Row client[] = {
      {151, "task_event", "eventidx:u"},        {153, "trigger_npc", "npcid:u"},
      {211, "enable_title", "title_id:u enable:b"}, {330, "collection_commit", "ids:au"},
      {10028, "trade_create", "type:u userid:u"}, {10029, "trade_operator", "type:u"},
      {10030, "trade_set_money", "money:u gold:u"}, {10031, "trade_set_item", "type:u itemid:u"},
      {10032, "trade_end", ""},                 {10082, "find_resource", "type:u times:u multi:u"},
      {10112, "user_pray", "id:u times:u"},     {10226, "active_skin", "skin_id:u"},
  };
  // Ids are looked up per direction, so 151 can be task_info here and task_event in the client
  // list.
  const Row server[] = {
      {13, "attack", nullptr}, {15, "role_disappear", nullptr}, {16, "mapitem_disappear", nullptr},
      {18, "mapitem_in_view", nullptr}, {20, "show_damage", nullptr}, {21, "be_kill", nullptr},
      {25, "magic_info", "role_id:u magic_type:u magic_level:u magic_exp:u magic_cd:u"},
      {31, "magic_attack", "attacker:u target:u pos_x:u pos_y:u magic_type:u magic_level:u"},
      {151, "task_info",
       "taskid:u flag:u begin_time:u finish_times:u finish_time:u day_max_times:u finish_vip_times:u expire_time:u "
       "target_data:au"},
      {152, "task_talk", "npcid:u taskid:u taskname:s"}, {153, "task_talk_txt", "npcid:u taskid:u txt:s"},
      {154, "task_event", "npcid:u taskid:u eventidx:u type:u link:s"},
      {155, "task_talk_end", "npcid:u taskid:u taskname:s"}, {156, "task_end", "taskid:u"},
      {157, "exp_task_info", "npcid:u taskid:u star:u remain_times:u remian_vip_times:u"},
      {158, "finish_zx_id", "ids:au"}, {201, "role_attribute", nullptr}, {205, "role_info", nullptr},
      {206, "monster_info", nullptr}, {207, "npc_info", nullptr}, {208, "trap_info", nullptr},
      {209, "pet_info", nullptr}, {211, "user_info", nullptr}, {212, "short_cuts", "indexs:au types:au values:au"},
      {216, "module_info", nullptr},
      {220, "synchro_friend_info",
       "type:u totalpage:u page:u userids:au levs:au looks:au user_nams:as guild_names:as online:au add_time:au vip:au"},
      {221, "user_friend_del", "type:u userid:u"},
      {222, "user_friend_update", "userid:u lev:u user_nam:s guild_name:s online:u vip:u"},
      {223, "user_friend_add", "type:u userid:u lev:u look:u user_nam:s guild_name:s online:u add_time:u vip:u"},
      {225, "hero_info", nullptr},
      {226, "query_user_info",
       "role_id:u mode:u object_type:u name:s owner_name:s guild:s level:u look:u winglevel:u horse_level:u slLv1:u slLv2:u "
       "slLv3:u"},
      {227, "query_equip_info",
       "role_id:u object_type:u package_type:u pos:au item_type:au jinjie_level:au lucky:au battlelevel:au starLevel:au "
       "superLv:au texturelv:au wuhun:au attrs:as"},
      {228, "hero_base_info", nullptr}, {233, "officer_info", "owner_id:u level:u feat:u seal_type:u"},
      {244, "rank_info",
       "rank_type:u cur_page:u total_page:u ids:au order:au name:as profession:au guild_name:as value:au level:au "
       "sex:au"},
      {245, "user_rank_info", "rank_type:u id:u order:u name:s profession:u guild_name:s value:u flag:u level:u"},
      {248, "user_guild_info", "user_id:u guild_id:u guild_name:s"},
      {250, "title_info", "title_id:au expire_time:au"}, {251, "title_show_info", nullptr},
      {257, "specialring_info", "types:au levels:au flag:u"},
      {260, "user_spirit_stove_data", "type:u level:u data:u"},
      {266, "artifact_info", "role_id:u types:au levels:au"},
      {279, "s2c_horse_info", "level:u horse_status:u horse_id:u bLevelUp:b vecSkin:au vecSkinLevel:au"},
      {284, "appearance_info", "skin_id:u poss:au levels:au"}, {285, "stars_info", "uid:u types:au levels:au"},
      {287, "hw_magic_info", "uid:u type:u poss:au item_types:au levels:au"},
      {288, "pet_skin_info", "skin_type:u level:u swallow_level:u swallow_exp:u"},
      {291, "hungu_info", "uid:u types:au levels:au"}, {332, "fly_item_to_bag", "flytype:u itemtypes:au nums:au"},
      {801, "guild_apply_list", "pageNum:u page:u id:au name:as level:au look:au bat:au"},
      {802, "add_guild_apply", "id:u name:s level:u look:u bat:u"},
      {803, "guild_base_info", "id:u name:s leadername:s level:u money:u num:u order:u notice:s time:u xzNum:u"},
      {804, "guild_member_list", "page:u id:au name:as post:au level:au look:au offer:au status:au"},
      {805, "add_guild_member", "id:u name:s post:u level:u look:u offer:u status:u"},
      {806, "leave_guild", "id:u"}, {807, "update_guild_member_info", "id:u name:s post:u level:u offer:u status:u"},
      {808, "destroy_guild", "guildid:u"}, {809, "del_guild_apply", "userid:u"}, {810, "del_all_apply", ""},
      {811, "user_guild_id",
       "guildid:u post:u offer:u money:u remain_money:u time:u magictypes:au magiclevel:au guildname:s royal:u "
       "storage_scr:u leave_time:u"},
      {812, "guild_list",
       "guildid:au level:au name:as leadername:as status:au apply:au autojoin:au membernums:au fightLimit:au"},
      {813, "guild_relation_list", "pageNum:u page:u guildid:au order:au level:au name:as leadername:as number:au"},
      {815, "guild_history_add", "time:u userid:u name:s type:u data:au str:as"},
      {816, "guild_apply_result", "guildid:u"}, {817, "guild_setting", "level:u zslevel:u item_zs_level:u combat:u"},
      {821, "guild_hostile_list", "guildid:au expire_times:au"}, {822, "guild_add_hostile", "guildid:u expire_time:u"},
      {823, "guild_refuse_join", "guildid:u"}, {824, "guild_invite", "guildid:u inviteid:u invitename:s guildname:s"},
      {825, "guild_del_invite", "guildid:u"},
      {827, "guild_redpaper_info",
       "id:u guildid:u userid:u username:s total_gold:u total_num:u remain_gold:u remain_num:u timeout:u "
       "take_userid:au"},
      {828, "guild_callfor_help", "userid:u time:u"},
      {1001, "role_arena_info", "level:u times:u wons:u losts:u cwins:u hwins:u dwins:u dkills:u flag1:u flag2:u"},
      {10000, "systemdata_info", "type:u data_keys:au datas:au str_keys:au strs:as"},
      {10003, "map_param", "temp_map_id:u data_types:au values:au str_types:au strs:as"},
      {10043, "pet_skin_active", "skin_type:u"},
  };
  // A generic lambda, because the two arrays differ in length and so in type; taking them by
  // reference keeps the length that the range loop needs.
  auto check = [](const char* file, const auto& rows) {
    ProtoTable t = ProtoTable::parse(readFile(kRes + "/proto/" + file));
    for (const auto& want : rows) {
      const auto* r = t.row(want.id);
      // The assertion returns from the lambda only: a missing client row ends the check of that
      // table, and the server table is still checked.
      ASSERT_NE(r, nullptr) << file << " " << want.id;
      EXPECT_EQ(r->name, want.name) << file << " " << want.id;
      // The whole text is compared, so a renamed, retyped, added or reordered field fails. For
      // trade_create, "userid:u type:u" would not match "type:u userid:u".
      if (want.fields) { EXPECT_EQ(fieldsOf(*r), want.fields) << file << " " << want.name; }
    }
  };
  check("Client2Server", client);
  check("Server2Client", server);
}

TEST(ProtoTables, ClientLoadsBothAndPublishesClientIdsByName) {
  core::ScriptInit codec;
  EXPECT_EQ(codec.packetId("trade_end"), 10032);
  // An unknown name has to give an empty result and must not throw.
  EXPECT_FALSE(codec.packetId("no_such_message"));
  ASSERT_NE(codec.getProtoInfo(10000), nullptr);
  EXPECT_EQ(codec.getProtoInfo(10000)->name, "systemdata_info");
  // One number names unrelated messages in the two directions.
  EXPECT_EQ(codec.packetId("task_event"), 151);
  // The server table lists task_event as 154, so the 151 above shows that packetId searches the
  // client's rows, while getProtoInfo finds the server's row for the same number.
  EXPECT_EQ(codec.getProtoInfo(151)->name, "task_info");
}

TEST(ProtoTables, MissingTablesStopTheClientWithTheirLoadTexts) {
  // Must come before the object is made, because the constructor does the loading. The setting is
  // static, so it applies to every later ScriptInit too.
  core::ScriptInit::setResRoot("/nonexistent");
  try {
    // The constructor itself is expected to throw, so the next line is reached only if loading
    // succeeded.
    core::ScriptInit codec;
    ADD_FAILURE() << "loaded";
  } catch (const std::exception& e) {
    // Neither table can be found under this root, and the text names Server2Client, which pins the
    // table whose failure is reported. STREQ compares the characters; EXPECT_EQ would compare two
    // pointers.
    EXPECT_STREQ(e.what(), "Server2Client load failed!");
  }
  // Static state outlives the test, so the root must not stay on the missing directory for tests
  // that run later in the same process. Neither check above leaves the function, so this line runs
  // whether they pass or fail.
  core::ScriptInit::setResRoot("");
}
