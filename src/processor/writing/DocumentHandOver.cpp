#include "processor/writing/DocumentHandOver.h"

#include <utility>

namespace zel::pivra::processor {

namespace {
thread_local DocumentHandOver* open = nullptr;
}

DocumentHandOver::DocumentHandOver() : outer_(std::exchange(open, this)) {}

DocumentHandOver::~DocumentHandOver() { open = outer_; }

void DocumentHandOver::Leave(std::unique_ptr<objects::ZosDoc> doc, const std::string& written) {
  if (!open) return;
  // A document left before and not taken goes first, so that two are never held.
  open->doc_.reset();
  open->doc_ = std::move(doc);
  open->written_ = written;
}

std::unique_ptr<objects::ZosDoc> DocumentHandOver::Take(const std::string& written, const std::string& password) {
  if (!doc_ || written != written_) return nullptr;
  std::unique_ptr<objects::ZosDoc> doc = std::move(doc_);
  doc->ReadUpdate(written, password);
  return doc;
}

}  // namespace zel::pivra::processor
