// The root of the object layer's exceptions. Each nested exception class names its failure with a fixed
// message; the facade turns them into result codes.
#pragma once

namespace zel::pivra::objects {

class ZosException {
 public:
  ZosException() = default;
  ZosException(const ZosException&) = default;
  ZosException& operator=(const ZosException&) = default;
  virtual ~ZosException() = default;
  virtual const char* Message() const noexcept = 0;
};

// A bound of Limits.h was exceeded: the file is hostile or broken beyond what the reader accepts.
class ZosLimitExceeded : public ZosException {
 public:
  explicit ZosLimitExceeded(const char* what) : what_(what) {}
  const char* Message() const noexcept override { return what_; }

 private:
  const char* what_;
};

}  // namespace zel::pivra::objects
