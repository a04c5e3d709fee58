/*
 * Turns the two merge calls into one JoinDocuments run that differs only in the MergeRules passed,
 * after the batch call has dealt with the inputs that never reach the join.
 */
#include "processor/assembly/MergeDocuments.h"

#include <pivra/PDFProcessor.h>

#include <algorithm>

#include "processor/assembly/MergeJoin.h"
#include "processor/writing/FileCopy.h"

namespace zel::pivra::processor {

void MergeDocuments(const std::string& firstInput, const std::string& secondInput, const std::string& output) {
  JoinDocuments({firstInput, secondInput}, output, MergeRules::kPair);
}

void MergeBatchBody(const std::vector<std::string>& inputs, const std::string& output) {
  if (inputs.empty() || output.empty() ||
      std::any_of(inputs.begin(), inputs.end(), [](const std::string& path) { return path.empty(); })) {
    throw CPDFProcException(prcResult::kInvalidParameter);
  }
  // JoinDocuments opens inputs[1] without looking at the count, so a lone input has to leave here.
  if (inputs.size() == 1) {
    CopyFileAsIs(inputs.front(), output);
    return;
  }
  JoinDocuments(inputs, output, MergeRules::kBatch);
}

}  // namespace zel::pivra::processor
