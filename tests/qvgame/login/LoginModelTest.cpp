/*
 * Checks how the login role list is built, ordered and searched. Roles go in as parallel arrays,
 * and each gets a weight made from its level, the server it was created on and whether it was used
 * last. The weight also depends on the shared GameData and on a user-defaults key, so both must be
 * set before the list is loaded.
 */
#include "qvgame/login/model/LoginModel.h"

#include <gtest/gtest.h>

#include "platform/engine/UserDefault.h"
#include "qvgame/global/model/GameData.h"
#include "support/HeadlessHost.h"

using core::Value;
using game::GameData;
using game::LoginModel;

namespace {

class LoginModelTest : public testhost::HeadlessTest {
 protected:
  LoginModelTest() {
    GameData::instance().account = "acc";
    GameData::instance().curServerId = 10003;
  }
  // The stored key outlives the model, so it is overwritten to keep the mark of one test out of
  // the next.
  ~LoginModelTest() override {
    engine::UserDefault::getInstance()->setStringForKey(LoginModel::lastRoleKey("acc", 10003), "");
  }
  std::vector<int64_t> ids() {
    std::vector<int64_t> out;
    for (const auto& e : model.getRoleList()) out.push_back(e.role_id.asInt());
    return out;
  }
  void load(std::initializer_list<Value> roleIds, std::initializer_list<Value> levels,
            std::initializer_list<Value> servers) {
    // Fills in a name and a look per id; the caller must pass as many levels and servers as ids.
    Value names = Value::array(), looks = Value::array();
    for (size_t i = 0; i < roleIds.size(); ++i) {
      names.push(Value("r" + std::to_string(i)));
      looks.push(Value(22));
    }
    model.initRoleList(Value::array(roleIds), names, looks, Value::array(levels), Value::array(servers));
  }
  LoginModel model;
};

TEST_F(LoginModelTest, OrderByWeight) {
  // Created here (3 = 10003 mod 10000) beats a higher level from elsewhere; 10003 itself is not "here".
  load({Value(int64_t{1}), Value(int64_t{2}), Value(int64_t{3})}, {Value(90), Value(50), Value(95)},
       {Value(7), Value(3), Value(10003)});
  // Role 2 weighs 50 + 1000 = 1050, ahead of role 3 with 95 and role 1 with 90.
  EXPECT_EQ(ids(), (std::vector<int64_t>{2, 3, 1}));
  EXPECT_EQ(model.getRoleList()[0].rate, 1050);
  EXPECT_EQ(model.getRoleList()[0].look, 22);
  // The last role used on this account and server comes first.
  engine::UserDefault::getInstance()->setStringForKey(LoginModel::lastRoleKey("acc", 10003), "1");
  load({Value(int64_t{1}), Value(int64_t{2}), Value(int64_t{3})}, {Value(90), Value(50), Value(95)},
       {Value(7), Value(3), Value(10003)});
  EXPECT_EQ(ids(), (std::vector<int64_t>{1, 2, 3}));
  // The last-used mark adds 10000 to level 90.
  EXPECT_EQ(model.getRoleList()[0].rate, 10090);
}

TEST_F(LoginModelTest, AddDeleteAndLevelLookups) {
  load({Value(int64_t{5})}, {Value(30)}, {Value(1)});
  GameData::instance().curServerId = 1;
  model.addRoleInfo(Value(int64_t{6}), "new", 11, 1, 1);
  EXPECT_EQ(model.getRoleList().back().rate, 1001) << "appended without re-sorting";
  EXPECT_EQ(model.getRoleLevel(Value("5")), 30);
  EXPECT_EQ(model.getRoleLevel(Value(int64_t{99})), 1);
  // Unlike getRoleLevel, which finds id 5 by the text "5", deletion does not convert, so this call
  // removes nothing.
  model.deleteRoleInfo(Value("5"));  // stored ids are compared as they are
  EXPECT_EQ(model.getRoleList().size(), 2u);
  model.deleteRoleInfo(Value(int64_t{5}));
  EXPECT_EQ(ids(), (std::vector<int64_t>{6}));
  model.deleteRoleInfo(Value(int64_t{77}));
  EXPECT_EQ(model.getRoleList().size(), 1u);
}

}  // namespace
