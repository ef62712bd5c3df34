// The UI helper toolkit: one instance for the process (the game object's
// UIUtil). It keeps the shared pool of item tiles, resets tiles to their empty
// state, formats awards, prices and large amounts (万 and 亿), colours
// requirements, reads packed claim flags, draws star and mark rows and the
// manual badges and markers that windows put on widgets.
//
// Decorations are child widgets under fixed names: a second call reuses or
// replaces them, never stacks a second one.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/base/Value.h"
#include "core/managers/TimerManager.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Weak.h"
#include "platform/qv/Widget.h"


namespace core {

class View;

// An award as the data tables and the server give it.
struct Award {
  int64_t type = 0;  // a currency or point type, or an item type
  int64_t id = 0;    // the item type id; 0 for a currency
  double num = 0;
};

// An item entry made from parallel award lists.
struct ItemEntry {
  int64_t item_type = 0;
  double item_num = 0;
  bool operator==(const ItemEntry& o) const { return item_type == o.item_type && item_num == o.item_num; }
};

// What the game constants say about one award type.
struct AwardTypeInfo {
  std::string name;                            // the currency's display name; empty for item types
  std::string icon;                            // its icon picture; empty for none
  std::function<double(int64_t level)> count;  // multiplier by the player's level, or none
};

// Options of the fight-power panel.
struct FightOptions {
  std::vector<int64_t> newAttrIds;
  bool hasNewAttrIds = false;
  float offy = 0;
  std::optional<std::string> fightBg;  // default "zhandoulibg_a1.png"; "" for none
  bool is_show_up = false;
};

class UIUtil {
 public:
  // The award types the game constants know, by type.
  static std::map<int64_t, AwardTypeInfo>& awardTypes();
  // The player's level, for level-dependent awards (the player data sets it).
  static std::function<int64_t()>& playerLevelSource();

  static UIUtil& instance();
  UIUtil() = default;
  ~UIUtil();
  UIUtil(const UIUtil&) = delete;
  UIUtil& operator=(const UIUtil&) = delete;

  // ---------------------------------------------------------------- tile pool
  static constexpr int kInitialPoolSize = 100;
  static constexpr const char* kDefaultItemBg = "item_a1.png";

  // Remembers the template and tops the pool up to `count` tiles (slots
  // already filled stay); preloads the item icon sheets.
  void initGloabItemBase(qv::Widget* templ);
  // A free tile (nothing but the pool holds it), reset, detached; clones one
  // more only when none is free. The caller's hold lasts until the end of the
  // frame, by which time the tile is expected under a parent.
  qv::Widget* getGloabItemBase(bool forceNew = false, const std::string& background = "");
  // Brings a tile back to its empty state.
  static void resetTheItem(qv::Widget* tile, const std::string& background = "");
  bool isPoolTileFree(const qv::Widget* tile) const;
  // Sets "item_bg2" to the picture or the game's default tile background.
  static void removeItemColorBG(qv::Widget* tile, const std::string& background = "");
  // Quality-coloured tile backgrounds are off: tiles keep their background.
  static bool addItemColorBG(qv::Widget*, int64_t) { return true; }

  int poolCount() const { return count_; }
  int poolItemIndex() const { return itemIndex_; }
  size_t poolSize() const { return globItemBase_.size(); }
  qv::Widget* poolSlot(int slot) const;  // 1-based
  qv::Widget* poolTemplate() const { return itemBase_.get(); }

  // ------------------------------------------- effect animations and figures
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
  static std::optional<EffectShow> addMountShow(qv::Widget* w, int64_t mountModel, float x = 0, float y = 0);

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
    friend class UIUtil;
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

  // ------------------------------------------------ pictures of the packages
  // Sets the picture at once, whether or not it is on the device yet.
  static void setImgAsync(qv::Widget* w, const std::string& path);
  // A picture on the device is set at once; a missing one is downloaded in
  // the background, one at a time, and set when it arrives if the widget
  // still wants it.
  void setRoleImgAsync(qv::Widget* w, const std::string& path, std::function<void()> done = nullptr);
  // The split download's report that a picture's download has finished;
  // `widget` is the handle the download was started with.
  void loadUICallBack(const std::string& path, const Value& widget);
  // Writes the list of pictures on the device when one arrived since.
  void saveMD5();
  // The split download, as the queue uses it (tests replace it).
  struct PictureStore {
    std::function<bool(const std::string& path)> present;
    std::function<void(const std::string& path, Value widget)> download;
    std::function<void(const std::string& path)> addPresent;
    std::function<void()> save;
  };
  static PictureStore& pictureStore();
  bool pictureDownloadInFlight() const;
  bool picturePollRunning() const;
  size_t pendingPictureCount() const;

