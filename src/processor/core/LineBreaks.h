// One form of line break for the texts of annotations.
#pragma once

#include <string>

namespace zel::pivra::processor {

// Every line break becomes one CR: a CR LF pair and an LF CR pair each become a single CR, any other LF becomes
// CR, and a lone CR stays.
void NormalizeLineBreaks(std::u16string& text);

}  // namespace zel::pivra::processor
