// The result code that a call raises, for tests that compare it with the one they expect.
#pragma once

#include <pivra/PDFProcessor.h>

#include <functional>

namespace zel::pivra::testing {

// The code of the CPDFProcException that the call raises, or kSuccess when it returns.
inline processor::prcResult CodeOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const processor::CPDFProcException& failure) {
    return failure.GetErrorCode();
  }
  return processor::prcResult::kSuccess;
}

// The same code as a number, for tables that write the codes as the header lists them.
inline int NumericCodeOf(const std::function<void()>& call) { return static_cast<int>(CodeOf(call)); }

}  // namespace zel::pivra::testing
