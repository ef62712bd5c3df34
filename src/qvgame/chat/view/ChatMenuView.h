// The chat's tool menu: quick phrases, emoticons, items of the bag, the
// player's position (picked at once) and the chat settings. Picks go to the
// input of the window that opened the menu (the chat window, or the friend
// page in friend mode).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/base/Value.h"
#include "qvgame/mvc/BaseView.h"

namespace game {

class ChatMenuView : public BaseView {
  CLIENT_CLASS(ChatMenuView, BaseView, "qvgame.chat.view.ChatMenuView")

 public:
  static void declareClassValues(core::ClassValues& v);
  void ctor(const ViewOptions& options);
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void close() override;
  void selectTab(int tab);
  int currentTab() const { return current_; }
  static const char* pageName(int tab);
  // The position link of where the main player stands.
  static std::string positionLink();

 private:
  int current_ = 0;
  std::map<int, std::weak_ptr<BaseView>> pages_;
};

class ChatKuaijieView : public BaseView {
  CLIENT_CLASS(ChatKuaijieView, BaseView, "qvgame.chat.view.ChatKuaijieView")
 public:
  static void declareClassValues(core::ClassValues& v);
  void ctor(const ViewOptions& options);
  void active(const ViewArgs& args) override { BaseView::active(args); }
  void deactive() override {}
};

class ChatEmoticonView : public BaseView {
  CLIENT_CLASS(ChatEmoticonView, BaseView, "qvgame.chat.view.ChatEmoticonView")
 public:
  static constexpr int kCells = 12;
  static void declareClassValues(core::ClassValues& v);
  void ctor(const ViewOptions& options);
  void active(const ViewArgs& args) override { BaseView::active(args); }
  void deactive() override {}
};

class ChatBagView : public BaseView {
  CLIENT_CLASS(ChatBagView, BaseView, "qvgame.chat.view.ChatBagView")
 public:
  static constexpr int kCells = 12;
  static void declareClassValues(core::ClassValues& v);
  void ctor(const ViewOptions& options);
  void active(const ViewArgs& args) override { BaseView::active(args); }
  void deactive() override {}
  // The link of an item record of the bag.
  static std::string itemLink(const core::Value& item);

 private:
  void showPage(int page);
  std::vector<core::Value> items_;
};

class ChatSetView : public BaseView {
  CLIENT_CLASS(ChatSetView, BaseView, "qvgame.chat.view.ChatSetView")
 public:
  static void declareClassValues(core::ClassValues& v);
  void ctor(const ViewOptions& options);
  void active(const ViewArgs& args) override;
  void deactive() override {}
};

}  // namespace game
