// Filling a paged grid of 200 item tiles (5 pages of 5 x 8): tiles taken from
// the toolkit's shared pool against tiles cloned afresh from the template.
#include <benchmark/benchmark.h>

#include <vector>

#include "core/UIUtil.h"
#include "core/base/ResetPageGridView.h"
#include "core/base/Runtime.h"
#include "platform/engine/Ref.h"
#include "platform/qv/Widgets.h"

namespace {

constexpr int kPages = 5, kLines = 5, kRows = 8;

// An item tile as the skins build it: background, icon, texts and marks.
engine::RefPtr<qv::Widget> makeTile() {
  engine::RefPtr<qv::Widget> t(qv::Widget::create("globItemBase"));
  t->setSize(80, 80);
  for (const char* p : {"item_bg2", "item_bg", "icon", "job_icon", "icontag", "bind", "upState", "useState", "redPot",
                        "select", "is_krh"}) {
    t->createChild(p, "Picturebox")->setPicture("item_a1.png");
  }
  for (const char* l : {"count", "name", "qianghua", "zl_lv", "ttTag", "lv_tag", "req_lv"}) t->createChild(l, "Label");
  for (const char* k : {"package_type", "grid", "item_type", "tl_lv"}) t->setIntParam(k, 0);
  return t;
}

// Empties the count text for indexes divisible by 3 and writes "1" for the others: 6 gives an
// empty text, 7 gives "1". A tile without a count child is left as it is.
void draw(void*, int index, qv::Widget* tile, std::optional<int>) {
  if (qv::Widget* c = tile->getChild("count")) c->setText(index % 3 ? "1" : "");
}

// Builds the pages through one grid view: the first page constructs it, later ones are added to
// it. A null templ makes the tiles come from the shared pool, otherwise they are cloned from
// templ. The view ends with this call, while pages keeps the page widgets alive.
void fill(qv::Widget* templ, std::vector<engine::RefPtr<qv::Widget>>& pages) {
  std::optional<core::ResetPageGridView> grid;
  for (int n = 1; n <= kPages; ++n) {
    engine::RefPtr<qv::Widget> page(qv::Widget::create("page"));
    page->setSize(kRows * 80, kLines * 80);
    core::ResetPageGridView::Params p;
    p.itembase = page.get();
    p.itemNode = templ;
    p.lineNum = kLines;
    p.rowNum = kRows;
    p.pageIndex = n;
    p.frushCallFun = draw;
    if (grid) grid->createPageGridViewItem(p); else grid.emplace(p);
    pages.push_back(page);
  }
}

// Destroys each page before the reference held here is dropped, then drains the autorelease pool
// so that deferred releases fall in this untimed step and not in the next fill.
void release(std::vector<engine::RefPtr<qv::Widget>>& pages) {
  for (auto& p : pages) p->destroy();
  pages.clear();
  engine::AutoreleasePool::instance().drain();
}

void BM_GridFromPool(benchmark::State& state) {
  core::Runtime::rebuild();
  auto templ = makeTile();
  // Comes before the first fill, which passes no template and so depends on the shared pool.
  core::UIUtil::instance().initGloabItemBase(templ.get());
  std::vector<engine::RefPtr<qv::Widget>> pages;
  for (auto _ : state) {
    fill(nullptr, pages);
    state.PauseTiming();
    release(pages);
    state.ResumeTiming();
  }
  core::Runtime::rebuild();
}

void BM_GridCloned(benchmark::State& state) {
  auto templ = makeTile();
  std::vector<engine::RefPtr<qv::Widget>> pages;
  for (auto _ : state) {
    fill(templ.get(), pages);
    state.PauseTiming();
    release(pages);
    state.ResumeTiming();
  }
}

}  // namespace

BENCHMARK(BM_GridFromPool)->Name("PagedItemGrid:ours");
BENCHMARK(BM_GridCloned)->Name("PagedItemGrid:clone");
