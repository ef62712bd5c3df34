/*
 * Scrolls a container of widgets inside a clipped view, and builds lists and pages on top of that.
 * offset_ is the central scroll state: drags, jumps and timed scrolls pass through setOffset(),
 * which clamps it, moves the container, calls onOffsetChanged() and then raises events. The list
 * answers that hook by keeping just the rows near the view and reusing the widgets of rows that
 * left, while the paged view also reports its current page. When a drag ends, restingOffset()
 * picks the place to stop. Handlers may change or destroy the view, so several methods hold a
 * reference to it meanwhile.
 */
#include "platform/qv/ScrollView.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

#include "platform/qv/WidgetManager.h"

namespace qv {

// ---------------- ScrollView ----------------

ScrollView* ScrollView::create(const std::string& name) {
  auto* w = new ScrollView();
  w->setName(name);
  w->autorelease();
  return w;
}

ScrollView::ScrollView() {
  touchEnabled_ = true;
  clipping_ = true;
  Widget* c = Widget::create("");
  c->setAnchorPoint(engine::Vec2(0, 0));
  container_ = c;
  addChild(c);
}

void ScrollView::setDirection(Direction d) {
  direction_ = d;
  setOffset(offset_, false);
}

float ScrollView::viewLength() const {
  return direction_ == Direction::Vertical ? getContentSize().height : getContentSize().width;
}

float ScrollView::getMaxOffset() const {
  engine::Size inner = container_->getContentSize();
  float innerLen = direction_ == Direction::Vertical ? inner.height : inner.width;
  return std::max(0.0f, innerLen - viewLength());
}

void ScrollView::setInnerContainerSize(const engine::Size& size) {
  engine::Size s = size;
  // The container is never smaller than the view.
  s.width = std::max(s.width, getContentSize().width);
  s.height = std::max(s.height, getContentSize().height);
  container_->setContentSize(s);
  // A smaller container can leave the old offset past the end. The hook runs even if the offset
  // stays, since a new size can bring other rows into view; no offset event is raised for the
  // clamping.
  offset_ = std::clamp(offset_, 0.0f, getMaxOffset());
  placeContainer();
  onOffsetChanged();
}

void ScrollView::setContentSize(const engine::Size& size) {
  Widget::setContentSize(size);
  if (!container_) return;
  engine::Size inner = container_->getContentSize();
  setInnerContainerSize(engine::Size(std::max(inner.width, size.width), std::max(inner.height, size.height)));
}

// Offset 0 shows the start of the content. With a view 100 high and a container of 300, offset 0
// puts the container at y = -200, so the tops meet, and offset 200 puts it at 0, so the bottoms
// meet. Horizontally, a larger offset moves it left.
void ScrollView::placeContainer() {
  engine::Size inner = container_->getContentSize();
  if (direction_ == Direction::Vertical)
    container_->setPosition(engine::Vec2(0, getContentSize().height - inner.height + offset_));
  else
    container_->setPosition(engine::Vec2(-offset_, 0));
}

void ScrollView::raiseOffsetEvent(const std::string& name) {
  EventArgs args;
  args.position = direction_ == Direction::Vertical ? engine::Vec2(0, offset_) : engine::Vec2(offset_, 0);
  fireEvent(name, args);
}

// An unchanged offset ends here without events. Otherwise the hook runs first, so rows are up to
// date when handlers see "Scrolling", raised for drags and timed scrolls, and then
// "ContainerMoved". "ScrollToTop" comes on arriving at 0 from further on, in either direction
// mode.
void ScrollView::setOffset(float offset, bool byUser) {
  float next = std::clamp(offset, 0.0f, getMaxOffset());
  if (next == offset_) return;
  float before = offset_;
  offset_ = next;
  placeContainer();
  engine::RefPtr<Widget> keep(this);
  onOffsetChanged();
  if (byUser) raiseOffsetEvent("Scrolling");
  raiseOffsetEvent("ContainerMoved");
  if (offset_ == 0 && before > 0) raiseOffsetEvent("ScrollToTop");
}

// Stops a timed scroll first, or its next step would pull the offset away again.
void ScrollView::jumpToOffset(float offset) {
  autoScrolling_ = false;
  float before = offset_;
  setOffset(offset, false);
  if (offset_ != before) raiseOffsetEvent("PositionChanged");
}

void ScrollView::scrollToOffset(float offset, float seconds) {
  float target = std::clamp(offset, 0.0f, getMaxOffset());
  if (seconds <= 0) {
    jumpToOffset(target);
    return;
  }
  autoScrolling_ = true;
  autoFrom_ = offset_;
  autoTo_ = target;
  autoTime_ = 0;
  autoDuration_ = seconds;
  WidgetManager::getSingleton().trackUpdates(this);
}

void ScrollView::updateWidget(float dt) {
  if (!autoScrolling_) return;
  autoTime_ += dt;
  // Time is capped at the duration, so a long frame cannot overshoot. Halfway, t = 0.5 gives 1 -
  // 0.25 = 0.75: a scroll from 0 to 200 is already at 150.
  float t = std::min(1.0f, autoTime_ / autoDuration_);
  // Eases out: fast start, gentle stop.
  float eased = 1.0f - (1.0f - t) * (1.0f - t);
  engine::RefPtr<Widget> keep(this);
  setOffset(autoFrom_ + (autoTo_ - autoFrom_) * eased, true);
  // Handlers run by setOffset() may have jumped elsewhere or begun a drag, which clears
  // autoScrolling_; the end events are then left out.
  if (t >= 1.0f && autoScrolling_) {
    autoScrolling_ = false;
    raiseOffsetEvent("PositionChanged");
    raiseOffsetEvent("AutoScrollEnded");
  }
}

void ScrollView::scrollDragBegin(const engine::Vec2& point) {
  dragging_ = true;
  dragMoved_ = false;
  autoScrolling_ = false;
  dragStart_ = point;
  dragStartOffset_ = offset_;
}

void ScrollView::scrollDragMove(const engine::Vec2& point) {
  if (!dragging_) return;
  if (point.distance(dragStart_) > WidgetManager::kScrollThreshold) dragMoved_ = true;
  // Content follows the finger: up (vertical) or left (horizontal) scrolls on.
  float delta = direction_ == Direction::Vertical ? point.y - dragStart_.y : dragStart_.x - point.x;
  // Measured from the start of the drag rather than from the last move, so clamping at an end
  // loses nothing. From offset 30, a finger moving up from 100 to 160 gives 90.
  setOffset(dragStartOffset_ + delta, true);
}

// The drag flag is cleared before the resting place is chosen, with the whole drag as its delta.
// If the view must still glide there, "PositionChanged" follows from updateWidget() at the end;
// otherwise it is raised here, if the drag moved the content.
void ScrollView::scrollDragEnd(const engine::Vec2& point) {
  if (!dragging_) return;
  scrollDragMove(point);
  dragging_ = false;
  float delta = offset_ - dragStartOffset_;
  float rest = std::clamp(restingOffset(offset_, delta), 0.0f, getMaxOffset());
  if (rest != offset_) scrollToOffset(rest, 0.2f);
  else if (offset_ != dragStartOffset_) raiseOffsetEvent("PositionChanged");
}

void ScrollView::scrollSettle() {
  if (dragging_ || autoScrolling_) return;
  float rest = std::clamp(restingOffset(offset_, 0), 0.0f, getMaxOffset());
  if (rest != offset_) scrollToOffset(rest, 0.2f);
}

void ScrollView::onTouchBegan(const EventArgs& touch) {
  Widget::onTouchBegan(touch);
  scrollDragBegin(touch.position);
}

void ScrollView::onTouchMoved(const EventArgs& touch, bool inside) {
  Widget::onTouchMoved(touch, inside);
  scrollDragMove(touch.position);
}

void ScrollView::onTouchEnded(const EventArgs& touch, bool inside) {
  engine::RefPtr<Widget> keep(this);
  bool moved = dragMoved_;
  scrollDragEnd(touch.position);
  fireEvent("TouchEnded", touch);
  // A touch that already dragged the content is no click, nor is one whose handlers destroyed the
  // view; keep makes destroyed_ readable in that case.
  if (inside && !moved && !destroyed_) fireEvent("Clicked", touch);
}

void ScrollView::onTouchCancelled(const EventArgs& touch) {
  // Ending at the starting point makes the delta 0, so a cancelled drag puts the content back
  // where it began, then lets it settle.
  scrollDragEnd(dragStart_);
  Widget::onTouchCancelled(touch);
}

bool ScrollView::applyProperty(const std::string& key, const nlohmann::json& v) {
  if (key == "direction") {
    std::string d = v.get<std::string>();
    if (d == "vertical") setDirection(Direction::Vertical);
    else if (d == "horizontal") setDirection(Direction::Horizontal);
    else throw std::runtime_error("expected \"vertical\" or \"horizontal\"");
  } else if (key == "innerSize") {
    setInnerContainerSize(engine::Size(v[0].get<float>(), v[1].get<float>()));
  } else if (key == "scrollBar") {
    setScrollBarEnabled(v.get<bool>());
  } else {
    return Widget::applyProperty(key, v);
  }
  return true;
}

void ScrollView::onSkinLoaded() {
  // Children that the skin put on the view itself belong in the container.
  for (Widget* child : getChildWidgets()) {
    if (child == container_.get()) continue;
    engine::RefPtr<Widget> keep(child);
    child->removeFromParentAndCleanup(false);
    container_->addChild(child, child->getLocalZOrder());
  }
}

void ScrollView::copyStateFrom(const Widget& other) {
  Widget::copyStateFrom(other);
  auto& o = static_cast<const ScrollView&>(other);
  direction_ = o.direction_;
  scrollBar_ = o.scrollBar_;
  // Size before offset: placeContainer() derives the vertical position from the container's
  // height. The offset is copied without events.
  container_->setContentSize(o.container_->getContentSize());
  offset_ = o.offset_;
  placeContainer();
}

void ScrollView::cloneChildrenInto(Widget* copy) const {
  auto* view = static_cast<ScrollView*>(copy);
  for (Widget* child : getChildWidgets()) {
    // The copy made its own container in its constructor. Rows that isOwnRow() claims are skipped
    // below, because the list builds or clones them itself.
    if (child == container_.get() || child->isDestroyed()) continue;
    view->addChild(child->clone(child->getName()), child->getLocalZOrder());
  }
  for (Widget* child : container_->getChildWidgets()) {
    if (isOwnRow(child) || child->isDestroyed()) continue;
    view->container_->addChild(child->clone(child->getName()), child->getLocalZOrder());
  }
}

// ---------------- ListView ----------------

bool ListView::isOwnRow(const Widget* child) const {
  for (auto& [index, row] : rows_)
    if (row.get() == child) return true;
  for (auto& item : custom_)
    if (item.get() == child) return true;
  return false;
}

void ListView::cloneChildrenInto(Widget* copy) const {
  ScrollView::cloneChildrenInto(copy);
  auto* list = static_cast<ListView*>(copy);
  for (auto& item : custom_) list->pushBackCustomItem(item->clone(item->getName()));
}

ListView* ListView::create(const std::string& name) {
  auto* w = new ListView();
  w->setName(name);
  w->autorelease();
  return w;
}

void ListView::setItemTemplate(Widget* templ) {
  template_ = templ;
  // The template is taken out of the widget tree: it serves as a model for makeRow() and is not
  // shown itself.
  if (templ && templ->getParent()) {
    engine::RefPtr<Widget> keep(templ);
    templ->removeFromParentAndCleanup(false);
  }
  relayout();
}

engine::Size ListView::getItemSize() const {
  if (itemSize_.width > 0 || itemSize_.height > 0) return itemSize_;
  if (template_) return template_->getContentSize();
  return engine::Size(0, 0);
}

float ListView::stride() const {
  engine::Size s = getItemSize();
  return (direction_ == Direction::Vertical ? s.height : s.width) + gap_;
}

void ListView::setItemCount(int count) {
  count_ = std::max(0, count);
  relayout();
}

void ListView::relayout() {
  if (!custom_.empty()) {
    layoutCustomItems();
    return;
  }
  float len = count_ > 0 ? count_ * stride() - gap_ : 0;
  engine::Size view = getContentSize();
  engine::Size inner = direction_ == Direction::Vertical ? engine::Size(view.width, len) : engine::Size(len, view.height);
  // Rows keep their place from the top, so a vertical list re-places them all.
  setInnerContainerSize(inner);
  for (auto& [index, row] : rows_) placeRow(row.get(), index);
  updateVisibleRows();
}

// Vertical rows are placed from the container's top although y grows upwards. Container height
// 445, row 2, step 45 and row height 40 give a bottom edge of 445 - 90 - 40 = 315; the anchor's
// share of the row is added to it.
void ListView::placeRow(Widget* row, int index) {
  engine::Size s = getItemSize();
  engine::Size inner = container_->getContentSize();
  engine::Vec2 a = row->getAnchorPoint();
  float step = stride();
  if (direction_ == Direction::Vertical)
    row->setPosition(engine::Vec2(a.x * s.width, inner.height - index * step - s.height + a.y * s.height));
  else
    row->setPosition(engine::Vec2(index * step + a.x * s.width, a.y * s.height));
}

Widget* ListView::makeRow() {
  ++createdRows_;
  if (template_) return template_->clone(template_->getName());
  Widget* w = Widget::create("");
  w->setContentSize(getItemSize());
  return w;
}

// The row leaves rows_ before "ItemRemove" is raised, so lookups by handlers no longer find it.
// Unless they destroyed it, it is detached without cleanup and kept in pool_ for reuse; its
// actions are stopped so they do not carry on when it serves another index.
void ListView::removeRow(int index) {
  auto it = std::find_if(rows_.begin(), rows_.end(), [&](auto& r) { return r.first == index; });
  if (it == rows_.end()) return;
  engine::RefPtr<Widget> row = it->second;
  rows_.erase(it);
  EventArgs args;
  args.index = index;
  args.item = row.get();
  fireEvent("ItemRemove", args);
  if (row->isDestroyed()) return;
  row->stopAllActions();
  row->removeFromParentAndCleanup(false);
  pool_.push_back(row);
}

void ListView::updateVisibleRows() {
  if (!custom_.empty()) return;
  engine::RefPtr<Widget> keep(this);
  // An empty list or a step of 0 leaves both at -1, so all the rows are removed.
  int first = -1, last = -1;
  float step = stride();
  if (count_ > 0 && step > 0) {
    float view = viewLength();
    // Step 45, view 100 and offset 50 give floor(1.11) = 1 and ceil(3.33) - 1 = 3, so rows 1 to 3,
    // before the buffer rows are added at both ends.
    first = static_cast<int>(std::floor(offset_ / step));
    last = static_cast<int>(std::ceil((offset_ + view) / step)) - 1;
    // A row that only touches the edge with its gap is not in view.
    first = std::clamp(first - bufferRows(), 0, count_ - 1);
    last = std::clamp(last + bufferRows(), 0, count_ - 1);
    if (last < first) last = first;
  }
  // Rows leaving first, so their widgets serve the rows arriving.
  std::vector<int> leaving;
  for (auto& [index, row] : rows_)
    if (index < first || index > last) leaving.push_back(index);
  for (int index : leaving) removeRow(index);
  int oldLast = last_;
  first_ = first;
  last_ = last;
  if (first >= 0) {
    for (int index = first; index <= last; ++index) {
      if (getVisitItem(index)) continue;
      engine::RefPtr<Widget> row;
      if (!pool_.empty()) {
        row = pool_.back();
        pool_.pop_back();
      } else {
        row = makeRow();
      }
      row->setVisible(true);
      placeRow(row.get(), index);
      container_->addChild(row.get(), row->getLocalZOrder());
      // Entered in rows_ before "ItemAdd", so a handler can find the row with getVisitItem() and
      // fill it. A reused widget still has its former content until then.
      rows_.emplace_back(index, row);
      EventArgs args;
      args.index = index;
      args.item = row.get();
      fireEvent("ItemAdd", args);
      if (destroyed_) return;
    }
  }
  if (last_ != oldLast && last_ >= 0) {
    EventArgs args;
    args.index = last_;
    fireEvent("EndIndexChanged", args);
  }
}

// Sends the rows through the pool and back, so "ItemAdd" handlers can fill them afresh. Resetting
// last_ makes "EndIndexChanged" come again even if the range is the same.
void ListView::refreshItems() {
  std::vector<int> indices = getVisibleIndices();
  for (int index : indices) removeRow(index);
  first_ = last_ = -1;
  updateVisibleRows();
}

Widget* ListView::getVisitItem(int index) const {
  for (auto& [i, row] : rows_)
    if (i == index) return row.get();
  return nullptr;
}

std::vector<int> ListView::getVisibleIndices() const {
  std::vector<int> out;
  for (auto& [i, row] : rows_) out.push_back(i);
  std::sort(out.begin(), out.end());
  return out;
}

void ListView::jumpToIndex(int index) { jumpToOffset(std::max(0, index) * stride()); }

void ListView::scrollToIndex(int index, float seconds) { scrollToOffset(std::max(0, index) * stride(), seconds); }

void ListView::onOffsetChanged() { updateVisibleRows(); }

// With paging on, snaps to the nearest row whatever the drag was: at step 45, offset 100 rounds
// 2.22 to 2 and rests at 90.
float ListView::restingOffset(float offset, float) const {
  if (!paging_ || stride() <= 0) return offset;
  return std::round(offset / stride()) * stride();
}

void ListView::setContentSize(const engine::Size& size) {
  ScrollView::setContentSize(size);
  if (container_) relayout();
}

// custom items

void ListView::layoutCustomItems() {
  // The total must be known first, since vertical items are placed down from the container's top.
  // Heights 40 and 60 with gap 5 make 105; in a container of that height their bottom edges lie at
  // 65 and 0.
  float len = 0;
  for (size_t i = 0; i < custom_.size(); ++i) {
    engine::Size s = custom_[i]->getContentSize();
    len += (direction_ == Direction::Vertical ? s.height : s.width) + (i ? gap_ : 0);
  }
  engine::Size view = getContentSize();
  setInnerContainerSize(direction_ == Direction::Vertical ? engine::Size(view.width, len) : engine::Size(len, view.height));
  engine::Size inner = container_->getContentSize();
  float at = 0;
  for (auto& item : custom_) {
    engine::Size s = item->getContentSize();
    engine::Vec2 a = item->getAnchorPoint();
    if (direction_ == Direction::Vertical) {
      item->setPosition(engine::Vec2(a.x * s.width, inner.height - at - s.height + a.y * s.height));
      at += s.height + gap_;
    } else {
      item->setPosition(engine::Vec2(at + a.x * s.width, a.y * s.height));
      at += s.width + gap_;
    }
  }
}

void ListView::insertCustomItem(Widget* item, int index) {
  if (!item) return;
  // The old parent may hold the only reference: keep the item alive across the move.
  engine::RefPtr<Widget> keep(item);
  if (item->getParent()) item->removeFromParentAndCleanup(false);
  index = std::clamp(index, 0, static_cast<int>(custom_.size()));
  custom_.insert(custom_.begin() + index, engine::RefPtr<Widget>(item));
  container_->addChild(item, item->getLocalZOrder());
  layoutCustomItems();
}

void ListView::pushBackCustomItem(Widget* item) { insertCustomItem(item, static_cast<int>(custom_.size())); }

void ListView::removeItem(int index) {
  if (index < 0 || index >= static_cast<int>(custom_.size())) return;
  // Held across the erase, which could otherwise free the item before it is detached. Custom items
  // are not pooled, so they are removed with cleanup.
  engine::RefPtr<Widget> item = custom_[index];
  custom_.erase(custom_.begin() + index);
  item->removeFromParentAndCleanup(true);
  layoutCustomItems();
}

void ListView::removeAllItems() {
  auto items = custom_;
  custom_.clear();
  for (auto& item : items) item->removeFromParentAndCleanup(true);
  layoutCustomItems();
}

std::vector<Widget*> ListView::getItems() const {
  std::vector<Widget*> out;
  for (auto& i : custom_) out.push_back(i.get());
  return out;
}

Widget* ListView::getItem(int index) const {
  if (index < 0 || index >= static_cast<int>(custom_.size())) return nullptr;
  return custom_[index].get();
}

int ListView::getIndex(Widget* item) const {
  for (size_t i = 0; i < custom_.size(); ++i)
    if (custom_[i].get() == item) return static_cast<int>(i);
  return -1;
}

// The list's own values are just stored; relayout(), run by onSkinLoaded(), puts them to use
// together, so their order does not matter.
bool ListView::applyProperty(const std::string& key, const nlohmann::json& v) {
  if (key == "itemSize") itemSize_ = engine::Size(v[0].get<float>(), v[1].get<float>());
  else if (key == "gap") gap_ = v.get<float>();
  else if (key == "template") templateName_ = v.get<std::string>();
  else if (key == "paging") paging_ = v.get<bool>();
  else if (key == "itemCount") count_ = std::max(0, v.get<int>());
  else return ScrollView::applyProperty(key, v);
  return true;
}

void ListView::onSkinLoaded() {
  // The template is found among the list's own children first, then anywhere
  // in the skin once the list is attached (see UIWidget::load callers).
  if (!templateName_.empty() && !template_) {
    // Runs before the base class moves the view's children into the container; a template taken
    // out here is not moved along and shown as content.
    Widget* t = getChild(templateName_);
    if (!t) {
      const Widget* top = this;
      while (top->getParentWidget()) top = top->getParentWidget();
      t = top->getChild(templateName_);
    }
    if (t) {
      engine::RefPtr<Widget> keep(t);
      setItemTemplate(t);
      t->setVisible(true);
    }
  }
  ScrollView::onSkinLoaded();
  relayout();
}

void ListView::copyStateFrom(const Widget& other) {
  ScrollView::copyStateFrom(other);
  auto& o = static_cast<const ListView&>(other);
  if (o.template_) template_ = o.template_->clone(o.template_->getName());
  templateName_ = o.templateName_;
  itemSize_ = o.itemSize_;
  gap_ = o.gap_;
  paging_ = o.paging_;
  count_ = o.count_;
}

// ---------------- GridView ----------------

GridView* GridView::create(const std::string& name) {
  auto* w = new GridView();
  w->setName(name);
  w->autorelease();
  return w;
}

GridView::GridView() {
  direction_ = Direction::Horizontal;
  paging_ = true;
}

// Without a template a page is as large as the view, so the item size is set before the base class
// lays out with it.
void GridView::setContentSize(const engine::Size& size) {
  if (itemSize_.width <= 0 && !template_) itemSize_ = size;
  else if (!template_) itemSize_ = size;
  ListView::setContentSize(size);
}

Widget* GridView::makeRow() {
  ++createdRows_;
  if (template_) return template_->clone(template_->getName());
  Widget* page = Widget::create("");
  page->setContentSize(getContentSize());
  return page;
}

void GridView::scrollToPage(int index, float seconds) {
  index = std::clamp(index, 0, std::max(0, count_ - 1));
  scrollToOffset(index * stride(), seconds);
}

// With pages of 100, a drag from 200 to 230 exceeds a quarter and goes to 300, while one to 210
// falls back to 200. A drag of 170 turns round(1.7) = 2 pages. The start is rounded too, as a drag
// may begin while the view is between pages.
float GridView::restingOffset(float offset, float dragDelta) const {
  float page = stride();
  if (page <= 0) return offset;
  // A swipe of a quarter page turns the page.
  float start = (offset - dragDelta) / page;
  float base = std::round(start);
  if (dragDelta > page / 4) return (base + std::max(1.0f, std::round(dragDelta / page))) * page;
  if (dragDelta < -page / 4) return (base - std::max(1.0f, std::round(-dragDelta / page))) * page;
  return base * page;
}

void GridView::onOffsetChanged() {
  // Rows first, so the page's widget exists when "PageIndexChanged" is raised. The page changes
  // halfway: offset 160 with pages of 100 counts as page 2.
  ListView::onOffsetChanged();
  float page = stride();
  int current = page > 0 ? static_cast<int>(std::round(offset_ / page)) : 0;
  current = std::clamp(current, 0, std::max(0, count_ - 1));
  if (current != currentPage_) {
    currentPage_ = current;
    EventArgs args;
    args.index = current;
    fireEvent("PageIndexChanged", args);
  }
}

}  // namespace qv
