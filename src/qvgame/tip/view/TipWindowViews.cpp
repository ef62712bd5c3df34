/*
 * Draws the tip service's windows from the content that TipController holds, and hands clicks back
 * to it. Activation runs the base step and then refresh(), which fetches the window's content,
 * returns early when there is none, and writes it into the named widgets of the layout. Tiles and
 * list buttons are not patched but rebuilt under a holder on each refresh. The effect layer and
 * the result panel also poll the service in onUpdate(). The registrations at the end tie each
 * class to the name, order and style under which it is opened.
 */
#include "qvgame/tip/view/TipWindowViews.h"
#include "qvgame/tip/view/TipStatusViews.h"

#include <algorithm>
#include <cmath>

#include "core/UIDefine.h"
#include "platform/engine/Director.h"
#include "platform/qv/Widgets.h"
#include "qvgame/tip/JumpAnchor.h"
#include "qvgame/tip/TipController.h"

namespace game {

namespace {

TipController& tips() { return TipController::instance(); }

// Children made by refresh() live under this holder, so a refresh replaces them.
qv::Widget* freshHolder(BaseView& view, const std::string& parentName) {
  qv::Widget* parent = view.widget(parentName);
  if (!parent) return nullptr;
  // Clicks are bound through the view, so they are released through it before the old widgets go.
  // Only direct children are unbound, which means a clickable widget has to sit directly in the
  // holder, as those from listButton() do.
  if (qv::Widget* old = parent->getChild("items")) {
    for (qv::Widget* c : old->getChildWidgets()) view.unbindEvent(c, "Clicked");
    old->removeFromParent();
  }
  // The holder has the parent's size and is centred in it, so coordinates inside it equal the
  // parent's: x from the left edge, y up from the bottom. The size is taken once, so a parent that
  // is to be resized must be resized before this call.
  auto* holder = qv::Widget::create("items");
  holder->setSize(parent->getWidth(), parent->getHeight());
  holder->setPosition(parent->getWidth() / 2, parent->getHeight() / 2);
  parent->addChildWidget(holder);
  return holder;
}

std::string countText(const core::Award& award) {
  // A count of zero or less gives no text, so callers pass 0 to get a tile without a number.
  if (award.num <= 0) return "";
  return core::UIUtil::getAwardCount(award).toText();
}

// One row of a list: a button with a label, numbered from 1.
qv::Button* listButton(qv::Widget* holder, int index, const std::string& text, float width, float rowHeight) {
  auto* b = qv::Button::create("btn" + std::to_string(index));
  b->setSize(width, rowHeight - 6);
  // The row's centre is measured down from the top, hence index - 0.5: with 56 high rows, button 1
  // is centred 28 below the top and button 2 84 below. The button itself is 6 lower than its row,
  // which leaves the gap between neighbours.
  b->setPosition(holder->getWidth() / 2, holder->getHeight() - rowHeight * (static_cast<float>(index) - 0.5f));
  b->setText(text);
  b->setPicture("ui/login/btn_small.png");
  holder->addChildWidget(b);
  return b;
}

}  // namespace

void refreshTipWindow(BaseView* view) {
  // Each refresh() is reached through the concrete type, so a new tip window needs its own branch
  // to be redrawn this way. A null view or a type not listed matches no cast and nothing happens.
  if (auto* v = dynamic_cast<TipItemView*>(view)) v->refresh();
  else if (auto* v = dynamic_cast<TipBoxAwardsView*>(view)) v->refresh();
  else if (auto* v = dynamic_cast<TipGetWayView*>(view)) v->refresh();
  else if (auto* v = dynamic_cast<TipBuyNumView*>(view)) v->refresh();
  else if (auto* v = dynamic_cast<TipSelectView*>(view)) v->refresh();
  else if (auto* v = dynamic_cast<TipEffectView*>(view)) v->refresh();
  else if (auto* v = dynamic_cast<TipFbResultView*>(view)) v->refresh();
  else if (auto* v = dynamic_cast<TipFloatView*>(view)) v->refresh();
  else if (auto* v = dynamic_cast<HudRunTips*>(view)) v->refresh();
  else if (auto* v = dynamic_cast<TipWaitView*>(view)) v->refresh();
  else if (auto* v = dynamic_cast<TipReBornView*>(view)) v->refresh();
  else if (auto* v = dynamic_cast<TipProgressView*>(view)) v->refresh();
}

// Builds the tile and attaches it to parent before returning, so the caller must not add it again.
// The x and y are the tile's centre in parent; the icon and count positions are relative to the 80
// by 80 tile, whose middle is 40, 40.
qv::Widget* makeTipTile(qv::Widget* parent, const std::string& name, const core::Award& award, float x, float y) {
  auto* tile = qv::Picturebox::create(name);
  tile->setSize(80, 80);
  tile->setPosition(x, y);
  tile->setPicture(std::string("ui/tip/") + core::UIUtil::kDefaultItemBg);
  auto* icon = qv::Picturebox::create("icon");
  icon->setSize(64, 64);
  icon->setPosition(40, 40);
  // Without an icon for the award the tile still appears, with its frame and count only.
  if (auto pic = core::UIUtil::getAwardIcon(award)) icon->setPicture(*pic);
  tile->addChildWidget(icon);
  auto* num = qv::Label::create("num");
  num->setSize(76, 20);
  num->setPosition(40, 12);
  num->setTextAlign("right");
  num->setFontSize(16);
  num->setText(countText(award));
  tile->addChildWidget(num);
  parent->addChildWidget(tile);
  return tile;
}

// ------------------------------------------------------------------- item tip

void TipItemView::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/tipItemView.ui");
  // The keys are widget names in the layout file, so renaming a button there means changing it
  // here and in the lookups of refresh().
  v.setTyped("EVENT_BINDINGS", ViewBindings{{"btnLeft", bind(&TipItemView::onLeft)},
                                            {"btnRight", bind(&TipItemView::onRight)},
                                            {"btnClose", bind(&TipItemView::onClose)}});
}

