// What the marking tests share: the processor under test, small inputs, and readers of what it wrote.
#pragma once

#include <gtest/gtest.h>
#include <pivra/PDFProcessor.h>

#include <cstdlib>
#include <string>

#include "objects/ZosDoc.h"
#include "objects/ZosModifier.h"
#include "objects/ZosPageTree.h"
#include "objects/ZosStreamDecoder.h"
#include "support/PdfBuilder.h"
#include "support/ResultCode.h"
#include "support/ScratchFolder.h"

namespace zel::pivra::testing {

inline bool HaveTool(const char* tool) {
  return std::system((std::string("command -v ") + tool + " > /dev/null 2>&1").c_str()) == 0;
}

// qpdf's verdict on a file the library wrote; true when qpdf is missing.
inline bool QpdfAccepts(const std::string& path) {
  if (!HaveTool("qpdf")) return true;
  return std::system(("qpdf --check '" + path + "' > /dev/null 2>&1").c_str()) == 0;
}

// The page's content streams, decoded and joined as a reader joins them.
inline std::string PageContent(objects::ZosDoc& doc, std::size_t index) {
  const auto pages = objects::CollectPages(doc);
  const auto contents = doc.Get(pages.at(index).dict, "Contents");
  std::string text;
  const auto append = [&](const objects::ZosObjPtr& stream) {
    if (const auto* data = stream ? stream->As<objects::ZosStream>() : nullptr) {
      text += objects::DecodeStreamData(&doc, *data) + "\n";
    }
  };
  if (const auto* array = contents ? contents->As<objects::ZosArray>() : nullptr) {
    for (const auto& item : array->Items()) append(doc.Resolve(contents, item.get()));
  } else {
    append(contents);
  }
  return text;
}

// An entry in PDF syntax (a string as its bytes), or "(none)".
inline std::string EntryText(objects::ZosDoc& doc, const objects::ZosObjPtr& dict, std::string_view key) {
  const auto value = dict ? doc.Get(dict, key) : nullptr;
  if (!value) return "(none)";
  if (const auto* string = value->As<objects::ZosString>()) return string->Bytes();
  return objects::ToPdfText(*value);
}

// The text of every object the update appended: the bytes after the input's.
inline std::string Appended(const std::string& input, const std::string& output) {
  return ReadFile(output).substr(ReadFile(input).size());
}

}  // namespace zel::pivra::testing
