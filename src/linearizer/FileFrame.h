// The text that frames the object sections of a linearised file (ISO 32000-1, Annex F and 7.5.4): the
// linearization parameter dictionary, the first-page and the main cross-reference sections with their
// trailers.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "linearizer/Linearizer.h"

namespace zel::pivra::processor {

// The parameter dictionary's values; 0 stands for a value not known yet, which is written as a placeholder
// of the greatest width a value takes.
struct LinearizationValues {
  std::uint32_t number = 0;
  std::uint64_t fileLength = 0;
  std::uint64_t hintOffset = 0;
  std::uint64_t hintLength = 0;
  std::uint32_t firstPageObject = 0;
  std::uint64_t firstPageEnd = 0;
  std::size_t pageCount = 0;
  std::uint64_t mainXrefEntries = 0;  // the end of line just before the main section's first entry
};
std::string WriteLinearizationDict(const LinearizationValues& values);

struct TrailerEntries {
  std::uint32_t firstNumber = 0;  // the parameter dictionary's
  std::uint32_t catalog = 0;
  std::uint32_t info = 0;     // 0: none
  std::uint32_t encrypt = 0;  // 0: none
  std::uint32_t total = 0;    // the highest number, the hint stream's
  std::string firstId;        // the input's first identifier, which keys its encryption; empty: none
  std::array<std::uint8_t, 16> newId{};
};

// Where the first-page section stands in the finished file.
struct FirstPageLayout {
  std::uint64_t dictionaryOffset = 0;  // of the parameter dictionary
  std::uint64_t xrefOffset = 0;        // of this section: where the main trailer's startxref points
  std::uint64_t xrefLength = 0;        // reserved for this section
  std::uint64_t hintLength = 0;
  std::uint64_t mainXrefOffset = 0;  // for Prev
};
// `offsets`: of the first-page section's objects, inside that section, in written order.
std::string WriteFirstPageXref(const std::vector<std::uint32_t>& offsets, const FirstPageLayout& layout,
                               const TrailerEntries& trailer);
// The most that the section takes, before Prev is known.
std::uint64_t MeasureFirstPageXref(const std::vector<std::uint32_t>& offsets, const TrailerEntries& trailer);

// The main cross-reference section with its trailer, measured before it is written: its entries, one for
// each object of the main section, are formatted a block at a time into the output rather than held whole.
class MainXref {
 public:
  MainXref(std::size_t objects, std::uint64_t firstXrefOffset);

  std::uint64_t Size() const;
  // The offset, inside the section, of the end of line before the entry of object 0.
  std::uint64_t EntriesOffset() const { return head_.size() - 1; }
  // `offsets`: of the main section's objects inside it, in written order; `base`: the section's offset.
  void WriteTo(PdfOutput& output, const std::vector<std::uint32_t>& offsets, std::uint64_t base) const;

 private:
  std::size_t objects_;
  std::string head_;  // up to the entry of object 0
  std::string tail_;  // the trailer and what follows it
};

// Fills a reserved region: the text, blanks, and an end of line as its last byte.
std::string Padded(std::string text, std::uint64_t reserved);

}  // namespace zel::pivra::processor
