// A crawl of the client's windows the way a curious player goes through them:
// from the main screen, every button of every window reached is tapped, breadth
// first, and each window a tap opens is recorded with the road of taps that
// reached it (then closed again, so the next button is tapped from the same
// place). Each time a new window or page shows, the frame the renderer draws
// is checked (qv::drawnFaults) and so is what can be touched
// (qv::layoutFaults). Every button shown enabled answers its tap: a window
// or page opens or closes, a request leaves for the server, a tip says why
// not, or what shows changes (a selection, a switch); one that does nothing
// is a fault.
//
// The windows no tap can reach (the login's, those a server push or a jump
// link opens) and the buttons the crawl must leave alone (those that leave the
// world) are listed in tests/app/WindowOpeners.txt: one line per window or
// button, so a new window is crawled and checked without a change here.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <deque>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/ClientBootFixture.h"
#include "core/RedDot/RedDotManager.h"
#include "platform/base/Log.h"
#if __has_include(<SDL.h>)
#include <SDL.h>

#include "platform/sdl/PngPixels.h"
#include "platform/sdl/SdlRenderer.h"
#define CRAWL_READS_PIXELS 1
#endif
#include "core/UIDefine.h"
#include "core/UIOrder.h"
#include "core/base/Class.h"
#include "core/net/MessageWatch.h"
#include "core/uiutil/SlotPlaceholder.h"
#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"
#include "platform/qv/DrawList.h"
#include "platform/qv/DrawnCheck.h"
#include "platform/qv/LayoutCheck.h"
#include "platform/qv/Widget.h"
#include "platform/qv/Widgets.h"
#include "support/ScreenCapture.h"
#include "qvgame/global/TransportUtil.h"
#include "qvgame/tip/TipController.h"

namespace apptest {

// The list of windows opened otherwise than by a tap, and of buttons not tapped.
struct WindowOpeners {
  struct Opener {
    std::string how;   // "login", "push", "link", ...
    std::string what;  // the message, the link, the screen
  };
  std::map<std::string, Opener> windows;
  // "window/widget": the widget named so in that window is never tapped;
  // "*/widget": in no window.
  std::set<std::string> skipped;
  // Windows no tap reaches yet, each to get its way in (or to go).
  std::set<std::string> pending;
  // Badge ids whose bindings are known to miss their widget, each to be
  // mended: their faults are named in the crawl's log, not failed on.
  std::set<int64_t> pendingBadges;
  // Windows that float over the world with no frame by nature (tips, effects).
  std::set<std::string> floating;
  // "window/widget": a button known to do nothing when tapped, each to be
  // mended: its fault is named in the crawl's log, not failed on.
  std::set<std::string> mute;
  std::vector<std::string> errors;

  static WindowOpeners load(const std::string& file) {
    WindowOpeners o;
    std::ifstream in(file);
    if (!in) o.errors.push_back("cannot read " + file);
    int n = 0;
    for (std::string line; std::getline(in, line);) {
      ++n;
      if (const size_t hash = line.find('#'); hash != std::string::npos) line.resize(hash);
      std::istringstream words(line);
      std::string kind, name, how;
      if (!(words >> kind)) continue;
      if (kind == "skip" && words >> name) {
        o.skipped.insert(name);
      } else if (kind == "pending" && words >> name) {
        o.pending.insert(name);
      } else if (kind == "badge" && words >> name) {
        o.pendingBadges.insert(std::atoll(name.c_str()));
      } else if (kind == "mute" && words >> name) {
        o.mute.insert(name);
      } else if (kind == "float" && words >> name) {
        o.floating.insert(name);
      } else if (kind == "open" && words >> name >> how) {
        std::string what;
        std::getline(words, what);
        what.erase(0, what.find_first_not_of(' '));
        if (what.empty()) o.errors.push_back(file + ":" + std::to_string(n) + ": the opener of " + name + " is not named");
        o.windows[name] = {how, what};
      } else {
        o.errors.push_back(file + ":" + std::to_string(n) + ": not understood: " + line);
      }
    }
    return o;
  }
};

class WindowCrawler {
 public:
  using Road = std::vector<std::string>;  // widget paths tapped in turn from the main screen

  WindowCrawler(testhost::HeadlessHost& host, const WindowOpeners& openers) : host_(host), openers_(openers) {
    // A tap that asks for a window the client does not have is heard in the log.
    logCapture_ = platform::log::addCapture([this](platform::log::Level, const std::string& text) {
      static const std::string kUnknown = "ui is not exists : ";
      if (text.rfind(kUnknown, 0) == 0) unknownAsked_.push_back(text.substr(kUnknown.size()));
    });
    core::setSendWatcher([this](int64_t, const std::vector<core::Value>&) { ++sent_; });
  }
  ~WindowCrawler() {
    core::setSendWatcher(nullptr);
    platform::log::removeCapture(logCapture_);
  }
  WindowCrawler(const WindowCrawler&) = delete;
  WindowCrawler& operator=(const WindowCrawler&) = delete;

  // The most taps the crawl takes: past them it stops where it stands and
  // says so (outOfTaps). Every step of the crawl is a count of frames, so at
  // any load it takes the same taps and stops, if at all, at the same one.
  void setTapBudget(int taps) { tapBudget_ = taps; }

  // Crawls from the main screen as it stands now.
  void crawl() {
    begin();
    explore("", {}, 0);
    restoreMainScreen();
  }

