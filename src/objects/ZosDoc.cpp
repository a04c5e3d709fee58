#include "objects/ZosDoc.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "objects/Limits.h"
#include "objects/ZosFileCursor.h"
#include "objects/ZosNodePool.h"
#include "objects/ZosObjectStreamCache.h"
#include "objects/ZosParser.h"
#include "objects/ZosStreamData.h"
#include "objects/ZosXrefReader.h"
#include "objects/security/Decryptor.h"
#include "platform/File.h"
#include "platform/FileError.h"

namespace zel::pivra::objects {

namespace {

[[noreturn]] void Invalid() { throw ZosDoc::InvalidPDFFile(); }

std::shared_ptr<const platform::File> OpenFile(const std::string& path) {
  try {
    return std::make_shared<const platform::File>(path);
  } catch (const platform::FileError&) {
    throw ZosDoc::UnableToOpenFile(path);
  }
}

// Decrypts the strings of one indirect object (ISO 32000-1, 7.6.2).
class StringDecryption final : public ZosStringFilter {
 public:
  StringDecryption(const Decryptor& decryptor, ZosObjectId id) : decryptor_(decryptor), id_(id) {}
  void Apply(std::string& bytes) const override { decryptor_.Decrypt(id_, bytes); }

 private:
  const Decryptor& decryptor_;
  ZosObjectId id_;
};

EncryptionDictionary ReadEncryptionDictionary(const ZosDict& dict) {
  EncryptionDictionary result;
  const auto integer = [&](std::string_view key) -> std::optional<long> {
    const auto* value = dict.Get(key);
    const auto* number = value ? value->As<ZosInteger>() : nullptr;
    if (!number || number->Value() < INT32_MIN || number->Value() > UINT32_MAX) return std::nullopt;
    return static_cast<long>(number->Value());
  };
  const auto text = [&](std::string_view key) -> std::optional<std::string> {
    const auto* value = dict.Get(key);
    const auto* string = value ? value->As<ZosString>() : nullptr;
    if (!string) return std::nullopt;
    return string->Bytes();
  };
  if (const auto* filter = dict.Get("Filter"); filter && filter->Is<ZosName>()) {
    result.filter = filter->As<ZosName>()->Value();
  }
  result.v = integer("V");
  result.length = integer("Length");
  result.p = integer("P");
  result.rPresent = dict.Has("R");
  if (const auto* revision = dict.Get("R")) {
    double value = 0;
    if (revision->GetNumber(value)) result.r = value;
  }
  result.o = text("O");
  result.u = text("U");
  return result;
}

const ZosObjPtr& SharedNull() {
  static const ZosObjPtr null = std::make_shared<const ZosNull>();
  return null;
}

// The bytes after "stream": ISO 32000-1, 7.3.8.1 has them start after CR LF or LF; a lone CR is accepted,
// and so are blanks that some producers write before the end of line.
std::uint64_t SkipStreamEndOfLine(ZosBlockReader& file, std::uint64_t position) {
  const ZosFileBytes bytes = file.Read(position, 64);
  const std::string_view next = bytes.Text();
  std::size_t blanks = 0;
  while (blanks < next.size() && (next[blanks] == ' ' || next[blanks] == '\t')) ++blanks;
  const std::string_view rest = next.substr(blanks);
  if (rest.starts_with("\r\n")) return position + blanks + 2;
  if (!rest.empty() && (rest[0] == '\n' || rest[0] == '\r')) return position + blanks + 1;
  return position;
}

// Where "endstream" begins, searching forward from the position; nullopt when it never comes.
std::optional<std::uint64_t> FindEndstream(const platform::File& file, std::uint64_t position) {
  constexpr std::string_view kWord = "endstream";
  constexpr std::size_t kPiece = std::size_t{256} * 1024;
  for (std::uint64_t at = position; at < file.Size(); at += kPiece - kWord.size()) {
    const std::string piece = ReadFileRange(file, at, kPiece);
    const std::size_t found = piece.find(kWord);
    if (found != std::string::npos) return at + found;
    if (piece.size() < kPiece) break;
  }
  return std::nullopt;
}

// True when "endstream" follows the position, after white space.
bool EndstreamAt(ZosBlockReader& file, std::uint64_t position) {
  const ZosFileBytes bytes = file.Glance(position, 32);
  const std::string_view text = bytes.Text();
  std::size_t i = 0;
  while (i < text.size() && lexer::IsWhitespace(static_cast<unsigned char>(text[i]))) ++i;
  return text.substr(i).starts_with("endstream");
}

}  // namespace

ZosDoc::ZosDoc(const std::string& path, const std::string& password)
    : file_(OpenFile(path)),
      blocks_(std::make_unique<ZosBlockReader>(*file_)),
      objectStreams_(std::make_unique<ZosObjectStreamCache>()) {
  ReadFile(password);
}

void ZosDoc::ReadFile(const std::string& password) {
  ZosXrefReader(*this).Read();
  ReadIdentifiersAndSetUpDecryption(password);
}

void ZosDoc::ReadIdentifiersAndSetUpDecryption(const std::string& password) {
  cache_.SizeFor(xref_.Size());
  // The identifier strings are never encrypted (ISO 32000-1, 7.6.1); they are read before decryption is set up.
  const ZosObjPtr ids = Resolve(trailer_, trailer_->Get("ID"));
  if (const auto* array = ids->As<ZosArray>()) {
    if (const auto* first = Resolve(ids, array->Get(0))->As<ZosString>()) firstId_ = first->Bytes();
    if (const auto* second = Resolve(ids, array->Get(1))->As<ZosString>()) secondId_ = second->Bytes();
  }
  SetUpDecryption(password);
}

ZosDoc::~ZosDoc() = default;

namespace {

// Calls visit(number) for every reference inside the value, at any depth of its direct dictionaries and arrays
// (a stream's through its dictionary), until it returns false; returns whether it never did. Only containers
// wait in the work list, which the caller keeps: every object parsed passes through here while a document keeps
// the numbers it names.
template <class Visit>
bool EveryReference(const ZosObj& value, const Visit& visit, std::vector<const ZosObj*>& pending) {
  pending.clear();
  const auto take = [&](const ZosObj& item) {
    if (const auto* reference = item.As<ZosRef>()) return visit(reference->Number());
    if (item.Is<ZosDict>() || item.Is<ZosArray>() || item.Is<ZosStream>()) pending.push_back(&item);
    return true;
  };
  if (!take(value)) return false;
  while (!pending.empty()) {
    const ZosObj* current = pending.back();
    pending.pop_back();
    if (const auto* stream = current->As<ZosStream>()) current = &stream->Dict();
    if (const auto* dict = current->As<ZosDict>()) {
      for (const auto& entry : dict->Entries()) {
        if (!take(*entry.second)) return false;
      }
    } else if (const auto* array = current->As<ZosArray>()) {
      for (const auto& item : array->Items()) {
        if (!take(*item)) return false;
      }
    }
  }
  return true;
}

}  // namespace

// What an update changed: the numbers that its sections set, and, judged once each, whether the object streams
// that hold what was parsed before stay as they were.
struct ZosDoc::UpdateChanges {
  std::vector<bool> numbers;
  std::vector<std::pair<std::uint32_t, bool>> containers;  // by number