void TipItemView::active(const ViewArgs& args) {
  BaseView::active(args);
  // The service's content has to be in place before the window is activated, since refresh() draws
  // nothing without it.
  refresh();
}

void TipItemView::refresh() {
  const auto* w = tips().itemTipWindow();
  if (!w) return;
  // This removes the previous tile too, so repeated refreshes do not stack tiles.
  if (qv::Widget* holder = freshHolder(*this, "tileBox")) {
    core::Award award{w->item_type, w->kind == "award" ? 0 : w->item_type, w->count};
    makeTipTile(holder, "tile", award, holder->getWidth() / 2, holder->getHeight() / 2);
  }
  if (qv::Widget* name = widget("lblName")) {
    name->setText(w->name);
    // An empty colour leaves the label's present one untouched.
    if (!w->nameColor.empty()) name->setStringParam("color", w->nameColor);
  }
  std::string text;
  // The break goes in front of a line only once there is text: "a", "", "b" gives "a<br/><br/>b",
  // while empty lines at the start add nothing.
  for (const auto& line : w->lines) text += (text.empty() ? "" : "<br/>") + line;
  if (qv::Widget* desc = widget("rtDesc")) desc->setText(text);
  qv::Widget* left = widget("btnLeft");
  qv::Widget* right = widget("btnRight");
  // Two buttons fill both widgets. A single one uses the right widget alone, and none hides both.
  // With more than two, the left stays hidden and the right shows the last.
  const size_t n = w->buttons.size();
  if (left) {
    left->setVisible(n == 2);
    if (n == 2) left->setText(w->buttons[0].text);
  }
  // With two buttons the right one mirrors the left across the panel: in a panel 600 wide with the
  // left at 180, the right goes to 420.
  if (right) {
    right->setVisible(n >= 1);
    if (n >= 1) right->setText(w->buttons[n - 1].text);
    // One button sits in the middle.
    if (qv::Widget* panel = widget("TipItemView")) right->setPositionX(n == 2 ? panel->getWidth() - left->getPositionX() : panel->getWidth() / 2);
  }
}

