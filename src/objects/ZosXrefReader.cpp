/*
 * Fills the document's cross-reference table and trailer by following the chain of sections from
 * the newest, found through "startxref", back along Prev. Because newer sections come first, an
 * entry or trailer key that is already set wins over an older one. Read follows the whole chain;
 * ReadAdded reads just the sections put on top of a table already held. Both hand each offset to
 * ReadSection, which tells a classic table from a cross-reference stream, and both end in Finish,
 * which cuts the table to size and stores the trailer. visited_ stops loops in the chain, and
 * largestSize_ collects the greatest Size seen.
 */
#include "objects/ZosXrefReader.h"

#include <algorithm>
#include <array>

#include "objects/Limits.h"
#include "objects/ZosDoc.h"
#include "objects/ZosFileCursor.h"
#include "objects/ZosParser.h"
#include "objects/ZosStreamDecoder.h"
#include "platform/File.h"

namespace zel::pivra::objects {

namespace {

constexpr std::string_view kHeader = "%PDF-";
constexpr std::string_view kStartXref = "startxref";
// Also how much of the file's start is searched for the linearization dictionary.
constexpr std::size_t kTailWindow = 1024;

[[noreturn]] void Invalid() { throw ZosDoc::InvalidPDFFile(); }

// Nullopt stands for a missing key and for a value of another type, an indirect reference among
// them. A caller that must tell these apart asks Has as well.
std::optional<std::int64_t> IntegerEntry(const ZosDict& dict, std::string_view key) {
  if (const auto* value = dict.Get(key)) {
    if (const auto* integer = value->As<ZosInteger>()) return integer->Value();
  }
  return std::nullopt;
}

// Big-endian: the bytes 01 02 03 with width 3 give 66051, and `at` moves on by 3. A width of 0
// gives 0 and moves nothing. The caller makes sure that the bytes are there and that the width is
// at most 8, which is what the result can hold.
std::uint64_t ReadField(std::string_view data, std::size_t& at, std::int64_t width) {
  std::uint64_t value = 0;
  for (std::int64_t i = 0; i < width; ++i) value = (value << 8) | static_cast<unsigned char>(data[at++]);
  return value;
}

// One entry line of a classic table (ISO 32000-1, 7.5.4): offset, generation, "n" or "f". Lines of 19 or 20
// bytes and other white space between the fields are accepted. Nullopt when the bytes are no such line.
ZosXrefEntry MakeEntry(std::uint64_t offset, std::uint64_t generation, int kind) {
  ZosXrefEntry entry;
  entry.generation = static_cast<std::uint16_t>(std::min<std::uint64_t>(generation, 65535));
  // An entry in use at offset 0 cannot be right, since the header stands there, so it is taken as
  // free.
  if (kind == 'n' && offset != 0) {
    entry.kind = ZosXrefEntry::Kind::kInFile;
    entry.offset = offset;
  } else {
    entry.kind = ZosXrefEntry::Kind::kFree;
  }
  return entry;
}

// The value of the digits, or nullopt when a byte is no digit.
std::optional<std::uint64_t> FixedDigits(std::string_view digits) {
  // The callers pass 10 or 5 digits, far below what 64 bits hold, so the value cannot overflow.
  std::uint64_t value = 0;
  for (const char digit : digits) {
    if (digit < '0' || digit > '9') return std::nullopt;
    value = value * 10 + static_cast<std::uint64_t>(digit - '0');
  }
  return value;
}

std::optional<ZosXrefEntry> ReadEntryLine(ZosFileCursor& cursor) {
  cursor.SkipWhitespace();
  // Most lines are as the standard writes them, "oooooooooo ggggg n": read at once, they give what the
  // reading field by field below gives them.
  constexpr std::size_t kFields = 18;
  // Bytes 0 to 9 are the offset, 11 to 15 the generation and 17 the kind: "0000000016 00000 n" is
  // offset 16, generation 0, in use. The cursor moves only once all three fit, so the slower
  // reading below starts from the same place. The line's end is left to the next call, which skips
  // white space first; that is why its length does not matter.
  if (const std::string_view line = cursor.Ahead(kFields);
      line.size() == kFields && line[10] == ' ' && line[16] == ' ') {
    const auto offset = FixedDigits(line.substr(0, 10));
    const auto generation = FixedDigits(line.substr(11, 5));
    const char kind = line[17];
    if (offset && generation && (kind == 'n' || kind == 'f')) {
      cursor.Skip(kFields);
      return MakeEntry(*offset, *generation, kind);
    }
  }
  const auto offset = cursor.ReadUnsigned();
  cursor.SkipWhitespace();
  const auto generation = cursor.ReadUnsigned();
  cursor.SkipWhitespace();
  const int kind = cursor.Get();
  if (!offset || !generation || (kind != 'n' && kind != 'f')) return std::nullopt;
  return MakeEntry(*offset, *generation, kind);
}

}  // namespace

ZosPdfHeader FindPdfHeader(const platform::File& file) {
  constexpr std::size_t kPiece = std::size_t{64} * 1024;
  // Pieces overlap by the length of the header mark, so one that a piece's end cuts is whole in
  // the next. A mark at byte 65533 is cut in the first piece, which ends at 65536; the second
  // begins at 65531 and finds it at 2.
  for (std::uint64_t offset = 0; offset < file.Size(); offset += kPiece - kHeader.size()) {
    const std::string piece = ReadFileRange(file, offset, kPiece);
    const std::size_t found = piece.find(kHeader);
    if (found != std::string::npos) {
      ZosPdfHeader header;
      header.offset = offset + found;
      // The digits stand 5 and 7 bytes after the "%": %PDF-1.4.
      const std::string digits = ReadFileRange(file, header.offset + kHeader.size(), 3);
      // With fewer than three bytes left after the mark, the version fields keep their defaults
      // and only the offset is set.
      if (digits.size() == 3) header = {header.offset, true, digits[0] - '0', digits[2] - '0'};
      return header;
    }
    if (piece.size() < kPiece) break;
  }
  Invalid();
}

std::uint64_t ZosXrefReader::FindStartXref() {
  const auto& file = *doc_.file_;
  std::uint64_t end = file.Size();
  // Windows of NUL bytes at the end (padding some producers leave) are stepped over.
  while (true) {
    const std::uint64_t start = end > kTailWindow ? end - kTailWindow : 0;
    const std::string window = ReadFileRange(file, start, static_cast<std::size_t>(end - start + kStartXref.size()));
    // The last keyword counts: each incremental update appends its own after the older ones.
    const std::size_t found = window.rfind(kStartXref);
    if (found != std::string::npos) {
      ZosFileCursor cursor(file, start + found + kStartXref.size());
      cursor.SkipWhitespaceAndComments();
      const auto offset = cursor.ReadUnsigned();
      if (!offset) Invalid();
      return *offset;
    }
    const bool allNul = std::all_of(window.begin(), window.end(), [](char byte) { return byte == '\0'; });
    // Only a window wholly of NUL bytes lets the search go further back. Any other byte in a
    // window without the keyword ends it, as does reaching the file's start.
    if (start == 0 || !allNul) Invalid();
    end = start;
  }
}

// While sections are added over an old table, only what the new sections have set counts as set,
// not what the old table holds. Numbers past the end of the list are unset.
bool ZosXrefReader::IsSet(std::uint32_t number) const {
  if (added_) return number < added_->size() && (*added_)[number];
  return doc_.xref_.IsSet(number);
}

void ZosXrefReader::Set(std::uint32_t number, const ZosXrefEntry& entry, bool overridesFree) {
  // Numbers above the limit are dropped without an error, so a stray entry does not cost the whole
  // file.
  if (number > limits::kMaxObjectNumber) return;
  // In a hybrid file the table lists an object as free for old readers, and the XRefStm stream
  // tells where it really is. Such an entry may be replaced once: erasing the number makes the
  // next entry for it follow the usual rule that the first one wins.
  if (overridesFree && sectionFree_.erase(number) > 0) {
    doc_.xref_.Replace(number, entry);
    return;
  }
  if (!added_) {
    doc_.xref_.SetIfUnset(number, entry);
    return;
  }
  // Over an old table: what the new sections set first replaces what the old one holds.
  if (IsSet(number)) return;
  if (number >= added_->size()) added_->resize(number + std::size_t{1});
  (*added_)[number] = true;
  doc_.xref_.Replace(number, entry);
}

std::unique_ptr<ZosDict> ZosXrefReader::ReadTable(ZosFileCursor& cursor) {
  while (true) {
    cursor.SkipWhitespaceAndComments();
    if (cursor.Match("trailer")) return ReadTrailer(cursor.Position());
    const auto first = cursor.ReadUnsigned();
    cursor.SkipWhitespace();
    const auto count = cursor.ReadUnsigned();
    // The sum may be one above the limit, because the last object of the subsection is first +
    // count - 1.
    if (!first || !count || *first + *count > limits::kMaxObjectNumber + std::uint64_t{1}) Invalid();
    for (std::uint64_t i = 0; i < *count; ++i) {
      const auto entry = ReadEntryLine(cursor);
      if (!entry) Invalid();
      const auto number = static_cast<std::uint32_t>(*first + i);
      // Must come before Set, after which IsSet would be true for this number. An object that a
      // newer section has already set stays out, so that this section's hidden entries cannot
      // replace it.
      if (entry->kind == ZosXrefEntry::Kind::kFree && !IsSet(number)) sectionFree_.insert(number);
      Set(number, *entry, false);
    }
  }
}

std::unique_ptr<ZosDict> ZosXrefReader::ReadTrailer(std::uint64_t position) {
  // A trailer may be of any length: the window grows until the dictionary is whole.
  for (std::size_t size = 4096;; size *= 4) {
    const std::string text = ReadFileRange(*doc_.file_, position, size);
    // Fewer bytes than asked for mean the end of the file, so the lexer may take the end of the
    // text as final. Otherwise a token cut there may go on in the file, and the parser throws
    // ZosTruncated.
    ZosLexer lexer(text, 0, text.size() < size ? ZosBufferEnd::kEndOfData : ZosBufferEnd::kMoreMayFollow);
    ZosParser parser(lexer);
    try {
      auto object = parser.ParseObject();
      if (!object->Is<ZosDict>()) Invalid();
      // The type was checked just above, so the cast holds; release passes the ownership on to the
      // new pointer.
      return std::unique_ptr<ZosDict>(static_cast<ZosDict*>(object.release()));
    } catch (const ZosTruncated&) {
      // A larger window helps only while the file has more bytes. The sizes go 4096, 16384, 65536
      // and so on, until one past the limit has been tried.
      if (text.size() < size || size > limits::kMaxObjectText) Invalid();
    }
  }
}

std::unique_ptr<ZosDict> ZosXrefReader::ReadStream(std::uint64_t offset, bool hiddenEntriesOnly) {
  const auto object = doc_.ParseIndirect(offset, {}).object;
  const auto* stream = object ? object->As<ZosStream>() : nullptr;
  if (!stream) Invalid();
  const ZosDict& dict = stream->Dict();
  const auto* type = dict.Get("Type");
  if (!type || !type->Is<ZosName>() || type->As<ZosName>()->Value() != "XRef") Invalid();
  const auto size = IntegerEntry(dict, "Size");
  const auto* widths = dict.Get("W") ? dict.Get("W")->As<ZosArray>() : nullptr;
  if (!size || *size < 0 || !widths || widths->GetCount() < 3) Invalid();
  // A Prev of the wrong type would otherwise look like no Prev and end the chain early without an
  // error.
  if (dict.Has("Prev") && !IntegerEntry(dict, "Prev")) Invalid();
  std::array<std::int64_t, 3> w{};
  for (std::size_t i = 0; i < 3; ++i) {
    const auto* width = widths->Get(i)->As<ZosInteger>();
    // ReadField gathers a field in 64 bits, so it can be at most 8 bytes wide.
    if (!width || width->Value() < 0 || width->Value() > 8) Invalid();
    w[i] = width->Value();
  }
  const std::int64_t recordSize = w[0] + w[1] + w[2];
  // Records of no bytes would never use up the data, and the loop below would be bounded by the
  // file's own count alone.
  if (recordSize == 0) Invalid();
  largestSize_ = std::max(largestSize_, static_cast<std::uint64_t>(*size));

  // ISO 32000-1, 7.5.8.2: Index lists the subsections; without it, one from 0 to Size.
  std::vector<std::pair<std::int64_t, std::int64_t>> ranges;
  if (const auto* index = dict.Get("Index")) {
    const auto* array = index->As<ZosArray>();
    if (!array) Invalid();
    // Index holds pairs of first number and count; an odd element at the end is ignored.
    for (std::size_t i = 0; i + 1 < array->GetCount(); i += 2) {
      const auto* first = array->Get(i)->As<ZosInteger>();
      const auto* count = array->Get(i + 1)->As<ZosInteger>();
      if (!first || !count || first->Value() < 0 || count->Value() < 0) Invalid();
      ranges.emplace_back(first->Value(), count->Value());
    }
  } else {
    ranges.emplace_back(0, *size);
  }

  // No document is passed, as the table that would resolve references is still being read; an
  // indirect Filter thus counts as absent.
  const std::string data = DecodeStructureStream(nullptr, *stream, DecryptionMode::kNone);
  std::size_t at = 0;
  // `at` runs on across the subsections, whose records lie end to end. With W [1 2 1] and Index [0
  // 1 5 2] there are three records of 4 bytes, for objects 0, 5 and 6; the bytes 01 00 10 00 mean
  // in use, offset 16, generation 0. Data that ends early ends the entries without an error.
  for (const auto& [first, count] : ranges) {
    for (std::int64_t i = 0; i < count && at + static_cast<std::size_t>(recordSize) <= data.size(); ++i) {
      // A first field of width 0 means type 1. All three fields are read before an entry can be
      // skipped, which keeps `at` on a record boundary.
      const std::uint64_t kind = w[0] == 0 ? 1 : ReadField(data, at, w[0]);
      const std::uint64_t second = ReadField(data, at, w[1]);
      const std::uint64_t third = ReadField(data, at, w[2]);
      const std::int64_t number = first + i;
      if (number > limits::kMaxObjectNumber) break;
      ZosXrefEntry entry;
      if (kind == 0) {
        entry.kind = ZosXrefEntry::Kind::kFree;
      } else if (kind == 1) {
        entry.kind = second == 0 ? ZosXrefEntry::Kind::kFree : ZosXrefEntry::Kind::kInFile;
        entry.offset = second;
        entry.generation = static_cast<std::uint16_t>(std::min<std::uint64_t>(third, 65535));
      } else if (kind == 2) {
        // Here the second field is the number of the object stream that holds the object, and the
        // third its index in there. Both are checked before they are stored, the index because it
        // is narrowed to 32 bits.
        if (second > limits::kMaxObjectNumber || third > UINT32_MAX) continue;
        entry.kind = ZosXrefEntry::Kind::kInObjectStream;
        entry.offset = second;
        entry.index = static_cast<std::uint32_t>(third);
      } else {
        continue;  // ISO 32000-1, 7.5.8.3: other types are references to the null object
      }
      // The hybrid stream is there to reveal objects, so its free entries say nothing that the
      // table has not said.
      if (hiddenEntriesOnly && entry.kind == ZosXrefEntry::Kind::kFree) continue;
      Set(static_cast<std::uint32_t>(number), entry, hiddenEntriesOnly);
    }
  }
  doc_.hasXrefStreams_ = true;
  // `dict` belongs to the stream object, which goes away with this call, so the caller gets a
  // copy.
  return dict.CloneDict();
}

std::unique_ptr<ZosDict> ZosXrefReader::ReadSection(std::uint64_t offset) {
  ZosFileCursor cursor(*doc_.file_, doc_.headerOffset_ + offset);
  cursor.SkipWhitespace();
  if (!cursor.Match("xref")) {
    // A cross-reference stream's dictionary serves as the trailer; only the trailer's own entries count.
    lastWasTable_ = false;
    const auto dict = ReadStream(offset, false);
    auto trailer = std::make_unique<ZosDict>();
    // The stream's dictionary also has entries such as Length, Filter and W, which describe the
    // stream itself and must not reach the document's trailer.
    for (const std::string_view key : {"Size", "Prev", "Root", "Encrypt", "Info", "ID"}) {
      if (const auto* value = dict->Get(key)) trailer->Set(key, value->Clone());
    }
    return trailer;
  }
  sectionFree_.clear();
  lastWasTable_ = true;
  auto trailer = ReadTable(cursor);
  if (const auto size = IntegerEntry(*trailer, "Size"); size && *size >= 0) {
    largestSize_ = std::max(largestSize_, static_cast<std::uint64_t>(*size));
  } else {
    Invalid();
  }
  // ISO 32000-1, 7.5.8.4: a hybrid file's hidden objects come after its table and before older sections.
  if (const auto stream = IntegerEntry(*trailer, "XRefStm"); stream && *stream > 0) {
    // The set is shared with the chain of sections, so a stream read here is not read again
    // through a Prev. Its returned dictionary is dropped: the table's trailer is the one that
    // counts.
    if (visited_.insert(static_cast<std::uint64_t>(*stream)).second) {
      ReadStream(static_cast<std::uint64_t>(*stream), true);
    }
  }
  sectionFree_.clear();
  return trailer;
}

std::optional<std::uint64_t> ZosXrefReader::LinearizedMainTableOffset() {
  const std::string start = ReadFileRange(*doc_.file_, doc_.headerOffset_, kTailWindow);
  const std::size_t linearized = start.find("/Linearized");
  if (linearized == std::string::npos) return std::nullopt;
  // Without a ">>" this is npos, and the loop then ends when find returns npos as well.
  const std::size_t end = start.find(">>", linearized);
  for (std::size_t at = start.find("/T", linearized); at < end; at = start.find("/T", at + 2)) {
    // Passes over longer names that begin alike: "/Type" has a regular character after "/T", "/T
    // 1234" has not.
    if (at + 2 < start.size() && lexer::IsRegular(static_cast<unsigned char>(start[at + 2]))) continue;
    ZosLexer lexer(std::string_view(start).substr(at + 2));
    const ZosToken value = lexer.Next();
    if (value.kind != ZosTokenKind::kInteger || value.integer < 0) return std::nullopt;
    return static_cast<std::uint64_t>(value.integer);
  }
  return std::nullopt;
}

bool ZosXrefReader::ReadLinearizedMainTable() {
  const auto tableOffset = LinearizedMainTableOffset();
  if (!tableOffset) return false;
  ZosFileCursor cursor(*doc_.file_, doc_.headerOffset_ + *tableOffset);
  for (std::uint64_t number = 0; number < largestSize_ && number <= limits::kMaxObjectNumber; ++number) {
    // The entries are read with no subsection line before them, numbered from 0. The first line
    // that is no entry ends the table, and the result tells whether at least one was taken.
    const auto entry = ReadEntryLine(cursor);
    // The main table begins with object 0, which is always free: a T that points elsewhere is not followed.
    if (!entry || (number == 0 && entry->kind != ZosXrefEntry::Kind::kFree)) return number != 0;
    // Only unset numbers are filled, so the entries of the section read before stay.
    Set(static_cast<std::uint32_t>(number), *entry, false);
  }
  return true;
}

void ZosXrefReader::MergeTrailer(const ZosDict& older) {
  for (const auto& [key, value] : older.Entries()) {
    if (!trailer_->Has(key)) trailer_->Set(key, value->Clone());
  }
}

void ZosXrefReader::Read() {
  const ZosPdfHeader header = FindPdfHeader(*doc_.file_);
  // Set before any section is read, since ReadSection adds it to each offset.
  doc_.headerOffset_ = header.offset;
  doc_.version_ = {header.major, header.minor};
  doc_.startxref_ = FindStartXref();
  Facts facts;
  std::uint64_t offset = doc_.startxref_;
  for (int sections = 0;; ++sections) {
    // A loop in the chain or too many sections ends the walk without an error, and what has been
    // read so far is kept.
    if (sections >= limits::kMaxXrefSections || !visited_.insert(offset).second) break;
    auto trailer = ReadSection(offset);
    facts.sections = sections + 1;
    const auto previous = IntegerEntry(*trailer, "Prev");
    if (!trailer_) {
      trailer_ = std::move(trailer);
    } else {
      MergeTrailer(*trailer);
    }
    // Offset 0 holds the header, never a section: producers write Prev 0 for "no earlier section", and
    // viewers read it so.
    if (!previous || *previous <= 0) {
      // Tried only when the newest section is a classic table with no earlier one. Entries found
      // this way lie outside the Prev chain, so ReadAdded must not build on the result.
      if (sections == 0 && lastWasTable_ && ReadLinearizedMainTable()) facts.plain = false;
      break;
    }
    offset = static_cast<std::uint64_t>(*previous);
  }
  facts.largestSize = largestSize_;
  // Has to be checked before Finish, which drops the entries above the greatest Size. ReadAdded
  // could not bring them back if a later section had a larger Size.
  if (doc_.xref_.Size() > largestSize_) facts.plain = false;
  Finish();
  doc_.xrefFacts_ = facts;
}

bool ZosXrefReader::ReadAdded(std::uint64_t until, const Facts& before, const ZosDict& older,
                              std::vector<bool>& added) {
  // False means that the new sections cannot simply be laid over the old table. The document may
  // have been changed by then: its version, startxref_ and entries are written along the way.
  if (!before.plain) return false;
  added_ = &added;
  const ZosPdfHeader header = FindPdfHeader(*doc_.file_);
  if (header.offset != doc_.headerOffset_) return false;
  doc_.version_ = {header.major, header.minor};
  doc_.startxref_ = FindStartXref();
  Facts facts = before;
  largestSize_ = before.largestSize;
  // `until` is where the old chain begins. If startxref still points there, no section is read and
  // the older trailer is used as it is.
  for (std::uint64_t offset = doc_.startxref_; offset != until;) {
    // Read whole, the chain would stop here, short of the old sections.
    if (facts.sections >= limits::kMaxXrefSections || !visited_.insert(offset).second) return false;
    auto trailer = ReadSection(offset);
    ++facts.sections;
    const auto previous = IntegerEntry(*trailer, "Prev");
    if (!trailer_) {
      trailer_ = std::move(trailer);
    } else {
      MergeTrailer(*trailer);
    }
    // The chain ended without meeting the old sections, so the new ones do not build on them.
    if (!previous || *previous <= 0) return false;
    offset = static_cast<std::uint64_t>(*previous);
  }
  if (!trailer_) trailer_ = older.CloneDict();
  MergeTrailer(older);
  facts.largestSize = largestSize_;
  Finish();
  doc_.xrefFacts_ = facts;
  return true;
}

void ZosXrefReader::Finish() {
  // These two keys point from one section to another and mean nothing in the merged trailer.
  trailer_->Remove("Prev");
  trailer_->Remove("XRefStm");
  if (!trailer_->Has("Root")) Invalid();
  // Objects numbered from the greatest Size up are dropped. The minimum is taken in 64 bits, so
  // that a huge Size cannot wrap when it is narrowed.
  doc_.xref_.Truncate(static_cast<std::uint32_t>(std::min<std::uint64_t>(largestSize_, limits::kMaxObjectNumber + 1)));
  doc_.trailer_ = std::move(trailer_);
}

}  // namespace zel::pivra::objects
