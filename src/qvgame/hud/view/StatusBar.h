// The status bar: the small window listing the statuses of one actor, each
// with its icon, name, description and a running countdown. The heads open
// it by name and hand it the actor with setRoleID. For the main player the
// rebirth cooldown is listed as a status of its own. Rows go when their time
// is up; the window closes itself when its last row goes.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "qvgame/mvc/BaseView.h"

class ObjectVo;
class StatusVo;

namespace game {

class StatusBar : public BaseView {
  CLIENT_CLASS(StatusBar, BaseView, "qvgame.global.view.StatusBar")

 public:
  // The rebirth cooldown's own status id (a row of the status table).
  static constexpr int64_t kRebirthStatusId = 99999999999;
  static constexpr size_t kMaxRowsShown = 3;

  static void declareClassValues(core::ClassValues& v);
  void ctor(const ViewOptions& options);
  void dtor();
  void active(const ViewArgs& args) override;
  void deactive() override { BaseView::deactive(); }
  void addAllGlobalEventHandler() override;

  void setRoleID(std::optional<int64_t> roleId);
  // The rows shown now, by status id.
  const std::map<int64_t, qv::Widget*>& rows() const { return rows_; }
  // The time text of a status's row ("" without a row).
  std::string timeText(int64_t statusId) const;

  void onClose(const qv::EventArgs&) { close(); }

 private:
  void addRow(int64_t statusId, const std::string& icon, const std::string& name, const std::string& desc);
  bool addStatus(const StatusVo& s);
  void removeRow(int64_t statusId);
  void countDown();
  // false when the row was removed.
  bool updateRow(int64_t statusId, int64_t leftMs);
  int64_t rebirthLeft() const;
  bool forMainPlayer() const;
  int statusCount() const;
  void layout();
  void clearRows();

  int64_t roleId_ = 0;
  std::weak_ptr<ObjectVo> vo_;
  std::map<int64_t, qv::Widget*> rows_;
  // The status ids of the rows in the order they were added (the list's order, top first).
  std::vector<int64_t> order_;
  core::TimerId timer_ = core::kNoTimer;
  bool closing_ = false;
};

}  // namespace game