  // Talks with an NPC of the town (places the player beside it, taps it).
  void setNpcTalk(std::function<void(int64_t npc)> talk) { talk_ = std::move(talk); }

  // Crawls on from a window a jump link or an NPC opens (one the main
  // screen's taps do not reach); false when the step opens no `window`.
  bool crawlFromLink(const std::string& link, const std::string& window) {
    begin();
    restoreMainScreen();
    const std::set<std::string> before = openedNames();
    tap(link);
    if (!core::UI::instance().isOpened(window)) {
      restoreMainScreen();
      return false;
    }
    std::set<std::string> fresh;
    for (const std::string& name : openedNames())
      if (!before.count(name) && !reached_.count(name)) {
        reached_[name] = {link};
        fresh.insert(name);
      }
    if (!fresh.empty()) checkScreen(fresh);
    explore(window, {link}, 1);
    restoreMainScreen();
    return true;
  }

  // Each window reached, with the road that reached it (empty: the main screen's own).
  const std::map<std::string, Road>& reached() const { return reached_; }
  // The faults seen, "<window>: <fault>", each once.
  // What was found, the lit badges that never showed among it.
  const std::vector<std::string>& faults() {
    for (const auto& [id, line] : litHidden_)
      if (!litShown_.count(id)) noteBadge(id, line);
    litHidden_.clear();
    return faults_;
  }
  // Whether the crawl spent its taps before it came to its end.
  bool outOfTaps() const { return taps_ >= tapBudget_; }
  // Windows of different features that show one title (a text or a title
  // picture): at most one of them is titled its own.
  std::vector<std::string> sharedTitles() const {
    std::map<std::string, std::vector<std::pair<std::string, std::string>>> byTitle;  // title -> (window, controller)
    for (const auto& [window, t] : titles_) byTitle[t.first].emplace_back(window, t.second);
    std::vector<std::string> out;
    // The character family's windows (the dress-up window, the kill-god
    // window) are all titled as the character window, on purpose.
    static const std::set<std::string> kFamilyTitles = {"角    色"};
    for (const auto& [title, windows] : byTitle)
      for (size_t i = 1; i < windows.size() && !kFamilyTitles.count(title); ++i)
        if (windows[i].second != windows[0].second)
          out.push_back(windows[0].first + " and " + windows[i].first + " of another feature both show the title \"" +
                        title + "\"");
    return out;
  }
  // The windows reached once that their road did not reach again (their buttons were not tapped).
  const std::vector<std::string>& lost() const { return lost_; }
  int taps() const { return taps_; }

  // The faults of one window open now (with its pages), the other windows
  // open counting as the main screen: for a window the crawl cannot reach.
  std::vector<std::string> faultsOf(const std::string& window) {
    if (base_.empty())
      for (const std::string& name : openedNames())
        if (core::View* v = core::UI::instance().getOpenedUI(name); v && !within(v, window)) {
          // The main screen's windows (the HUD and what stands in its layer); others are windows of their own.
          const core::UIRow* row = core::UIDefine::instance().row(name);
          if (row && row->order && *row->order <= core::UI_ORDER_MAIN + 10) base_.insert(name);
        }
    checkScreen({window});
    return faults_;
  }

  // The layout checks of what shows now; what can be touched is checked in
  // the windows named (those that just opened).
  void checkScreen(const std::set<std::string>& fresh) {
    qv::RenderVisitor visitor;
    qv::RecordingRenderer frame;
    visitor.renderFrame(qv::defaultRenderRoots(), frame);
    std::vector<qv::DrawnWindow> windows;
    std::vector<std::string> titles;
    titles.reserve(core::UI::instance().topUIs().size());
    std::vector<std::pair<std::string, std::vector<const qv::Widget*>>> own;  // the fresh windows
    std::vector<core::View*> shown;
    for (core::View* v : core::UI::instance().topUIs()) {
      if (!v->ui() || !v->isShow()) continue;
      shown.push_back(v);
      // A pop-up of the main screen is a window of its own.
      if (base_.count(v->getName()))
        for (core::View* c : v->childViews())
          if (!base_.count(c->getName()) && c->ui() && c->isShow()) shown.push_back(c);
    }
    titles.reserve(shown.size());
    for (core::View* v : shown) {
      qv::DrawnWindow w;
      w.name = v->getName();
      w.trees = trees(v);
      w.mainScreen = base_.count(w.name) > 0;
      const core::UIRow* row = core::UIDefine::instance().row(w.name);
      const int order = row && row->order ? *row->order : 0;
      w.popup = !w.mainScreen && order < core::UI_ORDER_FLYEXP;
      w.floating = order >= core::UI_ORDER_FLYEXP || openers_.floating.count(w.name) > 0;
      // Its layer: a window of a higher layer (a dialog) may lie over one
      // just opened, one of the same layer (a window a little above the
      // others by its order) may not.
      w.order = core::orderGroup(order);
      w.fresh = fresh.count(w.name) > 0;
      w.tabSets = tabSets(v);
      // A window whose class line declares a title shows its own; one that
      // declares none sets its title itself (not checked).
      const std::string declared = core::classValue(v->classInfo(), "TITLE_NAME").asString();
      const bool declares = !declared.empty();
      if (declares) titles_[w.name] = {declared, row ? row->ctrl : std::string()};
      titles.push_back(declares ? core::ownClassValue(v->classInfo(), "TITLE_NAME").asString() : std::string("\x01"));
      windows.push_back(std::move(w));
      if (fresh.count(windows.back().name)) own.emplace_back(windows.back().name, windows.back().trees);
    }
    for (size_t i = 0; i < windows.size(); ++i)
      if (titles[i] != "\x01") windows[i].title = &titles[i];
    qv::DrawnCheckOptions options;
    options.opaque = [this](const qv::DrawCommand& c) { return opaquePicture(c); };
    for (const std::string& f : qv::drawnFaults(frame.commands(), windows, options)) note(f);
    for (const auto& [name, trees] : own)
      for (const std::string& f : qv::layoutFaults(trees, qv::WidgetManager::getSingleton().getScreenSize()))
        note(name + ": " + f);
    checkBadges(windows, fresh);
#ifdef CRAWL_READS_PIXELS
    if (const char* dir = std::getenv("CRAWL_CAPTURE"); dir && *dir) capture(dir, fresh);
#endif
  }

#ifdef CRAWL_READS_PIXELS
  // With CRAWL_CAPTURE naming a folder, each screen checked is also drawn as
  // the player sees it, into "<n>-<windows just opened>.png" there, for a
  // reader to look at.
  void capture(const std::string& dir, const std::set<std::string>& fresh) {
    std::string name = std::to_string(++captures_);
    for (const std::string& f : fresh) name += "-" + f;
    if (name.size() > 120) name.resize(120);
    testhost::drawScreenPng(dir + "/" + name + ".png");
  }
  static inline int captures_ = 0;  // across crawlers: each picture its own file
#endif

