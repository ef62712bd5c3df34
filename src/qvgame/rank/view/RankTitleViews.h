// The popups of ranking titles gained and lost: the corner tip naming the
// ranking, with a button to it, and the larger popup that shows one gained
// title with its picture and attributes, or the text of a title lost or
// changed, one series after another.
#pragma once

#include <vector>

#include "qvgame/chengwei/model/chengweiModel.h"
#include "qvgame/mvc/BaseView.h"

namespace game {

// The texts of a title lost, and of a title changed for another (rich text).
std::string rankTitleLostText(const std::string& ranking, const std::string& title);
std::string rankTitleChangedText(const std::string& ranking, const std::string& lost, const std::string& gained);

class RankTitleChange : public BaseView {
  CLIENT_CLASS(RankTitleChange, BaseView, "qvgame.rank.view.RankTitleChange")

 public:
  static void declareClassValues(core::ClassValues& v);
  void ctor(const ViewOptions& options);
  void active(const ViewArgs& args) override { BaseView::active(args); }
  void deactive() override {}

  // The change set's groups by place: the group at place 1 is shown and taken
  // off, the following places moving up by one; a set without a group at
  // place 1 shows nothing.
  void showMoreTitle(const TitleChangeTable& changes);
  // One change; a gain may carry its own picture and attribute id.
  void showOneTitle(const TitleChange& change, const std::string& path = "", int64_t attrId = 0);
  void onPutOn();
  size_t queued() const { return queue_.size(); }
  bool gainShown() const;
  bool lossShown() const;

 private:
  void showNext();
  void showGroup(const std::vector<TitleChange>& group);
  TitleChangeTable queue_;
};

class TipRankChange : public BaseView {
  CLIENT_CLASS(TipRankChange, BaseView, "qvgame.rank.view.TipRankChange")

 public:
  static void declareClassValues(core::ClassValues& v);
  void ctor(const ViewOptions& options);
  void active(const ViewArgs& args) override { BaseView::active(args); }
  void deactive() override {}
  void updateViewInfo(std::vector<TitleChange> changes);

 private:
  std::vector<TitleChange> showData_;
};

}  // namespace game
