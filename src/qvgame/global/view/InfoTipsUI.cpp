/*
 * Lays out two information bubbles that are registered with the UI manager by name. Each is built
 * from its skin and prepared by setUp() before onShow() fills and places it. InfoTipsUI scales its
 * background to the height of the content and moves the whole group beside a target, while
 * InfoTips2UI widens its background by the size of the text and centres on a node or the stage.
 * Both work from the skin's measures, not the current ones, so a repeated show does not build on
 * the last.
 */
#include "qvgame/global/view/InfoTipsUI.h"

#include <algorithm>

#include "core/base/Event.h"
#include "core/base/Stage.h"
#include "core/oldui/UIManager.h"

using oldui::Control;
using oldui::UIManager;

namespace {

OLDUI_REGISTER_WINDOW("InfoTipsUI", "ui/InfoTipsUI", [](const std::vector<core::Value>&) -> oldui::ControlPtr {
  return InfoTipsUI::createWindow();
});
OLDUI_REGISTER_WINDOW("InfoTips2UI", "ui/InfoTips2UI", [](const std::vector<core::Value>&) -> oldui::ControlPtr {
  return InfoTips2UI::createWindow();
});

// A missing argument becomes an empty value, so callers may leave out trailing ones and the
// defaults in onShow() apply.
core::Value arg(const std::vector<core::Value>& args, size_t i) { return i < args.size() ? args[i] : core::Value(); }

std::shared_ptr<core::DisplayObject> objectArg(const std::vector<core::Value>& args, size_t i) {
  core::Value v = arg(args, i);
  return v.isObject() ? std::dynamic_pointer_cast<core::DisplayObject>(v.asObject()) : nullptr;
}

}  // namespace

// --- InfoTipsUI ---

std::shared_ptr<InfoTipsUI> InfoTipsUI::createWindow() {
  auto w = oldui::Panel::make<InfoTipsUI>(*oldui::loadSkin(SKIN));
  w->setUp();
  return w;
}

void InfoTipsUI::setUp() {
  Control& tips = at("tips");
  tips.isClickThrough = true;
  tips.touchEnabled = true;
  tips.at("tipsbg").touchEnabled = false;
  // Closes on the end of a touch only, and only while the window has a parent, so a touch that
  // ends after its removal does nothing.
  tips.addEventListener(core::Event::TouchEvent, core::HandlerKey::token(this), [this](const core::Value& e) {
    if (e.get("etype").asInt() == core::Event::Touch_ended && getParent()) UIManager::closeUI("InfoTipsUI");
  });
  groupX_ = tips.getPositionX();
}

// Depends on showMask_, which onShow() sets; before the first show it gives the transparent
// effect.
int InfoTipsUI::uiEffect() const {
  return showMask_ ? oldui::UIDefine::UI_EFFECT_TOUCHCLOSE : oldui::UIDefine::UI_EFFECT_TOUCHCLOSE_TRANSPARENT;
}

