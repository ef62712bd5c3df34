// PlayerSo: a player character on the map, drawn step by step through the
// creation queue: the body with its shadows first, then the head (name, team
// tag, guild, HP and SP bars, title, noble title, reincarnation mark,
// official rank and honorific), the weapon and the wings, and the horse when
// mounted. The display settings hide parts by numbered rules that every
// player evaluates for itself; the main player is never hidden. It follows
// the server's steps (ActorSo).
#pragma once

#include <string>

#include "qvgame/scene/scene_objects/ActorSo.h"

class PlayerVo;

namespace scene {

class PlayerSo : public ActorSo {
 public:
  // The hiding rules: what each display flag hides on other players.
  enum Rule { AllPlayers = 1, GuildMembers = 2, WeaponCloth = 3, Wing = 4, Title = 5, HuanLing = 6, ShenQi = 8 };
  // The title stands this high over the feet, and higher when mounted, for
  // a body whose head height is unknown; otherwise just over its head.
  static constexpr double kTitleY = 130, kTitleRideY = 150;
  // Where the title stands now: over the drawn body's head (raised while riding).
  double titleY() const;
  // The only title shown while titles or players are hidden.
  static constexpr int64_t kAlwaysShownTitle = 5;

  // The class-wide display flags (one per rule), for all player objects.
  struct DisplayFlags {
    bool isHideAllPlayer = false, isHideGuildMembers = false, isHideWeaponCloth = false, isHideWing = false,
         isHideTitle = false, isHideHuanLing = false, isHideShenQi = false;
  };
  static DisplayFlags& flags();

  explicit PlayerSo(std::shared_ptr<ObjectVo> vo);
  ~PlayerSo() override;

  std::vector<int> getCreateIndex() const override;
  bool runCreateStep(int index, const SceneLayers& layers) override;
  std::optional<int> getJob() const override;
  // The ready pose after an attack, then `cb` (an idle without one).
  void doReady(Callback cb = {}) override;
  // The render object is built once in the object's life.
  void createRenderObject(const SceneLayers& layers) override;
  // Builds the render object when it is still missing; true when it did.
  bool ensureRenderObject(const SceneLayers& layers);
  void destroyRenderObject() override;

  // --- body, equipment and mount ---
  bool createBody(const SceneLayers& layers);
  bool createWeap(const SceneLayers& layers);
  bool createWing(const SceneLayers& layers);
  bool createBodyRenderObject();
  bool showWeapon();
  bool createWingRenderObject();
  void destroyBodyRenderObject();
  void destroyWingRenderObject();
  virtual void rideToHorse(bool state, bool force = false);
  // A state that shows the character on foot was entered.
  virtual void changeMountState() { rideToHorse(false); }
  bool reSetHorse();
  void showHorseState();
  bool getRideState() const override { return rideState_; }
  // The combo strike at a cell: a further combo skill during a strike only
  // changes the shown action; else the combo part is made when missing and
  // the strike starts, ending in Idle.
  void doDoubleHit(int gridX, int gridY, int64_t targetId, int skillId);
  void stopDoubleHit();
  // The strike's displacement to a pixel point, while striking.
  void doDoubleHitMove(core::Point target);
  // The spirit beside the player and the artifact on the other side.
  bool createHL(const SceneLayers& layers);
  bool createShenQi(const SceneLayers& layers);
  bool updateHuanLing();
  bool updateShenQi();
  // Only the body, weapon and wings, at once, inside a window.
  void createByUI(engine::Node* parent) override;

  // --- the hiding rules ---
  bool judgeIsNotShowTheParts(int rule) const;
  bool getTheSetValue(int rule) const;

  // --- the head ---
  TitleRo* createTitleBase();
  TitleRo* title() const;
  bool createName(const SceneLayers& layers);
  bool createGuild(const SceneLayers& layers);
  bool createHPSP(const SceneLayers& layers);
  bool createTitle(const SceneLayers& layers);
  bool createJW(const SceneLayers& layers);
  bool createZZ(const SceneLayers& layers);
  bool createGZ(const SceneLayers& layers);
  bool createGZZH(const SceneLayers& layers);
  // The dragon-clan mark over the guild name.
  bool createLongZhu(const SceneLayers& layers);
  void updateHpBar();
  void updateNameTeamTag();
  void checkTitleVisible();
  // The name line again (its colour follows the PK mode and the camps).
  void onNameChange();
  void onGuildInfoChange();
  void say(const std::string& content);
  bool onTouch(const core::Value& event) override;

  // --- the display-setting setters (flag true hides) ---
  void setShowState(bool flag);
  void setShowStateGuild(bool flag);
  void setShowWeaponState(bool flag);
  void setShowWingState(bool flag);
  void setShowTitleState(bool flag);
  void setShowHuanLingState(bool flag);
  void setShowShenQiState(bool flag);
  void setShowStateAll(bool value = false) override;

  PlayerVo& player() const;
  // The text the name line shows.
  std::string shownName() const;
  // The shield's damage reduction came (1) or went: a shield is drawn when
  // none stands, and taken away.
  void onDamageDec(int64_t on) { onShield(on == 1); }
  bool isShowKillerGod() const { return isHideKillerGod_; }

 protected:
  // Model ids as this kind shows them (the main player shows its preview looks).
  virtual int64_t bodyModel() const;
  virtual int64_t weaponModel() const;
  virtual int64_t wingModel() const;
  // The map hides identities (and, for the name only, names).
  bool mapHidesIdentity() const;
  bool mapHidesName() const;
  bool hides(int rule) const { return judgeIsNotShowTheParts(rule); }
  void queueBodyParts();
  bool applyGuildName();
  void applyLongZhu();
  bool applyGuanZhi();
  bool applyGuanZhiZH();
  bool applyTitle();
  void onGuildIDChange();
  virtual void onCampChange(const core::Value& event);
  void onAwardChange();
  void onDieChange();
  void onShield(bool on);
  // Invincibility came (true) or went: its glow, and the word over the player.
  void onUnatkable(bool on);
  // The killer god's possession: its figure over the player while it lasts.
  void setShowKillerGodState(bool on);
  // The gathering came (1) or went (0): the label over the head, and the
  // gathered object's list of gatherers.
  void onCaiJi(int64_t value);
  void onKillerGod();
  static constexpr int64_t kKillerGodFigure = 6001;
  // The skill whose breakthrough level picks the shield's look.
  static constexpr int64_t kShieldSkill = 200041;
  // The digging status came (1) or went (0).
  virtual void onWajueChange(int64_t value);
  // The digging tool in the hand at once, the state's action played on it.
  void showWajueWeapon() override;
  void createHorseRenderObject(int64_t horseId);
  void createHorseBodyRenderObject();
  void onDestroy() override;
  // A figure part (spirit, artifact) with a model at a place beside the body.
  bool showFigure(int part, int64_t model, double x, double y, std::optional<int64_t>& remembered);

  // The guild gathering's chest status: the box marker over the head while it lasts.
  static constexpr int64_t kGuildChestStatus = 5102;
  void applyGuildBox();
  // The touch box follows the standing body once it has loaded.
  void watchBodyLoad();
  void updateCheckRect();
  std::shared_ptr<int> loadLife_ = std::make_shared<int>(0);

  bool rideState_ = false;
  int64_t curHorseModelID_ = 0;
  std::optional<int64_t> bodyId_, weaponId_, wingId_, hlEffect_, shenQiEffect_;
  bool createRender_ = false;
  // Despite the name: the killer god's figure is shown on this player.
  bool isHideKillerGod_ = false;
};

}  // namespace scene
