#include "marking/fonts/TrueTypeFont.h"

namespace zel::pivra::marking {

std::string TrueTypeFont::PdfName() const {
  if (!identity_.embed.Has(EmbedBit::kSubset)) return identity_.baseName;
  return identity_.subsetTag + "+" + identity_.baseName;
}

}  // namespace zel::pivra::marking
