// MonsterSo: a monster, built in one step when it comes near the screen:
// shadow, body, name and the default hit box. A tap on it makes it the main
// player's target and attacks it, walking into reach first.
//
// The corpse of a boss marked diggable may be dug once by each player: when
// it dies a panel previewing the rewards shows over it for 10 s and a dig
// mark floats over it until the main player has dug it; a tap on the corpse
// digs (walking within 2 cells first), and automatic play digs the corpses
// on its list. The server's grub_info marks the corpse as dug. The display
// setting that hides monsters and the quick hide take the body and shadow
// of every monster but the bosses; name and bars stay.
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/qv/Widget.h"
#include "qvgame/scene/scene_objects/ActorSo.h"

class MonsterVo;

namespace scene {

class EffectAnimationRo;

class MonsterSo : public ActorSo {
 public:
  explicit MonsterSo(std::shared_ptr<ObjectVo> vo);

  std::vector<int> getCreateIndex() const override;
  void createRenderObject(const SceneLayers& layers) override;
  std::optional<double> getTotalTime() const override { return 0.75; }
  bool isBoss() const override;
  bool onTouch(const core::Value& event) override;
  MonsterVo& monster() const;
  std::optional<qv::ColourValue> getNameColor() const override;

  // --- the title over the head ---
  // The title part (name, boss lines, picture, badges), made when missing.
  virtual TitleRo* createTitleRenderObject();
  TitleRo* title() const;
  void updateName(const std::string& name);
  void onTopNameChange();
  void onSelected() override;
  void onUnSelected() override;
  void doHurt() override;
  bool doAttack(int skillId, int64_t targetId, core::Point target, Callback cb = {}) override;
  // Says one of the given lines (by message id), or one of its own.
  void say(const std::vector<int64_t>& messages = {});
  // The speech bubble stands this high over the feet.
  static constexpr double kBubbleY = 130;
  // The effect of the boss shield while it holds points.
  static constexpr int kShieldEffect = 99926;
  void onBossShield();

  // --- voices ---
  enum Voice { Appear = 1, AttackMainPlayer = 2, Hurt = 4, Die = 5 };
  static double voiceCooldown(Voice v);
  // Seconds the voice of a model still cools down (shared by the model's monsters).
  static double voiceLeft(int64_t modelId, Voice v);

  // --- display settings ---
  // Quick hide on and no boss.
  bool isHideMonster() const;
  // The setting for all monsters (true hides), then this one re-applied.
  void setShowState(bool hide);
  // Re-applies the setting and the quick hide to this monster (bosses keep their body).
  void setShowStateAll(bool value) override;
  // Whether it is drawn with its body and shadow.
  bool isShowBody() const;
  // Whether monsters are shown (the setting that hides them is off).
  static bool isShow();
  // Told the config id of every monster whose drawing is built, that is
  // when it comes near the screen (automatic play's quest monster; the
  // wiring sets it).
  static std::function<void(int64_t configId)>& drawnHook();

  // --- boss corpse digging ---
  static constexpr int kDigEffect = 99887;
  static constexpr double kDigPanelSeconds = 10;
  static constexpr int kDigCells = 2;
  static constexpr int64_t kDailyDigs = 20;
  void update(double dt) override;
  // The walk (at the players' fast pace for a humanoid monster), then the
  // monster's dot on the open minimap follows it.
  bool doMove(core::Point target, Callback cb = {}, std::optional<double> speed = std::nullopt,
              std::optional<int> moveType = std::nullopt) override;
  void doDied(Callback cb = {}) override;
  // Tries to dig the corpse: refused with a tip when dug already or when the
  // day's digs are used up; else the dig is asked for, within reach at once,
  // otherwise after a walk there.
  void doWaJue(bool flag = false);
  // The corpse was dug (the value object's WajueFinish).
  void onWajueFinish();
  bool hasDigMark() const { return touchLayer_.get() != nullptr; }
  qv::Widget* digPanel() const { return sceneUI_.get(); }
  double digPanelTime() const { return uiTime_; }
  // Digs used today and the day's limit.
  static int64_t digsUsed();
  static int64_t digLimit();

 protected:
  void onDestroy() override;
  // Body and shadow (and the hit box once the body has loaded), or their removal.
  virtual void createBody();
  virtual void removeBody();
  // Whether the body plays the voice of its appearance.
  virtual bool voicesAppearance() const { return true; }
  // The title stands this high: the model's row, else just over the drawn
  // model's head, else the hit box.
  virtual double titleHeight() const;
  // Hit box from the current sprite frame of the body (bosses, every frame).
  void updateBossCheckRect();
  // The body's Stand action has loaded: the hit box from its size, the title over it.
  virtual void onBodyLoaded();
  // onBodyLoaded once the body's Stand action has loaded, while the drawing lives.
  void watchBodyLoad();
  bool bodyShown_ = false;

 private:
  void onHpChange();
  // Plays the voice when the model's cooldown allows it.
  void playVoice(Voice v);
  void countDownVoices(double dt);
  // Speaks with a chance out of 10000.
  void sayWithChance(int64_t rate, const std::vector<int64_t>& messages = {});
  static std::map<int, double>& voices(int64_t modelId);
  core::Value sayConf_;
  double sayTime_ = 0;
  void digDeathStep();
  void removeDigObjects();
  void removeDigPanel();
  static void sendDig(int64_t corpseId);
  static bool& showFlag();
  std::shared_ptr<int> loadLife_ = std::make_shared<int>(0);
  // The configuration id has a row of the humanoid monster table.
  bool humanoid_ = false;
  engine::Node* frontLayer_ = nullptr;
  engine::RefPtr<engine::Node> touchLayer_;
  std::shared_ptr<EffectAnimationRo> bossEffect_;
  engine::RefPtr<qv::Widget> sceneUI_;
  double uiTime_ = 0;
  bool listening_ = false;
};

}  // namespace scene
