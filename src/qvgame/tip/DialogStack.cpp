/*
 * Keeps the dialogs in the order they were added and finds them by handle; a closed one is only
 * marked, so its text and input can still be read. Adding, closing and pressing report through
 * onChange, while input, sale value and muting do not. The stacking order is worked out on request
 * from the open dialogs.
 */
#include "qvgame/tip/DialogStack.h"

#include <algorithm>

namespace game {

int DialogStack::add(Dialog d) {
  d.handle = ++lastHandle_;
  d.open = true;
  const int h = d.handle;
  dialogs_.push_back(std::move(d));
  changed();
  return h;
}

DialogStack::Dialog* DialogStack::find(int handle) {
  for (auto& d : dialogs_)
    if (d.handle == handle) return &d;
  return nullptr;
}

const DialogStack::Dialog* DialogStack::dialog(int handle) const {
  for (const auto& d : dialogs_)
    if (d.handle == handle) return &d;
  return nullptr;
}

void DialogStack::close(int handle) {
  if (Dialog* d = find(handle)) d->open = false;
  changed();
}

bool DialogStack::isOpen(int handle) const {
  const Dialog* d = dialog(handle);
  return d && d->open;
}

bool DialogStack::press(int handle, int button) {
  Dialog* d = find(handle);
  if (!d || !d->open) return false;
  // Close before the callback runs: it may open the next dialog.
  d->open = false;
  // Copied out because the callback may add a dialog, and the growing vector would leave d
  // dangling.
  auto f = button == 1 ? d->onFirst : d->onSecond;
  if (f) f();
  changed();
  return true;
}

std::vector<int> DialogStack::openDialogs() const {
  std::vector<const Dialog*> open;
  for (const auto& d : dialogs_)
    if (d.open) open.push_back(&d);
  // Stable, so of two dialogs with order 900 the newer stays behind the older and ends up on top.
  std::stable_sort(open.begin(), open.end(), [](const Dialog* a, const Dialog* b) { return a->order < b->order; });
  std::vector<int> out;
  for (const auto* d : open) out.push_back(d->handle);
  return out;
}

int DialogStack::top() const {
  auto open = openDialogs();
  return open.empty() ? 0 : open.back();
}

void DialogStack::setInput(int handle, const std::string& text) {
  if (Dialog* d = find(handle); d && d->hasInput) d->input = text;
}

void DialogStack::setSaleImg(int handle, double value) {
  if (Dialog* d = find(handle)) d->saleImg = value;
}

void DialogStack::muteToday(int handle, int64_t day) {
  const Dialog* d = dialog(handle);
  // One day is kept per key, a later one replacing it.
  if (d && d->kind == TipKind::OnceAgain && !d->key.empty()) mutedDay_[d->key] = day;
}

bool DialogStack::isMuted(const std::string& key, int64_t day) const {
  auto it = mutedDay_.find(key);
  return it != mutedDay_.end() && it->second == day;
}

}  // namespace game