  bool Same(std::uint32_t number) const { return number >= numbers.size() || !numbers[number]; }
  // Whether the container stays, nullopt when it was not judged.
  std::optional<bool> Judged(std::uint32_t number) const {
    const auto at = std::ranges::lower_bound(containers, number, {}, [](const auto& item) { return item.first; });
    if (at == containers.end() || at->first != number) return std::nullopt;
    return at->second;
  }
  void Judge(std::uint32_t number, bool stays) {
    const auto at = std::ranges::upper_bound(containers, number, {}, [](const auto& item) { return item.first; });
    containers.insert(at, {number, stays});
  }
};

bool ZosDoc::ReadAddedSections(const std::shared_ptr<const platform::File>& file, const std::string& password) {
  UpdateChanges changes;
  if (!ReadSectionsOverOldTable(file, changes.numbers)) return false;
  firstId_.clear();
  secondId_.clear();
  ReadIdentifiersAndSetUpDecryption(password);
  if (decryptor_) return true;  // what was read before was read in the clear
  // Judged before anything is let go, since judging may read an object stream's dictionary again.
  JudgeContainers(changes);
  // Streams decoded while judging were decoded from the new file, and stay.
  objectStreams_->KeepOnly([&](std::uint32_t number) { return changes.Judged(number).value_or(true); });
  ForgetChangedObjects(changes);
  return true;
}

bool ZosDoc::ReadSectionsOverOldTable(const std::shared_ptr<const platform::File>& file, std::vector<bool>& changed) {
  // The new sections are read over the old table, with nothing parsed before at hand.
  const std::shared_ptr<const ZosDict> oldTrailer = trailer_;
  file_ = file;
  blocks_ = std::make_unique<ZosBlockReader>(*file_);
  ZosObjectCache parsed = std::move(cache_);
  cache_.Clear();
  auto decoded = std::exchange(objectStreams_, std::make_unique<ZosObjectStreamCache>());
  bool added = false;
  try {
    added = ZosXrefReader(*this).ReadAdded(startxref_, xrefFacts_, *oldTrailer, changed);
  } catch (const Exception&) {
    added = false;
  }
  // What was parsed before cannot be judged against a table that the new sections may have changed in part.
  if (!added) return false;
  cache_ = std::move(parsed);
  objectStreams_ = std::move(decoded);
  return true;
}

// What stays is what the update left as it was, with what its parse read besides its own bytes: what a stream's
// dictionary names (its Length), and the object stream that holds it, with what that stream's dictionary names
// (its Length, filters and their parameters).
void ZosDoc::JudgeContainers(UpdateChanges& changes) {
  std::vector<std::uint32_t> holders;
  objectStreams_->ForEach([&](std::uint32_t number) { holders.push_back(number); });
  cache_.ForEach([&](std::uint32_t number, const ZosObjPtr&) {
    const ZosXrefEntry* entry = xref_.Find(number);
    if (entry && entry->kind == ZosXrefEntry::Kind::kInObjectStream) {
      holders.push_back(static_cast<std::uint32_t>(entry->offset));
    }
  });
  const auto same = [&](std::uint32_t number) { return changes.Same(number); };
  for (const std::uint32_t number : holders) {
    if (changes.Judged(number).has_value()) continue;
    bool stays = changes.Same(number);
    if (stays) {
      const ZosObjPtr* kept = cache_.Find(number);
      const ZosObjPtr object = kept ? *kept : GetObject(number);
      stays = object->Is<ZosStream>() && EveryReference(*object, same, pendingValues_);
    }
    changes.Judge(number, stays);
  }
}

void ZosDoc::ForgetChangedObjects(const UpdateChanges& changes) {
  const auto same = [&](std::uint32_t number) { return changes.Same(number); };
  std::vector<std::uint32_t> gone;
  cache_.ForEach([&](std::uint32_t number, const ZosObjPtr& object) {
    bool stays = changes.Same(number);
    if (stays) {
      const ZosXrefEntry* entry = xref_.Find(number);
      if (entry && entry->kind == ZosXrefEntry::Kind::kInObjectStream) {
        stays = changes.Judged(static_cast<std::uint32_t>(entry->offset)).value_or(true);
      } else if (object->Is<ZosStream>()) {
        stays = EveryReference(*object, same, pendingValues_);
      }
    }
    if (!stays) gone.push_back(number);
  });
  for (const std::uint32_t number : gone) cache_.Forget(number);
}

void ZosDoc::ReadUpdate(const std::string& path, const std::string& password) {
  // The new file's first bytes are read where this document reads them: an update may hold a hole there.
  std::shared_ptr<const platform::File> file;
  try {
    file = std::make_shared<const platform::File>(path, file_, file_->Size());
  } catch (const platform::FileError&) {
    throw UnableToOpenFile(path);
  }
  if (!decryptor_ && ReadAddedSections(file, password)) return;
  // Anything else is read anew, as if the document were opened on the file: nothing read before stays.
  cache_.Clear();
  objectStreams_ = std::make_unique<ZosObjectStreamCache>();
  xref_ = {};
  trailer_.reset();
  hasXrefStreams_ = false;
  firstId_.clear();
  secondId_.clear();
  decryptor_.reset();
  encryptNumber_ = 0;
  file_ = std::move(file);
  blocks_ = std::make_unique<ZosBlockReader>(*file_);
  ReadFile(password);
}

void ZosDoc::KeepWritten(std::uint32_t number, std::unique_ptr<ZosObj> object, std::size_t textBytes) {
  cache_.Keep(number, ZosNodePool::Share(pool_.get(), std::move(object)), textBytes);
}

ZosDoc::Version ZosDoc::GetFileVersion(const std::string& path) {
  const ZosPdfHeader header = FindPdfHeader(*OpenFile(path));
  if (!header.hasVersion) Invalid();
  return {header.major, header.minor};
}

void ZosDoc::SetUpDecryption(const std::string& password) {
  const ZosObj* value = trailer_->Get("Encrypt");
  if (!value || value->Is<ZosNull>()) return;
  // The encryption dictionary's own strings are stored in the clear (ISO 32000-1, 7.6.1).
  if (const auto* reference = value->As<ZosRef>()) encryptNumber_ = reference->Number();
  const ZosObjPtr encrypt = Resolve(trailer_, value);
  const auto* dict = encrypt->As<ZosDict>();
  if (!dict) {
    if (encrypt->Is<ZosNull>()) return;
    Invalid();
  }
  // The file key depends on the first identifier string: without one the document cannot be decrypted.
  const ZosObjPtr ids = Resolve(trailer_, trailer_->Get("ID"));
  const auto* array = ids->As<ZosArray>();
  if (!array || !Resolve(ids, array->Get(0))->Is<ZosString>()) Invalid();
  decryptor_ = std::make_shared<const Decryptor>(ReadEncryptionDictionary(*dict), firstId_, password);
  // Objects and object streams read before decryption was known hold undecrypted bytes.
  cache_.Clear();
  objectStreams_ = std::make_unique<ZosObjectStreamCache>();
}

void ZosDoc::KeepNamesBeyondTable() {
  if (keepsNames_) return;
  keepsNames_ = true;
  NoteNamesBeyondTable(*trailer_);
  cache_.ForEach([&](std::uint32_t, const ZosObjPtr& object) { NoteNamesBeyondTable(*object); });
}

void ZosDoc::NoteNamesBeyondTable(const ZosObj& object) {
  const std::uint32_t size = xref_.Size();
  EveryReference(
      object,
      [&](std::uint32_t number) {
        if (number >= size) namesBeyondTable_->insert(number);
        return true;
      },
      pendingValues_);
}

std::int32_t ZosDoc::GetPermissions() const { return decryptor_ ? decryptor_->Permissions() : -4; }

std::uint16_t ZosDoc::GetGeneration(std::uint32_t number) const {
  const auto* entry = xref_.Find(number);
  return entry && entry->kind == ZosXrefEntry::Kind::kInFile ? entry->generation : 0;
}

ZosObjPtr ZosDoc::GetRoot() { return Resolve(trailer_, trailer_->Get("Root")); }

ZosObjPtr ZosDoc::GetInfo() {
  const auto* value = trailer_->Get("Info");
  return value ? Resolve(trailer_, value) : nullptr;
}

ZosObjPtr ZosDoc::GetEncrypt() {
  const auto* value = trailer_->Get("Encrypt");
  return value ? Resolve(trailer_, value) : nullptr;
}

ZosObjPtr ZosDoc::Resolve(const ZosObjPtr& holder, const ZosObj* value) {
  if (!value) return SharedNull();
  ZosObjPtr current(holder, value);
  for (int hops = 0; const auto* reference = current->As<ZosRef>(); ++hops) {
    if (hops >= limits::kMaxReferenceHops) return SharedNull();
    current = GetObject(reference->Number());
  }
  return current;
}

ZosObjPtr ZosDoc::Get(const ZosObjPtr& dict, std::string_view key) {
  if (!dict) return nullptr;
  const auto* entries = dict->As<ZosDict>();
  if (!entries) {
    if (const auto* stream = dict->As<ZosStream>()) entries = &stream->Dict();
  }
  const ZosObj* value = entries ? entries->Get(key) : nullptr;
  if (!value) return nullptr;
  return Resolve(dict, value);
}

// NOLINTNEXTLINE(misc-no-recursion): kMaxNestedLoads bounds it
ZosObjPtr ZosDoc::Fetch(std::uint32_t number, Keeping keeping) {
  if (const ZosObjPtr* cached = cache_.Find(number)) return *cached;
  if (loading_.size() >= limits::kMaxNestedLoads) return SharedNull();
  if (std::ranges::find(loading_, number) != loading_.end()) return SharedNull();  // it needs itself to be read
  loading_.push_back(number);
  Parsed parsed;
  try {
    parsed = Load(number);
  } catch (...) {
    loading_.pop_back();
    throw;
  }
  loading_.pop_back();
  if (!parsed.object) return SharedNull();
  if (keepsNames_) NoteNamesBeyondTable(*parsed.object);
  ZosObjPtr object = ZosNodePool::Share(pool_.get(), std::move(parsed.object));
  if (keeping == Keeping::kKeep) cache_.Keep(number, object, parsed.textBytes);
  return object;
}

// NOLINTNEXTLINE(misc-no-recursion): kMaxNestedLoads bounds it
ZosDoc::Parsed ZosDoc::Load(std::uint32_t number) {
  const ZosXrefEntry* entry = xref_.Find(number);
  if (!entry) return {};
  switch (entry->kind) {
    case ZosXrefEntry::Kind::kInFile:
      return ParseIndirect(entry->offset, {number, entry->generation});
    case ZosXrefEntry::Kind::kInObjectStream:
      return ParseMember(*entry, number);
    default:
      return {};
  }
}

// NOLINTNEXTLINE(misc-no-recursion): kMaxNestedLoads bounds it
ZosDoc::Parsed ZosDoc::ParseIndirect(std::uint64_t offset, ZosObjectId expected) {
  const std::uint64_t start = headerOffset_ + offset;
  for (std::size_t size = ZosBlockReader::FirstWindow(start, 4096, 512);; size *= 4) {
    const ZosFileBytes bytes = blocks_->Read(start, size);
    const std::string_view text = bytes.Text();
    ZosLexer lexer(text, 0, text.size() < size ? ZosBufferEnd::kEndOfData : ZosBufferEnd::kMoreMayFollow);
    try {
      const ZosToken number = lexer.Next();
      const ZosToken generation = lexer.Next();
      const ZosToken keyword = lexer.Next();
      if (number.cut || generation.cut || keyword.cut) throw ZosTruncated();
      if (number.kind != ZosTokenKind::kInteger || generation.kind != ZosTokenKind::kInteger ||
          keyword.kind != ZosTokenKind::kKeyword || keyword.text != "obj") {
        Invalid();
      }
      // A cross-reference stream is read before it is known which number it has (expected.number 0).
      if (expected.number != 0 && number.integer != expected.number) Invalid();
      const ZosObjectId id{static_cast<std::uint32_t>(number.integer), static_cast<std::uint16_t>(generation.integer)};
      const bool clear = !decryptor_ || expected.number == 0 || id.number == encryptNumber_;
      std::optional<StringDecryption> decryption;
      if (!clear) decryption.emplace(*decryptor_, id);
      ZosParser parser(lexer, decryption ? &*decryption : nullptr, pool_.get());
      auto object = parser.ParseObject();
      const std::size_t textBytes = lexer.Position();
      if (!object->Is<ZosDict>()) return {std::move(object), textBytes};
      const ZosToken next = lexer.Next();
      if (next.cut) throw ZosTruncated();
      if (next.kind != ZosTokenKind::kKeyword || next.text != "stream") return {std::move(object), textBytes};
      return {MakeStream(std::unique_ptr<ZosDict>(static_cast<ZosDict*>(object.release())),
                         SkipStreamEndOfLine(*blocks_, start + lexer.Position()), id, clear),
              textBytes};
    } catch (const ZosTruncated&) {
      if (text.size() < size || size > limits::kMaxObjectText) Invalid();
    }
  }
}

// NOLINTNEXTLINE(misc-no-recursion): kMaxNestedLoads bounds it
std::unique_ptr<ZosObj> ZosDoc::MakeStream(std::unique_ptr<ZosDict> dict, std::uint64_t dataStart, ZosObjectId id,
                                           bool clear) {
  std::optional<std::uint64_t> length;
  if (const auto* value = dict->Get("Length")) {
    ZosObjPtr resolved = value->Is<ZosRef>() ? GetObject(value->As<ZosRef>()->Number()) : nullptr;
    const ZosObj* number = resolved ? resolved.get() : value;
    if (const auto* integer = number->As<ZosInteger>(); integer && integer->Value() >= 0) {
      length = static_cast<std::uint64_t>(integer->Value());
    }
  }
  const std::uint64_t fileSize = file_->Size();
  if (!length || *length > fileSize - std::min(fileSize, dataStart) || !EndstreamAt(*blocks_, dataStart + *length)) {
    // Length is missing or does not end at "endstream": the data runs to "endstream" (ISO 32000-1, 7.3.8.1).
    const auto end = FindEndstream(*file_, dataStart);
    if (!end) Invalid();
    std::uint64_t stop = *end;
    const std::string before = ReadFileRange(*file_, stop >= 2 ? stop - 2 : 0, stop >= 2 ? 2 : stop);
    if (before.ends_with("\r\n")) {
      stop -= 2;
    } else if (!before.empty() && (before.back() == '\n' || before.back() == '\r')) {
      stop -= 1;
    }
    length = stop >= dataStart ? stop - dataStart : 0;
  }
  // Cross-reference streams are never encrypted (ISO 32000-1, 7.6.1).
  const auto* type = dict->Get("Type");
  if (type && type->Is<ZosName>() && type->As<ZosName>()->Value() == "XRef") clear = true;
  auto data = std::make_shared<const ZosFileData>(file_, dataStart, *length, clear ? nullptr : decryptor_, id);
  return ZosNodePool::Make<ZosStream>(pool_.get(), std::move(dict), std::move(data));
}

// NOLINTNEXTLINE(misc-no-recursion): kMaxNestedLoads bounds it
ZosDoc::Parsed ZosDoc::ParseMember(const ZosXrefEntry& entry, std::uint32_t number) {
  const auto streamNumber = static_cast<std::uint32_t>(entry.offset);
  const auto members = objectStreams_->Find(streamNumber, [&] {
    const ZosObjPtr object = GetObject(streamNumber);
    const auto* stream = object->As<ZosStream>();
    if (!stream) Invalid();
    return ZosObjectStream::Decode(this, *stream);
  });
  std::size_t textBytes = 0;
  auto object = members->Parse(entry.index, number, pool_.get(), textBytes);
  return {std::move(object), textBytes};
}

}  // namespace zel::pivra::objects
