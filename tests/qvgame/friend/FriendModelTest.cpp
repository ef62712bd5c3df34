// The friend lists' own rules: pages of a group, the black-list look-up and
// the friends' order.
#include "qvgame/friend/model/FriendModel.h"

#include <gtest/gtest.h>

#include "qvgame/friend/constData/FriendConst.h"

namespace {

using core::Value;
namespace G = game::FriendConst::USER_FRIEND_GROUP_TYPE;

// Feeds a fresh FriendModel records shaped like the server's friend pages and checks the state it
// derives from them: counts, black-list look-up, display order and remembered chat partners. The
// helper builds parallel arrays, in which one position describes one friend, so they must stay
// equally long. No model is shared between tests, and the order of calls inside a test matters,
// since each step builds on the lists the last one left.
Value page(int64_t type, int64_t p, const std::vector<int64_t>& ids, const std::vector<int64_t>& online = {},
           const std::vector<int64_t>& added = {}) {
  Value uid = Value::array(), names = Value::array(), on = Value::array(), at = Value::array();
  for (size_t i = 0; i < ids.size(); ++i) {
    uid.push(Value(ids[i]));
    names.push(Value("p" + std::to_string(ids[i])));
    // A short list is filled up with 0: {1, 0, 1} against ten ids gives two friends online and
    // leaves the fourth to the tenth offline.
    on.push(Value(i < online.size() ? online[i] : int64_t{0}));
    at.push(Value(i < added.size() ? added[i] : int64_t{0}));
  }
  return Value::table({{"type", Value(type)}, {"page", Value(p)}, {"userids", uid}, {"user_nams", names},
                       {"online", on}, {"add_time", at}});
}

// A page's type is used directly as the group number, so a changed value here would put a server
// list into the wrong group.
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
  // Page 2 starts at index 10, after ten entries of page 1. The totals add up over both pages: 10
  // + 2 friends, 2 + 1 online.
  EXPECT_EQ(m->group(0).List[10].id, 11);
  EXPECT_TRUE(m->get_is_my_friend("p12"));
  EXPECT_FALSE(m->get_is_my_friend("p13"));
  EXPECT_EQ(m->get_friend_num(), 12);
  // An empty first page is a valid answer and clears the group, including what page 2 had added.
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
  // Friends 2, 3 and 4 are online with add times 10, 30 and 20, which gives 3, 4, 2. Friend 1
  // comes last although his 50 is the newest, because being online is compared first.
  m->synchro_friend_info(page(0, 1, {1, 2, 3, 4}, {0, 1, 1, 1}, {50, 10, 30, 20}));
  auto ids = [&] {
    std::vector<int64_t> out;
    for (const auto& f : m->getFriendDataSort().at(0).List) out.push_back(f.id);
    return out;
  };
  EXPECT_EQ(ids(), (std::vector<int64_t>{3, 4, 2, 1}));
  // A chat outranks the add time, so friend 2 moves from third place to first.
  m->setChatIndex(2, 1);
  std::vector<int64_t> stored;
  for (const auto& f : m->group(0).List) stored.push_back(f.id);
  EXPECT_EQ(stored, (std::vector<int64_t>{2, 3, 4, 1})) << "the message itself re-sorts the friends";
  EXPECT_EQ(ids(), (std::vector<int64_t>{2, 3, 4, 1}));
  m->setChatIndex(1, 2);
  EXPECT_EQ(ids(), (std::vector<int64_t>{2, 3, 4, 1})) << "an offline friend stays behind the online ones";
  m->updateFriend(Value::table({{"userid", Value(int64_t{3})}, {"online", Value(int64_t{0})}, {"user_nam", Value("p3")}}));
  EXPECT_EQ(m->group(0).onlineCount, 2);
  // Friend 3 went offline and falls behind friend 1, who is offline too but has a chat on record.
  EXPECT_EQ(ids(), (std::vector<int64_t>{2, 4, 1, 3}));
}

