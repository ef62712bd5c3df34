#include "qvgame/loading/view/LoadingView.h"

#include <string>

#include "core/UIDefine.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.loading.view.LoadingView", LoadingView);
CLIENT_REGISTER_UI("LoadingView", {.filename = "qvgame.loading.view.LoadingView", .ctrl = "LoadingController",
                                   .order = core::UI_LOGIN});

void LoadingView::setProgress(size_t done, size_t total) {
  if (auto* bar = dynamic_cast<qv::ProgressBar*>(widget("barLoading")))
    bar->setPercent(total ? 100.0 * static_cast<double>(done) / static_cast<double>(total) : 0.0);
  if (qv::Widget* lbl = widget("lblProgress")) lbl->setText(std::to_string(done) + "/" + std::to_string(total));
}

}  // namespace game
