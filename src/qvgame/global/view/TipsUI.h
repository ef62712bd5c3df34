// The older prompt boxes: TipsUI (a question with yes and no, or a notice with
// one confirm button, optionally with a countdown and with links in its text)
// and TipsUI2 (the same with a check box that mutes a question by its
// identifier). Both are panels opened and closed by name through the old UI
// manager; the module-level show operations are the static members.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/base/Stage.h"
#include "core/oldui/Panel.h"

namespace oldui {
class RichText;
}

// What following a link of a prompt text does, by link kind
// (CommonUIDefine::TIPS_LINK_CLICKTYPE). The features that own the targets
// install their operations; the hunting spot answers whether it could go.
struct TipsLinkActions {
  static TipsLinkActions& instance();
  std::map<int, std::function<void()>> actions;
  std::function<bool()> goHuntingSpot;
};

// The common part of the two boxes.
class PromptBox : public oldui::Panel {
  CLIENT_CLASS(PromptBox, oldui::Panel, "qvgame.global.view.PromptBox")

 public:
  enum TIPS_TYPE { NORMAL = 1, ONLY_CONFIRM = 2 };
  using Confirm = std::function<bool()>;  // TipsUI stays open when it answers true
  using Callback = std::function<void()>;

  void dtor();

  // Fills the open box.
  void show(int tipsType, const std::optional<std::string>& content, const std::optional<std::string>& title,
            const std::string& name, double time, Confirm confirm, Callback cancel, Callback timeout);
  void setBtnName(const std::string& yes, const std::string& no);
  void setConfirmBtnName(const std::string& name);
  // Starts the countdown of `cd` seconds.
  void startTimer();

  Confirm confirmFunc;
  Callback cancelFunc, timeoutFunc;
  std::string content;
  int cd = 0;
  core::StageTimerHandle _coolDown;

  oldui::RichText& contentText() const;
  // The text shown now (with the countdown line while one runs).
  std::string shownText() const;

 protected:
  // The window's name in the old UI manager.
  virtual const char* windowName() const = 0;
  virtual bool hasTitle() const = 0;
  // Called before the box closes from any button.
  virtual void beforeClose() {}
  void setUpButtons();
  void closeSelf();
  void removeCountdown();

  virtual void onConfirm() = 0;
  void onYes();
  void onNo();
};

class TipsUI : public PromptBox {
  CLIENT_CLASS(TipsUI, PromptBox, "qvgame.global.view.TipsUI")

 public:
  static constexpr const char* SKIN = "ui/common/TipsUISkin";
  static constexpr const char* SHEET = "ui/common/TipsUI.plist";
  static std::shared_ptr<TipsUI> createBox();

  static TipsUI* showTips(const std::optional<std::string>& content, const std::optional<std::string>& title = {},
                          const std::string& name = "", Confirm confirmCallBack = {}, Callback cancelCallback = {},
                          Callback closeCallback = {}, std::optional<bool> touchNoClose = {});
  static TipsUI* showTipsOnlyConfirm(const std::optional<std::string>& content,
                                     const std::optional<std::string>& title = {}, const std::string& name = "",
                                     Confirm callBack = {}, std::optional<bool> touchNoClose = {});
  static TipsUI* showTopTipsOnlyConfirm(const std::optional<std::string>& content,
                                        const std::optional<std::string>& title = {}, const std::string& name = "",
                                        Confirm callBack = {}, std::optional<bool> touchNoClose = {});
  static TipsUI* showTipsCooldown(const std::optional<std::string>& content, const std::optional<std::string>& title,
                                  const std::string& name, double time, Confirm confirmCallBack = {},
                                  Callback cancelCallback = {}, Callback timeOutCallback = {},
                                  std::optional<bool> touchNoClose = {});
  static TipsUI* showTopTips(const std::optional<std::string>& content, const std::optional<std::string>& title = {},
                             Confirm confirmCallBack = {}, Callback cancelCallback = {}, Callback closeCallback = {},
                             std::optional<bool> touchNoClose = {});

  void setTag(core::Value tag) { _tag = std::move(tag); }
  const core::Value& getTag() const { return _tag; }
  void onShow(const std::vector<core::Value>& args) override;

  // Whether a backdrop click closes the box (set by every show operation).
  static bool touchNoClose();

  void setUp();
  void onLinkClicked(int linkIndex);

 protected:
  const char* windowName() const override { return "TipsUI"; }
  bool hasTitle() const override { return true; }
  void onConfirm() override;

 private:
  static TipsUI* box();
  void onClose();
  void onBackdrop();
  core::Value _tag;
};

class TipsUI2 : public PromptBox {
  CLIENT_CLASS(TipsUI2, PromptBox, "qvgame.global.view.TipsUI2")

 public:
  static constexpr const char* SKIN = "ui/common/TipsUI2Skin";
  static std::shared_ptr<TipsUI2> createBox();

  static TipsUI2* showTips(const std::string& identify, const std::optional<std::string>& content,
                           const std::optional<std::string>& title = {}, const std::string& name = "",
                           Confirm confirmCallBack = {}, Callback cancelCallback = {}, Callback closeCallback = {},
                           std::optional<bool> touchNoClose = {});
  static TipsUI2* showTipsOnlyConfirm(const std::string& identify, const std::optional<std::string>& content,
                                      const std::optional<std::string>& title = {}, const std::string& name = "",
                                      Confirm callBack = {}, std::optional<bool> touchNoClose = {});
  static TipsUI2* showTopTipsOnlyConfirm(const std::string& identify, const std::optional<std::string>& content,
                                         const std::optional<std::string>& title = {}, const std::string& name = "",
                                         Confirm callBack = {}, std::optional<bool> touchNoClose = {});
  static TipsUI2* showTipsCooldown(const std::string& identify, const std::optional<std::string>& content,
                                   const std::optional<std::string>& title, const std::string& name, double time,
                                   Confirm confirmCallBack = {}, Callback cancelCallback = {},
                                   Callback timeOutCallback = {}, std::optional<bool> touchNoClose = {});
  static TipsUI2* showTopTips(const std::string& identify, const std::optional<std::string>& content,
                              const std::optional<std::string>& title = {}, Confirm confirmCallBack = {},
                              Callback cancelCallback = {}, Callback closeCallback = {},
                              std::optional<bool> touchNoClose = {});

  // True when the player muted that question.
  bool checkNoMoreAlert(const std::string& identify) const;
  int uiEffect() const override;
  void onShow(const std::vector<core::Value>& args) override;
  void setUp();

  std::string curIdentify;
  bool noMoreAlert = false;
  std::vector<std::string> noAlertList;

 protected:
  const char* windowName() const override { return "TipsUI2"; }
  bool hasTitle() const override { return false; }
  void beforeClose() override;
  void onConfirm() override;

 private:
  // The muted cached box answers at once; nullptr otherwise.
  static TipsUI2* mutedBox(const std::string& identify, const Confirm& confirm);
  static TipsUI2* open(const std::string& identify, std::optional<bool> touchNoClose);
};
