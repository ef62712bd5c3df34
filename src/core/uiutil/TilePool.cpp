/*
 * Hands out item tiles cloned from one template and dresses them. No call gives a tile back: a
 * tile counts as free again once it has no parent and only the pool's reference is left.
 * initGloabItemBase must fill the pool before getGloabItemBase, which scans on from where the last
 * search ended, revives and resets the tile it finds, and clones another when the scan comes up
 * empty. The static methods work on any tile through its child names and use no pool state.
 */
#include "core/uiutil/TilePool.h"

#include <cmath>
#include <cstdio>
#include <malloc.h>
#include <map>
#include <memory>
#include <unordered_set>

#include "core/settings/Config.h"
#include "core/UIConsts.h"
#include "core/UIGameData.h"
#include "core/View.h"
#include "core/base/Bit.h"
#include "core/base/Runtime.h"
#include "core/base/Stage.h"
#include "core/managers/ConfigManager.h"
#include "core/managers/Profiler.h"
#include "core/sdk/SdkUtil.h"
#include "core/update/DownloadExtLogic.h"
#include "core/update/model/FileMd5Data.h"
#include "core/utils/Color.h"
#include "core/utils/Math.h"
#include "platform/base/Clock.h"
#include "platform/base/Error.h"
#include "platform/engine/Director.h"
#include "platform/engine/Label.h"
#include "platform/engine/Layer.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Texture2D.h"
#include "platform/engine/TextureCache.h"
#include "platform/native/AnimationNode.h"
#include "platform/native/FrameAnimationCache.h"
#include "platform/qv/ClippingNode.h"
#include "platform/qv/ScrollView.h"
#include "platform/qv/WidgetManager.h"
#include "platform/qv/Widgets.h"
#include "core/uiutil/Parts.h"