// Buttons are numbered from 1 for the service, so the left one, shown only as the first of two, is
// 1.
void TipItemView::onLeft(const qv::EventArgs&) { tips().pressItemTip(1); }
void TipItemView::onRight(const qv::EventArgs&) {
  const auto* w = tips().itemTipWindow();
  // The right widget shows the last button, whose number equals the count: 1 when it stands alone,
  // 2 beside the left one.
  if (w) tips().pressItemTip(static_cast<int>(w->buttons.size()));
}
void TipItemView::onClose(const qv::EventArgs&) { tips().closeItemTip(); }

// ----------------------------------------------------------------- box awards

void TipBoxAwardsView::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/tipBoxAwardsView.ui");
  v.setTyped("EVENT_BINDINGS", ViewBindings{{"btnClose", bind(&TipBoxAwardsView::onClose)}});
}

void TipBoxAwardsView::active(const ViewArgs& args) {
  BaseView::active(args);
  refresh();
}

void TipBoxAwardsView::refresh() {
  const auto* w = tips().awardsWindow();
  if (!w) return;
  if (qv::Widget* title = widget("lblTitle")) title->setText(w->title);
  if (qv::Widget* pic = widget("imgTitle")) {
    // Hidden without a picture, so one from an earlier box does not remain after a refresh.
    pic->setVisible(!w->picture.empty());
    if (!w->picture.empty()) pic->setPicture(w->picture);
  }
  qv::Widget* holder = freshHolder(*this, "listBox");
  if (!holder) return;
  // Five tiles a row, rows downwards from the top.
  const float step = 96;
  for (size_t i = 0; i < w->entries.size(); ++i) {
    const auto& e = w->entries[i];
    // Entry 8 has i = 7, so column 2 and row 1: x is 48 + 2 * 96 = 240 and y is 144 below the top.
    // The 48 is half a step, which centres the tile in its cell.
    const float col = static_cast<float>(i % 5), row = static_cast<float>(i / 5);
    // Types below 1000000 pass 0 as the second field, and from 1000000 on the type is repeated.
    // TipFbResultView::refresh() makes the same split, so keep the two in step.
    core::Award award{e.item_type, e.item_type < 1000000 ? 0 : e.item_type, e.item_num};
    makeTipTile(holder, "tile" + std::to_string(i + 1), award, 48 + col * step, holder->getHeight() - 48 - row * step);
  }
}

void TipBoxAwardsView::onClose(const qv::EventArgs&) { tips().closeBoxAwards(); }

// ----------------------------------------------------------------- ways to get

void TipGetWayView::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/tipGetWayView.ui");
  v.setTyped("EVENT_BINDINGS", ViewBindings{{"btnClose", bind(&TipGetWayView::onClose)}});
}

void TipGetWayView::active(const ViewArgs& args) {
  BaseView::active(args);
  refresh();
}

