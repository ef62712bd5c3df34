// GmTestView: the developer command panel of desktop builds, opened only by
// the global controller's openGmView (the desktop keys F2 and F3). Page 1
// lists the GM presets and the search results; a row's click sends the
// preset. Page 2 edits the drawing offsets of models and saves them. The
// server's open and merge figures are written on every opening.
#pragma once

#include <vector>

#include "qvgame/global/view/GmCommands.h"
#include "qvgame/mvc/BaseView.h"

namespace game {

class GmTestView : public BaseView {
  CLIENT_CLASS(GmTestView, BaseView, "qvgame.global.view.GmTestView")

 public:
  static void declareClassValues(core::ClassValues& v);
  // Adds the panel's row to the UI list (once).
  static void addUIRow();

  void ctor();
  void active(const ViewArgs& args) override;
  void deactive() override { BaseView::deactive(); }

  // With an id the second page shows.
  void updateIndex(std::optional<int> id);

  const std::vector<gm::GmRow>& rows() const { return rows_; }
  const std::vector<gm::GmMatch>& results() const { return results_; }
  int64_t modelId() const { return modelId_; }
  gm::Offset edited() const { return {x_, y_}; }
  const gm::OffsetTable& offsets() const { return offsets_; }
  // The model shown in `modelNode`, or none.
  engine::Node* preview() const;

 private:
  void onTextChanged(const qv::EventArgs&);
  void onItemAdd(const qv::EventArgs& e) { fillRow(e.item, e.index + 1 <= int(rows_.size()) ? e.index + 1 : 0); }
  void onItemAdd2(const qv::EventArgs& e);
  void fillRow(qv::Widget* row, int gmRow);
  void OnItemClick(const qv::EventArgs& e);
  void onClose(const qv::EventArgs&) { close(); }
  // The offset editor.
  void onBtn1(const qv::EventArgs&);
  void onBtn2(const qv::EventArgs&);
  void onBtn3(const qv::EventArgs&);
  void onJian(const qv::EventArgs&) { --modelId_; showModel(); }
  void onJia(const qv::EventArgs&) { ++modelId_; showModel(); }
  void onJianX(const qv::EventArgs&) { --x_; apply(); }
  void onJiaX(const qv::EventArgs&) { ++x_; apply(); }
  void onJianY(const qv::EventArgs&) { --y_; apply(); }
  void onJiaY(const qv::EventArgs&) { ++y_; apply(); }
  void onSave(const qv::EventArgs&);
  void showModel();
  void apply();
  void setOpenOreMergeDay();
  int64_t numberIn(const char* box) const;
  void setText(const char* name, const std::string& text) const;

  std::vector<gm::GmRow> rows_;
  std::vector<gm::GmMatch> results_;
  gm::OffsetTable offsets_;
  int64_t modelId_ = 0;
  int64_t x_ = 0, y_ = 0;
};

}  // namespace game
