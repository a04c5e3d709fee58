// An open PDF file: its header, its cross-reference data and trailer, and its objects, fetched by number
// when asked for (ISO 32000-1, 7.5).
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "objects/Limits.h"
#include "objects/ZosNodePool.h"
#include "objects/ZosObj.h"
#include "objects/ZosObjectCache.h"
#include "objects/ZosXrefReader.h"
#include "objects/ZosXrefTable.h"

namespace zel::pivra::platform {
class File;
}

namespace zel::pivra::objects {

class Decryptor;
class ZosBlockReader;
class ZosObjectStreamCache;

class ZosDoc {
 public:
  class Exception : public ZosException {};
  class InvalidPDFFile : public Exception {
   public:
    const char* Message() const noexcept override { return "Invalid PDF File"; }
  };
  class UnableToOpenFile : public Exception {
   public:
    explicit UnableToOpenFile(const std::string& path) : message_("Unable to open file " + path) {}
    const char* Message() const noexcept override { return message_.c_str(); }

   private:
    std::string message_;
  };

  struct Version {
    int major = 0;
    int minor = 0;
  };

  // Opens the file and reads its cross-reference data; sets up decryption with the password.
  // Throws UnableToOpenFile, InvalidPDFFile, Decryptor::WrongPassword, Decryptor::InvalidEncryption.
  ZosDoc(const std::string& path, const std::string& password);
  ~ZosDoc();
  ZosDoc(const ZosDoc&) = delete;
  ZosDoc& operator=(const ZosDoc&) = delete;

  // Reads the document again from a file that holds this one's bytes followed by an incremental update, such
  // as one that an update of this document has just written. Every object that the update leaves where it was
  // stays as it was parsed, with the object streams it came from, so that reading the new revision costs what
  // the update changed. The file's first bytes, where this document's own stand, are read from this document's
  // file. Throws as the constructor does; an encrypted document, or a file whose cross-reference chain cannot be
  // read as the update's sections over the old ones, is read again from scratch.
  void ReadUpdate(const std::string& path, const std::string& password);

  // Keeps an object that the writer of an update read by ReadUpdate wrote under its number, as if it had been
  // parsed from there: what the writer wrote reads back as the object it wrote from (`textBytes` long).
  void KeepWritten(std::uint32_t number, std::unique_ptr<ZosObj> object, std::size_t textBytes);

  // The digits of the header, read without opening the document.
  static Version GetFileVersion(const std::string& path);

  // The object with the number, or a null object when it is missing or free. Never null.
  // NOLINTNEXTLINE(misc-no-recursion): kMaxNestedLoads bounds it
  ZosObjPtr GetObject(std::uint32_t number) { return Fetch(number, Keeping::kKeep); }
  // The same for a pass that takes each object once: a parsed object is not kept for later, so that such a
  // pass holds one object at a time and its nodes are used again for the next.
  ZosObjPtr ReadObject(std::uint32_t number) { return Fetch(number, Keeping::kDoNotKeep); }
  // The generation under which the object is stored (0 for a missing one).
  std::uint16_t GetGeneration(std::uint32_t number) const;

  // A value with references followed: the value itself, or the object it names. Keeps the holder alive.
  ZosObjPtr Resolve(const ZosObjPtr& holder, const ZosObj* value);
  // The entry of a dictionary (or of a stream's dictionary), resolved; null when absent or not a dictionary.
  ZosObjPtr Get(const ZosObjPtr& dict, std::string_view key);

  ZosObjPtr GetRoot();
  // The information and encryption dictionaries, or null when the trailer names none.
  ZosObjPtr GetInfo();
  ZosObjPtr GetEncrypt();
  // The newest trailer, with entries of older ones that it lacks.
  const ZosDict& Trailer() const& { return *trailer_; }
  const ZosDict& Trailer() const&& = delete;

  Version GetVersion() const { return version_; }
  // Where "%PDF-" stands: every offset that the file states counts from there.
  std::uint64_t HeaderOffset() const { return headerOffset_; }
  // The position of the newest cross-reference section, as the file states it.
  std::uint64_t LastXrefOffset() const { return startxref_; }
  // One more than the highest object number in use.
  std::uint32_t GetSize() const { return xref_.Size(); }
  const ZosXrefTable& Xref() const& { return xref_; }
  const ZosXrefTable& Xref() const&& = delete;
  bool HasXrefStreams() const { return hasXrefStreams_; }
  // The file's own bytes; an update copies them.
  const std::shared_ptr<const platform::File>& File() const& { return file_; }
  const std::shared_ptr<const platform::File>& File() const&& = delete;

