// Effect animations, figures and footprints on widgets, and the static pictures of the character previews.
// One part of the UI helper toolkit; callers reach it through core::UIUtil.
#pragma once

#include "core/uiutil/Common.h"

namespace core {

class EffectShows {
 public:
  // An effect animation: the packed sprite "effect/<id>/<id>.csprite" played
  // frame by frame on its own display node. The sprite loads in the
  // background and plays once loaded. destroy() detaches and releases the
  // node; a second call does nothing.
  class EffectAnimation {
   public:
    explicit EffectAnimation(int64_t effectId);
    ~EffectAnimation();
    EffectAnimation(const EffectAnimation&) = delete;
    EffectAnimation& operator=(const EffectAnimation&) = delete;

    int64_t effectId() const { return effectId_; }
    // The display node; nullptr once destroyed.
    engine::Node* node() const;
    // Plays the effect's one animation (direction 0 or 1). With auto-release
    // the effect destroys itself one frame after a play that ends, after the
    // callback.
    void playAnimation(int dir, bool repeat, std::function<void()> done = nullptr, bool autoRelease = false);
    void setPosition(float x, float y);
    void setFlipX(bool flip);
    void setAlphaAdd();  // additive blending
    void destroy();
    bool isDestroyed() const { return !node_; }

   private:
    int64_t effectId_;
    engine::RefPtr<engine::Node> node_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  };
  using EffectPtr = std::shared_ptr<EffectAnimation>;
  // A display node and the effect playing on it.
  using EffectShow = std::pair<engine::Node*, EffectPtr>;

  // Model pieces show as the effect of the model id plus this.
  static constexpr int64_t kModelEffectBase = 100000000;
  // Stand-in figures of each kind, drawn for a model this client has no
  // pictures for (the world draws the same ones).
  static constexpr int64_t kStandInBody = 100101, kStandInMonster = 500101, kStandInNpc = 600101,
                           kStandInWeapon = 110101, kStandInWing = 30001;

  // The effect table's row of an effect id, or nil.
  static Value getEffectRow(int64_t effectId);
  // A looping effect at the widget's centre plus the offsets, at draw order
  // `order`; destroyed with the widget.
  static EffectShow addEffect2(qv::Widget* w, int64_t effectId, float x = 0, float y = 0, int order = 1,
                               bool additive = false);
  // The same with the caller's repeat, end callback and auto-release; nothing
  // without a widget.
  static std::optional<EffectShow> addEffect3(qv::Widget* w, int64_t effectId, float x = 0, float y = 0,
                                              bool repeat = false, std::function<void()> done = nullptr,
                                              bool autoRelease = false, int order = 1);
  // A packed-sprite child "effect<id>" at the widget's centre plus the offsets
  // (by default the effect row's offsetX and offsetY).
  static qv::Widget* addEffect(qv::Widget* w, int64_t effectId, std::optional<float> x = std::nullopt,
                               std::optional<float> y = std::nullopt);
  // Calls `callback` with the toolkit and the event's arguments each time the
  // widget raises the event; a missing widget raises "the widget is nil!".
  using WidgetCallback = std::function<void(UIUtil& toolkit, const qv::EventArgs& args)>;
  void bindEvent(qv::Widget* w, const std::string& eventName, WidgetCallback callback);

  // The pieces of a character shown in a window (ids; 0 for none). A shield
  // below 100 is the hat's draw order, not a piece.
  struct RoleLook {
    int64_t body = 0, weapon = 0, wing = 0;
    int64_t hat = 0, shield = 0, mask = 0, cloak = 0;
  };
  // Piece id -> the piece's display node, for the pieces the effect table has.
  static std::map<int64_t, engine::Node*> addRoleShow(qv::Widget* w, const RoleLook& look, float x = 0, float y = 0);
  // What the main player shows (body, weapon, wing), or nothing without one;
  // the scene sets it.
  static std::function<std::optional<RoleLook>()>& mainPlayerLookSource();
  static void addPlayerShow(qv::Widget* w, float x = 0, float y = 0);
  // A mount, wing or pet look: its show effect when the effect table has one,
  // else its standing model (or the monster stand-in), named "mountShow".
  static std::optional<EffectShow> addMountShow(qv::Widget* w, int64_t mountModel, float x = 0, float y = 0);
  // A model's standing figure facing the viewer, looping, at the widget's
  // centre plus the offsets and scaled by `scale`: the stand sprite of the
  // model and its frame row, as the scene draws monsters and players. The
  // figure is the widget's child node `name` and replaces one of that name;
  // nothing (nullptr) for a model without frames.
  static engine::Node* addModelInWidget(qv::Widget* w, int64_t modelId, float x = 0, float y = 0, float scale = 1,
                                        const std::string& name = "model", int order = 3);

  // An animated figure in a window: a "figure" child with a dress and a
  // wings sprite.
  class PlayerFigure {
   public:
    qv::Widget* widget() const { return figure_.get(); }
    qv::Widget* node() const { return node_.get(); }
    int64_t dressId() const { return dressId_; }
    int64_t wingId() const { return wingId_; }
    // Ids 0 leave that piece as it is.
    void update(int64_t dressId, int64_t wingId = 0);
    void remove();

   private:
    friend class EffectShows;
    engine::Weak<qv::Widget> node_, figure_, dress_, wings_;
    int64_t dressId_ = 0, wingId_ = 0;
  };
  static std::shared_ptr<PlayerFigure> createPlayerFigure(qv::Widget* w);

  // Where footprints go: the scene view's back effect layer, below the
  // actors; none outside a map.
  static std::function<engine::Node*()>& backEffectLayerSource();
  // The footprint of a dragon-seal type at a scene point, played once.
  static std::optional<EffectShow> addZuJiEffect(int64_t footprintId, float x, float y);
  // Three show effects rising on the widget, 0.25 s apart; the timer's id.
  static std::optional<TimerId> addZuJiShowEffect(qv::Widget* w, int64_t itemType);
  static bool playDieEffect() { return true; }
  static void playDropEffect() {}

  // Static wing and weapon pictures of the character previews.
  static void updateWingPos(qv::Widget* picture, int stage, float baseY);
  static void updateWeaponPos(qv::Widget* picture, int64_t weaponModel, float baseY, float baseX);
  // A role figure on `parent`: for each id above 0 a looping animation of
  // effect id + 100000000 ("effect/<effect id>.png"), centred on the parent
  // plus (offx, offy); the body at depth 3, the weapon at 999, the wings at 2.
  // The animations are children of the parent and go with it.
  static void addRoleShow(qv::Widget* parent, int64_t bodyId, int64_t weaponId, int64_t wingId, float offx = 0,
                          float offy = 0);
};

}  // namespace core