  // ------------------------------------------------ item icon decorations
  // What the decorations need to know of an item type; the inventory sets
  // these, the defaults read the digits of the id.
  struct ItemKinds {
    std::function<bool(int64_t)> isWuHunEquip;      // martial-soul equipment
    std::function<bool(int64_t)> isFuZhuangEquip;   // sub-equipment (mount and wing pieces)
    std::function<int(int64_t)> fzEquipLevel;
    std::function<bool(int64_t)> isShengZhuangEquip;  // holy armour
    std::function<int(int64_t)> szType;             // legend-set type 1 to 4, else 0
    std::function<int(int64_t)> equipLevel;
    std::function<int(int64_t)> shenWenPos;         // rune slot
  };
  static ItemKinds& itemKinds();
  // Rune star positions by rune group, then by star count, in the
  // coordinates of a 68-pixel icon (the kill-god constants).
  static std::map<int, std::map<int, std::vector<std::pair<float, float>>>>& shenWenStarPos();
  struct ItemEffectOptions {
    int fusionLevel = 0;
    bool special = false;
    int starLevel = 0;
    int spiritLevel = 0;
    int runeStars = 0;
    bool hideFrame = false;
  };
  // Every mark of an item's icon: fusion marks, stars or spirit stars, set,
  // sub-equipment and holy-armour icons, the quality frame and rune stars.
  static void addItemEffect(qv::Widget* icon, std::optional<int64_t> itemType);
  static void addItemEffect(qv::Widget* icon, std::optional<int64_t> itemType, const ItemEffectOptions& o);
  static void addShenWenStar(qv::Widget* icon, int64_t itemType, int count);
  // The frame of a feature's view type around a widget; other types remove it.
  static void addViewItemEffect(qv::Widget* w, int viewType, float x = 0, float y = 0);

  // ------------------------------------------------- awards and number formats
  static std::vector<ItemEntry> getAwardTable(const std::vector<int64_t>& types, const std::vector<int64_t>& ids,
                                              const std::vector<double>& nums);
  // (name, quality colour index); a currency gives its name and 1.
  static std::pair<std::string, int> getAwardName(const Award& award);
  // The picture of an award; nothing for an item missing from the item table.
  static std::optional<std::string> getAwardIcon(const Award& award);
  // A bare item type: its icon, "" when the item is unknown.
  static std::string getItemIcon(int64_t itemType);
  static void setItemIcon(qv::Widget* picture, int64_t itemType);
  // The amount scaled by the level function of its award type, formatted.
  static Value getAwardCount(const Award& award);
  static double getAwardCount2(const Award& award);
  // The total gold-ingot price of the awards.
  static double getItemValue(const std::vector<Award>& awards);
  static std::string getRoleIconPath(int look = 11);
  static std::string getSquareSkillIcon(const std::string& picture);

  // Compact amounts: a text with 万 or 亿, or the number itself.
  static Value getFormatNum(double value, bool whole = false, bool force = false);
  static Value getFormatNum2(std::optional<double> value);
  static void setFormatNum(qv::Widget* label, double value, bool force = false);
  // {whole, tenth} of current / old in tenths; {"0", "0"} when either is missing.
  static std::pair<std::string, std::string> getDiscountTab(std::optional<double> current, std::optional<double> old);
  // "零" to "二十"; nothing beyond.
  static std::optional<std::string> toChineseNumber(const Value& number);

