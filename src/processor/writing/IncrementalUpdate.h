// An incremental update (ISO 32000-1, 7.5.6): the input copied to a work file, new objects and new
// revisions of changed ones appended, and a cross-reference section and trailer that chain to the
// input's. Each changed object is revised on a copy, which is written once, when the update commits.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "objects/ZosDoc.h"
#include "objects/ZosSink.h"
#include "processor/pages/PageTree.h"
#include "processor/writing/CObjectsWriter.h"
#include "processor/writing/DocumentHandOver.h"
#include "processor/writing/UpdateReadAhead.h"
#include "processor/writing/WorkFile.h"

namespace zel::pivra::processor {

// What an update does with an encrypted input.
enum class EncryptedInput { kRefuse, kAccept };

// Whether a missing dictionary entry is made when it is asked for.
enum class Missing { kCreate, kLeave };

class IncrementalUpdate {
 public:
  // Opens the input (refusing an encrypted one with -18 unless asked otherwise), copies it to a work file
  // for the output, and starts the update.
  //
  // No new object takes a number that the input names without defining it: not one that the trailer names, nor one
  // that an object names which the operation has read before it takes a number. What the operation revises once it
  // has taken numbers is read before the first, so that it counts too: the catalog, each page asked for by then,
  // and what `later` says of them; a page asked for later is read ahead as it is asked for.
  IncrementalUpdate(const std::string& input, const std::string& output, RevisedLater later = {},
                    EncryptedInput encrypted = EncryptedInput::kRefuse, const std::string& password = "");
  // The writer calls back into the update, which therefore stays where it was made.
  IncrementalUpdate(const IncrementalUpdate&) = delete;
  IncrementalUpdate& operator=(const IncrementalUpdate&) = delete;
  IncrementalUpdate(IncrementalUpdate&&) = delete;
  IncrementalUpdate& operator=(IncrementalUpdate&&) = delete;
  ~IncrementalUpdate() = default;

  objects::ZosDoc& Doc() { return *doc_; }
  CObjectsWriter& Writer() { return *writer_; }
  objects::ZosSink& Sink() { return work_; }

  // How many pages the input has.
  std::size_t PageCount() { return Places().size(); }
  // The page at a position, its dictionary fetched as it is asked for; raises -3 when there is none.
  PageEntry Page(std::size_t index);
  // Its number, without the dictionary: 0 for a page written directly into Kids.
  std::uint32_t PageNumber(std::size_t index);

  // A copy of the indirect object's dictionary, to change; written under its own number and generation
  // at Commit. Raises -4 when the object is no dictionary.
  objects::ZosDict& Revise(std::uint32_t number);
  // The same for a dictionary that the body has read under that number already, so that it is not fetched
  // again; the entries named in `replaced`, which the body is about to set anew, are not copied but hold
  // null in their places until it does. A large page tree node is then neither parsed twice nor copied
  // whole only to have its Kids replaced.
  objects::ZosDict& Revise(std::uint32_t number, const objects::ZosDict& read,
                           std::initializer_list<std::string_view> replaced);
  // The dictionary in an entry of a dictionary being revised, held there directly or by reference;
  // with kCreate a missing or unusable entry becomes a new direct dictionary. Null with kLeave.
  objects::ZosDict* ReviseEntry(objects::ZosDict& holder, std::string_view key, Missing missing = Missing::kCreate);
  // The array in an entry, likewise; a reference to an array is revised as its own object.
  objects::ZosArray* ReviseArray(objects::ZosDict& holder, std::string_view key, Missing missing = Missing::kCreate);
  bool IsRevised(std::uint32_t number) const { return revisions_.contains(number) || IsWritten(number); }
  // Writes the object's revision now and lets it go, for a body that has finished with it: marking every
  // page of a large file then holds one page's revision at a time, not all of them until Commit. The object
  // cannot be revised again (-2). Nothing happens for an object that is not being revised.
  void WriteRevision(std::uint32_t number);

  // The catalog's number, and the catalog to revise.
  std::uint32_t RootNumber() const { return root_.number; }
  objects::ZosDict& ReviseCatalog();

  // The information dictionary's number; 0 when there is none.
  std::uint32_t InfoNumber() const { return info_.number; }
  void SetInfoNumber(std::uint32_t number) { info_ = {number, 0}; }

  // Writes the revisions, the section and the trailer, and puts the result in place.
  void Commit();

 private:
  std::unique_ptr<objects::ZosDoc> doc_;
  WorkFile work_;
  std::string output_;
  std::unique_ptr<CObjectsWriter> writer_;
  // Where each page is: its number and parent's number, and the dictionary only of a page written directly
  // into Kids, which has no number to fetch it by. A body that marks every page of a large file then holds
  // 24 bytes a page, not the page dictionaries.
  struct PagePlace {
    std::uint32_t number = 0;
    std::uint32_t parent = 0;
    objects::ZosObjPtr direct;
  };
  const std::vector<PagePlace>& Places();
  bool IsWritten(std::uint32_t number) const { return number < written_.size() && written_[number]; }
  // Writes a revision and lets it go, or hands it on with the document to the step that reads the result.
  void WriteOut(std::uint32_t number, std::unique_ptr<objects::ZosObj> object);
  // Before the first new number: what the operation revises once it has taken numbers.
  void ReadAhead();

  std::optional<std::vector<PagePlace>> places_;
  UpdateReadAhead readAhead_;
  bool numbering_ = false;  // a new number was taken
  std::map<std::uint32_t, std::unique_ptr<objects::ZosObj>> revisions_;
  std::vector<bool> written_;                            // by number: revisions written before Commit
  bool handsOver_ = false;                               // a step that reads the result takes this document up
  std::vector<DocumentHandOver::WrittenObject> handed_;  // revisions written, for that step
  std::size_t handedBytes_ = 0;
  objects::ZosObjectId root_;
  objects::ZosObjectId info_;
  objects::ZosObjectId encrypt_;
};

// Whether an update holds a copy of its input's bytes, or a hole in their place for a reader that has them.
enum class InputBytes { kCopy, kHole };

// Copies the bytes of a document's file to an output, or leaves a hole of their length.
void CopyFileBytes(const objects::ZosDoc& doc, WorkFile& work, InputBytes bytes);

}  // namespace zel::pivra::processor
