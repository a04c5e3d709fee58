// The byte copies a merge makes: of the first input, below the update that joins the others, and of a
// batch's only input.
#pragma once

#include <string>

#include "objects/ZosDoc.h"

namespace zel::pivra::processor {

// Copies the document's file to the sink, with `version` written over the header's digits when it is
// higher than the header's; the digits keep their length, so every offset in the file stays right. Ends
// the copy with a line break when the file has none, so that an update starts on a line of its own.
void CopyWithVersion(const objects::ZosDoc& doc, objects::ZosSink& sink, objects::ZosDoc::Version version);

// Puts a copy of the input at the output; nothing happens when both name one file. Raises -6 when the
// input cannot be read, -17 when the copy cannot be written.
void CopyAlone(const std::string& input, const std::string& output);

}  // namespace zel::pivra::processor
