// Results a session keeps because a correction search asks for them again:
// a map from what was asked to what was found, emptied whole once it holds
// `Most` entries, so that a long batch run keeps a bounded amount.  Every
// memo of a session is one of these; what each keeps and why it may keep it
// is said where it is declared (session.h).
#pragma once

#include <cstddef>
#include <functional>
#include <unordered_map>
#include <utility>

namespace pairnet {

template <typename Key, typename Value, std::size_t Most, typename Hash = std::hash<Key>>
class BoundedMemo {
 public:
  // What was kept for `key`; null when nothing was.
  const Value* find(const Key& key) const {
    const auto known = kept_.find(key);
    return known == kept_.end() ? nullptr : &known->second;
  }

  // Keeps `value` for `key`, which holds none yet.
  const Value& keep(const Key& key, Value value) {
    if (kept_.size() >= Most) kept_.clear();
    return kept_.emplace(key, std::move(value)).first->second;
  }

  // What was kept for `key`, or make() kept for it now.
  template <typename Make>
  const Value& get(const Key& key, Make&& make) {
    if (const Value* known = find(key)) return *known;
    return keep(key, make());
  }

  bool empty() const { return kept_.empty(); }

 private:
  std::unordered_map<Key, Value, Hash> kept_;
};

}  // namespace pairnet