namespace core {

using namespace uiutil;

TilePool::~TilePool() {
  globItemBase_.clear();
  itemIndex_ = 1;
  count_ = kInitialPoolSize;
}

// ----------------------------------------------------------------- tile pool

qv::Widget* TilePool::cloneTile() {
  if (!itemBase_) platform::raise("UIUtil: the item tile pool has no template yet");
  qv::Widget* t = itemBase_->clone("");
  if (t->getParent()) t->removeFromParent();
  // The sentinel is autoreleased with the clones, so its weak reference turns null at the same
  // drain that drops their pending releases. Once it is null, the entries in fresh_ are out of
  // date and are cleared before the new clone goes in.
  if (!freshSentinel_) {
    fresh_.clear();
    auto* sentinel = new engine::Ref();
    sentinel->autorelease();
    freshSentinel_ = sentinel;
  }
  fresh_.insert(t);
  return t;
}

void TilePool::initGloabItemBase(qv::Widget* templ) {
  if (!templ) return;
  itemBase_ = engine::RefPtr<qv::Widget>(templ);
  // The pool only grows here. A second call with another template keeps the tiles already made and
  // uses the new one for empty slots and later clones.
  if (static_cast<int>(globItemBase_.size()) < count_) globItemBase_.resize(count_);
  for (int i = 0; i < count_; ++i) {
    if (!globItemBase_[i]) globItemBase_[i] = engine::RefPtr<qv::Widget>(cloneTile());
  }
  auto& wm = qv::WidgetManager::getSingleton();
  for (const char* g : {"ui/plist/icom", "ui/plist/icom2", "ui/plist/icom3", "ui/plist/icom4"}) wm.preloadResourceGroup(g);
}

bool TilePool::isPoolTileFree(const qv::Widget* tile) const {
  // Only the pool's own reference left (a taker's hold counts until the frame
  // ends).
  if (!tile || tile->getParent()) return false;
  // A tile cloned this frame counts 2, the pool's reference and the clone's pending release, and
  // is free at 1 + 1. A taker's hold makes it 3; after the drain the free count is 1.
  const unsigned pending = freshSentinel_ && fresh_.count(tile) ? 1 : 0;
  return tile->getReferenceCount() == 1 + pending;
}

qv::Widget* TilePool::poolSlot(int slot) const {
  if (slot < 1 || slot > static_cast<int>(globItemBase_.size())) return nullptr;
  return globItemBase_[slot - 1].get();
}

qv::Widget* TilePool::getGloabItemBase(bool forceNew, const std::string& background) {
  if (globItemBase_.empty()) platform::raise("UIUtil: getGloabItemBase before the pool was filled");
  auto take = [&](qv::Widget* t) {
    // A tile whose last window was destroyed comes back to life here.
    if (t->isDestroyed()) t->reviveTree();
    // Raises the count above the free value, so a second request in the same frame does not get
    // this tile again.
    t->retain();
    t->autorelease();  // the caller's hold, until its parent holds the tile
    resetTheItem(t, background);
    return t;
  };
  for (int i = itemIndex_; i <= count_; ++i) {
    qv::Widget* t = globItemBase_[i - 1].get();
    if (isPoolTileFree(t)) {
      // With 100 tiles, taking slot 98 moves the next start to 99, while taking 99 or 100 moves it
      // to 1.
      itemIndex_ = i + 1 >= count_ ? 1 : i + 1;
      return take(t);
    }
    if (i == count_) {
      itemIndex_ = 1;
      // Slots before the start of this scan have not been looked at. Without forceNew the search
      // runs once more from slot 1 and clones only if that pass fails too; with forceNew it clones
      // at once.
      if (forceNew) {
        globItemBase_.emplace_back(cloneTile());
        // count_ grows with the vector, since the scan reads slot i at index i - 1 without another
        // check.
        ++count_;
        return take(globItemBase_.back().get());
      }
      return getGloabItemBase(true, background);
    }
  }
  return nullptr;
}

namespace {

// What a reset does to the child of a given name; DestroyBelowIcon acts only on a child inside the
// "icon" subtree.
enum class ResetAction { Icon, Background, ClearText, Hide, Destroy, DestroyBelowIcon };

const std::unordered_map<std::string, std::pair<int, ResetAction>>& resetTable() {
  static const auto table = [] {
    // Each name gets its own bit number. The 32 names take 0 to 31, and the uint64_t mask in
    // resetTheItem has room for 64.
    std::unordered_map<std::string, std::pair<int, ResetAction>> t;
    int slot = 0;
    auto add = [&](std::initializer_list<const char*> names, ResetAction a) {
      for (const char* n : names) t.emplace(n, std::make_pair(slot++, a));
    };
    add({"icon"}, ResetAction::Icon);
    add({"item_bg2"}, ResetAction::Background);
    add({"count", "name", "qianghua", "zl_lv", "ttTag"}, ResetAction::ClearText);
    add({"item_bg", "lv_tag", "job_icon", "icontag", "bind", "upState", "useState", "redPot", "select", "is_krh"},
        ResetAction::Hide);
    add({"add_jump", "lianjieBg", "rxszBg", "zsszBg", "jinjieBg", "jinjieTagBg", "rxszIcon", "szIcon", "fzIcon",
         "sjIcon", "xx_bg", "selectImg", "effectBg"},
        ResetAction::Destroy);
    add({"starTagBg", "swBg"}, ResetAction::DestroyBelowIcon);
    return t;
  }();
  return table;
}

}  // namespace

void TilePool::resetTheItem(qv::Widget* tile, const std::string& background) {
  if (!tile) return;
  // One walk over the tile, nearest level first; each name is handled at its
  // nearest match only, as a lookup by name would find it.
  const auto& table = resetTable();
  uint64_t handled = 0;
  std::vector<qv::Widget*> doomed;
  std::vector<std::pair<qv::Widget*, bool>> level{{tile, false}}, next;  // (widget, below "icon")
  qv::Widget* icon = nullptr;
  while (!level.empty()) {
    next.clear();
    for (auto [w, belowIcon] : level) {
      for (qv::Widget* c : w->getChildWidgets()) {
        if (c->isDestroyed()) continue;
        bool childBelowIcon = belowIcon;
        auto it = table.find(c->getName());
        if (it != table.end()) {
          const auto [slot, action] = it->second;
          const uint64_t bit = uint64_t{1} << slot;
          // A starTagBg outside "icon" does not set the bit, so one found later below "icon" is
          // still destroyed.
          const bool applies = action != ResetAction::DestroyBelowIcon || belowIcon;
          if (applies && !(handled & bit)) {
            handled |= bit;
            switch (action) {
              case ResetAction::Icon:
                icon = c;
                childBelowIcon = true;
                c->setVisible(false);
                c->setTouchEnabled(false);
                c->setSize(64, 64);
                c->setScale(1);
                c->setGrey(false);
                break;
              case ResetAction::Background:
                c->setVisible(true);
                c->setPicture(background.empty() ? kDefaultItemBg : background);
                break;
              case ResetAction::ClearText: c->setText(""); break;
              case ResetAction::Hide: c->setVisible(false); break;
              // Destroyed after the walk, so the child lists stay as they are while the loops run
              // over them; continue leaves the subtree unvisited.
              case ResetAction::Destroy:
              case ResetAction::DestroyBelowIcon: doomed.push_back(c); continue;
            }
          }
        }
        if (c == icon) childBelowIcon = true;
        if (!c->getChildWidgets().empty()) next.emplace_back(c, childBelowIcon);
      }
    }
    level.swap(next);
  }
  for (qv::Widget* w : doomed) w->destroy();
  tile->setScale(1);
  const std::pair<const char*, long long> params[] = {
      {"package_type", 0}, {"grid", 0}, {"item_type", -1}, {"tl_lv", -1}};
  // A tile without one of these parameters does not gain it.
  for (const auto& [name, value] : params) {
    if (tile->hasParam(name)) tile->setIntParam(name, value);
  }
}

void TilePool::removeItemColorBG(qv::Widget* tile, const std::string& background) {
  if (!tile) return;
  if (auto* bg = tile->getChild("item_bg2"))
    bg->setPicture(background.empty() ? std::string(DEFAULT_ITEM_BG) : background);
}

// ------------------------------------------------ tile tags and details

void TilePool::itemIsNeedShowJob(qv::Widget* tile, const Value& item, bool showJob) {
  if (!tile) return;
  // item may be a record or the bare type number; where no number comes out, the tile stays as it
  // is.
  const Value typeValue = item.isTable() ? item.get("item_type") : item;
  if (!typeValue.isNumber()) return;
  const int64_t t = typeValue.asInt();
  const int64_t major = kind::major(t);
  const bool equip = major == kind::EQUIP;
  const bool sub = major == kind::FUZHUANG;
  const Value cfg = UIGameData::current().itemRecord(t);

  // Without showJob the job mark is left untouched. With it, equipment and sub-equipment lose the
  // "bind" mark even when prof_require is 0 and no job is shown.
  if (qv::Widget* job = tile->getChild("job_icon"); job && showJob) {
    job->setVisible(false);
    if (equip || sub) {
      if (qv::Widget* bind = tile->getChild("bind")) bind->setVisible(false);
      const int64_t prof = cfg.get("prof_require").asInt(0);
      if (prof != 0) {
        job->setPicture(fillInt("job_%lld.png", prof));
        job->setVisible(true);
      }
    }
  }

  if (qv::Widget* lv = tile->getChild("lv_tag")) {
    const double need = cfg.get("level_require").asNumber();
    // A requirement of 2080 shows "z" with 2 in req_lv, the thousands cut off to a whole number.
    if (equip && need >= 1000) {
      lv->setText("z");
      if (qv::Widget* req = tile->getChild("req_lv")) req->setText(std::to_string(static_cast<int64_t>(need / 1000)));
      lv->setPositionX(14);
      lv->setVisible(true);
    } else {
      lv->setVisible(false);
    }
  }

  if (qv::Widget* tt = tile->getChild("ttTag")) tt->setText(kind::isTotem(t) ? "图腾" : "");

  if (qv::Widget* tag = tile->getChild("icontag")) {
    // Stays unset for types without a stage tag, which hides it. Type 1500321 has major 1 and
    // family 15, so its level is 150032 % 100 = 32 and the picture a_jie_32.png; type 9200450 is
    // family 92, level 450 / 10 = 45, giving a_jie_45.png.
    std::optional<std::string> picture;
    if (sub) {
      const int64_t f = kind::fzType(t);
      const int64_t level = kind::fzLevel(t);
      picture = f == 2 || f == 3 ? fillInt("a_rx_%lld.png", level) : f == 0 || f == 1 ? fillInt("a_jie_%lld.png", level) : "";
    } else if (kind::isKillerSignet(t) || kind::isLongYin(t) || kind::isGuanZhi(t) || kind::isShenHun(t)) {
      picture = fillInt("a_jie_%lld.png", kind::signetLevel(t));
    } else if (kind::isKillerSuit(t)) {
      picture = fillInt("ss-%lld.png", kind::signetLevel(t));
    } else if (kind::isXingXiu(t)) {
      picture = fillInt(kind::xingXiuType(t) == 2 ? "a_jie_%lld.png" : "a_rx_%lld.png", kind::xingXiuLevel(t));
    }
    if (picture) {
      tag->setPicture(*picture);
      tag->setVisible(true);
    } else {
      tag->setVisible(false);
    }
    tag->sizeToPicture();
  }
}

bool TilePool::checkTheItemIsLoaded(qv::Widget* grid, int index) {
  auto* list = dynamic_cast<qv::ListView*>(grid);
  return list && list->getVisitItem(index) != nullptr;
}

void TilePool::setOItemDetail(const OItemDetail& d) {
  // Tests whether a type is given, not its value, so type 0 passes.
  if (!d.item || !d.item_type) return;
  if (qv::Widget* icon = d.item->getChild("icon")) {
    icon->setPicture(AwardFormats::getItemIcon(*d.item_type));
    icon->setVisible(true);
  }
  if (qv::Widget* num = d.item->getChild("num")) num->setText(Value(d.num).toText());
}

}  // namespace core