  // ------------------------------------------------------ text colours, flags
  static void setTextColor(qv::Widget* label, bool enough);
  static std::optional<std::string> setTextColorExp(const std::optional<std::string>& text, bool enough);
  static void setNodeColorAndTxt(bool red, qv::Widget* label, const std::string& text);
  // (text prefix + "have/need" green or red, have >= need).
  static std::pair<std::string, bool> get_txt_by_need_and_have(const std::string& prefix = "需要: ", double have = 0,
                                                               double need = 0);
  // How many of an item type the bag holds (the inventory sets it).
  static std::function<double(int64_t itemType)>& itemCountSource();
  // ("<font align='center'>name: have/need</font>", have >= need); "" for an unknown item.
  static std::pair<std::string, bool> getItemNumColorText(std::optional<int64_t> itemType, double need = 1);
  // With an item type: its name in its quality colour; else `des` in `colour`.
  static void setColorAndStr(qv::Widget* label, std::optional<int64_t> itemType,
                             std::optional<qv::ColourValue> colour = std::nullopt, const std::string& des = "");
  static std::vector<int> getModuleBitData(double value, int count);
  static std::vector<int> getModuleBitDataNoOff(double value, int count);
  // The server-age gate of the data tables.
  static bool checkOpenState(int64_t mergeStart = 0, int64_t mergeEnd = 99999, int64_t countStart = 0,
                             int64_t countEnd = 9999);
  // The characters of `text` from character `start` (1-based), `drop` fewer than it has.
  static std::string getStrSplit(const std::string& text, int64_t start, int64_t drop);
  // Makes a text from a player or the server safe inside rich-text markup.
  static std::string escapeMarkup(const std::string& text);

  // ---------------------------------------------------------- fight power
  static int64_t fightCapacity(std::optional<int64_t> id, std::optional<int> job = std::nullopt,
                               const Value& record = Value());
  static double getRandomNum(double lower, double upper);
  using FightOptions = core::FightOptions;
  // The standard fight-power panel on a widget; rising values roll.
  void updateFight(qv::Widget* parent, const std::vector<int64_t>& ids, float x = 0, float y = 0, bool noRoll = false,
                   std::optional<double> given = std::nullopt, float offx = 0, const FightOptions& options = {});

  // ---------------------------------------------------- mark and star rows
  struct MarkRow {
    qv::Widget* parent = nullptr;
    int lv = 0;
    std::string path = "a_rh_lv.png";
    std::string pathBg = "small_star_bg.png";
    bool showStarBg = false;
    float sizeX = 13, sizeY = 18;
  };
  static void createRH(const MarkRow& row);
  static void createStar(qv::Widget* parent, int lv = 0);
  static void updataXingXing(qv::Widget* parent, int level, const std::string& kind = "", int rowLength = 10,
                             float startX = 0);
  struct ColourStars {
    qv::Widget* parent = nullptr;
    int level = 0;
    int max_num = 10;
    float startX = 0, scale = 1, dis = 35, posY = 20;
  };
  static void updataXingXingWithColor(const ColourStars& row);
  static void updataTLXingXing(qv::Widget* parent, int level, int sizeKind = 1, float startX = 0);
  // The quality frame effect of an item (special items take the fifth).
  static std::optional<int> getShowEffectID(int64_t itemType, bool special = false);
  static std::optional<int> frameEffectOfRow(int64_t row);
  static std::optional<int> frameEffectOfViewType(int viewType);
  static void removeTheRXIcon(qv::Widget* icon);

  // Static wing and weapon pictures of the character previews.
  static void updateWingPos(qv::Widget* picture, int stage, float baseY);
  static void updateWeaponPos(qv::Widget* picture, int64_t weaponModel, float baseY, float baseX);
  // A role figure on `parent`: for each id above 0 a looping animation of
  // effect id + 100000000 ("effect/<effect id>.png"), centred on the parent
  // plus (offx, offy); the body at depth 3, the weapon at 999, the wings at 2.
  // The animations are children of the parent and go with it.
  static void addRoleShow(qv::Widget* parent, int64_t bodyId, int64_t weaponId, int64_t wingId, float offx = 0,
                          float offy = 0);

