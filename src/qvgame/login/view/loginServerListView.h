// The server picker of the login screen: the last and the recommended server
// as quick buttons, a tab of the servers on which the account has roles, one
// tab per block of 50 servers (newest block first), and the rows of the
// chosen tab with their state marks. A server under maintenance is greyed and
// cannot be chosen; choosing one closes the picker and makes it the login
// screen's server.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/base/Value.h"
#include "qvgame/login/LoginScreens.h"
#include "qvgame/mvc/BaseView.h"

namespace game {

class loginServerListView : public BaseView, public ServerListScreen {
  CLIENT_CLASS(loginServerListView, BaseView, "qvgame.login.view.loginServerListView")

 public:
  static constexpr int PAGE_SIZE = 50;

  static void declareClassValues(core::ClassValues& v);
  void ctor();
  void dtor();
  void active(const ViewArgs& args) override;
  void deactive() override;

  // Fills the whole picker from the login road's server state; `list` is
  // the server map, kept as given.
  void updateList(const core::Value& list) override;
  // Shows the tab of a page: 0 the servers with roles, 1 and up the blocks.
  void selectPage(int page);
  int currentPage() const { return curPage_; }
  int tabCount() const { return tabCount_; }
  // The sorted server ids (newest first) and the servers with roles.
  const std::vector<int64_t>& serverIds() const { return ids_; }

  // The label of tab t of T tabs for the build's channel.
  static std::string tabLabel(int t, int tabs, const std::string& channel);

  // Widget events.
  void onClose(const qv::EventArgs&);
  void onHaveBtn(const qv::EventArgs&);
  void onTabAdd(const qv::EventArgs& e);
  void onTabRemove(const qv::EventArgs& e);
  void onRowAdd(const qv::EventArgs& e);
  void onChoose(const qv::EventArgs& e);

 private:
  // Shows a server record on a row or quick button (nothing for nil).
  void fillServer(qv::Widget* w, const core::Value& record, bool isNew);
  void setTabSelected(qv::Widget* tab, bool on);

  core::Value list_;
  std::vector<int64_t> ids_;
  std::vector<int64_t> mine_;
  int tabCount_ = 0;
  int curPage_ = -1;
  std::map<int, qv::Widget*> tabs_;
};

}  // namespace game
