// The free rename of the server merges: box 1 renames the role, box 2 the
// guild. A name is renamed free only while it carries "!"; only the guild's
// leader renames the guild. The typed name is trimmed and checked by the
// game's rename rule before it is sent; the server decides and checks again.
#pragma once

#include "qvgame/viewBase/BaseActView.h"

namespace game {

class activityRename : public BaseActView2 {
  CLIENT_CLASS(activityRename, BaseActView2, "qvgame.ActPages.view.activityRename")

 public:
  static constexpr int64_t kModule = 14;
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/activityRename.ui"); }
  void ctor(const ViewOptions& options) { (void)options; }
  void active(const ViewArgs& args) override;
  void deactive() override { BaseActView2::deactive(); }
  // The fill keeps the activity type only: nothing is redrawn.
  void _updateViewInfo(int type, const core::Value& record) override;
  void setActDes() override {}
  // Spaces (and full-width spaces) cut from both ends.
  static std::string trim(const std::string& text);
  // Why a new role name (trimmed) is refused, "" when it passes: 3 to 7
  // characters, not the current name, no markup characters.
  static std::string roleNameRefusal(const std::string& name, const std::string& current);
  // The same for a guild name: 2 to 8 characters, not the current name, no markup characters.
  static std::string guildNameRefusal(const std::string& name, const std::string& current);
  void onSure(int box);

 private:
  void playerNameRename(const std::string& text);
  void guildNameRename(const std::string& text);
};

}  // namespace game
