// A depth-first walk over the values of objects: all that a value holds, and all that a reference leads to
// when the walker chooses to enter it, comes before the value's next sibling. A work list stands in for
// recursion, since files nest their objects as deep as they like.
#pragma once

#include <cstdint>
#include <deque>
#include <string_view>

#include "objects/ZosObj.h"

namespace zel::pivra::processor {

// For walkers that carry nothing down to the values.
struct NoMode {};

// `Mode` is what a walker carries down to the values it visits.
template <class Mode>
class ObjectWalk {
 public:
  // What a reference leads to: the object to enter (none: the walk passes on), the mode for its values, and
  // a number to hand to Finish once all of them are walked.
  struct Entry {
    objects::ZosObjPtr object;
    Mode mode{};
    std::uint32_t finish = 0;
  };

  // Walks the value, which `holder` keeps alive (it may be empty when the caller keeps the value).
  void Run(const objects::ZosObjPtr& holder, const objects::ZosObj& value, Mode mode) {
    Visit(holder, value, mode);
    while (!frames_.empty()) {
      Frame& top = frames_.back();
      if (top.next >= top.count) {
        const std::uint32_t finish = top.finish;
        frames_.pop_back();
        if (finish != 0) Finish(finish);
        continue;
      }
      const std::size_t index = top.next++;
      if (top.next == top.count && top.finish == 0) {
        VisitLast(index);
        continue;
      }
      // A deque keeps its elements in place as it grows, so `top` stays valid while children are pushed.
      if (top.dict) {
        const auto& [key, child] = top.dict->Entries()[index];
        Visit(top.holder, *child, ModeFor(key, top.mode));
      } else {
        Visit(top.holder, *top.array->Items()[index], top.mode);
      }
    }
  }

 protected:
  ~ObjectWalk() = default;
  virtual Entry Reference(std::uint32_t number, Mode mode) = 0;
  // The mode for the value of a dictionary's key.
  virtual Mode ModeFor(std::string_view, Mode mode) { return mode; }
  virtual void Finish(std::uint32_t) {}

 private:
  struct Frame {
    objects::ZosObjPtr holder;
    const objects::ZosDict* dict = nullptr;
    const objects::ZosArray* array = nullptr;
    std::size_t count = 0;
    std::size_t next = 0;
    Mode mode{};
    std::uint32_t finish = 0;
  };

  // The last value of a container that waits for nothing once its values are walked: its frame goes before
  // the value is entered, so that a chain linked through its last entry (the outline items' Next, say) keeps
  // one frame, not one object a link. The order of the walk is the same.
  void VisitLast(std::size_t index) {
    Frame last = std::move(frames_.back());
    frames_.pop_back();
    if (last.dict) {
      const auto& [key, child] = last.dict->Entries()[index];
      Visit(last.holder, *child, ModeFor(key, last.mode));
    } else {
      Visit(last.holder, *last.array->Items()[index], last.mode);
    }
  }

  void Visit(const objects::ZosObjPtr& holder, const objects::ZosObj& value, Mode mode) {
    if (const auto* reference = value.As<objects::ZosRef>()) {
      Entry entry = Reference(reference->Number(), mode);
      if (entry.object) Push(std::move(entry.object), entry.mode, entry.finish);
      return;
    }
    if (value.Is<objects::ZosDict>() || value.Is<objects::ZosArray>() || value.Is<objects::ZosStream>()) {
      Push(holder, value, mode, 0);
    }
  }

  void Push(objects::ZosObjPtr object, Mode mode, std::uint32_t finish) {
    const objects::ZosObj& value = *object;
    Push(std::move(object), value, mode, finish);
  }

  void Push(objects::ZosObjPtr holder, const objects::ZosObj& value, Mode mode, std::uint32_t finish) {
    Frame frame{std::move(holder), nullptr, nullptr, 0, 0, mode, finish};
    const objects::ZosObj* container = &value;
    if (const auto* stream = value.As<objects::ZosStream>()) container = &stream->Dict();
    if (const auto* dict = container->As<objects::ZosDict>()) {
      frame.dict = dict;
      frame.count = dict->GetCount();
    } else if (const auto* array = container->As<objects::ZosArray>()) {
      frame.array = array;
      frame.count = array->GetCount();
    }
    frames_.push_back(std::move(frame));
  }

  std::deque<Frame> frames_;
};

}  // namespace zel::pivra::processor
