// Frames the objects of a PDF text: hands out numbers, writes each object's header and "endobj", keeps
// their offsets, and closes the file with its cross-reference section and trailer (ISO 32000-1, 7.5.4,
// 7.5.5, 7.5.6). It writes either a complete file, numbered from 1, or an update appended to a copy of an
// input, numbered from the input's Size and chained to its last section by Prev.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "objects/ZosDoc.h"
#include "objects/ZosModifier.h"
#include "objects/ZosSink.h"
#include "processor/writing/FixedWidth.h"
#include "processor/writing/PdfOutput.h"

namespace zel::pivra::processor {

// Renumbers references by a fixed offset: the objects of a second document appended after the first.
class ZosReferenceIncrementer final : public objects::ZosModifier {
 public:
  explicit ZosReferenceIncrementer(std::uint32_t offset)
      : ZosModifier(Kinds{objects::ZosTokenType::kReference}), offset_(offset) {}
  std::unique_ptr<objects::ZosObj> Modify(const objects::ZosObj& object) override;

 private:
  std::uint32_t offset_;
};

// 16 bytes that tell this file from every other: the MD5 of the path and the current time.
std::array<std::uint8_t, 16> MakeDocumentId(const std::string& path);

// Writes a whole object under the number: header, the object through the modifier, "endobj". The writer
// below does the same and keeps the object's offset for its cross-reference section; a caller that lays out
// its sections itself keeps what it needs.
void WriteIndirectObject(PdfOutput& output, objects::ZosObjectId id, const objects::ZosObj& object,
                         objects::ZosModifier& modifier);

// Whether the numbers between the objects written become free entries of one subsection (a complete
// file) or separate the subsections (an update).
enum class XrefGaps { kSplitSections, kFillWithFree };

class CObjectsWriter {
 public:
  // A complete file. `path` makes the document identifier.
  CObjectsWriter(PdfOutput& output, const std::string& path);
  // An update of the input, whose bytes the output already holds. Its new objects never take a number that the
  // input names without defining it (ZosDoc::NamesBeyondTable): a reference to such a number means null, and
  // would come to name the new object. What the input names is looked at as each number is taken.
  CObjectsWriter(PdfOutput& output, const std::string& path, const objects::ZosDoc& input);

  // Takes the next new number, writes its header and returns it. Beginning an object at an offset that its
  // cross-reference entry cannot hold raises -17, here as in the methods below that begin one.
  std::uint32_t BeginNewObject();
  // The number of the most recent new object (begun or reserved).
  std::uint32_t GetLastObjectNumber() const { return base_ + skipped_ + newCount_; }
  // Begins a revision of an existing object, or an object of a complete file, under its own number.
  void BeginObject(std::uint32_t number, std::uint16_t generation = 0);
  void EndObject();
  // Takes the next new number to write later; a number that is never written becomes a free entry.
  std::uint32_t ReserveObject();
  // Begins a reserved object. Raises -2 for a number that was not reserved or was written already.
  void WriteObject(std::uint32_t number);
  void SkipObjectNumber() { ++skipped_; }
  // Leaves out numbers, as SkipObjectNumber does, until none of the next `count` is one that the input names:
  // for a writer that takes that many in a row, each at a fixed distance from its first.
  void SkipNamedNumbers(std::uint32_t count);
  // Calls `prepare` once, before the first new number is taken: what it reads of the input may name numbers.
  void BeforeFirstNumber(std::function<void()> prepare) { beforeFirstNumber_ = std::move(prepare); }
  // Makes room for `count` more new numbers at once, for a writer that knows how many it will take: a table
  // grown by doubling leaves every size it passed through to the heap, where later needs may not fit.
  void ReserveNumbers(std::uint32_t count) { fresh_.reserve(std::size_t{GetLastObjectNumber()} - base_ + count); }
  std::uint32_t ToNewObjectNumber(std::uint32_t number) const { return base_ + number; }
  std::uint32_t GetBaseObjectNumber() const { return base_; }
  ZosReferenceIncrementer& GetModifier() { return incrementer_; }

