/*
 * Manages the settings behind a CPDFProcessor, which sit in a separately allocated object that
 * each processor owns alone.
 */
#include <pivra/PDFProcessor.h>

#include "facade/CPDFProcessorImpl.h"
#include "facade/Road.h"

namespace zel::pivra::processor {

CPDFProcessor::CPDFProcessor() : impl_(std::make_unique<CPDFProcessorImpl>()) {}

// The settings are copied into a new object, so changing the flag on the copy leaves the other
// processor as it was.
CPDFProcessor::CPDFProcessor(const CPDFProcessor& other) : impl_(std::make_unique<CPDFProcessorImpl>(*other.impl_)) {}

CPDFProcessor& CPDFProcessor::operator=(const CPDFProcessor& other) {
  *impl_ = *other.impl_;
  return *this;
}

// Defined here because destroying the unique_ptr needs the complete CPDFProcessorImpl, which this
// file includes.
CPDFProcessor::~CPDFProcessor() = default;

void CPDFProcessor::SetOptimizeAfterEachProcess(int optimize) { impl_->optimizeAfterEachProcess = optimize; }

int CPDFProcessor::GetOptimizeAfterEachProcess() const { return impl_->optimizeAfterEachProcess; }

}  // namespace zel::pivra::processor
