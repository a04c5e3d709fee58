// Conversion objects kept for the calling thread.
#pragma once

#include "platform/CodePage.h"

namespace zel::pivra::platform {

// The calling thread's CodePage for number, opened on first use and kept until the thread ends, so that functions
// converting one short text at a time do not open a descriptor for each. Throws CodePageError; a code page that
// fails is not kept.
CodePage& ThreadCodePage(unsigned number);

}  // namespace zel::pivra::platform
