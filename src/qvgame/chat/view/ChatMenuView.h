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

// The item page: the bag, the worn equipment, and the wing and mount gear
// (each list as it was when the page opened), 12 cells a grid page.
class ChatBagView : public BaseView {
  CLIENT_CLASS(ChatBagView, BaseView, "qvgame.chat.view.ChatBagView")
 public:
  static constexpr int kCells = 12;
  static constexpr int kLists = 3;
  static void declareClassValues(core::ClassValues& v);
  void ctor(const ViewOptions& options);
  void active(const ViewArgs& args) override { BaseView::active(args); }
  void deactive() override {}
  // Shows list 1 (bag), 2 (worn) or 3 (wing and mount) from its first grid page.
  void selectList(int list);
  // Turns the grid page by `step`, within the current list.
  void turnPage(int step);
  int currentList() const { return list_; }
  int gridPage() const { return page_; }
  const std::vector<core::Value>& items() const { return lists_[static_cast<size_t>(list_ - 1)]; }

 private:
  void showGrid();
  std::vector<core::Value> lists_[kLists];
  int list_ = 1, page_ = 1;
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
