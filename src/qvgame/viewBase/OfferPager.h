// The page label ("2/5") and the two arrows of a list shown a page at a time:
// an arrow is grey where it has no page to turn to.
#pragma once

#include <string>

#include "qvgame/mvc/BaseView.h"

namespace game {

inline void drawOfferPager(const BaseView& view, int page, int pages) {
  if (qv::Widget* w = view.widget("offer_page")) w->setText(std::to_string(page) + "/" + std::to_string(pages));
  if (qv::Widget* w = view.widget("offer_prev")) w->setGrey(page <= 1);
  if (qv::Widget* w = view.widget("offer_next")) w->setGrey(page >= pages);
}

}  // namespace game
