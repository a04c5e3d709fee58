/*
 * Keeps an entry of offset, generation and state for the objects it begins, and turns these
 * entries into the cross-reference section at the end. Numbers up to base_ are collected in
 * revised_ in the order begun; higher ones index straight into fresh_. A caller begins an object,
 * writes its body to the sink and calls EndObject, or lets WriteIndirect do all three; a number
 * from ReserveObject is begun later with WriteObject. WriteXrefAndTrailer comes last: it sorts
 * revised_, which Find and ForEachNumber rely on.
 */
#include "processor/writing/CObjectsWriter.h"

#include <pivra/PDFProcessor.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstring>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "objects/Limits.h"
#include "objects/ZosModifier.h"
#include "objects/ZosSink.h"
#include "objects/security/Md5.h"
#include "processor/writing/FixedWidth.h"

namespace zel::pivra::processor {

using objects::ZosObjectId;

std::unique_ptr<objects::ZosObj> ZosReferenceIncrementer::Modify(const objects::ZosObj& object) {
  const auto* reference = object.As<objects::ZosRef>();
  if (!reference) return nullptr;
  // The generation becomes 0 whatever it was, so the target has to be written with generation 0
  // too: with an offset of 100, "7 2 R" becomes "107 0 R".
  return std::make_unique<objects::ZosRef>(reference->Number() + offset_, std::uint16_t{0});
}

std::array<std::uint8_t, 16> MakeDocumentId(const std::string& path) {
  objects::Md5 md5;
  md5.Update(path);
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  const auto ticks = static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
  std::array<std::uint8_t, 8> time{};
  // Lowest byte first by shifting, so the bytes hashed do not depend on the machine's byte order.
  for (std::size_t i = 0; i < time.size(); ++i) time[i] = static_cast<std::uint8_t>(ticks >> (8 * i));
  md5.Update(time);
  const auto digest = md5.Final();
  std::array<std::uint8_t, 16> id{};
  std::copy(digest.begin(), digest.end(), id.begin());
  return id;
}

// base_ stays 0 here, so numbers from 1 up land in fresh_, and named_ stays null, so no number is
// passed over.
CObjectsWriter::CObjectsWriter(PdfOutput& output, const std::string& path)
    : output_(output), generatedId_(MakeDocumentId(path)), incrementer_(0) {}

namespace {

// One more than the highest number the input uses: its trailer's Size, or its table's when that is larger.
std::uint32_t SizeOf(const objects::ZosDoc& input) {
  // At least 1, because the constructor subtracts 1 to get base_ and an empty table would make
  // that wrap round.
  std::uint32_t size = std::max<std::uint32_t>(input.GetSize(), 1);
  if (const auto* declared = input.Trailer().Get("Size")) {
    // A declared Size counts only when it exceeds the table's and stays within the number limit. A
    // table of 40 with a Size of 50 gives 50: base_ is 49 and the first new object gets 50, unless
    // the input names that number.
    if (const auto* integer = declared->As<objects::ZosInteger>();
        integer && integer->Value() > size && integer->Value() <= objects::limits::kMaxObjectNumber + 1) {
      size = static_cast<std::uint32_t>(integer->Value());
    }
  }
  return size;
}

}  // namespace

// incrementer_ is built from base_, so base_ must stay declared before it in the class.
CObjectsWriter::CObjectsWriter(PdfOutput& output, const std::string& path, const objects::ZosDoc& input)
    : output_(output),
      base_(SizeOf(input) - 1),
      inputSize_(SizeOf(input)),
      headerOffset_(input.HeaderOffset()),
      previous_(input.LastXrefOffset()),
      update_(true),
      firstId_(input.FirstId()),
      generatedId_(MakeDocumentId(path)),
      incrementer_(base_),
      named_(input.NamesBeyondTable()) {}

namespace {

void WriteObjectHeader(objects::ZosSink& sink, std::uint32_t number, std::uint16_t generation) {
  // Ten and five digits hold the largest values of the two types, so to_chars cannot run out of
  // room and its error code needs no check.
  constexpr std::size_t kMostChars = 21;  // "4294967295 65535 obj\n"
  sink.AppendWritten<kMostChars>([number, generation](char* out) {
    out = std::to_chars(out, out + 10, number).ptr;
    *out++ = ' ';
    out = std::to_chars(out, out + 5, generation).ptr;
    constexpr std::string_view kObj = " obj\n";
    std::memcpy(out, kObj.data(), kObj.size());
    return out + kObj.size();
  });
}

void WriteObjectBody(objects::ZosSink& sink, const objects::ZosObj& object, objects::ZosModifier& modifier) {
  objects::WriteThrough(sink, modifier, object);
}

// The leading line break keeps the keyword apart from the body: an object that is the integer 42
// would otherwise end in "42endobj".
constexpr std::string_view kObjectEnd = "\nendobj\n\n";

}  // namespace

void WriteIndirectObject(PdfOutput& output, objects::ZosObjectId id, const objects::ZosObj& object,
                         objects::ZosModifier& modifier) {
  WriteObjectHeader(output, id.number, id.generation);
  WriteObjectBody(output, object, modifier);
  output.Append(kObjectEnd);
}

void CObjectsWriter::WriteHeader(std::uint32_t number, std::uint16_t generation) {
  WriteObjectHeader(output_, number, generation);
}

std::uint32_t CObjectsWriter::BeginNewObject() {
  const std::uint32_t number = ReserveObject();
  WriteObject(number);
  return number;
}

// The number must be above base_, or the index wraps round. With base_ 49, number 50 has index 0.
// The reference returned holds only until fresh_ grows again.
CObjectsWriter::Entry& CObjectsWriter::EntryOf(std::uint32_t number) {
  const std::size_t index = number - base_ - 1;
  // Numbers come one after another, nearly always.
  if (index == fresh_.size()) return fresh_.emplace_back();
  // The numbers jumped over get entries in state kNone, which Find and ForEachNumber treat as
  // absent.
  if (index > fresh_.size()) fresh_.resize(index + 1);
  return fresh_[index];
}

const CObjectsWriter::Entry* CObjectsWriter::Find(std::uint32_t number) const {
  if (number <= base_) {
    // The binary search needs revised_ sorted, so for these numbers Find is right only after
    // SortRevisions.
    const auto found = std::lower_bound(revised_.begin(), revised_.end(), number,
                                        [](const auto& revision, std::uint32_t n) { return revision.first < n; });
    return found != revised_.end() && found->first == number ? &found->second : nullptr;
  }
  const std::size_t index = number - base_ - 1;
  return index < fresh_.size() && fresh_[index].GetState() != Entry::State::kNone ? &fresh_[index] : nullptr;
}

void CObjectsWriter::SortRevisions() {
  // The sort must be stable: equal numbers stay in the order begun, and unique then keeps the
  // first of each run.
  std::stable_sort(revised_.begin(), revised_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  // A number begun twice keeps the offset of its first revision.
  const auto repeated =
      std::unique(revised_.begin(), revised_.end(), [](const auto& a, const auto& b) { return a.first == b.first; });
  revised_.erase(repeated, revised_.end());
}

template <class Visit>
void CObjectsWriter::ForEachNumber(Visit visit) const {
  // Everything in revised_ is at most base_ and everything in fresh_ above it, so the two loops in
  // this order give ascending numbers once revised_ is sorted.
  for (const auto& [number, entry] : revised_) visit(number);
  for (std::size_t index = 0; index < fresh_.size(); ++index) {
    if (fresh_[index].GetState() != Entry::State::kNone) visit(static_cast<std::uint32_t>(base_ + 1 + index));
  }
}

CObjectsWriter::Entry CObjectsWriter::Begun(std::uint16_t generation) const {
  // An object that begins where its entry cannot say stops the output here, not when the table is written.
  const std::uint64_t offset = Offset();
  RequireDigits(offset, kOffsetDigits);
  return Entry{offset, generation, Entry::State::kWritten};
}

void CObjectsWriter::BeginObject(std::uint32_t number, std::uint16_t generation) {
  // Taken before the header is written, for the entry must hold the offset of the header's first
  // digit. newCount_ does not change, so an object begun here does not move the number that
  // ReserveObject takes next.
  const Entry begun = Begun(generation);
  if (number <= base_) {
    revised_.emplace_back(number, begun);
  } else if (Entry& entry = EntryOf(number); entry.GetState() == Entry::State::kNone) {
    entry = begun;  // a number begun twice keeps the offset of its first revision
  }
  WriteHeader(number, generation);
}

void CObjectsWriter::EndObject() { output_.Append(kObjectEnd); }

void CObjectsWriter::SkipNamedNumbers(std::uint32_t count) {
  if (!named_) return;
  while (true) {
    // In 64 bits, so that adding 1 or `count` cannot wrap round.
    const std::uint64_t next = std::uint64_t{GetLastObjectNumber()} + 1;
    const auto named = named_->lower_bound(static_cast<std::uint32_t>(std::min<std::uint64_t>(next, UINT32_MAX)));
    // A number beyond the bound of ISO 32000-1, C.2, is one that no new object can take.
    if (named == named_->end() || *named >= next + count || *named > objects::limits::kMaxObjectNumber) return;
    // Moves the last number onto the named one, then looks again from there. With last number 99,
    // a count of 3 and 101 named, the range 100 to 102 is hit, 2 numbers are skipped, and 102 to
    // 104 is tried next.
    skipped_ += static_cast<std::uint32_t>(*named + 1 - next);
  }
}

std::uint32_t CObjectsWriter::ReserveObject() {
  // The exchange empties the member before the call, so the callback runs once even if it takes a
  // number itself. It must run before the names are looked at, since it may add to them.
  if (beforeFirstNumber_) std::exchange(beforeFirstNumber_, nullptr)();
  SkipNamedNumbers(1);
  ++newCount_;
  const std::uint32_t number = GetLastObjectNumber();
  EntryOf(number) = Entry{0, 0, Entry::State::kReserved};
  return number;
}

void CObjectsWriter::WriteObject(std::uint32_t number) {
  if (number <= base_) throw CPDFProcException(prcResult::kInternalError);
  const std::size_t index = number - base_ - 1;
  if (index >= fresh_.size() || fresh_[index].GetState() != Entry::State::kReserved) {
    throw CPDFProcException(prcResult::kInternalError);
  }
  // Replaces the state kReserved, so a second call for the same number raises.
  fresh_[index] = Begun(0);
  WriteHeader(number, 0);
}

void CObjectsWriter::WriteIndirect(std::uint32_t number, std::uint16_t generation, const objects::ZosObj& object,
                                   objects::ZosModifier& modifier) {
  BeginObject(number, generation);
  WriteObjectBody(output_, object, modifier);
  EndObject();
}

void CObjectsWriter::WriteIndirect(std::uint32_t number, const objects::ZosObj& object) {
  objects::ZosModifier plain(objects::ZosModifier::Kinds::None());
  WriteIndirect(number, 0, object, plain);
}

std::string CObjectsWriter::GetFirstIdBytes() const {
  if (!firstId_.empty()) return firstId_;
  return std::string(generatedId_.begin(), generatedId_.end());
}

namespace {

// ISO 32000-1, 7.5.4: ten digits of offset, five of generation, the kind, and a two-byte end of line.
constexpr std::string_view kBlank = "0000000000 00000 n \n";

// Copies the blank line and overwrites its fields in place, so each entry keeps the fixed 20 bytes
// by which a reader finds it. Offset 1234 with generation 0 and kind n gives "0000001234 00000 n
// \n".
void AppendEntry(objects::ZosSink& sink, std::uint64_t offset, std::uint16_t generation, char kind) {
  sink.AppendWritten<kBlank.size()>([offset, generation, kind](char* line) {
    std::memcpy(line, kBlank.data(), kBlank.size());
    WriteDigitsInField(std::span(line, kOffsetDigits), offset);
    WriteDigitsInField(std::span(line + kOffsetDigits + 1, kEntryGenerationDigits), generation);
    line[17] = kind;
    return line + kBlank.size();
  });
}

}  // namespace

void CObjectsWriter::WriteXrefAndTrailer(ZosObjectId root, ZosObjectId info, ZosObjectId encrypt, XrefGaps gaps) {
  // startxref has to point at the "xref" keyword, so the offset is taken before that is written.
  const std::uint64_t start = Offset();
  output_.Append("xref\n");
  SortRevisions();
  // Subsections of consecutive numbers, each found before it is written, for its count comes first; object
  // 0, the head of the free list, always opens the first one.
  std::vector<std::pair<std::uint32_t, std::uint32_t>> sections{{0, 1}};  // first number, one past the last
  // Numbers 3, 4 and 9 give the sections 0 to 0, 3 to 4 and 9 to 9 when split, or a single one
  // from 0 to 9 when gaps are filled. The visit must be in ascending order.
  ForEachNumber([&](std::uint32_t number) {
    auto& [first, end] = sections.back();
    if (number < end) return;
    if (number == end || gaps == XrefGaps::kFillWithFree) {
      end = number + 1;
    } else {
      sections.emplace_back(number, number + 1);
    }
  });
  for (const auto& [first, end] : sections) {
    objects::WriteInteger(output_, first);
    output_.Append(' ');
    objects::WriteInteger(output_, end - first);
    output_.Append('\n');
    for (std::uint32_t number = first; number < end; ++number) {
      const Entry* written = number == 0 ? nullptr : Find(number);
      if (number == 0) {
        AppendEntry(output_, 0, 65535, 'f');
      } else if (written && written->GetState() == Entry::State::kWritten) {
        AppendEntry(output_, written->Offset(), written->Generation(), 'n');
      } else {
        AppendEntry(output_, 0, 0, 'f');  // reserved and never written, or a gap
      }
    }
  }
  const std::uint32_t next = sections.back().second;

  std::string text;
  // Skipped and reserved numbers count in an update's Size: an input of Size 50 with one number
  // skipped and two taken gives 53. A complete file uses one past the last number in its table.
  const std::uint32_t size = update_ ? std::max(inputSize_, GetLastObjectNumber() + 1) : next;
  text += "trailer\n<<\n/Size " + std::to_string(size) + "\n";
  if (update_) text += "/Prev " + std::to_string(previous_) + "\n";
  const auto reference = [](const char* key, ZosObjectId id) {
    return std::string(key) + std::to_string(id.number) + " " + std::to_string(id.generation) + " R\n";
  };
  text += reference("/Root ", root);
  if (info.number != 0) text += reference("/Info ", info);
  if (encrypt.number != 0) text += reference("/Encrypt ", encrypt);
  objects::ZosStringSink ids;
  ids.Append("/ID [");
  // In an update the first element stays the input's, if it has one, while the second is new. In a
  // complete file without SetFirstId both are the generated one.
  objects::WriteHexString(ids, GetFirstIdBytes());
  objects::WriteHexString(ids, std::string(generatedId_.begin(), generatedId_.end()));
  ids.Append("]\n");
  text += ids.text + ">>\nstartxref\n" + std::to_string(start) + "\n%%EOF\n";
  output_.Append(text);
}

}  // namespace zel::pivra::processor
