// The display switches of the scene: the ten hide settings of the settings
// screen (keys XT_SHOW_ID + 1 .. + 10, value 1 hides), the quick hide of the
// main screen and the frame-rate saver's one-at-a-time hiding. The switches
// walk the scene model's registries and ask the scene view to show or hide
// parts of each actor's object; the main player's own pet and summon always
// stay shown. The defaults of monsters, pets and summons that appear later,
// and the switch for other actors' skill effects, are kept here (they hold
// before the first map entry too).
#pragma once

#include <cstdint>

#include "qvgame/scene/SceneAccess.h"

namespace scene {

class SceneDisplay {
 public:
  // Kinds whose later objects start with the switch's state.
  enum class Kind { Monster, Pet, Summon };

  explicit SceneDisplay(SceneAccess access) : a_(std::move(access)) {}

  // Display switch n = key - XT_SHOW_ID; `value` 1 hides, anything else
  // shows; a key without a switch does nothing.
  void setActorShow(int64_t key, int64_t value);
  // Switch n (1 .. 10) with `hide`.
  void showState(int n, bool hide);

  // The quick hide: the setting, the main screen's button, then every
  // player, monster, summon and pet object re-applies its display state.
  void setShowStateAll(int64_t value);
  // A map entry: whether the map allows quick hiding.
  void setMapAllowsHideAll(bool allowed) { mapIshideAll_ = allowed; }
  bool curMapIsHideAll() const { return mapIshideAll_ && ishideAll_; }
  bool curMapIsHide() const { return mapIshideAll_; }
  bool isHideAll() const { return ishideAll_; }

  // Hide / show the body of one actor of kind 1 pets, 2 summons, 3 players
  // that shows / hides it; true when one changed.
  bool hideOneSo(int kind);
  bool ShowOneSo(int kind);
  // Every entity hidden (the main player excepted) with the shadow layers,
  // or shown again.
  void hideAllEntity();
  void showAllEntity();
  bool hideAll() const { return hideAll_; }
  void updateAllPlayNameColor();
  void updateAllGuildName();

  // Whether objects of a kind start shown.
  bool kindShown(Kind k) const;
  // Whether switch n (1 .. 10) is set to hide; players read theirs here, so
  // that a switch set while nobody is in view holds for those who come later.
  bool switchHides(int n) const { return n >= 1 && n <= 10 && switchHides_[n]; }
  // Whether other actors' skill effects are shown.
  bool effectsShown() const { return effectsShown_; }

  // The controller's reset.
  void reset();

 private:
  // Applies `hide` for `part` to every actor of the main player's, players',
  // monsters', pets' or summons' list.
  template <class Registry>
  void showBodyState(const Registry& vos, int part, bool hide);
  bool changeOne(int kind, bool hide);

  SceneAccess a_;
  bool ishideAll_ = false;
  bool mapIshideAll_ = false;
  bool hideAll_ = false;
  bool monsterShown_ = true, petShown_ = true, summonShown_ = true;
  bool effectsShown_ = true;
  bool switchHides_[11] = {};
};

}  // namespace scene