  // The badges of what shows now. Each binding a window asked for while it
  // opened was made (to a widget, to a row of the registry, not to a widget
  // or row another badge holds); and each lit badge bound in a window shown
  // is drawn on its widget, which the player sees: a lit badge on a hidden
  // widget is a fault unless the crawl sees that widget show it at another
  // moment (the main screen's buttons that swap with its modes).
  void checkBadges(const std::vector<qv::DrawnWindow>& windows, const std::set<std::string>& fresh) {
    std::string opened;
    for (const std::string& f : fresh) opened += (opened.empty() ? "" : ", ") + f;
    if (opened.empty()) opened = "the main screen";
    auto& badges = core::RedDotManager::instance();
    for (const core::RedDotManager::Refusal& r : badges.takeRefusals()) {
      const qv::Widget* w = r.widget.get();
      const std::string at = w ? w->getPath() : std::string("no widget");
      std::string why;
      if (r.noWidget) why = "was bound to no widget";
      else if (r.noRow) why = "names no row of the badge registry";
      else if (r.heldBy) why = "was refused: badge " + std::to_string(r.heldBy) + " holds that widget";
      else why = "was refused: it lights " + (r.holder.get() ? r.holder.get()->getPath() : std::string("another widget")) +
                 " instead";
      noteBadge(r.id, opened + ": badge " + std::to_string(r.id) + " on " + at + " " + why);
    }
    auto windowOf = [&](const qv::Widget* w) -> const qv::DrawnWindow* {
      for (const qv::DrawnWindow& win : windows)
        for (const qv::Widget* t : win.trees)
          for (const qv::Widget* p = w; p; p = p->getParentWidget())
            if (p == t) return &win;
      return nullptr;
    };
    badges.forEachBinding([&](int64_t id, qv::Widget* w, bool lit) {
      if (!lit) return;
      const qv::DrawnWindow* win = windowOf(w);
      if (!win) return;
      // Only where its holder shows now (a page of another tab is hidden with its badges).
      for (const qv::Widget* p = w->getParentWidget(); p; p = p->getParentWidget())
        if (!p->isVisible()) return;
      const qv::Widget* dot = w->getChild("red_dot");
      if (!w->isVisible())
        litHidden_.emplace(id, win->name + ": badge " + std::to_string(id) + " is lit on " + w->getPath() + ", which is hidden");
      else if (!dot || !dot->isVisible())
        noteBadge(id, win->name + ": badge " + std::to_string(id) + " is lit but " + w->getPath() + " draws no badge");
      else
        litShown_[id] = w->getPath();
    });
  }
  // The buttons listed as mute that did nothing again, each once.
  const std::vector<std::string>& mutedFaults() const { return muted_; }
  // The faults of the badges listed as pending, each once.
  const std::vector<std::string>& pendingBadgeFaults() const { return pendingBadgeFaults_; }
  // The badges seen lit on their widgets during the crawl, with where.
  const std::map<int64_t, std::string>& litShown() const { return litShown_; }

 private:
  std::map<int64_t, std::string> litShown_;
  std::map<int64_t, std::string> litHidden_;
  std::vector<std::string> pendingBadgeFaults_;
  std::vector<std::string> muted_;
  void noteBadge(int64_t id, const std::string& line) {
    if (!openers_.pendingBadges.count(id)) return note(line);
    if (seen_.insert(line).second) pendingBadgeFaults_.push_back(line);
  }
  // The pages each view of a window shows, grouped by the view holding them.
  static std::vector<std::vector<std::pair<std::string, const qv::Widget*>>> tabSets(core::View* v) {
    std::vector<std::vector<std::pair<std::string, const qv::Widget*>>> out;
    std::vector<core::View*> views{v};
    while (!views.empty()) {
      core::View* at = views.back();
      views.pop_back();
      std::vector<std::pair<std::string, const qv::Widget*>> set;
      for (core::View* c : at->childViews()) {
        views.push_back(c);
        if (c->ui() && c->isShow() && c->ui()->isVisible()) set.emplace_back(c->getName(), c->ui());
      }
      if (set.size() > 1) out.push_back(std::move(set));
    }
    return out;
  }