  // Writes a whole object under the number: header, the object through the modifier, "endobj".
  void WriteIndirect(std::uint32_t number, std::uint16_t generation, const objects::ZosObj& object,
                     objects::ZosModifier& modifier);
  void WriteIndirect(std::uint32_t number, const objects::ZosObj& object);

  // The first element of the trailer's ID: the input's, or the one set here; the generated one otherwise.
  void SetFirstId(std::string bytes) { firstId_ = std::move(bytes); }
  std::string GetFirstIdBytes() const;

  // Writes the cross-reference section and the trailer. Info and encrypt of number 0 are left out.
  void WriteXrefAndTrailer(objects::ZosObjectId root, objects::ZosObjectId info, objects::ZosObjectId encrypt,
                           XrefGaps gaps);

  PdfOutput& Output() { return output_; }
  objects::ZosSink& Sink() { return output_; }

 private:
  // 8 bytes for each number: a file of half a million objects keeps 4 MiB here, where a node of an ordered
  // map took 64. A cross-reference entry holds an offset of ten digits (ISO 32000-1, 7.5.4), well within
  // the bits kept for it.
  class Entry {
   public:
    enum class State : std::uint8_t { kNone, kReserved, kWritten };
    static constexpr int kOffsetBits = 46;
    static_assert(kLargestOffset >> kOffsetBits == 0);
    Entry() = default;
    // An offset must fit in kOffsetBits.
    Entry(std::uint64_t offset, std::uint16_t generation, State state)
        : bits_(offset | std::uint64_t{generation} << kOffsetBits |
                std::uint64_t{static_cast<std::uint8_t>(state)} << (kOffsetBits + 16)) {}
    std::uint64_t Offset() const { return bits_ & ((std::uint64_t{1} << kOffsetBits) - 1); }
    std::uint16_t Generation() const { return static_cast<std::uint16_t>(bits_ >> kOffsetBits); }
    State GetState() const { return static_cast<State>(bits_ >> (kOffsetBits + 16)); }

   private:
    std::uint64_t bits_ = 0;  // the offset, then the generation, then the state
  };
  static_assert(sizeof(Entry) == 8);
  // The entry of an object that begins at the output's current offset.
  Entry Begun(std::uint16_t generation) const;
  std::uint64_t Offset() const { return output_.Position() - headerOffset_; }
  void WriteHeader(std::uint32_t number, std::uint16_t generation);
  // The entry of a new number, made when missing; null from Find when the number has none.
  Entry& EntryOf(std::uint32_t number);
  const Entry* Find(std::uint32_t number) const;
  void SortRevisions();
  // The numbers that have entries, in ascending order.
  template <class Visit>
  void ForEachNumber(Visit visit) const;

  PdfOutput& output_;
  std::uint32_t base_ = 0;
  std::uint32_t inputSize_ = 0;
  std::uint32_t skipped_ = 0;
  std::uint32_t newCount_ = 0;
  std::uint64_t headerOffset_ = 0;  // bytes before the input's header, which offsets do not count
  std::uint64_t previous_ = 0;      // the input's last section; 0 for a complete file
  bool update_ = false;
  std::string firstId_;
  std::array<std::uint8_t, 16> generatedId_;
  // The input's numbers (up to base_) revised by an update, in the order begun; sorted by number, the first of
  // each number kept, when the section is written. 16 bytes each, where a map's node took 64.
  std::vector<std::pair<std::uint32_t, Entry>> revised_;
  std::vector<Entry> fresh_;  // numbers base_ + 1, base_ + 2, ...: every object of a complete file
  ZosReferenceIncrementer incrementer_;
  std::shared_ptr<const std::set<std::uint32_t>> named_;  // what the input names beyond its table
  std::function<void()> beforeFirstNumber_;
};

}  // namespace zel::pivra::processor
