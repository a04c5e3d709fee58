// An open document passed from one step of an operation to the next: a step that has written an incremental
// update of it leaves it here, and the step that reads the update's file takes it, so that what the update
// left as it was is neither read nor parsed a second time. A step leaves its document only while a hand-over
// is open on its thread, and the document is taken only for the file that the step wrote.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "objects/ZosDoc.h"

namespace zel::pivra::processor {

class DocumentHandOver {
 public:
  // A hand-over for the step that reads `written`.
  explicit DocumentHandOver(std::string written);
  ~DocumentHandOver();
  DocumentHandOver(const DocumentHandOver&) = delete;
  DocumentHandOver& operator=(const DocumentHandOver&) = delete;

  // Whether the hand-over open on this thread takes the document of an update written to the path: the update
  // may then leave a hole in the place of the document's own bytes, which the next step reads from where the
  // document read them.
  static bool Takes(const std::string& written);
  // Leaves the document, an update of which was just put in place at `written`, to the hand-over open on this
  // thread; lets it go when none is open for that file.
  // `objects` are objects that the update wrote, each with the length of its syntax, which the document is to
  // hold as parsed once it has read the file.
  struct WrittenObject {
    std::uint32_t number = 0;
    std::unique_ptr<objects::ZosObj> object;
    std::size_t textBytes = 0;
  };
  static void Leave(std::unique_ptr<objects::ZosDoc> doc, const std::string& written,
                    std::vector<WrittenObject> objects = {});
  // The document left for the file, read again from it; null when none was. Throws as opening the file does.
  std::unique_ptr<objects::ZosDoc> Take(const std::string& written, const std::string& password);

 private:
  DocumentHandOver* outer_;
  std::string written_;
  std::unique_ptr<objects::ZosDoc> doc_;
  std::vector<WrittenObject> objects_;
};

}  // namespace zel::pivra::processor