void TipGetWayView::refresh() {
  const auto* w = tips().getWayWindow();
  if (!w) return;
  // A jump list stands beside the widget that opened it (its left edge at
  // the widget's centre plus the offsets), kept on the screen.
  if (const auto& anchor = JumpAnchor::get(); anchor && anchor->widget)
    if (qv::Widget* root = widget("TipGetWayView") ? widget("TipGetWayView") : ui()) {
      const engine::Vec2 c = anchor->widget->getWorldCenter();
      const float halfW = root->getWidth() / 2, halfH = root->getHeight() / 2;
      const engine::Size screen = engine::Director::getInstance()->getWinSize();
      // Adding halfW turns the wanted left edge into a centre. With a screen 1280 wide, a window
      // 400 wide, a widget centred at 1100 and an offset of 20, the sum 1320 is clamped to 1080,
      // so the right edge meets the screen's. The inner max keeps the upper bound from falling
      // below the lower one, which std::clamp requires, when the window is wider than the screen.
      const float x = std::clamp(c.x + static_cast<float>(anchor->offx) + halfW, halfW, std::max(halfW, screen.width - halfW));
      // Vertically the window is centred on the offset point, so no half height is added.
      const float y = std::clamp(c.y + static_cast<float>(anchor->offy), halfH, std::max(halfH, screen.height - halfH));
      // Move the window's centre there, whatever its anchor and its parent's place.
      engine::Vec2 want(x, y), now = root->getWorldCenter();
      // setPosition() works in the parent's space, so both centres are converted before they are
      // subtracted. Only their difference is applied: if the centre must go from 640 to 1080 and
      // the position marks a left edge at 440, that edge moves to 880.
      if (engine::Node* parent = root->getParent()) {
        want = parent->convertToNodeSpace(want);
        now = parent->convertToNodeSpace(now);
      }
      root->setPosition(root->getPositionX() + (want.x - now.x), root->getPositionY() + (want.y - now.y));
    }
  if (qv::Widget* title = widget("lblTitle")) title->setText(w->name.empty() ? "获取途径" : w->name + " 获取途径");
  // The label for an empty list is switched both ways, so it disappears again when a refresh
  // brings entries.
  if (qv::Widget* empty = widget("lblEmpty")) empty->setVisible(w->ways.empty());
  qv::Widget* holder = freshHolder(*this, "listBox");
  if (!holder) return;
  for (size_t i = 0; i < w->ways.size(); ++i) {
    const int index = static_cast<int>(i + 1);
    auto* b = listButton(holder, index, w->ways[i].label, holder->getWidth() - 20, 56);
    // The index is captured by value because the loop variable is gone when the click comes. It
    // counts from 1 and is the only thing sent, so the rows must keep the order of the service's
    // list.
    bindEvent(b, "Clicked", [index](BaseView&, const qv::EventArgs&) { tips().followGetWay(index); });
  }
}

void TipGetWayView::onClose(const qv::EventArgs&) { tips().closeGetWay(); }

// ------------------------------------------------------------------ quantities

void TipBuyNumView::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/tipBuyNumView.ui");
  v.setTyped("EVENT_BINDINGS", ViewBindings{{"btnMinus", bind(&TipBuyNumView::onMinus)},
                                            {"btnPlus", bind(&TipBuyNumView::onPlus)},
                                            {"btnMax", bind(&TipBuyNumView::onMax)},
                                            {"btnOk", bind(&TipBuyNumView::onOk)},
                                            {"btnCancel", bind(&TipBuyNumView::onCancel)}});
}

void TipBuyNumView::active(const ViewArgs& args) {
  BaseView::active(args);
  refresh();
}

void TipBuyNumView::refresh() {
  const auto* w = tips().numWindow();
  if (!w) return;
  if (qv::Widget* name = widget("lblName")) name->setText(w->name);
  if (qv::Widget* num = widget("lblNum")) num->setText(std::to_string(w->num));
  std::string desc;
  // A describe callback takes precedence over the price. Otherwise a unit price of 50 and a number
  // of 3 show a total of 150. With neither, the empty text is still written below and clears what
  // stood there.
  if (w->describe) {
    desc = w->describe(w->num);
  } else if (w->onePrice > 0) {
    desc = "总价：" + core::UIUtil::getFormatNum(w->onePrice * w->num, false, true).toText();
  }
  if (qv::Widget* d = widget("rtDesc")) d->setText(desc);
  if (qv::Widget* ok = widget("btnOk")) ok->setText(w->okText);
  if (qv::Widget* cancel = widget("btnCancel")) cancel->setText(w->cancelText);
  // Each step button is disabled at its limit, so minus works only above minNum and plus only
  // below maxNum.
  if (qv::Widget* minus = widget("btnMinus")) minus->setEnabled(w->num > w->minNum);
  if (qv::Widget* plus = widget("btnPlus")) plus->setEnabled(w->num < w->maxNum);
  // The holder is renewed before item_type is tested, so the old tile goes even when there is no
  // item to draw. The tile's count is 0 because the chosen number has its own label.
  if (qv::Widget* holder = freshHolder(*this, "tileBox"); holder && w->item_type != 0) {
    makeTipTile(holder, "tile", core::Award{w->item_type, w->item_type, 0}, holder->getWidth() / 2,
                holder->getHeight() / 2);
  }
}

