// The activity window bases.
//
// BaseActView is the window of one activity family: a left list with a tab
// per PAGECONFIG row (label from `tilte`, a title picture when it ends in
// ".png"), and the page view of the selected tab on the right, opened lazily
// as a child view. Selecting a tab tells the activity manager, which asks the
// family for the tab's data and hands them to the page (BaseActView2).
//
// The frame skin "ui/BaseActView.ui" (or a feature's own skin with the same
// widget names) holds: `lv_left` (the tab list) with its row template
// `tabItem` (children `img_title`, `lab_title`, `img_sel`; cloned per row and
// stacked from the top), `lab_des`
// (activity description), `lab_time` (activity time), `lab_info1` and
// `lab_info2` (corner information), `con_top_des` (the description strip),
// `con_type1` ... `con_type4` (layout variants, whose pictures are
// `img_pic1`, `img_pic2`, ...), `btnClose`, and the title (`title` picture
// or `lblTitle` text).
//
// Both bases may be constructed or destroyed twice on one object (features
// call the base's hooks again from their own); a repeat leaves the same state.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/base/Value.h"
#include "qvgame/mvc/BaseView.h"
#include "qvgame/viewBase/TabPages.h"

namespace game {

// The layout variants and the pictures shared by both activity bases.
class ActFrame {
 public:
  // Shows `con_type<viewType>` only.
  static void applyViewType(BaseView& view, int viewType);
  // The pictures of the current variant, in order.
  static void applyBasePic(BaseView& view, int viewType, const std::vector<std::string>& pictures);
};

class BaseActView : public BaseView {
  CLIENT_CLASS(BaseActView, BaseView, "qvgame.viewBase.BaseActView")

 public:
  void ctor(const ViewOptions& options);
  void dtor();

  // Builds the left tab list from PAGECONFIG and selects the first tab;
  // feature classes call it from their own initView (in active).
  virtual void initView();
  // Marks the tab selected, shows its page and asks the activity manager
  // for its data; false for a tab that does not exist.
  virtual bool selectPage(int index);
  // Refreshes the activity time text and is_open from the activity manager.
  virtual void cutDownTime();
  // The corner information labels: 1 left, 2 right (a tap on 2 reaches onLabelClicked).
  void set_activity_info(int which, const std::string& richText);
  virtual void onLabelClicked() {}
  void setViewType(int viewType);
  void setBasePic(const std::vector<std::string>& pictures);
  void setBasePic(const std::string& picture) { setBasePic(std::vector<std::string>{picture}); }
  void setTopDesVisible(bool visible);
  // Called after a tab was selected.
  virtual void onChangePage(int index) { (void)index; }

  const PageConfig& pageConfig() const { return rows_; }
  std::string titleShown() const;

  // Set by the feature's constructor, before initView.
  int actType = 0;
  int actBtnType = 0;
  // The selected tab, the tab widgets by tab, the left list, the labels.
  int _page_index = 0;
  std::map<int, qv::Widget*> _m_node;
  qv::Widget* s_left_list_view = nullptr;
  qv::Widget* act_des = nullptr;
  qv::Widget* act_time = nullptr;
  bool is_open = false;
  // The page views opened by tab; a page that closed itself reads as gone.
  std::map<int, std::weak_ptr<BaseView>> pageUIs;
  int viewType = 1;

 private:
  void fillTab(int index, qv::Widget* tab);
  void placePage(BaseView& page);
  PageConfig rows_;
};

// An activity page shown inside an activity family window.
class BaseActView2 : public BaseView {
  CLIENT_CLASS(BaseActView2, BaseView, "qvgame.viewBase.BaseActView2")

 public:
  void ctor(const ViewOptions& options);
  void dtor();

  // The activity manager's refresh: hands both on to _updateViewInfo, then
  // writes the activity's description.
  void updateViewInfo(int actType, const core::Value& record);
  // The description of the tab's first prize row (`des`) into `act_des`, as text; replaceable.
  virtual void setActDes();
  // Every page redraws here; the base keeps the type and the record.
  virtual void _updateViewInfo(int type, const core::Value& record);
  // Lays out the page frame for viewType; pages call it from their own initView.
  virtual void initView();
  // Draws an award into a tile: icon, count, and the name in its quality
  // colour when asked. The tile keeps the item type as its parameter "item_type".
  // A tap on the tile shows the item's tips; no item type leaves the tile as it was.
  void set_item_view(qv::Widget* tile, int64_t itemType, double count, bool showName = false);
  void setBasePic(const std::vector<std::string>& pictures);
  void setBasePic(const std::string& picture) { setBasePic(std::vector<std::string>{picture}); }
  // The frame's right-hand panels are view types 1 to 4.
  static constexpr int kViewTypes = 4;
  // Shows panel `type` at once; a number that is no panel changes nothing.
  void setViewType(int type);
  void setViewShowType() { initView(); }
  void set_activity_time(const std::string& richText);
  void setTopDesVisible(bool visible);
  // The default tap handler of a claim button: claims the reward whose
  // module index the button carries as its integer parameter "module_index".
  virtual void req_get_award(const qv::EventArgs& args);
  // Called once a second while the page lives (the frame's own timer, set
  // up at construction): writes the selected tab's countdown from the
  // activity manager; pages with a clock of their own replace it.
  virtual void cutDownTime();
  // The ranking pages redraw their first-ranked player's figure here.
  virtual void updateEquipView() {}

  qv::Widget* lab_time = nullptr;
  qv::Widget* act_des = nullptr;
  int viewType = 1;
  int actType = 0;
  core::Value configData;
  core::Value moudleData;
};

}  // namespace game
