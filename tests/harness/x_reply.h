#pragma once

#include <optional>
#include <string>

namespace vva::harness {

// What an X query returned, or the X error that stopped it. A query on a
// window that went away fails like any other; only a caller that expects
// the window to go may read that as "gone".
template <typename T>
struct XReply {
  std::optional<T> value;
  std::string error;  // set when there is no value

  explicit operator bool() const { return value.has_value(); }
  const T& operator*() const { return *value; }
  const T* operator->() const { return &*value; }
};

}  // namespace vva::harness
