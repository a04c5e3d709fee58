// What the hint tables of a linearised file describe (ISO 32000-1, Annex F), gathered while the
// objects are planned and written. Locations are offsets in the finished file as if the hint stream were not
// in it; while a section is being written they are first offsets inside that section.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "content/interpreter/ResourceScan.h"

namespace zel::pivra::processor {

using ObjectList = std::vector<std::uint32_t>;

struct PageHintRecord {
  std::uint64_t location = 0;   // the page object's
  std::uint64_t length = 0;     // from the page object to the end of the page's last object
  ObjectList sharedRefs;        // shared objects the page uses (pages after the first)
  ObjectList thumbnailObjects;  // the page's thumbnail and what it alone uses
  std::uint64_t thumbnailLength = 0;
  ObjectList objects;  // the page's own objects, the page object first, in written order
  std::vector<content::ContentResourceUse> resourceUses;
  // For each object, the eighths of the content that come before the first use of it.
  std::unordered_map<std::uint32_t, std::uint32_t> positions;
  std::uint64_t contentLength = 0;  // of the decoded content streams together
};

struct EmbeddedFileHintRecord {
  ObjectList objects;  // the embedded file stream first, then what it references
  ObjectList sharedRefs;
  std::uint32_t objectNumber = 0;  // the stream's number: the input's while planning, then the new one
  std::uint64_t length = 0;
};

// A group of consecutive objects that one table of the generic format describes (ISO 32000-1, Annex F).
struct GenericHintRecord {
  std::uint32_t firstObject = 0;
  std::uint64_t location = 0;
  std::uint32_t count = 0;
  std::uint64_t length = 0;
};

// Items of any width, most significant bit first, as the hint tables are made of.
class HintBitWriter {
 public:
  // Writes the low `width` bits of the value.
  void Write(std::uint64_t value, unsigned width);
  // The next item starts on a new byte.
  void Align() { bitsLeft_ = 0; }
  const std::vector<std::uint8_t>& Bytes() const { return bytes_; }

 private:
  std::vector<std::uint8_t> bytes_;
  unsigned bitsLeft_ = 0;  // low bits of the last byte not filled yet
};

// The number of bits that hold the value: 0 for 0.
unsigned BitsNeeded(std::uint64_t value);

}  // namespace zel::pivra::processor