void InfoTipsUI::onShow(const std::vector<core::Value>& args) {
  const std::string title = arg(args, 0).isString() ? arg(args, 0).asString() : std::string();
  const std::string content = arg(args, 1).isString() ? arg(args, 1).asString() : std::string();
  std::shared_ptr<core::DisplayObject> target = objectArg(args, 2);
  showMask_ = arg(args, 4).truthy();
  const double offsetX = arg(args, 5).asNumber(0), offsetY = arg(args, 6).asNumber(0);

  Control& tips = at("tips");
  // The group's resting height is kept from the first show only. Later on its position is the one
  // the last show gave it, and reading that would make the offsets add up.
  if (!groupYKept_) {
    groupY_ = tips.getPositionY();
    groupYKept_ = true;
  }
  Control& bg = tips.at("tipsbg");
  Control& info = tips.at("tipsInfo");
  Control& titleGroup = info.at("titlegroup");
  auto& titleLabel = titleGroup.as<oldui::Label>("tipTitle");
  auto& award = info.as<oldui::RichText>("awardtxt");

  titleLabel.ignoreContentAdaptWithSize(true);
  titleLabel.setString(title);
  titleLabel.setHAlign("left");
  award.setString(content);
  // Measured after setString, because the scale and the positions below follow from the height of
  // the new text.
  const double h = award.getContentSize().height;

  const double bgSkinH = bg.getSkin().height;
  // The background shrinks by the room the text leaves free, plus a tenth as margin. With an info
  // area of 200, a background of 300 and a text of 50, s = 1 - 150/300 + 0.1 = 0.6. Short texts
  // stop at 0.5; a text taller than the area gives more than 1.
  double s = 1 - (info.getSkin().height - h) / (bgSkinH > 0 ? bgSkinH : 1) + 0.1;
  s = std::max(s, 0.5);
  scale_ = s;
  bg.setScaleY(s);
  award.setVerticalAlignment(oldui::RichText::Alignment::bottom);
  // The height the background loses, 120 in that example: its position goes up by 60 and the
  // title's down by 60, with the text ending up 10 below the title. For s above 1, d is negative
  // and both move the other way.
  const double d = bgSkinH * (1 - s);
  bg.setPositionY(bg.getSkin().y + d / 2);
  titleGroup.setPositionY(titleGroup.getSkin().y - d / 2);
  award.setPositionY(titleGroup.getSkin().y - d / 2 - h - 10);

  if (target && target->node()) {
    auto* tc = dynamic_cast<Control*>(target.get());
    engine::Node* tn = target->node();
    engine::Vec2 skinPos = tc ? engine::Vec2(static_cast<float>(tc->getSkin().x), static_cast<float>(tc->getSkin().y))
                              : tn->getPosition();
    engine::Vec2 world = tn->getParent() ? tn->getParent()->convertToWorldSpace(skinPos) : skinPos;
    engine::Vec2 p = node()->convertToNodeSpace(world);
    const engine::Size& own = getContentSize();
    const double groupW = tips.getSkin().width, groupH = tips.getSkin().height;
    const double targetH = tc ? tc->getSkin().height : tn->getContentSize().height;
    double px = p.x, py = p.y;
    if (px > own.width / 2) px -= groupW;  // opens to the left
    if (py > own.height / 2) py = py - groupH * s + targetH;  // hangs down from the target's top
    // Keeps the scaled background within the window's height. The inner max holds the upper bound
    // at 0 or more, since std::clamp must not get bounds in reverse order. The caller's offsets
    // are added afterwards and are not limited.
    py = std::clamp(py, 0.0, std::max(0.0, getSkin().height - bgSkinH * s));
    // The background sits d/2 higher inside the group, so the group goes down by as much to bring
    // it to py.
    tips.setPosition(px + offsetX, py - d / 2 + offsetY);
  } else {
    tips.setPosition(groupX_ + offsetX, groupY_ + offsetY);
  }
}

// --- InfoTips2UI ---

std::shared_ptr<InfoTips2UI> InfoTips2UI::createWindow() {
  auto w = oldui::Panel::make<InfoTips2UI>(*oldui::loadSkin(SKIN));
  w->setUp();
  return w;
}

void InfoTips2UI::setUp() {
  isClickThrough = true;
  at("tipsbg").touchEnabled = false;
  at("tipstxt").touchEnabled = false;
}

int InfoTips2UI::uiEffect() const { return oldui::UIDefine::UI_EFFECT_TOUCHCLOSE_TRANSPARENT; }

void InfoTips2UI::onShow(const std::vector<core::Value>& args) {
  std::shared_ptr<core::DisplayObject> target = objectArg(args, 0);
  const std::string context = arg(args, 1).isString() ? arg(args, 1).asString() : std::string();
  core::Value anchor = arg(args, 2), offset = arg(args, 3);
  const double ax = anchor.isTable() ? anchor.get("x").asNumber(0.5) : 0.5;
  const double ay = anchor.isTable() ? anchor.get("y").asNumber(0.5) : 0.5;
  const double ox = offset.isTable() ? offset.get("x").asNumber(0) : 0;
  const double oy = offset.isTable() ? offset.get("y").asNumber(0) : 0;

  Control& bg = at("tipsbg");
  Control& text = at("tipstxt");
  text.setString("");
  text.setLayout(&bg, Control::LAYOUT_CENTER, Control::LAYOUT_CENTER);
  // Measured before and after the text is set, so only the difference is added to the skin's size:
  // 20 before and 160 after widen a background of 100 to 240.
  const auto before = text.getBoundingBox();
  text.setString(context);
  const auto after = text.getBoundingBox();
  // From the skin's size, so a bubble shown again does not keep growing.
  engine::Size size(static_cast<float>(bg.getSkin().width), static_cast<float>(bg.getSkin().height));
  size.width += static_cast<float>(after.width - before.width);
  size.height += static_cast<float>(after.height - before.height);
  bg.setContentSize(size);
  bg.setAnchorPoint(ax, ay);

  engine::Vec2 world;
  if (target && target->node()) {
    const engine::Size& ts = target->node()->getContentSize();
    world = target->node()->convertToWorldSpace(engine::Vec2(ts.width / 2, ts.height / 2));
  } else {
    core::Stage& stage = core::Stage::instance();
    world = engine::Vec2(static_cast<float>(stage.width / 2), static_cast<float>(stage.height / 2));
  }
  world.x += static_cast<float>(ox);
  world.y += static_cast<float>(oy);
  engine::Vec2 p = bg.node()->getParent()->convertToNodeSpace(world);
  bg.setPosition(p.x, p.y);
  // Comes last, because the text is centred on a background that has just changed its size and
  // place.
  text.refreshLayout();
}
