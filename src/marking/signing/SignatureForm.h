// The form that a signature field joins (ISO 32000-1, 12.7.2, 12.8): its Fields, its SigFlags, and the
// default resources the field and its appearance use.
#pragma once

#include <cstdint>
#include <string>

#include "processor/writing/IncrementalUpdate.h"

namespace zel::pivra::marking {

enum class Visibility { kInvisible, kVisible };

struct SignatureResources {
  std::uint32_t font = 0;   // Helvetica, named "FT<number>" in the default resources
  std::uint32_t blank = 0;  // the status forms, for a visible signature
  std::uint32_t unknown = 0;
  std::string fieldName;  // "Signature<n>": n is one more than the fields before, or the next free one
};

// Adds `field` to the form's Fields, made when the document has no form, sets SigFlags 3 (signatures exist,
// append only) and adds the font and, for a visible signature, the status forms DSx, DSy and DSz to the
// default resources where they lack. Every field, entry and resource that was there stays.
SignatureResources JoinSignatureForm(processor::IncrementalUpdate& update, std::uint32_t field, Visibility visibility);

}  // namespace zel::pivra::marking
