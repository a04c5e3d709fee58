// Decodes a stream's data through the filters its dictionary names (ISO 32000-1, 7.4).
#pragma once

#include <string>

#include "objects/ZosObj.h"

namespace zel::pivra::objects {

class ZosDoc;

enum class DecryptionMode {
  kDocument,  // remove the document's encryption first
  kNone,      // the data is stored in the clear (cross-reference streams)
};

// The decoded bytes. `doc` resolves indirect Filter and DecodeParms values; it may be null. Throws
// ZosStream::UnknownFilter, ZosStream::UnknownPredictor, filters::BadStream and ZosLimitExceeded.
std::string DecodeStreamData(ZosDoc* doc, const ZosStream& stream, DecryptionMode mode = DecryptionMode::kDocument);

// The same for a stream that the file's structure is read from (a cross-reference or object stream): data that
// cannot be decoded, an unknown filter among them, leaves the objects it lists unknown and the file unreadable,
// so every failure throws ZosDoc::InvalidPDFFile.
std::string DecodeStructureStream(ZosDoc* doc, const ZosStream& stream, DecryptionMode mode);

}  // namespace zel::pivra::objects
