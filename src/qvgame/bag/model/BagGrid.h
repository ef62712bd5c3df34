// The records of one item package by grid, in grid order. Read like an
// ordered map (find, count, iteration in grid order, structured bindings of
// grid and record), kept as one sorted block: a bag's grids are mostly a run
// of consecutive numbers, so a lookup first tries the slot the grid would
// have in an unbroken run and only searches when that slot holds another
// grid; a record arriving after every stored grid is appended.
//
// Unlike a node map, adding or removing a grid moves the records after it:
// iterators and references into the table are valid only until the next
// change of it.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <tuple>
#include <utility>
#include <vector>

#include "core/base/Value.h"

namespace game {

class BagGrid {
 public:
  using key_type = int64_t;
  using mapped_type = core::Value;
  using value_type = std::pair<int64_t, core::Value>;
  using Store = std::vector<value_type>;
  using iterator = Store::iterator;
  using const_iterator = Store::const_iterator;
  using reverse_iterator = Store::reverse_iterator;
  using const_reverse_iterator = Store::const_reverse_iterator;
  using size_type = size_t;

  BagGrid() = default;
  BagGrid(std::initializer_list<value_type> rows) {
    for (const auto& r : rows) try_emplace(r.first, r.second);
  }

  iterator begin() { return rows_.begin(); }
  iterator end() { return rows_.end(); }
  const_iterator begin() const { return rows_.begin(); }
  const_iterator end() const { return rows_.end(); }
  const_iterator cbegin() const { return rows_.begin(); }
  const_iterator cend() const { return rows_.end(); }
  reverse_iterator rbegin() { return rows_.rbegin(); }
  reverse_iterator rend() { return rows_.rend(); }
  const_reverse_iterator rbegin() const { return rows_.rbegin(); }
  const_reverse_iterator rend() const { return rows_.rend(); }

  bool empty() const { return rows_.empty(); }
  size_t size() const { return rows_.size(); }
  void clear() { rows_.clear(); }
  void reserve(size_t n) { rows_.reserve(n); }

  iterator lower_bound(int64_t grid) { return rows_.begin() + static_cast<ptrdiff_t>(lowerIndex(grid)); }
  const_iterator lower_bound(int64_t grid) const { return rows_.begin() + static_cast<ptrdiff_t>(lowerIndex(grid)); }
  iterator upper_bound(int64_t grid) {
    auto it = lower_bound(grid);
    return it != end() && it->first == grid ? it + 1 : it;
  }
  const_iterator upper_bound(int64_t grid) const {
    auto it = lower_bound(grid);
    return it != end() && it->first == grid ? it + 1 : it;
  }

  iterator find(int64_t grid) {
    const size_t i = lowerIndex(grid);
    return i < rows_.size() && rows_[i].first == grid ? rows_.begin() + static_cast<ptrdiff_t>(i) : rows_.end();
  }
  const_iterator find(int64_t grid) const { return const_cast<BagGrid*>(this)->find(grid); }
  size_t count(int64_t grid) const { return find(grid) != end() ? 1 : 0; }
  bool contains(int64_t grid) const { return find(grid) != end(); }

  core::Value& at(int64_t grid) {
    auto it = find(grid);
    if (it == end()) throw std::out_of_range("BagGrid::at");
    return it->second;
  }
  const core::Value& at(int64_t grid) const { return const_cast<BagGrid*>(this)->at(grid); }
  core::Value& operator[](int64_t grid) { return try_emplace(grid).first->second; }

  template <typename... Args>
  std::pair<iterator, bool> try_emplace(int64_t grid, Args&&... args) {
    const size_t i = lowerIndex(grid);
    if (i == rows_.size()) {
      rows_.emplace_back(std::piecewise_construct, std::forward_as_tuple(grid),
                         std::forward_as_tuple(std::forward<Args>(args)...));
      return {rows_.end() - 1, true};
    }
    if (rows_[i].first == grid) return {rows_.begin() + static_cast<ptrdiff_t>(i), false};
    auto it = rows_.emplace(rows_.begin() + static_cast<ptrdiff_t>(i), std::piecewise_construct,
                            std::forward_as_tuple(grid), std::forward_as_tuple(std::forward<Args>(args)...));
    return {it, true};
  }
  template <typename V>
  std::pair<iterator, bool> insert_or_assign(int64_t grid, V&& v) {
    auto [it, added] = try_emplace(grid);
    it->second = std::forward<V>(v);
    return {it, added};
  }
  std::pair<iterator, bool> insert(const value_type& row) { return try_emplace(row.first, row.second); }
  std::pair<iterator, bool> insert(value_type&& row) { return try_emplace(row.first, std::move(row.second)); }
  template <typename V>
  std::pair<iterator, bool> emplace(int64_t grid, V&& v) {
    return try_emplace(grid, std::forward<V>(v));
  }
  // The hint is not read: a grid after every stored one is appended anyway.
  template <typename V>
  iterator emplace_hint(const_iterator, int64_t grid, V&& v) {
    return try_emplace(grid, std::forward<V>(v)).first;
  }

  iterator erase(const_iterator it) { return rows_.erase(it); }
  iterator erase(const_iterator first, const_iterator last) { return rows_.erase(first, last); }
  size_t erase(int64_t grid) {
    auto it = find(grid);
    if (it == end()) return 0;
    rows_.erase(it);
    return 1;
  }
  void swap(BagGrid& other) noexcept { rows_.swap(other.rows_); }

  friend bool operator==(const BagGrid& a, const BagGrid& b) { return a.rows_ == b.rows_; }

 private:
  // The index of the first grid not below `grid`.
  size_t lowerIndex(int64_t grid) const {
    const size_t n = rows_.size();
    if (n == 0 || rows_.back().first < grid) return n;
    // In an unbroken run the grid sits at its distance from the first one.
    const int64_t d = grid - rows_.front().first;
    if (d <= 0) return 0;
    if (static_cast<uint64_t>(d) < n && rows_[static_cast<size_t>(d)].first == grid) return static_cast<size_t>(d);
    auto it = std::lower_bound(rows_.begin(), rows_.end(), grid,
                               [](const value_type& r, int64_t g) { return r.first < g; });
    return static_cast<size_t>(it - rows_.begin());
  }

  Store rows_;
};

}  // namespace game