  // ------------------------------------------------- markers and badges
  static void runFlashEffect(qv::Widget* w, float sx, float sy, bool keepPicture = false);
  static void stopFlashEffect(qv::Widget* w);
  static void addFlashEffect(qv::Widget* w, float sx = 1.1f, float sy = 1.3f, float offx = 0, float offy = 0,
                             const std::string& picture = "");
  static void removeFlashEffect(qv::Widget* w);
  static bool isFlashing(const qv::Widget* w);
  static void runArrowAction(qv::Widget* w, float dx, float dy);
  static void runRotation(qv::Widget* w, double duration, double angle, std::function<void()> done = nullptr);
  struct ArrowOptions {
    qv::Widget* parent = nullptr;
    std::string imgpath;  // default "zhishi.png"
    float offx = 0, offy = 0;
    bool isRevers = false, upAndDown = false;
  };
  static void addArrow(const ArrowOptions& o);
  static void removeArrow(qv::Widget* w);
  static qv::Widget* addArrowEffect(qv::Widget* w, float offx = 0, float offy = 0, const std::string& textPicture = "");
  static void removeArrowEffect(qv::Widget* w);
  // Steps to wrap in an endless sequence (not started).
  static std::vector<qv::ActionPtr> moveArrow(float moveDis = 10, float moveTime = 0.3f, float delyTime = 0.05f);
  static std::vector<qv::ActionPtr> breathShow(float maxScale = 1.1f, float minScale = 1, float moveTime = 0.5f,
                                               float delyTime = 0.15f);
  // Only one widget shows the selection picture at a time.
  static void playSelectEffect(qv::Widget* w, std::optional<float> width = std::nullopt,
                               std::optional<float> height = std::nullopt);
  void setMatchIconViisble(qv::Widget* w, bool visible, float x = 0, float y = 0);
  void addRedDot(qv::Widget* w, float offx = 0, float offy = 0);
  void removeRedDot(qv::Widget* w);
  void setRedDocVisible(qv::Widget* w, bool visible, float x = 0, float y = 0);


  // ------------------------------------------------ tile tags and details
  // Job mark (with showJob), level tag, totem tag and stage tag of a tile
  // for an item record (at least "item_type"); missing children are skipped.
  static void itemIsNeedShowJob(qv::Widget* tile, const Value& item, bool showJob = false);
  // True when the paged grid already holds an item widget at the index.
  static bool checkTheItemIsLoaded(qv::Widget* grid, int index);
  struct OItemDetail {
    qv::Widget* item = nullptr;
    std::optional<int64_t> item_type;
    double num = 1;
  };
  // The tile's "icon" shows the item's icon and its "num" label the number.
  static void setOItemDetail(const OItemDetail& detail);

  // ---------------------------------------- awards the player can use, prices
  // Keeps, in order, the awards the player's job and sex can use.
  static std::vector<Award> filterAwards(const std::vector<Award>& awards);
  // The price field of an item record for a currency; 0 when the currency has none.
  static double getItemPrice(const Value& itemRecord, int64_t currency);
  // A skill-bar shortcut: a skill (value = skill id) or a bag item (value = item type).
  struct ShortcutSlot {
    int64_t type = 0;
    int64_t value = 0;
  };
  static constexpr int64_t SKILL_BOX = 1;
  static constexpr int64_t BAG_BOX = 2;
  static void setShortCutPic(qv::Widget* picture, const ShortcutSlot& slot);
  // "icons/avatar/" + the avatar row's photo + ".png", sized to its style.
  static void setAvatar(qv::Widget* picture, int64_t avatarId);
  // The follow-up of a quick purchase of one piece: the sold-out tip, or the
  // use effect of an item that is used at once. Needs no answer from the server.
  static void buyAndUserShow(int64_t quickBuyItemType);
  // What these operations ask of features that install their own answers.
  struct WidgetServices {
    std::function<Value(int64_t itemType)> quickBuyRow;  // {itemtype, currency_type, buy_limit, auto_use} or nil
    std::function<double(int64_t itemType)> quickBuyLeft;  // quick purchases left today
    std::function<void(int64_t itemType, int64_t count)> showUserItemEffect;
    std::function<std::string(int64_t skillId, int level)> skillIcon;
  };
  static WidgetServices& widgetServices();

  // ------------------------------------------ list menus, bars, other widgets
  // The two-level accordion menu in a list view. First-level entry i has the
  // id i, the j-th entry under it i * 100 + j; ids are kept on the widgets as
  // the integer parameter "index". A child "select" shows while its entry is
  // selected. Only the expanded entry's second-level widgets are in the list.
  struct ListMenuEntry {
    qv::Widget* item = nullptr;
    std::vector<qv::Widget*> secondMenuData;
  };
  struct ListMenu {
    View* viewObject = nullptr;  // binds the widget events; none: the menu binds them itself
    qv::Widget* listObject = nullptr;      // a list view
    std::vector<ListMenuEntry> firstMenuData;
    // (view, first id, first widget, expanded) after an entry opens or closes.
    std::function<void(View*, int, qv::Widget*, bool)> clickMenu_1;
    // (view, second id, its widget or nullptr) after a second-level entry is selected.
    std::function<void(View*, int, qv::Widget*)> clickMenu_2;
    int initFirstMenuId = 1;
    int initSecondMenuId = 101;
    float lineGap = 5;
    bool hideSecondItem = false;
  };
  struct ListMenuOps {
    std::function<void(int secondId)> setPreferredSecond;  // selected on every later expansion
    std::function<void(int firstId)> selectFirst;          // clicking the expanded entry closes it
  };
  // The menu lives as long as its list; the operations do nothing after.
  static ListMenuOps createListMenu(const ListMenu& menu);

