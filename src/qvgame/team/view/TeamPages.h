// The five pages of the team window and the one-tab frame around it. Each
// page lists its rows in the skin's list "list" (one row per record, filled
// as rows come into view) and follows the team events it names.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "qvgame/friend/FriendController.h"
#include "qvgame/mvc/BaseView.h"
#include "qvgame/team/model/TeamModel.h"
#include "qvgame/viewBase/BaseBigView.h"

namespace qv {
class ListView;
}

namespace game {

// Level texts of the team pages: a plain number below 1000, else
// "%d转%d级" with the reincarnations and the level within; the my-team page
// adds the job name.
std::string teamLevelText(int64_t level);
std::string teamLevelJobText(int64_t level, int64_t job);

class TeamListPage : public BaseView {
  CLIENT_CLASS(TeamListPage, BaseView, "qvgame.team.view.TeamListPage")

 public:
  void active(const ViewArgs& args) override;
  void deactive() override {}
  int rowCount() const;
  // The row widget shown for record `index` (from 0), or nullptr.
  qv::Widget* rowAt(int index) const;

 protected:
  virtual void fillRow(qv::Widget* row, int index) { (void)row, (void)index; }
  void rebuild(int count);
  qv::ListView* list() const;
  // Binds a click on the widget `name` (inside `row` when given) to `onClick`.
  void bindClick(qv::Widget* row, const std::string& name, ViewBinding::Callback onClick);
};

class MyTeamView : public TeamListPage {
  CLIENT_CLASS(MyTeamView, TeamListPage, "qvgame.team.view.MyTeamView")

 public:
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void addAllGlobalEventHandler() override;

  void refreshRows();
  void selectMember(int64_t playerId);
  void onAction(int button);
  std::optional<int64_t> selected() const { return selected_; }

 private:
  void fillRow(qv::Widget* row, int index) override;
  void showBonus();
  void showNoTeam();
  std::vector<TeamMember> rows_;
  std::optional<int64_t> selected_;
};

class NearbyTeam : public TeamListPage {
  CLIENT_CLASS(NearbyTeam, TeamListPage, "qvgame.team.view.NearbyTeam")

 public:
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void addAllGlobalEventHandler() override;
  void refreshRows();
  void apply(int index);

 private:
  void fillRow(qv::Widget* row, int index) override;
  std::vector<NearbyTeamRecord> rows_;
};

class NearbyPlayer : public TeamListPage {
  CLIENT_CLASS(NearbyPlayer, TeamListPage, "qvgame.team.view.NearbyPlayer")

 public:
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void addAllGlobalEventHandler() override;
  void refreshRows();
  void invite(int index);
  std::optional<int64_t> lastInvited() const { return lastInvited_; }

 private:
  void fillRow(qv::Widget* row, int index) override;
  std::vector<NearbyPlayerRecord> rows_;
  std::optional<int64_t> lastInvited_;
};

class ApplyJoinTeam : public TeamListPage {
  CLIENT_CLASS(ApplyJoinTeam, TeamListPage, "qvgame.team.view.ApplyJoinTeam")

 public:
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void addAllGlobalEventHandler() override;
  // Agrees (true) or refuses the request of row `index`.
  void answer(int index, bool agree);
  const std::vector<TeamRequest>& rows() const { return rows_; }

 private:
  void fillRow(qv::Widget* row, int index) override;
  void onAdded(const core::Value& e);
  void onErased(const core::Value& e);
  std::vector<TeamRequest> rows_;
};

class MyFriendView : public TeamListPage {
  CLIENT_CLASS(MyFriendView, TeamListPage, "qvgame.team.view.MyFriendView")

 public:
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void refreshRows();
  void invite(int index);

 private:
  void fillRow(qv::Widget* row, int index) override;
  std::vector<FriendRecord> rows_;
};

}  // namespace game
