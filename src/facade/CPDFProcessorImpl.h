// What a CPDFProcessor keeps from one operation to the next: only the optimisation flag.
#pragma once

namespace zel::pivra::processor {

class CPDFProcessorImpl {
 public:
  int optimizeAfterEachProcess = 0;
};

}  // namespace zel::pivra::processor
