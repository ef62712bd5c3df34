// Scrolling widgets.
//
// ScrollView: a clipped view over an inner container. The scroll offset runs
// from 0 (top, or left when horizontal) to getMaxOffset(). Events: "Scrolling"
// for each move by a drag or an animated scroll; "ContainerMoved" for every
// move of the container; "PositionChanged" when a move comes to rest (end of
// a drag, of an animated scroll, or a jump); "ScrollToTop" when the offset
// reaches 0 from below; "AutoScrollEnded" when an animated scroll ends.
// `position` of the records carries the offset in x (horizontal) or y.
//
// ListView: rows in a scroll view. Two ways to fill it:
//  - virtual rows: setItemCount(n) with a row template; only rows in view
//    exist. A row coming into view raises "ItemAdd" (`index` from 0, `item`
//    the row widget); one leaving raises "ItemRemove" and its widget is kept
//    for reuse by the next row that comes into view. "EndIndexChanged"
//    reports the index of the last row in view when it changes.
//  - custom items: pushBackCustomItem / insertCustomItem / removeItem, laid
//    out one after another with their own sizes; no item events.
//
// GridView: a paged list: each row is a page of the view's size, scrolled
// sideways page by page; the current page and its neighbours exist.
// "PageIndexChanged" reports the new current page.
#pragma once

#include <vector>

#include "platform/qv/Widget.h"

namespace qv {

class ScrollView : public Widget {
 public:
  enum class Direction { Vertical, Horizontal };
  static ScrollView* create(const std::string& name = "");
  ScrollView();
  const char* getTypeName() const override { return "ScrollView"; }

  void setDirection(Direction d);
  Direction getDirection() const { return direction_; }
  Widget* getInnerContainer() const { return container_.get(); }
  void setInnerContainerSize(const engine::Size& size);
  engine::Size getInnerContainerSize() const { return container_->getContentSize(); }
  void setContentSize(const engine::Size& size) override;

  float getScrollOffset() const { return offset_; }
  float getMaxOffset() const;
  // Jumps there (clamped).
  void jumpToOffset(float offset);
  void jumpToTop() { jumpToOffset(0); }
  void jumpToBottom() { jumpToOffset(getMaxOffset()); }
  // Scrolls there over `seconds` (at once when 0).
  void scrollToOffset(float offset, float seconds);
  void scrollToTop(float seconds) { scrollToOffset(0, seconds); }
  void scrollToBottom(float seconds) { scrollToOffset(getMaxOffset(), seconds); }
  bool isAutoScrolling() const { return autoScrolling_; }
  bool isDragging() const { return dragging_; }
  // Whether the view draws its scroll bar (on by default).
  void setScrollBarEnabled(bool on) { scrollBar_ = on; }
  bool isScrollBarEnabled() const { return scrollBar_; }

  // Adds a child to the inner container.
  void addItemChild(Widget* child) { container_->addChild(child, child->getLocalZOrder()); }

  bool isScrollContainer() const override { return true; }
  void onTouchBegan(const EventArgs& touch) override;
  void onTouchMoved(const EventArgs& touch, bool inside) override;
  void onTouchEnded(const EventArgs& touch, bool inside) override;
  void onTouchCancelled(const EventArgs& touch) override;
  void scrollDragBegin(const engine::Vec2& point) override;
  void scrollDragMove(const engine::Vec2& point) override;
  void scrollDragEnd(const engine::Vec2& point) override;
  void scrollHold() override { autoScrolling_ = false; }
  void scrollSettle() override;
  void updateWidget(float dt) override;
  bool needsFrameUpdates() const override { return autoScrolling_; }
  bool applyProperty(const std::string& key, const nlohmann::json& value) override;
  void onSkinLoaded() override;

 protected:
  Widget* makeEmptyCopy() const override { return new ScrollView(); }
  void copyStateFrom(const Widget& other) override;
  void cloneChildrenInto(Widget* copy) const override;
  // Children of the container that the view made itself (rows), not copied.
  virtual bool isOwnRow(const Widget* child) const { (void)child; return false; }
  // Moves the container; `byUser` for drags and animated scrolls.
  void setOffset(float offset, bool byUser);
  void placeContainer();
  void raiseOffsetEvent(const std::string& name);
  // Called after every change of the offset or of the view's size.
  virtual void onOffsetChanged() {}
  // Where a drag that ends at this offset comes to rest (paging snaps).
  virtual float restingOffset(float offset, float dragDelta) const { (void)dragDelta; return offset; }
  float viewLength() const;