  // Whether a picture hides what lies under it: most of the part of its
  // file it shows is opaque (the art's translucent glows and masks are not).
  bool opaquePicture(const qv::DrawCommand& c) {
    if (c.solid) return c.solidColour.a >= 250;
    if (c.file.empty()) return false;
    const std::string key = c.file + "|" + std::to_string(c.sourceRect.origin.x) + "," +
                            std::to_string(c.sourceRect.origin.y) + "," + std::to_string(c.sourceRect.size.width);
    if (auto it = opaque_.find(key); it != opaque_.end()) return it->second;
    bool solid = true;  // a file not decoded here (another format) is taken as drawn
#ifdef CRAWL_READS_PIXELS
    if (SDL_Surface* s = sdl::decodePlainPng(c.file, pngRoom_)) {
      if (s->format->BytesPerPixel == 4) {
        int x0 = 0, y0 = 0, w = s->w, h = s->h;
        if (c.sourceRect.size.width > 0 && c.sourceRect.size.height > 0) {
          x0 = static_cast<int>(c.sourceRect.origin.x), y0 = static_cast<int>(c.sourceRect.origin.y);
          w = static_cast<int>(c.sourceRect.size.width), h = static_cast<int>(c.sourceRect.size.height);
        }
        int seen = 0, dense = 0;
        for (int j = 0; j < 16; ++j)
          for (int i = 0; i < 16; ++i) {
            const int x = x0 + (2 * i + 1) * w / 32, y = y0 + (2 * j + 1) * h / 32;
            if (x < 0 || y < 0 || x >= s->w || y >= s->h) continue;
            Uint8 r, g, b, a;
            SDL_GetRGBA(*reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4),
                        s->format, &r, &g, &b, &a);
            ++seen;
            dense += a >= 250;
          }
        solid = seen > 0 && dense >= seen * 8 / 10;
      }
      SDL_FreeSurface(s);
    }
#endif
    opaque_[key] = solid;
    return solid;
  }

  void note(const std::string& line) {
    if (seen_.insert(line).second) faults_.push_back(line);
  }

  // The registered windows open now.
  std::set<std::string> openedNames() const {
    std::set<std::string> names;
    for (const auto& [name, row] : core::UIDefine::instance().UI_LIST)
      if (core::UI::instance().isOpened(name)) names.insert(name);
    return names;
  }

  // The holders a window draws: its own and its pages' (the main screen's
  // pop-ups are windows of their own).
  std::vector<const qv::Widget*> trees(core::View* v) const {
    std::vector<const qv::Widget*> out;
    const bool mainScreen = base_.count(v->getName()) > 0;
    std::vector<core::View*> views{v};
    while (!views.empty()) {
      core::View* at = views.back();
      views.pop_back();
      if (at->ui()) out.push_back(at->ui());
      for (core::View* c : at->childViews())
        if (!mainScreen || base_.count(c->getName())) views.push_back(c);
    }
    // A page whose holder the window took into its own tree is in it once.
    std::vector<const qv::Widget*> own;
    for (const qv::Widget* t : out) {
      bool inner = false;
      for (const qv::Widget* p = t->getParentWidget(); p && !inner; p = p->getParentWidget())
        inner = std::find(out.begin(), out.end(), p) != out.end();
      if (!inner) own.push_back(t);
    }
    return own;
  }
  // Whether the view is `window` or one of its pages.
  static bool within(core::View* v, const std::string& window) {
    for (; v; v = v->parentView())
      if (v->getName() == window) return true;
    return false;
  }

  // The widgets a finger can tap in the windows of a state, in tree order.
  std::vector<qv::Widget*> buttons(const std::string& window) {
    std::vector<qv::Widget*> out;
    const engine::Size screen = qv::WidgetManager::getSingleton().getScreenSize();
    std::function<void(qv::Widget*, const std::string&)> walk = [&](qv::Widget* w, const std::string& owner) {
      if (!w->isVisible() || w->getAlpha() <= 0) return;
      const std::string kind = w->getTypeName();
      if (w->isTouchEnabled() && kind != "EditBox" && kind != "Slider" && kind != "UI" && kind != "ScrollView" &&
          kind != "ListView" && w->getWidth() > 4 && w->getHeight() > 4) {
        const engine::Vec2 c = centre(w);
        if (c.x > 0 && c.y > 0 && c.x < screen.width && c.y < screen.height &&
            !openers_.skipped.count(owner + "/" + w->getName()) && !openers_.skipped.count("*/" + w->getName()))
          out.push_back(w);
      }
      for (qv::Widget* c : w->getChildWidgets()) walk(c, owner);
    };
    for (core::View* v : core::UI::instance().topUIs()) {
      if (!v->ui() || !v->isShow()) continue;
      const bool mine = window.empty() ? base_.count(v->getName()) > 0 : v->getName() == window;
      if (!mine) continue;
      for (const qv::Widget* t : trees(v)) walk(const_cast<qv::Widget*>(t), v->getName());
    }
    return out;
  }

