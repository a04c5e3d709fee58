#include "processor/writing/IncrementalUpdate.h"

#include <pivra/PDFProcessor.h>

#include <algorithm>

#include "objects/Limits.h"
#include "objects/ZosFileCursor.h"
#include "objects/ZosModifier.h"
#include "platform/File.h"
#include "processor/writing/DocumentHandOver.h"

namespace zel::pivra::processor {

using objects::ZosArray;
using objects::ZosDict;
using objects::ZosObjectId;
using objects::ZosRef;

namespace {

ZosObjectId IdOf(const objects::ZosDoc& doc, const objects::ZosObj* value) {
  const auto* reference = value ? value->As<ZosRef>() : nullptr;
  if (!reference) return {};
  return {reference->Number(), doc.GetGeneration(reference->Number())};
}

}  // namespace

void CopyFileBytes(const objects::ZosDoc& doc, WorkFile& work, InputBytes bytes) {
  const platform::File& file = *doc.File();
  if (file.Size() == 0) return;
  if (bytes == InputBytes::kHole) {
    work.Skip(file.Size());
  } else if (work.CopyFrom(file, 0, file.Size()) != file.Size()) {
    throw objects::ZosDoc::InvalidPDFFile();
  }
  // The update starts on a line of its own.
  const std::string last = objects::ReadFileRange(file, file.Size() - 1, 1);
  if (last != "\n" && last != "\r") work.Append('\n');
}

IncrementalUpdate::IncrementalUpdate(const std::string& input, const std::string& output, RevisedLater later,
                                     EncryptedInput encrypted, const std::string& password)
    : doc_(std::make_unique<objects::ZosDoc>(input, password)),
      work_(output, {input}),
      output_(output),
      readAhead_(*doc_, later) {
  doc_->KeepNamesBeyondTable();
  if (encrypted == EncryptedInput::kRefuse && doc_->Trailer().Has("Encrypt")) {
    throw CPDFProcException(prcResult::kEncrypted);
  }
  if (!doc_->GetRoot()->Is<ZosDict>()) throw CPDFProcException(prcResult::kInvalidFileFormat);
  root_ = IdOf(*doc_, doc_->Trailer().Get("Root"));
  info_ = IdOf(*doc_, doc_->Trailer().Get("Info"));
  if (encrypted == EncryptedInput::kAccept) encrypt_ = IdOf(*doc_, doc_->Trailer().Get("Encrypt"));
  // A step that takes this document up next reads the input's bytes where the document reads them: a hole
  // stands in their place, and the input is not copied only to be read from the copy once.
  handsOver_ = DocumentHandOver::Takes(output);
  CopyFileBytes(*doc_, work_, handsOver_ ? InputBytes::kHole : InputBytes::kCopy);
  writer_ = std::make_unique<CObjectsWriter>(work_, output, *doc_);
  writer_->BeforeFirstNumber([this] { ReadAhead(); });
  // A catalog or information dictionary written directly in the trailer becomes an object of its own,
  // since the new trailer refers to them.
  if (root_.number == 0) {
    root_ = {writer_->ReserveObject(), 0};
    revisions_[root_.number] = doc_->GetRoot()->Clone();
  }
  if (const auto info = doc_->GetInfo(); info_.number == 0 && info && info->Is<ZosDict>()) {
    info_ = {writer_->ReserveObject(), 0};
    revisions_[info_.number] = info->Clone();
  }
}

const std::vector<IncrementalUpdate::PagePlace>& IncrementalUpdate::Places() {
  if (!places_) {
    places_.emplace();
    objects::ForEachPage(*doc_, [&](PageEntry&& page) {
      places_->push_back({page.number, page.parent, page.number == 0 ? std::move(page.dict) : nullptr});
    });
  }
  return *places_;
}

PageEntry IncrementalUpdate::Page(std::size_t index) {
  const auto& places = Places();
  if (index >= places.size()) throw CPDFProcException(prcResult::kInvalidParameter);
  const PagePlace& place = places[index];
  PageEntry page{place.direct, place.number, place.parent};
  if (place.number != 0) {
    // The walk found a dictionary under this number, perhaps through references that name references.
    const objects::ZosObjPtr object = doc_->GetObject(place.number);
    page.dict = doc_->Resolve(object, object.get());
  }
  // Read before the first number is taken, or now when numbers are taken already.
  readAhead_.Page(page);
  if (numbering_) readAhead_.Read();
  return page;
}

void IncrementalUpdate::ReadAhead() {
  numbering_ = true;
  readAhead_.Catalog();
  readAhead_.Read();
}

std::uint32_t IncrementalUpdate::PageNumber(std::size_t index) {
  const auto& places = Places();
  if (index >= places.size()) throw CPDFProcException(prcResult::kInvalidParameter);
  return places[index].number;
}

ZosDict& IncrementalUpdate::Revise(std::uint32_t number) {
  if (IsWritten(number)) throw CPDFProcException(prcResult::kInternalError);
  auto& revision = revisions_[number];
  if (revision && !revision->Is<ZosDict>()) throw CPDFProcException(prcResult::kInvalidFileFormat);
  if (!revision) {
    const auto object = doc_->GetObject(number);
    if (!object->Is<ZosDict>()) {
      revisions_.erase(number);
      throw CPDFProcException(prcResult::kInvalidFileFormat);
    }
    revision = object->Clone();
  }
  return *revision->As<ZosDict>();
}

ZosDict& IncrementalUpdate::Revise(std::uint32_t number, const ZosDict& read,
                                   std::initializer_list<std::string_view> replaced) {
  if (IsWritten(number)) throw CPDFProcException(prcResult::kInternalError);
  auto& revision = revisions_[number];
  if (revision) {
    if (!revision->Is<ZosDict>()) throw CPDFProcException(prcResult::kInvalidFileFormat);
    return *revision->As<ZosDict>();
  }
  auto copy = std::make_unique<ZosDict>();
  copy->Reserve(read.GetCount());
  for (const auto& [key, value] : read.Entries()) {
    const bool replacing = std::find(replaced.begin(), replaced.end(), key) != replaced.end();
    copy->AppendUnchecked(key, replacing ? std::make_unique<objects::ZosNull>() : value->Clone());
  }
  ZosDict& dict = *copy;
  revision = std::move(copy);
  return dict;
}

ZosDict& IncrementalUpdate::ReviseCatalog() { return Revise(root_.number); }

ZosDict* IncrementalUpdate::ReviseEntry(ZosDict& holder, std::string_view key, Missing missing) {
  objects::ZosObj* value = holder.Get(key);
  if (value) {
    if (auto* direct = value->As<ZosDict>()) return direct;
    if (const auto* reference = value->As<ZosRef>()) {
      if (doc_->GetObject(reference->Number())->Is<ZosDict>()) return &Revise(reference->Number());
    }
  }
  if (missing == Missing::kLeave) return nullptr;
  holder.Set(key, std::make_unique<ZosDict>());
  return holder.Get(key)->As<ZosDict>();
}

ZosArray* IncrementalUpdate::ReviseArray(ZosDict& holder, std::string_view key, Missing missing) {
  objects::ZosObj* value = holder.Get(key);
  if (value) {
    if (auto* direct = value->As<ZosArray>()) return direct;
    if (const auto* reference = value->As<ZosRef>()) {
      const auto object = doc_->GetObject(reference->Number());
      if (object->Is<ZosArray>()) {
        // An array held by reference is revised as the object it is.
        if (IsWritten(reference->Number())) throw CPDFProcException(prcResult::kInternalError);
        auto& revision = revisions_[reference->Number()];
        if (!revision) revision = object->Clone();
        return revision->As<ZosArray>();
      }
    }
  }
  if (missing == Missing::kLeave) return nullptr;
  holder.Set(key, std::make_unique<ZosArray>());
  return holder.Get(key)->As<ZosArray>();
}

void IncrementalUpdate::WriteOut(std::uint32_t number, std::unique_ptr<objects::ZosObj> object) {
  const std::uint64_t start = work_.Position();
  if (number > writer_->GetBaseObjectNumber()) {
    writer_->WriteObject(number);
    object->Write(work_);
    writer_->EndObject();
  } else {
    objects::ZosModifier plain;
    writer_->WriteIndirect(number, doc_->GetGeneration(number), *object, plain);
  }
  // The step that reads the result would parse what was just written back into this object: a bounded amount
  // of them goes along with the document.
  const auto textBytes = static_cast<std::size_t>(work_.Position() - start);
  // (In the clear only: the document would decrypt what it reads.)
  if (handsOver_ && !doc_->GetDecryptor() && handedBytes_ + textBytes <= objects::limits::kHandedRevisionBytes) {
    handedBytes_ += textBytes;
    handed_.push_back({number, std::move(object), textBytes});
  }
}

void IncrementalUpdate::WriteRevision(std::uint32_t number) {
  const auto found = revisions_.find(number);
  if (found == revisions_.end()) return;
  WriteOut(number, std::move(found->second));
  revisions_.erase(found);
  if (number >= written_.size()) written_.resize(std::max<std::size_t>(number + std::size_t{1}, doc_->GetSize()));
  written_[number] = true;
}

void IncrementalUpdate::Commit() {
  for (auto& [number, object] : revisions_) WriteOut(number, std::move(object));
  revisions_.clear();
  writer_->WriteXrefAndTrailer(root_, info_, encrypt_, XrefGaps::kSplitSections);
  work_.Commit();
  // A step that reads the result next can take the document up where this one left it.
  DocumentHandOver::Leave(std::move(doc_), output_, std::move(handed_));
}

}  // namespace zel::pivra::processor
