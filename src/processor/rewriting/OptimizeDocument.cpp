#include <pivra/PDFProcessor.h>

#include "processor/rewriting/Rewrites.h"

namespace zel::pivra::processor {

void OptimizeDocument(const std::string&, const std::string&, const std::string&) {
  throw CPDFProcException(prcResult::kInternalError);
}

}  // namespace zel::pivra::processor