  static engine::Vec2 centre(const qv::Widget* w) {
    return w->convertToWorldSpace(engine::Vec2(w->getWidth() / 2, w->getHeight() / 2));
  }

  // A few frames for what a tap starts (a window's opening, the server's
  // answer): each frame of the road's host steps the stand-in's clock with
  // the client's and lets the sockets settle, so an answer is in by the next.
  void settle(int frames = 12) {
    for (int i = 0; i < frames; ++i) host_.tick(0.05);
  }

  // Closes what the crawl opened over the main screen.
  void restoreMainScreen() {
    for (int round = 0; round < 3; ++round) {
      bool closed = false;
      const std::set<std::string> open = openedNames();
      for (auto it = open.rbegin(); it != open.rend(); ++it) {
        if (!base_.count(*it) && core::UI::instance().isOpened(*it)) {
          core::UI::instance().close(*it);
          closed = true;
        }
      }
      if (!closed) break;
      settle(2);
    }
  }

  // A widget's name on a road: its path (as Widget::getPath names it), and
  // after a '#' which of the widgets showing at that path it is (the rows
  // of a list share their names).
  static std::string keyOf(qv::Widget* w) {
    const std::string path = w->getPath();
    int k = 0;
    qv::Widget* root = qv::WidgetManager::getSingleton().getRootWidget();
    std::function<bool(qv::Widget*)> walk = [&](qv::Widget* at) {
      if (!at->isVisible()) return false;
      if (at == w) return true;
      if (at->getPath() == path) ++k;
      for (qv::Widget* c : at->getChildWidgets())
        if (walk(c)) return true;
      return false;
    };
    if (root) walk(root);
    return path + "#" + std::to_string(k);
  }
  static qv::Widget* shownAt(const std::string& key) {
    const size_t hash = key.rfind('#');
    const std::string path = key.substr(0, hash);
    int k = std::atoi(key.c_str() + hash + 1);
    qv::Widget* found = nullptr;
    std::function<void(qv::Widget*)> walk = [&](qv::Widget* at) {
      if (found || !at->isVisible()) return;
      const std::string here = at->getPath();
      if (here == path && k-- == 0) {
        found = at;
        return;
      }
      if (path.compare(0, here.size(), here) != 0) return;
      for (qv::Widget* c : at->getChildWidgets()) walk(c);
    };
    if (qv::Widget* root = qv::WidgetManager::getSingleton().getRootWidget()) walk(root);
    return found;
  }

  // A step of a road: a tap on a widget, a jump link followed ("@use,..."),
  // or a talk with an NPC of the town ("npc:<id>", through the test's hook).
  bool tap(const std::string& path) {
    if (!path.empty() && path[0] == '@') {
      game::TransportUtil::instance().split_event_by_str(path);
      settle();
      return true;
    }
    if (path.rfind("npc:", 0) == 0) {
      if (!talk_) return false;
      const std::set<std::string> before = openedNames();
      talk_(std::atoll(path.c_str() + 4));
      // The window comes with the server's answer (three seconds of frames at most).
      for (int i = 0; i < kNpcAnswerFrames && openedNames() == before; ++i) host_.tick(0.02);
      settle();
      return true;
    }
    qv::Widget* w = shownAt(path);
    if (!w) return false;
    if (std::getenv("CRAWL_TRACE")) {
      qv::Widget* hit = qv::WidgetManager::getSingleton().hitWidget(centre(w));
      std::printf("hit %s centre %.0f,%.0f world %.0f,%.0f\n", hit ? hit->getPath().c_str() : "-", centre(w).x, centre(w).y, w->getWorldCenter().x, w->getWorldCenter().y);
    }
    const size_t asked = unknownAsked_.size();
    host_.tapAt(centre(w));
    ++taps_;
    settle();
    for (size_t i = asked; i < unknownAsked_.size(); ++i)
      note(path + " asks for the window " + unknownAsked_[i] + ", which the client does not have");
    return true;
  }

  // From the main screen along the road; true when `window` shows at its end.
  // A switch of the main screen (the system menu's) tapped on the road may
  // stand the other way now: a second try flips it back.
  bool reach(const std::string& window, const Road& road) {
    for (int attempt = 0; attempt < 2; ++attempt) {
      restoreMainScreen();
      bool all = true;
      for (const std::string& p : road)
        if (!tap(p)) all = false;
      if (all && (window.empty() || core::UI::instance().isOpened(window))) return true;
    }
    return false;
  }

