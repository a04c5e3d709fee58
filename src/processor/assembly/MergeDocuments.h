// The bodies of CPDFProcessor::Merge and CPDFProcessor::MergeBatch.
#pragma once

#include <string>
#include <vector>

namespace zel::pivra::processor {

// The pages of the second input after those of the first, with their outlines, forms, named destinations,
// attached files and optional content joined; the output may be either input.
void MergeDocuments(const std::string& firstInput, const std::string& secondInput, const std::string& output);

// The inputs joined in the order given. A single input is copied to the output as it is, unless both are
// one file. Raises -3 for no input or an empty path.
void MergeBatchBody(const std::vector<std::string>& inputs, const std::string& output);

}  // namespace zel::pivra::processor
