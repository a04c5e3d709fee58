#include "processor/queries/DocumentQueries.h"

#include <pivra/PDFProcessor.h>

#include <optional>
#include <utility>

#include "objects/ZosDoc.h"
#include "objects/security/Decryptor.h"
#include "processor/core/CatchMap.h"
#include "processor/pages/PageTree.h"

namespace zel::pivra::processor {

using objects::Decryptor;
using objects::ZosDoc;

namespace {

// Opening with the empty password: true when that fails for want of a password or for a scheme that is
// not understood; the document otherwise.
template <class Answer>
bool AnswerUnlessLocked(const std::string& path, Answer&& answer) {
  return RunBody(WrongPasswordIs::kEncrypted, [&] {
    try {
      ZosDoc doc(path, "");
      return answer(doc);
    } catch (const Decryptor::WrongPassword&) {
      return true;
    } catch (const Decryptor::InvalidEncryption&) {
      return true;
    }
  });
}

// The page at the index in a document opened with the empty password, with the document.
template <class Answer>
auto WithPage(const std::string& path, long index, Answer&& answer) {
  return RunBody(WrongPasswordIs::kInvalidPassword, [&] {
    ZosDoc doc(path, "");
    // Only the page asked for is kept from the walk.
    std::optional<PageEntry> found;
    std::size_t position = 0;
    objects::ForEachPage(doc, [&](PageEntry&& page) {
      if (index >= 0 && position++ == static_cast<std::size_t>(index)) found = std::move(page);
    });
    if (!found) throw CPDFProcException(prcResult::kInvalidParameter);
    return answer(doc, *found);
  });
}

}  // namespace

VersionNumber GetVersionNumberOfFile(const std::string& path) {
  return RunBody(WrongPasswordIs::kEncrypted, [&] {
    const auto version = ZosDoc::GetFileVersion(path);
    return VersionNumber{version.major, version.minor};
  });
}

bool IsEncryptedFile(const std::string& path) {
  return AnswerUnlessLocked(path, [](ZosDoc& doc) { return doc.GetEncrypt() != nullptr; });
}

bool HasUserPasswordFile(const std::string& path) {
  return AnswerUnlessLocked(path, [](ZosDoc&) { return false; });
}

bool HasPasswordFile(const std::string& path) {
  return AnswerUnlessLocked(path, [](ZosDoc& doc) {
    const auto encrypt = doc.GetEncrypt();
    if (!encrypt || !encrypt->Is<objects::ZosDict>()) return false;
    return doc.GetPermissions() != -4;
  });
}

long GetPageCountOfFile(const std::string& path, const std::string& password) {
  return RunBody(WrongPasswordIs::kInvalidPassword, [&] {
    ZosDoc doc(path, password);
    return static_cast<long>(objects::CountPages(doc));
  });
}

PageSize GetPageSizeOfFile(const std::string& path, long page) {
  return WithPage(path, page, [](ZosDoc& doc, const PageEntry& entry) {
    const CZDOCRect box = GetPageBox(doc, entry.dict);
    const int rotation = GetPageRotate(doc, entry.dict);
    const double width = box.Width();
    const double height = box.Height();
    return rotation == 90 || rotation == 270 ? PageSize{height, width} : PageSize{width, height};
  });
}

int GetPageRotationOfFile(const std::string& path, long page) {
  return WithPage(path, page, [](ZosDoc& doc, const PageEntry& entry) { return GetPageRotate(doc, entry.dict) / 90; });
}

}  // namespace zel::pivra::processor
