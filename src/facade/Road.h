// The steps that every exported operation shares around its own checks and body.
#pragma once

#include <cxxabi.h>
#include <pivra/PDFProcessor.h>

#include <string>
#include <vector>

#include "facade/CPDFProcessorImpl.h"
#include "processor/rewriting/Rewrites.h"
#include "processor/writing/DocumentHandOver.h"
#include "processor/writing/StagedOutput.h"

namespace zel::pivra::facade {

// Runs an operation's work: a CPDFProcException reaches the caller unchanged, anything else as -1
// without message. The unwinding of a cancelled thread is not an exception of the operation and
// goes on.
template <class Work>
auto Guarded(Work&& work) -> decltype(work()) {
  try {
    return work();
  } catch (const processor::CPDFProcException&) {
    throw;
  } catch (abi::__forced_unwind&) {
    throw;
  } catch (...) {
    throw processor::CPDFProcException(processor::prcResult::kUnknownError);
  }
}

// Runs a body that writes `output`. With the processor's flag set, the body writes a staged file that is
// then optimised, and the output takes the optimised file's place only when both steps succeeded.
template <class Body>
void ProduceOutput(const processor::CPDFProcessorImpl& settings, const std::string& output,
                   std::vector<std::string> inputs, Body&& body) {
  if (settings.optimizeAfterEachProcess == 0) {
    body(output);
    return;
  }
  // The body's result and the optimised one are two staged files, so that neither step rewrites a file in
  // place (which would have to reach the disk before it replaced anything).
  processor::StagedOutput written(output, inputs);
  processor::DocumentHandOver handOver(written.Path());
  body(written.Path());
  processor::StagedOutput optimised(output, std::move(inputs));
  processor::OptimizeDocument(written.Path(), optimised.Path(), "", &handOver);
  optimised.Commit();
}

}  // namespace zel::pivra::facade
