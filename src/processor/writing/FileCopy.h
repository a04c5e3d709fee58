// Byte copies of a document's file: the first input of a merge, below the update that joins the others,
// and a file copied as it is, where an operation has nothing to change.
#pragma once

#include <string>

#include "objects/ZosDoc.h"
#include "objects/ZosSink.h"

namespace zel::pivra::processor {

// Copies the document's file to the sink, with `version` written over the header's digits when it is
// higher than the header's; the digits keep their length, so every offset in the file stays right. Ends
// the copy with a line break when the file has none, so that an update starts on a line of its own.
void CopyWithVersion(const objects::ZosDoc& doc, objects::ZosSink& sink, objects::ZosDoc::Version version);

// Puts a copy of the input at the output; nothing happens when both name one file. Raises -6 when the
// input cannot be read, -17 when the copy cannot be written.
void CopyFileAsIs(const std::string& input, const std::string& output);

}  // namespace zel::pivra::processor
