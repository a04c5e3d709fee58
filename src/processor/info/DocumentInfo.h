// The six standard entries of the document information dictionary (ISO 32000-1, 14.3.3): read as texts, or
// written as an incremental update, alone or together with the catalog's XMP metadata (14.3.2).
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace zel::pivra::processor {

// The keys, in the order of every list of six values below.
inline constexpr std::array<std::string_view, 6> DocumentInfoKeys = {"Title",    "Author",  "Subject",
                                                                     "Keywords", "Creator", "Producer"};

// Read: each text is empty unless the dictionary has the key with a string value.
using DocumentInfoTexts = std::array<std::u16string, 6>;
// Written: an absent value keeps the entry as it is, an empty one removes it, any other replaces it.
using DocumentInfoValues = std::array<std::optional<std::u16string>, 6>;

DocumentInfoTexts GetDocumentInfoOfFile(const std::string& path, const std::string& password);

// Both write the output as an update of the input, which must not be encrypted (-18). With all six values
// absent the output is a copy of the input.
void SetDocumentInfoBody(const std::string& input, const std::string& output, const DocumentInfoValues& values);
// Also makes the catalog's Metadata stream hold the values, replacing the stream that is there.
void SetDocumentInfoXMPBody(const std::string& input, const std::string& output, const DocumentInfoValues& values);

}  // namespace zel::pivra::processor
