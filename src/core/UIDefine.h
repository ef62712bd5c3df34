// The view definitions: draw-order groups, view styles and the UI list that
// maps each UI name to its view class (module path), owning controller, order,
// style, feature id and flags. Rows are registered beside their views:
//
//   CLIENT_REGISTER_UI("LoadingView", {.filename = "qvgame.loading.view.LoadingView",
//                                      .ctrl = "LoadingController", .order = core::UI_LOGIN});
//
// Each runtime starts from the registered rows; the view manager writes the
// style of full-screen rows and the order of child rows into its own copy.
#pragma once

#include <map>
#include <optional>
#include <string>

namespace core {

inline constexpr int UI_ORDER_MAIN = 20;
inline constexpr int UI_ORDER_FULLSCREEN = 40;
inline constexpr int UI_ORDER_TASK_SUBMIT = 50;
inline constexpr int UI_ORDER_FRAMEVIEW = 60;
inline constexpr int UI_ORDER_FRAME = 80;
inline constexpr int UI_ORDER_FRAME_CHILD = 160;
inline constexpr int UI_ORDER_DIALOG = 240;
inline constexpr int UI_ORDER_DIALOG_CHILD = 300;
inline constexpr int UI_ORDER_FLYEXP = 400;
inline constexpr int UI_LOGIN = 800;
inline constexpr int UI_ORDER_WAIT = 850;
inline constexpr int UI_ORDER_TIP = 900;
inline constexpr int UI_ORDER_MAX = 1000;
inline constexpr int UI_ORDER_GUIDEARROW = 9999;
inline constexpr int UI_DISCONNECT = 10000;

namespace UI_STYLE {
inline constexpr int NONE = 0;
inline constexpr int FULLSCREEN = 1;
inline constexpr int MODAL = 2;
inline constexpr int PROP = 3;
inline constexpr int CLOSE = 4;
}  // namespace UI_STYLE

inline constexpr bool UI_CACHE_ENABLED = false;

struct UIRow {
  std::string filename;
  std::string ctrl;
  std::optional<int> order{};
  std::optional<int> style{};
  std::optional<int> sys_id{};
  bool disableMasterUI = false;
  bool allwayAlive = false;
  bool disableCache = false;
  bool showMoney = false;
};

class UIDefine {
 public:
  // The running runtime's UI list.
  static UIDefine& instance();
  UIDefine();

  std::map<std::string, UIRow> UI_LIST;

  // The row of a UI name, or nullptr.
  UIRow* row(const std::string& name);

  // Registration of a row (process-wide, from static initialisers).
  static void registerRow(const std::string& name, UIRow row);
};

namespace detail {
struct UIRowRegistrar {
  UIRowRegistrar(const std::string& name, UIRow row) { UIDefine::registerRow(name, std::move(row)); }
};
}  // namespace detail

}  // namespace core

#define CLIENT_UI_CAT2(a, b) a##b
#define CLIENT_UI_CAT(a, b) CLIENT_UI_CAT2(a, b)
#define CLIENT_REGISTER_UI(name, ...) \
  static ::core::detail::UIRowRegistrar CLIENT_UI_CAT(uiRow_, __LINE__)(name, ::core::UIRow __VA_ARGS__)
