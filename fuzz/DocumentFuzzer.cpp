// The reader under a whole-file rewrite and a linearisation, and the page tree and its handles.
#include <cstddef>
#include <cstdint>

#include "FuzzInput.h"
#include "linearizer/LinearizeDocument.h"
#include "objects/ZosDocIndex.h"
#include "processor/rewriting/Rewrites.h"

using namespace zel::pivra;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzz::InputFile file(fuzz::Bytes(data, size));
  // Every failure of a damaged file is an exception of the library: only crashes, hangs and leaks count.
  try {
    const auto index = objects::ZosDocIndex::Open(file.Path(), "");
    for (const auto& page : index->Pages()) (void)page.dict->Type();
  } catch (...) {
  }
  try {
    processor::OptimizeDocument(file.Path(), file.Sibling("a"), "");
  } catch (...) {
  }
  try {
    processor::LinearizeDocument(file.Path(), file.Sibling("b"), "");
  } catch (...) {
  }
  return 0;
}
