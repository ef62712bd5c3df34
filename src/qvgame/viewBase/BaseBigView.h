// The tabbed window bases. A feature window declares its frame skin
// (UI_FILENAME, one of the shared frames such as "ui/baseBigWin.ui"), its
// title (TITLE_NAME: a text, or a picture name ending in ".png") and its page
// rows (PAGECONFIG, a typed game::PageConfig), and defines onChangePage. The
// base binds the frame's close button to the window's close(), builds a tab
// per row and opens each tab's page view lazily, as a child view, at its first
// selection; later selections only show and hide the pages.
//
// Construction may run twice on one window (feature classes call the base's
// ctor again): the tabs are rebuilt in place, one binding per button, and the
// pages already open are kept.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "qvgame/mvc/BaseView.h"
#include "qvgame/viewBase/TabPages.h"

namespace game {

class BaseBigView : public BaseView {
  CLIENT_CLASS(BaseBigView, BaseView, "qvgame.viewBase.BaseBigView")
 public:
  void ctor(const ViewOptions& options);
  void dtor();

  // Builds the tab buttons from PAGECONFIG; an override calls this first.
  virtual void initPage();
  // Selects tab i (checks first); false when refused.
  virtual bool selectPage(int index);
  // Called after a tab was selected, with its page view.
  virtual void onChangePage(int index, BaseView* page) {
    (void)index;
    (void)page;
  }
  // The window's own say on a tab whose row has a feature id.
  virtual std::optional<bool> showPageBtn(int index) {
    (void)index;
    return std::nullopt;
  }
  // Where other features open the window on a given tab.
  virtual void onClickPageIndex(int index) { selectPage(index); }
  // Shown again (a window above it closed): its other views follow, but of
  // its tab pages only the selected one; the others stay hidden.
  void onShow() override;

  const PageConfig& pageConfig() const { return tabs_.rows(); }
  std::map<int, std::weak_ptr<BaseView>>& pageUIs() { return tabs_.pageUIs; }
  std::map<int, qv::Widget*>& pageBtns() { return tabs_.pageBtns; }
  int curSelcetIndex() const { return tabs_.curSelcetIndex; }
  // The frame's title as shown: the title text, or the title picture.
  std::string titleShown() const;

 protected:
  void buildFrame();
  TabPages<std::weak_ptr<BaseView>> tabs_;
};

// A tabbed window whose tab strip can be moved; used as a second tab level.
class BaseBigView3 : public BaseBigView {
  CLIENT_CLASS(BaseBigView3, BaseBigView, "qvgame.viewBase.BaseBigView3")
 public:
  void setFenYePos(float x, float y);
};

class BaseBigView4 : public BaseBigView {
  CLIENT_CLASS(BaseBigView4, BaseBigView, "qvgame.viewBase.BaseBigView4")
};

class BaseMidView : public BaseBigView {
  CLIENT_CLASS(BaseMidView, BaseBigView, "qvgame.viewBase.BaseMidView")
};

// A framed window without base tabs: the frame skin UI_BASE_FILENAME is put
// behind the content skin (UI_FILENAME), with the title and the close control.
class BaseBigView2 : public BaseView {
  CLIENT_CLASS(BaseBigView2, BaseView, "qvgame.viewBase.BaseBigView2")
 public:
  void ctor(const ViewOptions& options);
  qv::Widget* frame() const { return frame_.get(); }

 private:
  engine::Weak<qv::Widget> frame_;
};

class BaseBigView5 : public BaseBigView2 {
  CLIENT_CLASS(BaseBigView5, BaseBigView2, "qvgame.viewBase.BaseBigView5")
};

// A small window: the common rules only.
class BaseMiniView : public BaseView {
  CLIENT_CLASS(BaseMiniView, BaseView, "qvgame.viewBase.BaseMiniView")
};

// An entry dialog opened from a non-player character, with a settable title.
class BaseEnterView : public BaseView {
  CLIENT_CLASS(BaseEnterView, BaseView, "qvgame.viewBase.BaseEnterView")
 public:
  void setTitle(const std::string& text);
  // Called right after the dialog was opened for a non-player character.
  virtual void update(int64_t npcId) { (void)npcId; }
};

}  // namespace game