  // Taps every button of `window` (the main screen when empty), which shows
  // now at the end of `road`. A window a tap opens for the first time is
  // crawled at once, while the screen stands as the tap left it (the main
  // screen's switches make a later replay of the road unsure); then it
  // closes and the next button is tapped.
  void explore(const std::string& window, const Road& road, int depth) {
    // The main screen holds the most buttons behind its switches (the fight
    // view's, the skill bar's, the system menu's): it gets a larger budget.
    constexpr int kTapsPerWindow = 120, kTapsOnMainScreen = 300, kDepth = 8;
    std::set<std::string> state = openedNames();
    std::set<std::string> tapped;
    std::map<std::string, int> rowTaps;
    constexpr int kRowsPerList = 3;
    bool afresh = false;
    // The main screen's switches (a tap that opened nothing but changed which
    // buttons show: the system menu's, the top-right menu's), and whether each
    // is spent: what another window's visit switched back (a walk shows the
    // skill bar again) the switch shows once more.
    std::vector<std::pair<std::string, bool>> switches;
    std::vector<std::pair<std::string, bool>> tabs;  // the taps that showed a page of the window
    std::vector<std::string> quiet;  // main-screen taps that opened nothing
    std::vector<Silent> silent;  // buttons that did nothing
    size_t nextQuiet = 0, idleQuiet = 0;
    // A button (keyed by its page) the crawl would tap: not tapped yet, nor one of many rows tapped enough.
    auto untapped = [&](const std::string& own) {
      return !tapped.count(own) && rowTaps[own.substr(0, own.rfind('#'))] < kRowsPerList;
    };
    const int most = window.empty() ? kTapsOnMainScreen : kTapsPerWindow;
    for (int n = 0; n < most && !outOfTaps(); ++n) {
      // The window's own close button last: what it closes is then crawled already.
      std::string path, closing, seen;
      const std::map<const qv::Widget*, std::string> pages = pageHolders();
      for (qv::Widget* b : buttons(window)) {
        const std::string p = keyOf(b);
        // A button of a page is the page's own: the tabs of one tab skin in
        // two pages (the boss windows' sub-tabs) are tapped in each.
        const std::string own = pageOf(b, pages) + "|" + p;
        if (tapped.count(own)) continue;
        // Of the rows of one list (one path), the first few stand for the rest.
        const std::string rows = own.substr(0, own.rfind('#'));
        if (rowTaps[rows] >= kRowsPerList) continue;
        std::string name = b->getName();
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
        if (name.find("close") != std::string::npos) {
          if (closing.empty()) closing = p, seen = own;
          continue;
        }
        path = p, seen = own;
        break;
      }
      // The pages the window's tabs showed in turn (each hid the one before):
      // each is shown again and its buttons tapped.
      if (path.empty() && !window.empty() && retrySwitch(tabs, untapped, window)) {
        state = openedNames();
        continue;
      }
      // Buttons a switch of the window hid (an input row on a channel without
      // talk): the window opened afresh shows them again, once.
      if (path.empty() && !window.empty() && !afresh) {
        afresh = true;
        if (!reach(window, road)) return;
        state = openedNames();
        continue;
      }
      if (path.empty() && window.empty() && retrySwitch(switches, untapped)) {
        state = openedNames();
        continue;
      }
      // Last, every main-screen tap that opened nothing is tapped again in
      // turn (a switch may show what another switch hid: the fight view gives
      // the task panel back), until a whole round shows no new button.
      if (path.empty() && window.empty() && idleQuiet < quiet.size()) {
        const std::string again = quiet[nextQuiet++ % quiet.size()];
        ++idleQuiet;
        const std::set<std::string> open = openedNames();
        tap(again);
        if (std::getenv("CRAWL_TRACE")) std::printf("switch again [] %s\n", again.c_str());
        // What the tap opens this time (a window the server's answer opens)
        // closes again: left open, it would take the taps meant for the
        // windows crawled next.
        closeOpenedSince(open);
        ++n;
        state = openedNames();
        continue;
      }
      if (path.empty() && !silent.empty()) {
        retrySilent(silent, window, road);
        state = openedNames();
        continue;
      }
      if (path.empty()) path = closing;
      if (path.empty()) break;
      tapped.insert(seen);
      idleQuiet = 0;
      ++rowTaps[seen.substr(0, seen.rfind('#'))];
      const std::set<std::string> before = openedNames();
      const std::set<std::string> shownBefore = window.empty() ? buttonKeys(window) : std::set<std::string>();
      qv::Widget* pressed = shownAt(path);
      const bool mustAnswer = pressed && asksForAnswer(pressed) && tapReaches(pressed);
      const std::string kind = pressed ? pressed->getTypeName() : "", name = pressed ? pressed->getName() : "";
      const Answer unanswered = mustAnswer ? answerNow() : Answer{};
      if (!tap(path)) continue;
      const std::set<std::string> after = openedNames();
      // A button that did nothing is tried once more when the others are
      // done: the tab or row already chosen answers only once another is.
      if (mustAnswer && after == before && answerNow() == unanswered)
        silent.push_back({path, (window.empty() ? std::string("the main screen") : window) + ": tapping " +
                                    path.substr(0, path.rfind('#')) + " (" + kind + ") does nothing",
                          (window.empty() ? std::string("main") : window) + "/" + name});
      if (window.empty() && after == before && buttonKeys(window) != shownBefore) switches.emplace_back(path, false);
      if (window.empty() && std::all_of(after.begin(), after.end(), [&](const std::string& a) {
            return before.count(a) || base_.count(a);
          }))
        quiet.push_back(path);
      std::set<std::string> fresh;
      std::vector<std::string> next;
      Road further = road;
      further.push_back(path);
      std::vector<core::View*> shownPages;
      for (const std::string& name : after)
        if (core::View* v = before.count(name) ? nullptr : core::UI::instance().getOpenedUI(name);
            v && !window.empty() && v != core::UI::instance().getOpenedUI(window) && within(v, window))
          shownPages.push_back(v);
      if (!shownPages.empty()) tabs.emplace_back(path, false);
      for (const std::string& name : after) {
        if (before.count(name) || reached_.count(name)) continue;
        reached_[name] = further;
        fresh.insert(name);
        core::View* v = core::UI::instance().getOpenedUI(name);
        if (v && (!v->parentView() || base_.count(v->parentView()->getName()))) next.push_back(name);
      }
      if (!fresh.empty()) checkScreen(fresh);
      if (std::getenv("CRAWL_TRACE")) {
        std::printf("tap [%s] %s ->", window.c_str(), path.c_str());
        for (const std::string& f : fresh) std::printf(" %s", f.c_str());
        std::printf("\n");
      }
      for (const std::string& name : next)
        if (depth < kDepth && core::UI::instance().isOpened(name)) explore(name, further, depth + 1);
      // Back to where the tap was made: what it opened closes; a page it
      // switched to stays (the window's own state).
      const std::set<std::string> now = openedNames();
      for (auto it = now.rbegin(); it != now.rend(); ++it) {
        // A window of the main screen a switch shows again stays.
        if (state.count(*it) || base_.count(*it)) continue;
        core::View* v = core::UI::instance().getOpenedUI(*it);
        if (v && !(window.size() && within(v, window))) core::UI::instance().close(*it);
      }
      settle(2);
      bool intact = true;
      for (const std::string& name : state)
        if (!core::UI::instance().isOpened(name) && (base_.count(name) || name == window)) intact = false;
      if (!intact && !reach(window, road)) {
        lost_.push_back(window);  // a window that closes itself (an effect, a floating tip)
        return;
      }
      state = openedNames();
    }
  }

