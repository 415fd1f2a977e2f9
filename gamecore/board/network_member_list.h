// NetworkMemberList: the member list of one network channel on an edge. A flood hands the one
// list it built to every member it reached, so the members of a network share a single copy
// (a network of n edges holds n entries, not n x n); a member that changes its list gets a
// copy of its own first, so every edge still reads as holding its own list. Reads look like a
// vector of edge references, and the list converts to one. Main thread only, like the edges.
#pragma once

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/object.h"

namespace gamecore {

class TileEdge;

class NetworkMemberList {
 public:
  using Items = std::vector<engine::Ref<TileEdge>>;
  using value_type = engine::Ref<TileEdge>;
  using const_iterator = Items::const_iterator;
  using iterator = const_iterator;
  using size_type = std::size_t;

  NetworkMemberList() = default;
  NetworkMemberList(Items items) { Assign(std::move(items)); }  // NOLINT: reads as a vector
  NetworkMemberList& operator=(Items items) {
    Assign(std::move(items));
    return *this;
  }

  const Items& List() const { return items_ ? *items_ : Empty(); }
  operator const Items&() const { return List(); }  // NOLINT: reads as a vector

  const_iterator begin() const { return List().begin(); }
  const_iterator end() const { return List().end(); }
  std::size_t size() const { return items_ ? items_->size() : 0; }
  bool empty() const { return size() == 0; }
  const engine::Ref<TileEdge>& operator[](std::size_t i) const { return (*items_)[i]; }
  const engine::Ref<TileEdge>& front() const { return items_->front(); }
  const engine::Ref<TileEdge>& back() const { return items_->back(); }

  void clear() { items_.reset(); }
  template <class... Args>
  void emplace_back(Args&&... args) {
    Items copy = List();
    copy.emplace_back(std::forward<Args>(args)...);
    items_ = std::make_shared<const Items>(std::move(copy));
  }
  void push_back(engine::Ref<TileEdge> edge) { emplace_back(std::move(edge)); }

  // Whether both read the one shared copy (two empty lists share none and count as one).
  bool SharesWith(const NetworkMemberList& other) const { return items_ == other.items_; }
  // The shared copy itself, null when empty: who holds it keeps the copy alive.
  const std::shared_ptr<const Items>& Shared() const { return items_; }

  friend bool operator==(const NetworkMemberList& a, const NetworkMemberList& b) { return a.List() == b.List(); }
  friend bool operator==(const NetworkMemberList& a, const Items& b) { return a.List() == b; }

 private:
  static const Items& Empty() {
    static const Items empty;
    return empty;
  }
  void Assign(Items items) {
    if (items.empty()) {
      items_.reset();
    } else {
      items_ = std::make_shared<const Items>(std::move(items));
    }
  }

  std::shared_ptr<const Items> items_;  // null when empty
};

}  // namespace gamecore