  engine::RefPtr<Widget> container_;
  Direction direction_ = Direction::Vertical;
  float offset_ = 0;
  bool dragging_ = false;
  bool dragMoved_ = false;
  engine::Vec2 dragStart_;
  float dragStartOffset_ = 0;
  bool autoScrolling_ = false;
  bool scrollBar_ = true;
  float autoFrom_ = 0, autoTo_ = 0, autoTime_ = 0, autoDuration_ = 0;
};

class ListView : public ScrollView {
 public:
  static ListView* create(const std::string& name = "");
  const char* getTypeName() const override { return "ListView"; }

  // --- virtual rows ---
  // The widget cloned for each row (retained; taken out of any parent).
  void setItemTemplate(Widget* templ);
  Widget* getItemTemplate() const { return template_.get(); }
  // Row size; by default the template's size.
  void setItemSize(const engine::Size& size) { itemSize_ = size; relayout(); }
  engine::Size getItemSize() const;
  void setItemGap(float gap) { gap_ = gap; relayout(); }
  float getItemGap() const { return gap_; }
  // Sets the number of rows: rows beyond it leave, rows coming into view arrive.
  void setItemCount(int count);
  int getItemCount() const { return count_; }
  // Raises "ItemRemove" and then "ItemAdd" again for every row in view.
  void refreshItems();
  // The row widget of an index while it is in view, else nullptr.
  Widget* getVisitItem(int index) const;
  // Indexes of the rows in view, ascending.
  std::vector<int> getVisibleIndices() const;
  int getStartIndex() const { return first_; }
  int getEndIndex() const { return last_; }
  // Jumps so that the row is at the top (left) of the view.
  void jumpToIndex(int index);
  void scrollToIndex(int index, float seconds);
  // Widgets waiting for reuse.
  size_t getRecycledCount() const { return pool_.size(); }
  // How many row widgets were ever made (reuse keeps this small).
  int getCreatedRowCount() const { return createdRows_; }
  // Snaps drags to whole rows.
  void setPagingEnabled(bool on) { paging_ = on; }
  bool isPagingEnabled() const { return paging_; }

  // --- custom items ---
  void pushBackCustomItem(Widget* item);
  void insertCustomItem(Widget* item, int index);
  void removeItem(int index);
  void removeAllItems();
  std::vector<Widget*> getItems() const;
  Widget* getItem(int index) const;
  // -1 when not an item of this list.
  int getIndex(Widget* item) const;

  bool applyProperty(const std::string& key, const nlohmann::json& value) override;
  void onSkinLoaded() override;
  void setContentSize(const engine::Size& size) override;

 protected:
  Widget* makeEmptyCopy() const override { return new ListView(); }
  void copyStateFrom(const Widget& other) override;
  void cloneChildrenInto(Widget* copy) const override;
  bool isOwnRow(const Widget* child) const override;
  void onOffsetChanged() override;
  float restingOffset(float offset, float dragDelta) const override;
  float stride() const;
  void relayout();
  void layoutCustomItems();
  void updateVisibleRows();
  virtual int bufferRows() const { return 0; }
  virtual Widget* makeRow();
  void placeRow(Widget* row, int index);
  void removeRow(int index);

  engine::RefPtr<Widget> template_;
  std::string templateName_;
  engine::Size itemSize_;
  float gap_ = 0;
  bool paging_ = false;
  int count_ = 0;
  int first_ = -1, last_ = -1;
  std::vector<std::pair<int, engine::RefPtr<Widget>>> rows_;  // rows in view by index
  std::vector<engine::RefPtr<Widget>> pool_;
  std::vector<engine::RefPtr<Widget>> custom_;
  int createdRows_ = 0;
};

class GridView : public ListView {
 public:
  static GridView* create(const std::string& name = "");
  GridView();
  const char* getTypeName() const override { return "GridView"; }
  void setPageCount(int count) { setItemCount(count); }
  int getPageCount() const { return getItemCount(); }
  int getCurPageIndex() const { return currentPage_; }
  // Shows a page (clamped), over `seconds` (at once when 0).
  void scrollToPage(int index, float seconds = 0);
  void setContentSize(const engine::Size& size) override;

 protected:
  Widget* makeEmptyCopy() const override { return new GridView(); }
  void onOffsetChanged() override;
  float restingOffset(float offset, float dragDelta) const override;
  int bufferRows() const override { return 1; }
  Widget* makeRow() override;
  int currentPage_ = 0;
};

}  // namespace qv