  // Taps again each button that did nothing, now that the others were
  // tapped; one that still does nothing is a fault. One no longer shown (its
  // page was switched away) is left unjudged.
  struct Silent {
    std::string path, fault, muteKey;  // the key a mute line of the openers names it by
  };
  void retrySilent(std::vector<Silent>& silent, const std::string& window, const Road& road) {
    for (const auto& [path, fault, muteKey] : silent) {
      if (outOfTaps()) break;
      if (!window.empty() && !core::UI::instance().isOpened(window) && !reach(window, road)) break;
      qv::Widget* pressed = shownAt(path);
      if (!pressed || !asksForAnswer(pressed) || !tapReaches(pressed)) continue;
      const std::set<std::string> before = openedNames();
      const Answer unanswered = answerNow();
      if (!tap(path)) continue;
      if (openedNames() == before && answerNow() == unanswered) {
        if (!openers_.mute.count(muteKey)) note(fault);
        else if (seen_.insert(fault).second) muted_.push_back(fault);
      }
      closeOpenedSince(before);
    }
    silent.clear();
  }

  // Closes the windows opened since `open` was taken, but the main screen's.
  void closeOpenedSince(const std::set<std::string>& open) {
    const std::set<std::string> now = openedNames();
    bool closed = false;
    for (auto it = now.rbegin(); it != now.rend(); ++it)
      if (!open.count(*it) && !base_.count(*it) && core::UI::instance().isOpened(*it)) {
        if (std::getenv("CRAWL_TRACE")) std::printf("close %s\n", it->c_str());
        core::UI::instance().close(*it);
        closed = true;
      }
    if (closed) settle(2);
  }

  std::set<std::string> buttonKeys(const std::string& window) {
    std::set<std::string> keys;
    for (qv::Widget* b : buttons(window)) keys.insert(keyOf(b));
    return keys;
  }

  // Taps the switches of `window` (the main screen when empty) not tried
  // again yet, one by one, until one shows a button not tapped; false when
  // none does.
  bool retrySwitch(std::vector<std::pair<std::string, bool>>& switches,
                   const std::function<bool(const std::string& own)>& untapped, const std::string& window = "") {
    // A switch that showed new buttons is tried again later (another tap
    // may switch its page away before they are all tapped); one that shows
    // none is spent.
    for (auto& [path, spent] : switches) {
      if (spent) continue;
      if (!tap(path)) {
        spent = true;
        continue;
      }
      const std::map<const qv::Widget*, std::string> pages = pageHolders();
      for (qv::Widget* b : buttons(window)) {
        std::string name = b->getName();
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
        if (name.find("close") == std::string::npos && untapped(pageOf(b, pages) + "|" + keyOf(b))) return true;
      }
      spent = true;
    }
    return false;
  }

  // Whether a tap at the widget's centre lands on it (or on a part of it): a
  // tile scrolled out of its list's box is not one the player can tap.
  bool tapReaches(const qv::Widget* w) const {
    for (const qv::Widget* hit = qv::WidgetManager::getSingleton().hitWidget(centre(w)); hit; hit = hit->getParentWidget())
      if (hit == w) return true;
    return false;
  }

