// The phrases of a page as lines of text: a line break where a phrase does not continue the line, a space
// where it stands apart from the one before, ligatures spelt out.
#pragma once

#include <string>
#include <string_view>

#include "content/layout/PhraseMerging.h"

namespace zel::pivra::content {

bool PhraseContinuesLine(const CZDOCPage& page, const CZDOCPhrase& a, const CZDOCPhrase& b);
// A space phrase after a does not continue a's line and shares none of its height: it stands at the start
// of another line.
bool SpaceBeginsLine(const CZDOCPage& page, const CZDOCPhrase& a, const CZDOCPhrase& space);
// Appends the text with the ligatures ff, ffi, ffl, fi and fl written as their letters.
void ExpandLigatures(std::u16string_view text, std::u16string& out);

// Appends the phrases of the list, with `lineBreak` between lines. Returns whether the last line has text.
bool WritePhrases(const CZDOCPage& page, const PhraseList& list, std::u16string_view lineBreak, std::u16string& out);

}  // namespace zel::pivra::content