// A page beyond what a group keeps is refused (page 200,001 once sized the
// list to two million entries); a group full of additions lets its oldest go.
TEST(FriendModelTest, GroupsStopAtTheirBound) {
  auto m = core::create<game::FriendModel>();
  // The highest page whose entries still fit within the bound; the page after it must be refused.
  constexpr int64_t lastPage = game::FriendModel::kMaxEntries / game::FriendConst::kPageSize;
  // The largest value would overflow if it were multiplied by the page size before being checked.
  for (int64_t p : {int64_t{200001}, lastPage + 1, INT64_MAX}) {
    m->synchro_friend_info(page(0, p, {1, 2}));
    EXPECT_EQ(m->group(0).count, 0) << p;
    EXPECT_TRUE(m->group(0).List.empty()) << p;
  }
  // The last allowed page arrives without the ones before it. Count gives the two real entries,
  // not the empty places in front of them.
  m->synchro_friend_info(page(0, lastPage, {1, 2}, {1, 1}));
  EXPECT_EQ(m->group(0).count, 2);
  EXPECT_EQ(m->group(0).onlineCount, 2);
  game::FriendRecord r;
  // Adds twice as many entries as fit, so the earlier half, starting with id 100, has to make
  // room, while the last id added must remain.
  for (int64_t id = 100; id < 100 + 2 * static_cast<int64_t>(game::FriendModel::kMaxEntries); ++id) {
    r.id = id;
    m->addEntry(G::USER_FRIEND_GROUP_BLACK, r);
  }
  const auto& black = m->group(G::USER_FRIEND_GROUP_BLACK);
  EXPECT_EQ(black.List.size(), game::FriendModel::kMaxEntries);
  EXPECT_EQ(black.count, static_cast<int64_t>(game::FriendModel::kMaxEntries));
  EXPECT_FALSE(m->isBlack(100)) << "the oldest went";
  EXPECT_TRUE(m->isBlack(r.id));
}

// The black-list look-up follows every change of the group at once, and
// changes of the other groups leave it alone: a chat line after each friend
// added reads it without rebuilding it.
TEST(FriendModelTest, TheBlackListLookUpFollowsEachChange) {
  auto m = core::create<game::FriendModel>();
  m->synchro_friend_info(page(G::USER_FRIEND_GROUP_BLACK, 1, {5, 6, 7}));
  game::FriendRecord r;
  // Each friend is added between two look-ups, so a mix-up of the groups would show at once,
  // either as 5 going missing or as a friend being reported black.
  for (int64_t id = 1000; id < 1100; ++id) {
    r.id = id;
    m->addEntry(G::USER_FRIEND_GROUP_FRIEND, r);
    EXPECT_TRUE(m->isBlack(5));
    EXPECT_FALSE(m->isBlack(id));
  }
  r.id = 8;
  m->addEntry(G::USER_FRIEND_GROUP_BLACK, r);
  EXPECT_TRUE(m->isBlack(8));
  m->synchro_friend_info(page(G::USER_FRIEND_GROUP_BLACK, 1, {6}));
  EXPECT_FALSE(m->isBlack(5)) << "page one starts the group anew";
  EXPECT_FALSE(m->isBlack(8));
  EXPECT_TRUE(m->isBlack(6));
  // Id 0 marks an unfilled place in a page, so it must not get into the look-up.
  m->synchro_friend_info(page(G::USER_FRIEND_GROUP_BLACK, 1, {0}));
  EXPECT_FALSE(m->isBlack(0)) << "an empty entry is no one";
}

// The latest chat partners are remembered up to a bound: the one spoken
// with longest ago is forgotten (and named, for its count to go too).
TEST(FriendModelTest, ChatPartnersAreRememberedUpToABound) {
  auto m = core::create<game::FriendModel>();
  const int64_t n = static_cast<int64_t>(game::FriendModel::kMaxChatPartners);
  // Partners 1 to n get rising indexes, which makes partner 1 the oldest. The bound is reached but
  // not passed, so nobody is forgotten yet.
  for (int64_t i = 1; i <= n; ++i) EXPECT_EQ(m->setChatIndex(i, i), std::nullopt);
  EXPECT_EQ(m->setChatIndex(1, n + 1), std::nullopt) << "a known partner moves to the front";
  // Partner 1 was just renewed, which leaves 2 as the oldest, and the new partner n + 1 pushes
  // that one out.
  EXPECT_EQ(m->setChatIndex(n + 1, n + 2), std::optional<int64_t>(2));
}

}  // namespace