  // What a tap may change that the player sees or the server hears.
  struct Answer {
    int64_t sent = 0;          // requests sent
    size_t tips = 0;           // tips, float texts and message boxes kept (a new one changes their count)
    size_t unknown = 0;        // windows asked for that the client lacks (a fault of its own)
    uint64_t shown = 0;        // what shows of the widgets, folded
    bool operator==(const Answer&) const = default;
  };
  Answer answerNow() const {
    return {sent_, game::TipController::instance().shown().size(), unknownAsked_.size(), shownFold()};
  }
  // A button shown enabled, which a player takes for one (a greyed one is
  // shown disabled: a paging arrow at its end): a switch already on (the
  // tab of the page showing, a row or tab whose selection mark shows) has
  // nothing to answer.
  // An empty cell of a grid (a slot whose parts all stand empty: no picture
  // over its frame but the silhouette of its slot, no text) is no button.
  static bool asksForAnswer(const qv::Widget* w) {
    if (!w->isEnabled() || w->isGrey()) return false;
    const std::string kind = w->getTypeName();
    if (kind == "RadioButton") return !static_cast<const qv::Checkbox*>(w)->isChecked();
    if (const qv::Widget* mark = w->getChild("select"); mark && mark->isVisible() && mark->getAlpha() > 0) return false;
    const bool button = kind == "Button" || kind == "Checkbox";
    if (!button && !w->hasHandlers("Clicked") && !w->hasHandlers("TouchEnded") && !w->hasHandlers("TouchBegan"))
      return false;
    if (button && w->getChildWidgets().empty()) return true;  // a button of its own picture or caption
    return showsContent(w, true);
  }
  static bool showsContent(const qv::Widget* w, bool own) {
    if (!w->isVisible() || w->getAlpha() <= 0) return false;
    const bool silhouette = w->getIntParam(core::kSlotPlaceholderParam) == 1;
    if (!w->getText().empty() || (!own && !silhouette && !w->getPicture().empty())) return true;
    if (!own && std::string_view(w->getTypeName()) == "SpriteWidget") return true;
    for (const qv::Widget* c : w->getChildWidgets())
      if (showsContent(c, false)) return true;
    return false;
  }
  // Everything shown of the widgets (which, where, their texts, pictures and
  // states), folded into one number.
  static uint64_t shownFold() {
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](const void* p, size_t n) {
      for (size_t i = 0; i < n; ++i) h = (h ^ static_cast<const unsigned char*>(p)[i]) * 1099511628211ull;
    };
    auto mixText = [&](const std::string& t) { mix(t.data(), t.size()), mix("\0", 1); };
    std::function<void(const qv::Widget*)> walk = [&](const qv::Widget* w) {
      if (!w->isVisible() || w->getAlpha() <= 0) return;
      const void* at = w;
      mix(&at, sizeof at);
      mixText(w->getText());
      mixText(w->getPicture());
      const float geometry[] = {w->getPosition().x, w->getPosition().y, w->getWidth(), w->getHeight()};
      mix(geometry, sizeof geometry);
      const int state[] = {w->isGrey(), w->isEnabled(), w->getLocalZOrder(),
                           std::string_view(w->getTypeName()) == "StateContainer"
                               ? static_cast<const qv::StateContainer*>(w)->getState()
                               : 0};
      mix(state, sizeof state);
      if (const auto* c = dynamic_cast<const qv::Checkbox*>(w)) {
        const char checked = c->isChecked() ? 'c' : 'u';
        mix(&checked, 1);
      }
      for (const qv::Widget* c : w->getChildWidgets()) walk(c);
    };
    if (const qv::Widget* root = qv::WidgetManager::getSingleton().getRootWidget()) walk(root);
    return h;
  }

  // The holder of every view showing (windows and their pages), with its name.
  static std::map<const qv::Widget*, std::string> pageHolders() {
    std::map<const qv::Widget*, std::string> out;
    std::function<void(core::View*)> add = [&](core::View* v) {
      if (v->ui()) out[v->ui()] = v->getName();
      for (core::View* c : v->childViews()) add(c);
    };
    for (core::View* v : core::UI::instance().topUIs()) add(v);
    return out;
  }
  // The innermost view whose holder holds the widget.
  static std::string pageOf(const qv::Widget* w, const std::map<const qv::Widget*, std::string>& pages) {
    for (; w; w = w->getParentWidget())
      if (auto it = pages.find(w); it != pages.end()) return it->second;
    return std::string();
  }

  // The main screen as it stands at the first crawl: what the crawl comes back to.
  void begin() {
    if (!base_.empty()) return;
    base_ = openedNames();
    for (const std::string& n : base_) reached_[n] = {};
    // The bindings the main screen asked for as it was built.
    checkBadges({}, {});
  }

  static constexpr int kNpcAnswerFrames = 150;

  testhost::HeadlessHost& host_;
  const WindowOpeners& openers_;
  std::set<std::string> base_;
  std::map<std::string, Road> reached_;
  std::vector<std::string> faults_;
  std::set<std::string> seen_;
  std::vector<std::string> lost_;
  std::function<void(int64_t)> talk_;
  std::map<std::string, std::pair<std::string, std::string>> titles_;  // window -> (title, controller)
  int tapBudget_ = std::numeric_limits<int>::max();
  int logCapture_ = 0;
  std::vector<std::string> unknownAsked_;
  std::map<std::string, bool> opaque_;
#ifdef CRAWL_READS_PIXELS
  sdl::PngRoom pngRoom_;
#endif
  int taps_ = 0;
  int64_t sent_ = 0;
};

// The faults of a window open now, drawn with the generated art (as the
// client draws it), the other windows open counting as the main screen.
inline std::vector<std::string> composedFaults(testhost::HeadlessHost& host, const std::string& window) {
  auto* files = engine::FileUtils::getInstance();
  const std::vector<std::string> paths = files->getSearchPaths();
  files->addSearchPath(CLIENT_BINARY_DIR "/art/");
  // The crawl's own list: what floats by nature, and the badges still to mend.
  const WindowOpeners known = WindowOpeners::load(CLIENT_TEST_DIR "/app/WindowOpeners.txt");
  WindowCrawler crawler(host, known);
  std::vector<std::string> faults = crawler.faultsOf(window);
  files->setSearchPaths(paths);
  return faults;
}

}  // namespace apptest
