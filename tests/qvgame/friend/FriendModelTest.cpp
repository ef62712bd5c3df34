// The friend lists' own rules: pages of a group, the black-list look-up and
// the friends' order.
#include "qvgame/friend/model/FriendModel.h"

#include <gtest/gtest.h>

#include "qvgame/friend/constData/FriendConst.h"

namespace {

using core::Value;
namespace G = game::FriendConst::USER_FRIEND_GROUP_TYPE;

Value page(int64_t type, int64_t p, const std::vector<int64_t>& ids, const std::vector<int64_t>& online = {},
           const std::vector<int64_t>& added = {}) {
  Value uid = Value::array(), names = Value::array(), on = Value::array(), at = Value::array();
  for (size_t i = 0; i < ids.size(); ++i) {
    uid.push(Value(ids[i]));
    names.push(Value("p" + std::to_string(ids[i])));
    on.push(Value(i < online.size() ? online[i] : int64_t{0}));
    at.push(Value(i < added.size() ? added[i] : int64_t{0}));
  }
  return Value::table({{"type", Value(type)}, {"page", Value(p)}, {"userids", uid}, {"user_nams", names},
                       {"online", on}, {"add_time", at}});
}

TEST(FriendModelTest, TheGroupIdsAreTheServers) {
  EXPECT_EQ(G::USER_FRIEND_GROUP_FRIEND, 0);
  EXPECT_EQ(G::USER_FRIEND_GROUP_ENEMY, 1);
  EXPECT_EQ(G::USER_FRIEND_GROUP_BLACK, 2);
  EXPECT_EQ(G::USER_FRIEND_GROUP_APPLY, 3);
}

TEST(FriendModelTest, PagesFillAGroupAndPageOneStartsItAnew) {
  auto m = core::create<game::FriendModel>();
  m->synchro_friend_info(page(0, 1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {1, 0, 1}));
  m->synchro_friend_info(page(0, 2, {11, 12}, {1}));
  EXPECT_EQ(m->group(0).count, 12);
  EXPECT_EQ(m->group(0).onlineCount, 3);
  EXPECT_EQ(m->group(0).List[10].id, 11);
  EXPECT_TRUE(m->get_is_my_friend("p12"));
  EXPECT_FALSE(m->get_is_my_friend("p13"));
  EXPECT_EQ(m->get_friend_num(), 12);
  m->synchro_friend_info(page(0, 1, {}));
  EXPECT_EQ(m->group(0).count, 0);
  EXPECT_TRUE(m->group(0).List.empty());
  m->synchro_friend_info(page(7, 1, {1}));  // no such group
  EXPECT_EQ(m->getFriendData().size(), 4u);
}

TEST(FriendModelTest, TheBlackListFollowsItsGroup) {
  auto m = core::create<game::FriendModel>();
  EXPECT_FALSE(m->isBlack(5)) << "before any list arrived";
  m->synchro_friend_info(page(G::USER_FRIEND_GROUP_BLACK, 1, {5, 6}));
  EXPECT_TRUE(m->isBlack(5));
  EXPECT_FALSE(m->isBlack(1));
  EXPECT_TRUE(m->removeEntry(G::USER_FRIEND_GROUP_BLACK, 5));
  EXPECT_FALSE(m->removeEntry(G::USER_FRIEND_GROUP_BLACK, 5)) << "an absent id removes nothing";
  EXPECT_FALSE(m->isBlack(5));
  EXPECT_TRUE(m->isBlack(6));
}

TEST(FriendModelTest, FriendsAreOrderedOnlineThenLatestChatThenNewest) {
  auto m = core::create<game::FriendModel>();
  m->synchro_friend_info(page(0, 1, {1, 2, 3, 4}, {0, 1, 1, 1}, {50, 10, 30, 20}));
  auto ids = [&] {
    std::vector<int64_t> out;
    for (const auto& f : m->getFriendDataSort().at(0).List) out.push_back(f.id);
    return out;
  };
  EXPECT_EQ(ids(), (std::vector<int64_t>{3, 4, 2, 1}));
  m->setChatIndex(2, 1);
  EXPECT_EQ(ids(), (std::vector<int64_t>{2, 3, 4, 1}));
  m->setChatIndex(1, 2);
  EXPECT_EQ(ids(), (std::vector<int64_t>{2, 3, 4, 1})) << "an offline friend stays behind the online ones";
  m->updateFriend(Value::table({{"userid", Value(int64_t{3})}, {"online", Value(int64_t{0})}, {"user_nam", Value("p3")}}));
  EXPECT_EQ(m->group(0).onlineCount, 2);
  EXPECT_EQ(ids(), (std::vector<int64_t>{2, 4, 1, 3}));
}

}  // namespace
