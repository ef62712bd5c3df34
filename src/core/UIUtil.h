// The UI helper toolkit: one instance for the process (the game object's
// UIUtil). It keeps the shared pool of item tiles, resets tiles to their empty
// state, formats awards, prices and large amounts (万 and 亿), colours
// requirements, reads packed claim flags, draws star and mark rows and the
// manual badges and markers that windows put on widgets.
//
// Decorations are child widgets under fixed names: a second call reuses or
// replaces them, never stacks a second one.
#pragma once

#include "core/uiutil/AwardFormats.h"
#include "core/uiutil/Badges.h"
#include "core/uiutil/EffectShows.h"
#include "core/uiutil/FightPanel.h"
#include "core/uiutil/ItemMarks.h"
#include "core/uiutil/PackagePictures.h"
#include "core/uiutil/TilePool.h"
#include "core/uiutil/WidgetKit.h"

namespace core {

// The toolkit as callers name it: UIUtil::getFormatNum(...),
// UIUtil::instance().getGloabItemBase() and so on. Each part keeps to its own
// job; the one instance holds the state of the parts that have some (the tile
// pool, the fight panel's rolling values).
class UIUtil : public TilePool,
               public EffectShows,
               public PackagePictures,
               public ItemMarks,
               public AwardFormats,
               public FightPanel,
               public Badges,
               public WidgetKit {
 public:
  static UIUtil& instance();
  UIUtil() = default;
  UIUtil(const UIUtil&) = delete;
  UIUtil& operator=(const UIUtil&) = delete;
};

}  // namespace core
