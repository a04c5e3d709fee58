/*
 * Open hand-overs form a stack on each thread, linked through outer_; the static methods see only
 * the innermost, and destroying it makes the one around it current again. They must therefore be
 * destroyed in reverse order of construction, on the thread that made them.
 */
#include "processor/writing/DocumentHandOver.h"

#include <utility>

namespace zel::pivra::processor {

namespace {
thread_local DocumentHandOver* open = nullptr;
}

DocumentHandOver::DocumentHandOver(std::string written)
    : outer_(std::exchange(open, this)), written_(std::move(written)) {}

DocumentHandOver::~DocumentHandOver() { open = outer_; }

bool DocumentHandOver::Takes(const std::string& written) { return open && open->written_ == written; }

void DocumentHandOver::Leave(std::unique_ptr<objects::ZosDoc> doc, const std::string& written,
                             std::vector<WrittenObject> objects) {
  if (!Takes(written)) return;
  // A document left before and not taken goes first, so that two are never held.
  open->objects_.clear();
  open->doc_.reset();
  open->doc_ = std::move(doc);
  open->objects_ = std::move(objects);
}

std::unique_ptr<objects::ZosDoc> DocumentHandOver::Take(const std::string& written, const std::string& password) {
  if (!doc_ || written != written_) return nullptr;
  // Moving both members out first leaves the hand-over empty, even if ReadUpdate throws; a second
  // Take returns null.
  std::unique_ptr<objects::ZosDoc> doc = std::move(doc_);
  std::vector<WrittenObject> objects = std::move(objects_);
  doc->ReadUpdate(written, password);
  if (!doc->GetDecryptor()) {
    // Only after ReadUpdate, so that the kept objects belong to the updated file.
    for (WrittenObject& object : objects) doc->KeepWritten(object.number, std::move(object.object), object.textBytes);
  }
  return doc;
}

}  // namespace zel::pivra::processor