  // Fills a progress bar `laps` times to the top (each lap from 0), then to
  // `target`, by `step` (laps: `lapStep`) of the maximum every 0.01 s; the
  // label shows "value/maximum". Ends with `done`; a target above the maximum
  // never ends by itself. One animation per bar; destroying the bar stops it.
  static void playProEffect(qv::Widget* bar, int laps, double target, double maximum, double step,
                            std::function<void()> done = nullptr, std::optional<double> lapStep = std::nullopt,
                            qv::Widget* label = nullptr, double start = 0);
  static bool isProEffectRunning(const qv::Widget* bar);
  // One bar over uneven sections: proValues are the ascending section ends,
  // proRate the share of the bar each section fills.
  struct SectionPro {
    std::vector<double> proValues;
    std::vector<double> proRate;
    double curValue = 0;
    qv::Widget* proBar = nullptr;
    std::function<void()> callFunc;
  };
  // The bar's fill (0 to 1) for a value.
  static double sectionShare(const std::vector<double>& ends, const std::vector<double>& shares, double value);
  // Calls callFunc, then sets the bar 10 times 0.2 s apart; the caller stops
  // the returned timer before starting another.
  static TimerId setSectionPro(const SectionPro& pro);
  // One bar per section: bar i shows the part of the value between end i - 1 and end i.
  struct SectionProValue {
    std::vector<double> proValue;
    std::vector<qv::Widget*> proBars;
    double curValue = 0;
  };
  static void setSectionProValue(const SectionProValue& pro);
  // A picture clipped to an ellipse centred at the widget's origin.
  static void getScissorsImg(qv::Widget* widget, const std::string& picture, int points = 360, float radiusX = 50,
                             float radiusY = 50);
  // Puts the child where the parent is on screen, moved by (offx, offy) in design units.
  struct NodePos {
    engine::Node* parent = nullptr;
    engine::Node* child = nullptr;
    float offx = 0, offy = 0;
  };
  static void converToNodePos(const NodePos& pos);
  // Puts the node at the parent's local origin on screen, moved by (offx, offy).
  struct WorldPos {
    engine::Node* parent = nullptr;
    engine::Node* setNode = nullptr;
    float offx = 0, offy = 0;
  };
  static void converToWorldPos(const WorldPos& pos);
  // Dims everything but the widget's child "rect": the widget's child "clip"
  // gets an inverted clip of a dark layer whose hole is the stencil picture
  // (default "images/vipselect.png") over "rect". A cover over the widget
  // takes every touch and calls onClick on a click. Returns the stencil.
  static engine::Node* createClipNode(qv::Widget* widget, std::function<void()> onClick,
                                      const std::string& stencilPicture = "");
  // The debug overlay of memory, action, node and texture figures (child
  // "memory" of the node, made on the first call).
  static void showMemUsage(engine::Node* node);

 private:
  qv::Widget* cloneTile();
  TimerId startRoll(qv::Widget* label, std::map<const qv::Widget*, TimerId>& rolls, const qv::Widget* panel,
                    const std::string& prefix, double oldValue, double newValue, bool gain);
  std::map<const qv::Widget*, TimerId> valueRolls_, gainRolls_;

  std::vector<engine::RefPtr<qv::Widget>> globItemBase_;
  int itemIndex_ = 1;
  int count_ = kInitialPoolSize;
  engine::RefPtr<qv::Widget> itemBase_;
  // Tiles cloned since the autorelease pool last drained still carry their
  // clone's pending release; the sentinel expires at that drain.
  std::set<const qv::Widget*> fresh_;
  engine::Weak<engine::Ref> freshSentinel_;
};

}  // namespace core