void TipBuyNumView::onMinus(const qv::EventArgs&) {
  // The number lives in the service, not in the view. refresh() reads it back after setNum(), so
  // the label and the enabled states show what the service kept.
  if (const auto* w = tips().numWindow()) tips().setNum(w->num - 1);
  refresh();
}
void TipBuyNumView::onPlus(const qv::EventArgs&) {
  if (const auto* w = tips().numWindow()) tips().setNum(w->num + 1);
  refresh();
}
void TipBuyNumView::onMax(const qv::EventArgs&) {
  // Goes through the same setNum() and refresh() as the single steps, so plus is disabled once
  // maxNum is stored.
  if (const auto* w = tips().numWindow()) tips().setNum(w->maxNum);
  refresh();
}
void TipBuyNumView::onOk(const qv::EventArgs&) { tips().confirmNum(); }
void TipBuyNumView::onCancel(const qv::EventArgs&) { tips().closeNum(); }

// ------------------------------------------------------------------ selection

void TipSelectView::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/tipSelectView.ui");
  // A click on bgMask closes the list without choosing an option.
  v.setTyped("EVENT_BINDINGS", ViewBindings{{"bgMask", bind(&TipSelectView::onClose)}});
}

void TipSelectView::active(const ViewArgs& args) {
  BaseView::active(args);
  refresh();
}

void TipSelectView::refresh() {
  const auto* s = tips().selectWindow();
  qv::Widget* list = widget("listBox");
  if (!s || !list) return;
  const float row = 48;
  // The height must be set before freshHolder() copies it, because the rows are placed down from
  // the holder's top. Three options need 3 * 48 = 144; an empty list keeps the height of one row.
  list->setSize(list->getWidth(), row * static_cast<float>(std::max<size_t>(1, s->showTab.size())));
  // Next to the anchor widget, offset as asked; the screen's middle without one.
  float x = 640, y = 360;
  if (s->parent) {
    // This cast is not checked at run time, so whoever opens the list must pass a qv::Widget that
    // is still alive.
    const auto* anchor = static_cast<const qv::Widget*>(s->parent);
    engine::Vec2 c = anchor->getWorldCenter();
    x = c.x + static_cast<float>(s->offx);
    y = c.y + static_cast<float>(s->offy);
  }
  // Half the height is taken off so that the list hangs down from y: with three rows and y at 360
  // its centre is 288 and it covers 216 to 360.
  list->setPosition(x, y - list->getHeight() / 2);
  qv::Widget* holder = freshHolder(*this, "listBox");
  if (!holder) return;
  for (size_t i = 0; i < s->showTab.size(); ++i) {
    const int index = static_cast<int>(i + 1);
    auto* b = listButton(holder, index, s->showTab[i], list->getWidth() - 8, row);
    // The colours may be fewer than the options; the rows beyond them keep the button's own text
    // colour.
    if (i < s->showColours.size()) b->setTextColour(s->showColours[i]);
    // As in the list of ways, the number from 1 is captured by value and names the option to the
    // service.
    bindEvent(b, "Clicked", [index](BaseView&, const qv::EventArgs&) { tips().chooseOption(index); });
  }
}

void TipSelectView::onClose(const qv::EventArgs&) { tips().closeSelect(); }

// -------------------------------------------------------------------- effects

void TipEffectView::declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/tipEffectView.ui"); }

void TipEffectView::active(const ViewArgs& args) {
  BaseView::active(args);
  drawn_ = static_cast<size_t>(-1);
  refresh();
  enableUpdate(true);
}

void TipEffectView::onUpdate(double) {
  // refresh() rebuilds the nodes and starts their animations anew, so it runs only when the number
  // of effects differs from the last drawn. Doing it every frame would hold the animations at
  // their start.
  if (tips().effects().size() != drawn_) refresh();
}

