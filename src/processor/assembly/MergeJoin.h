// Documents joined, in the order given, into one: the first is copied as it stands, and one update is
// appended (ISO 32000-1, 7.5.6) that holds the objects of the others, renumbered above its numbers, and the
// objects that tie them together: a page tree over theirs, one outline, one form, one set of named
// destinations, attached files and optional content, and a catalog that names them.
#pragma once

#include <string>
#include <vector>

namespace zel::pivra::processor {

// Where the rules for two documents and for a batch differ: which information dictionary and page mode
// the result takes, how fields are renamed, and which Count a page tree may claim.
enum class MergeRules {
  kPair,   // the first document's Info; the first PageMode found; fields numbered by place; any Count but 0
  kBatch,  // the first Info found; the last PageMode found; field names made unique; a Count above 0
};

// Needs two inputs or more. Raises -18 for an encrypted input and -4 for one without a usable page tree;
// the output is then as it was.
void JoinDocuments(const std::vector<std::string>& inputs, const std::string& output, MergeRules rules);

}  // namespace zel::pivra::processor