  // From the call on, keeps the numbers beyond the table that the trailer and each object parsed name, the objects
  // parsed before included. A reference to such a number names no object and means null (ISO 32000-1, 7.3.10); a
  // writer that gave the number to a new object would make it name that object instead.
  void KeepNamesBeyondTable();
  // Those numbers, more of them as more objects are parsed; empty unless they are kept. Shared, so that a writer
  // may hold them past the document's life.
  std::shared_ptr<const std::set<std::uint32_t>> NamesBeyondTable() const { return namesBeyondTable_; }

  // The decryptor, or null for a document that is not encrypted.
  const std::shared_ptr<const Decryptor>& GetDecryptor() const& { return decryptor_; }
  const std::shared_ptr<const Decryptor>& GetDecryptor() const&& = delete;
  // -4 (everything allowed) for an unencrypted document or an owner-password match, else P.
  std::int32_t GetPermissions() const;
  // The two strings of the trailer's ID, as bytes; empty when there is none.
  const std::string& FirstId() const& { return firstId_; }
  const std::string& FirstId() const&& = delete;
  const std::string& SecondId() const& { return secondId_; }
  const std::string& SecondId() const&& = delete;

 private:
  friend class ZosXrefReader;

  // The object and the bytes of syntax it was parsed from, which the cache counts.
  struct Parsed {
    std::unique_ptr<ZosObj> object;
    std::size_t textBytes = 0;
  };
  Parsed Load(std::uint32_t number);
  Parsed ParseIndirect(std::uint64_t offset, ZosObjectId expected);
  std::unique_ptr<ZosObj> MakeStream(std::unique_ptr<ZosDict> dict, std::uint64_t dataStart, ZosObjectId id,
                                     bool clear);
  Parsed ParseMember(const ZosXrefEntry& entry, std::uint32_t number);
  void SetUpDecryption(const std::string& password);
  void ReadFile(const std::string& password);
  // The trailer's identifiers, then decryption.
  void ReadIdentifiersAndSetUpDecryption(const std::string& password);
  // ReadUpdate for an unencrypted document whose old sections the new file's chain reaches: reads only the
  // new sections and lets go of what they change. False when the whole file is to be read again.
  bool ReadAddedSections(const std::shared_ptr<const platform::File>& file, const std::string& password);
  struct UpdateChanges;
  // Reads the sections that the file adds over the old table, marking in `changed` the numbers they set; keeps
  // what was parsed before only when it succeeds.
  bool ReadSectionsOverOldTable(const std::shared_ptr<const platform::File>& file, std::vector<bool>& changed);
  // Judges whether each object stream kept, or holding an object kept, stays as it was.
  void JudgeContainers(UpdateChanges& changes);
  // Lets go of the objects kept that the update changed, or whose parse read what it changed.
  void ForgetChangedObjects(const UpdateChanges& changes);
  enum class Keeping { kKeep, kDoNotKeep };
  ZosObjPtr Fetch(std::uint32_t number, Keeping keeping);
  void NoteNamesBeyondTable(const ZosObj& object);

  ZosNodePool::Handle pool_ = ZosNodePool::Open();  // first, so that it closes after every object here
  std::shared_ptr<const platform::File> file_;
  std::unique_ptr<ZosBlockReader> blocks_;  // objects are parsed from here
  std::uint64_t headerOffset_ = 0;
  std::uint64_t startxref_ = 0;
  Version version_;
  ZosXrefTable xref_;
  std::shared_ptr<const ZosDict> trailer_;
  bool hasXrefStreams_ = false;
  ZosXrefReader::Facts xrefFacts_;
  std::string firstId_;
  std::string secondId_;
  std::shared_ptr<const Decryptor> decryptor_;
  std::uint32_t encryptNumber_ = 0;  // its strings are stored in the clear

  ZosObjectCache cache_{limits::kObjectCacheTextBytes, limits::kObjectCacheLargeTextBytes};
  std::vector<std::uint32_t> loading_;  // objects being parsed, innermost last, so that cycles end
  std::unique_ptr<ZosObjectStreamCache> objectStreams_;
  bool keepsNames_ = false;
  std::vector<const ZosObj*> pendingValues_;  // the work list of the walks through an object's values
  std::shared_ptr<std::set<std::uint32_t>> namesBeyondTable_ = std::make_shared<std::set<std::uint32_t>>();
};

}  // namespace zel::pivra::objects
