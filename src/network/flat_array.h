// An array of plain structs that either owns its elements or views elements
// that live elsewhere: in a read-only mapping of a compiled network file
// (netfile/compiled_file.h).  The stores and indexes keep their arrays in
// these, so that the same code reads a network built in memory and one used
// in place from a file.
//
// Reads never branch on which kind the array is: the element pointer and the
// count are kept current by every change.  Changes are for owning arrays
// only (a builder fills an array, then only reads follow); a view never owns
// the memory it points to, and whoever made it keeps that memory alive for
// as long as the view is used.
#pragma once

#include <cassert>
#include <cstddef>
#include <span>
#include <type_traits>
#include <utility>

#include "network/large_buffers.h"

namespace pairnet {

template <typename T>
class FlatArray {
  static_assert(std::is_trivially_copyable_v<T>, "a flat array holds plain structs only");

 public:
  using value_type = T;
  using const_iterator = const T*;
  using iterator = const T*;

  FlatArray() = default;
  FlatArray(std::size_t count, const T& value) : own_(count, value) { sync(); }
  FlatArray(LargeArray<T> elements) : own_(std::move(elements)) { sync(); }  // NOLINT: implicit by design

  // A view of `elements`, which must outlive every read through it.
  static FlatArray view(std::span<const T> elements) {
    FlatArray array;
    array.viewing_ = true;
    array.data_ = elements.data();
    array.size_ = elements.size();
    return array;
  }

  FlatArray(const FlatArray& other) : own_(other.own_), viewing_(other.viewing_) { adopt(other); }
  FlatArray(FlatArray&& other) noexcept : own_(std::move(other.own_)), viewing_(other.viewing_) {
    adopt(other);
    other.clear();
  }
  FlatArray& operator=(const FlatArray& other) {
    if (this != &other) {
      own_ = other.own_;
      viewing_ = other.viewing_;
      adopt(other);
    }
    return *this;
  }
  FlatArray& operator=(FlatArray&& other) noexcept {
    if (this != &other) {
      own_ = std::move(other.own_);
      viewing_ = other.viewing_;
      adopt(other);
      other.clear();
    }
    return *this;
  }

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  const T* data() const { return data_; }
  const T& operator[](std::size_t i) const { return data_[i]; }
  const T* begin() const { return data_; }
  const T* end() const { return data_ + size_; }
  const T& front() const { return data_[0]; }
  const T& back() const { return data_[size_ - 1]; }
  std::span<const T> span() const { return {data_, size_}; }
  bool isView() const { return viewing_; }

  // Changes: owning arrays only.
  T& at(std::size_t i) {
    assert(!viewing_);
    return own_[i];
  }
  T* mutableData() {
    assert(!viewing_);
    return own_.data();
  }
  void push_back(const T& value) {
    assert(!viewing_);
    own_.push_back(value);
    sync();
  }
  void reserve(std::size_t count) {
    assert(!viewing_);
    own_.reserve(count);
    sync();
  }
  std::size_t capacity() const { return viewing_ ? size_ : own_.capacity(); }
  void assign(std::size_t count, const T& value) {
    own_.assign(count, value);
    viewing_ = false;
    sync();
  }
  void resize(std::size_t count) {
    assert(!viewing_);
    own_.resize(count);
    sync();
  }
  template <typename It>
  void append(It first, It last) {
    assert(!viewing_);
    own_.insert(own_.end(), first, last);
    sync();
  }
  void clear() {
    own_.clear();
    viewing_ = false;
    sync();
  }
  // The owned elements, for reserveLarge and appendLarge.
  template <typename F>
  void edit(F change) {
    assert(!viewing_);
    change(own_);
    sync();
  }

 private:
  void sync() {
    data_ = own_.data();
    size_ = own_.size();
  }
  void adopt(const FlatArray& other) {
    if (viewing_) {
      data_ = other.data_;
      size_ = other.size_;
    } else {
      sync();
    }
  }

  LargeArray<T> own_;
  bool viewing_ = false;
  const T* data_ = nullptr;
  std::size_t size_ = 0;
};

template <typename T>
void reserveLarge(FlatArray<T>& list, std::size_t count) {
  list.edit([&](LargeArray<T>& own) { reserveLarge(own, count); });
}

template <typename T, typename... Args>
void appendLarge(FlatArray<T>& list, Args&&... args) {
  list.edit([&](LargeArray<T>& own) { appendLarge(own, std::forward<Args>(args)...); });
}

}  // namespace pairnet
