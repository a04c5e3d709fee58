// The XMP packet (ISO 32000-1, 14.3.2) that records the document information values as metadata.
#pragma once

#include <string>

#include "processor/info/DocumentInfo.h"

namespace zel::pivra::processor {

// The packet as UTF-8 lines, each ended by a line feed. A value that is given, even empty, fills its
// element; an absent one leaves the element empty. The three dates are always empty.
std::string BuildXmpPacket(const DocumentInfoValues& values);

}  // namespace zel::pivra::processor
