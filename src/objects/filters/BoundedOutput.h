// The output of a filter: a growing buffer that refuses to pass the caller's limit.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

#include "objects/ZosException.h"

namespace zel::pivra::objects::filters {

class BoundedOutput {
 public:
  explicit BoundedOutput(std::size_t limit) : limit_(limit) {}

  void Append(std::string_view bytes) {
    Claim(bytes.size());
    text_.append(bytes);
  }
  void Append(std::size_t count, char byte) {
    Claim(count);
    text_.append(count, byte);
  }
  // Grows the buffer by `count` bytes and gives their start, for filters that fill bytes back to front.
  char* Extend(std::size_t count) {
    Claim(count);
    text_.resize(text_.size() + count);
    return text_.data() + text_.size() - count;
  }
  std::string Take() { return std::move(text_); }

 private:
  void Claim(std::size_t count) const {
    if (count > limit_ - text_.size()) throw ZosLimitExceeded("Decoded stream too large");
  }

  std::size_t limit_;
  std::string text_;
};

}  // namespace zel::pivra::objects::filters
