#include "content/output/TextExtraction.h"

#include <pivra/PDFProcessor.h>

#include <algorithm>
#include <limits>
#include <optional>

#include "content/fonts/FontCache.h"
#include "content/layout/PageConversion.h"
#include "content/layout/PageLayoutContext.h"
#include "content/output/TextEncoding.h"
#include "content/output/TextLayoutWriter.h"
#include "objects/ZosHandle.h"
#include "objects/ZosPageTree.h"
#include "platform/CodePageError.h"
#include "platform/Companions.h"
#include "processor/core/CatchMap.h"
#include "processor/core/TextConversion.h"
#include "processor/writing/WorkFile.h"

namespace zel::pivra::content {

using objects::ZosHandle;
using processor::CPDFProcException;
using processor::prcResult;

namespace {

// Text waits in memory until this much of it is ready, then goes to the file.
constexpr std::size_t kWriteChunk = 1 << 16;
// The text roads turn no path and no image into an element.
constexpr int kTextGraphicsLimit = 0;

template <class Body>
void RunTextBody(Body&& body) {
  try {
    body();
  } catch (...) {
    // A wrong password is an encrypted file here; other object-layer failures keep their message.
    processor::ThrowResultForCurrentException(processor::WrongPasswordIs::kEncrypted, processor::ObjectMessages::kKept);
  }
}

// Hands each page of first..last (0-based) to the visitor as the walk of the page tree meets it, so that only
// the page at hand is held. The range is clamped to the document: a first page before the start is the first
// page, one past the end the last page; a last page past the end, or negative, is the last page, and one
// before the first is the first.
template <class Visit>
void ForEachPageInRange(const std::shared_ptr<objects::ZosDocIndex>& index, std::int32_t firstPage,
                        std::int32_t lastPage, Visit&& visit) {
  const std::int64_t first = std::max<std::int64_t>(firstPage, 0);
  const std::int64_t last =
      lastPage < 0 ? std::numeric_limits<std::int64_t>::max() : std::max<std::int64_t>(lastPage, first);
  std::int64_t position = 0;
  bool reached = false;
  // The latest page before the range: the one to take when the range starts past the end.
  std::optional<objects::ZosPageEntry> latest;
  index->ForEachPage([&](objects::ZosPageEntry&& entry) {
    const std::int64_t i = position++;
    if (i < first) {
      latest = std::move(entry);
    } else if (i <= last) {
      reached = true;
      latest.reset();
      visit(ZosHandle(index, entry.dict, entry.number));
    }
  });
  if (!reached && latest) visit(ZosHandle(index, latest->dict, latest->number));
}

}  // namespace

std::string ResourceFolder() { return platform::CompanionPath("Resource") + "/"; }

void CPDF2Text::ExtractToFile(const std::string& input, const std::string& output, const std::string& password,
                              std::int32_t firstPage, std::int32_t lastPage) const {
  RunTextBody([&] {
    std::optional<TextEncoding> encoding;
    try {
      encoding.emplace(encoding_);
    } catch (const platform::CodePageError&) {
      throw CPDFProcException(prcResult::kInvalidParameter);
    }
    const auto index = objects::ZosDocIndex::Open(input, password, objects::ZosDocIndex::Reading::kCatalogOnly);
    processor::WorkFile work(output, {input});
    std::string bytes(encoding->ByteOrderMark());
    FontCache fonts(ResourceFolder(), ZosHandle::Info(index));
    // The caller's separator is UTF-8, like its other narrow texts.
    const std::u16string separator =
        pageSeparator_.empty() ? std::u16string() : processor::MultiByteToWide(pageSeparator_, platform::kUtf8CodePage);
    CZDOCPage page;
    PhraseList list;
    CSpatialMap grid;
    std::u16string text;
    ForEachPageInRange(index, firstPage, lastPage, [&](const ZosHandle& pageDict) {
      if (ConvertPageLayout(pageDict, page, list, fonts, kTextExtractionOptions, kTextGraphicsLimit, &grid) != 0) {
        throw CPDFProcException(prcResult::kInternalError);
      }
      MergePageLines(page, list);
      text.clear();
      if (WritePhrases(page, list, u"\r\n", text)) text += u"\r\n";
      text += u"\r\n";
      if (!separator.empty()) {
        text += separator;
        text += u"\r\n\r\n";
      }
      encoding->Append(text, bytes);
      if (bytes.size() >= kWriteChunk) {
        work.Append(bytes);
        bytes.clear();
      }
      fonts.TrimBetweenPages();
    });
    work.Append(bytes);
    work.Commit();
  });
}

void CPDF2Text::ExtractRegionToString(const std::string& input, const std::string& password, std::u16string& text,
                                      std::int32_t pageIndex, double left, double top, double right,
                                      double bottom) const {
  if (pageIndex < 0) throw CPDFProcException(prcResult::kInvalidParameter);
  RunTextBody([&] {
    const auto index = objects::ZosDocIndex::Open(input, password, objects::ZosDocIndex::Reading::kCatalogOnly);
    // Only the page asked for is kept from the walk.
    std::optional<ZosHandle> found;
    std::int32_t position = 0;
    index->ForEachPage([&](objects::ZosPageEntry&& entry) {
      if (position++ == pageIndex) found.emplace(index, std::move(entry.dict), entry.number);
    });
    if (!found) throw CPDFProcException(prcResult::kInvalidParameter);
    FontCache fonts(ResourceFolder(), ZosHandle::Info(index));
    CZDOCPage page;
    PhraseList list;
    const ZosHandle& pageDict = *found;
    if (ConvertPageLayout(pageDict, page, list, fonts, kTextExtractionOptions, kTextGraphicsLimit) != 0) {
      throw CPDFProcException(prcResult::kInternalError);
    }
    // Top and bottom count down from the top edge of the displayed page, wherever its box starts.
    const float pageTop = page.pageRect.top;
    CZDOCRect selection(static_cast<float>(left), static_cast<float>(pageTop - top), static_cast<float>(right),
                        static_cast<float>(pageTop - bottom));
    selection.NormalizeRect();
    PhraseList selected;
    for (const std::uint32_t i : list) {
      if (selection.OverlapsBy(page.phrases[i].rect, 0.5f)) selected.push_back(i);
    }
    MergePageLines(page, selected);
    WritePhrases(page, selected, u"\n", text);
  });
}

}  // namespace zel::pivra::content