void TipEffectView::refresh() {
  qv::Widget* holder = freshHolder(*this, "layer");
  const auto& effects = tips().effects();
  // Recorded before the holder is tested; otherwise a layout without the layer would cause a new
  // attempt on every frame.
  drawn_ = effects.size();
  if (!holder) return;
  // Newest on top, stacked upwards from the effect's own place.
  int i = 0;
  for (const auto& e : effects) {
    ++i;
    auto* node = qv::Widget::create("effect" + std::to_string(i));
    node->setSize(200, 120);
    // Each later effect is raised by another 70 above its own y, so the third one with y = 200
    // stands at 340.
    node->setPosition(static_cast<float>(e.x), static_cast<float>(e.y) + 70.0f * static_cast<float>(i - 1));
    // These kinds play a sprite animation; the others show the still picture that the effect
    // names.
    if (e.kind == "effect" || e.kind == "yb" || e.kind == "skillName" || e.kind == "ssznName" || e.kind == "flyImg") {
      auto* anim = qv::SpriteWidget::create("anim");
      const std::string id = std::to_string(e.id);
      // A nonzero id selects its own folder, so 7 gives effect/7/7.csprite. With id 0 the file is
      // named after the kind, such as effect/yb.csprite.
      anim->setSprite(e.id ? "effect/" + id + "/" + id + ".csprite" : "effect/" + e.kind + ".csprite");
      anim->setPosition(100, 70);
      // The length comes from the service's constant, so changing it there changes the animation
      // as well.
      anim->setAnimDuration(static_cast<float>(TipController::kEffectSeconds));
      anim->play("", false);
      node->addChildWidget(anim);
    } else {
      auto* pic = qv::Picturebox::create("pic");
      pic->setSize(64, 64);
      pic->setPosition(100, 80);
      pic->setPicture(e.picture);
      node->addChildWidget(pic);
    }
    auto* text = qv::Label::create("text");
    text->setSize(200, 24);
    text->setPosition(100, 20);
    text->setTextAlign("center");
    // The kind "effect" shows its animation without words even if a text is set; the other kinds
    // keep theirs.
    text->setText(e.kind == "effect" ? "" : e.text);
    node->addChildWidget(text);
    holder->addChildWidget(node);
  }
}

// --------------------------------------------------------------- result panel

void TipFbResultView::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/tipFbResultView.ui");
  v.setTyped("EVENT_BINDINGS",
             ViewBindings{{"btnLeft", bind(&TipFbResultView::onLeft)}, {"btnRight", bind(&TipFbResultView::onRight)}});
}

void TipFbResultView::active(const ViewArgs& args) {
  BaseView::active(args);
  refresh();
  // The countdown is written in onUpdate() alone, so without updates the time label would never be
  // filled.
  enableUpdate(true);
}

void TipFbResultView::onUpdate(double) {
  const auto* w = tips().fbResultWindow();
  if (!w) return;
  // Rounded up, so 2.1 seconds show as 3 and the last fraction still shows 1; at zero the label is
  // emptied. The view only displays the time and does not close the panel itself.
  if (qv::Widget* t = widget("lblTime"))
    t->setText(w->secondsLeft > 0 ? std::to_string(static_cast<int>(std::ceil(w->secondsLeft))) + "秒后自动关闭" : "");
}

void TipFbResultView::refresh() {
  const auto* w = tips().fbResultWindow();
  if (!w) return;
  qv::Widget* left = widget("btnLeft");
  qv::Widget* right = widget("btnRight");
  // An empty left text means a panel with one button: the left is hidden and the right moves to
  // the middle.
  const bool two = !w->leftText.empty();
  if (left) {
    left->setVisible(two);
    left->setText(w->leftText);
  }
  if (right) {
    right->setText(w->rightText);
    if (qv::Widget* panel = widget("TipFbResultView")) right->setPositionX(two ? panel->getWidth() - left->getPositionX() : panel->getWidth() / 2);
  }
  if (qv::Widget* des = widget("imgDes")) {
    des->setVisible(!w->imgDesPath.empty());
    if (!w->imgDesPath.empty()) des->setPicture(w->imgDesPath);
  }
  if (qv::Widget* stats = widget("rtStats")) {
    // Only wave results have these figures, so the text is hidden for other results and left
    // unwritten.
    stats->setVisible(w->waves);
    if (w->waves) {
      stats->setText("击杀怪物：" + core::UIUtil::getFormatNum(w->num, false, true).toText() + "<br/>获得经验：" +
                     core::UIUtil::getFormatNum(w->exp, false, true).toText() + "<br/>到达波数：" +
                     core::UIUtil::getFormatNum(w->stage, false, true).toText());
    }
  }
  qv::Widget* holder = freshHolder(*this, "listBox");
  if (!holder) return;
  const float step = 96;
  // Centres the first row, counting at most six tiles: three start 96 left of the middle, six
  // start 240 left. Further rows use the same start, so they fill from the left. The conversion to
  // float comes before the - 1, so an empty list gives -1 and not a wrapped unsigned value; the
  // loop then does not run.
  const float start = holder->getWidth() / 2 - step * (static_cast<float>(std::min<size_t>(w->entries.size(), 6)) - 1) / 2;
  for (size_t i = 0; i < w->entries.size(); ++i) {
    const auto& e = w->entries[i];
    core::Award award{e.item_type, e.item_type < 1000000 ? 0 : e.item_type, e.count};
    makeTipTile(holder, "tile" + std::to_string(i + 1), award, start + step * static_cast<float>(i % 6),
                holder->getHeight() - 48 - step * static_cast<float>(i / 6));
  }
}

void TipFbResultView::onLeft(const qv::EventArgs&) { tips().pressFbResult(1); }
// The right button is 2 even when it stands alone, unlike the item tip, where a lone right button
// is 1.
void TipFbResultView::onRight(const qv::EventArgs&) { tips().pressFbResult(2); }

// ------------------------------------------------------------- registrations

CLIENT_REGISTER_VIEW("qvgame.tip.view.TipItemView", TipItemView);
// The registered name has to equal the filename that TIP_ROW builds for the same window below.
CLIENT_REGISTER_VIEW("qvgame.tip.view.TipBoxAwardsView", TipBoxAwardsView);
CLIENT_REGISTER_VIEW("qvgame.tip.view.TipGetWayView", TipGetWayView);
CLIENT_REGISTER_VIEW("qvgame.tip.view.TipBuyNumView", TipBuyNumView);
CLIENT_REGISTER_VIEW("qvgame.tip.view.TipSelectView", TipSelectView);
CLIENT_REGISTER_VIEW("qvgame.tip.view.TipEffectView", TipEffectView);
CLIENT_REGISTER_VIEW("qvgame.tip.view.TipFbResultView", TipFbResultView);

// The path is joined from adjacent string literals, so uiName must be a literal and not a
// variable.
#define TIP_ROW(uiName, rowOrder, rowStyle)                                                          \
  CLIENT_REGISTER_UI(uiName, {.filename = "qvgame.tip.view." uiName, .ctrl = "TipController",         \
                              .order = (rowOrder), .style = (rowStyle), .sys_id = std::nullopt})
// The offsets rank the windows against each other: the result panel has the lowest order, then the
// item and box tips, the ways and quantity windows, the selection, and the effects with the
// highest.
TIP_ROW("TipItemView", core::UI_ORDER_TIP - 20, core::UI_STYLE::MODAL);
TIP_ROW("TipBoxAwardsView", core::UI_ORDER_TIP - 20, core::UI_STYLE::MODAL);
TIP_ROW("TipGetWayView", core::UI_ORDER_TIP - 15, core::UI_STYLE::MODAL);
TIP_ROW("TipBuyNumView", core::UI_ORDER_TIP - 15, core::UI_STYLE::MODAL);
// Registered without the modal style; the view binds a mask of its own for closing.
TIP_ROW("TipSelectView", core::UI_ORDER_TIP - 10, core::UI_STYLE::NONE);
TIP_ROW("TipFbResultView", core::UI_ORDER_TIP - 30, core::UI_STYLE::MODAL);
TIP_ROW("TipEffectView", core::UI_ORDER_TIP + 50, core::UI_STYLE::NONE);
#undef TIP_ROW

}  // namespace game
