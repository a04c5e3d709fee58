// The font dictionary (ISO 32000-1, 9.5) as a FontRecord.
#include <algorithm>

#include "content/fonts/FontBuilding.h"
#include "content/fonts/FontCache.h"
#include "content/fonts/FontMetrics.h"

namespace zel::pivra::content {

using objects::ZosHandle;
using objects::ZosObjType;

namespace {

// Producer texts are read this far.
constexpr std::size_t kProducerPrefix = 256;
// Longer base names are cut to this length before they are searched, so a style word past the 63rd
// character goes unseen.
constexpr std::size_t kMaxBaseFont = 63;

FontSubtype SubtypeOf(const std::string& name) {
  if (name == "Type1") return FontSubtype::kType1;
  if (name == "TrueType") return FontSubtype::kTrueType;
  if (name == "MMType1") return FontSubtype::kMMType1;
  if (name == "Type3") return FontSubtype::kType3;
  if (name == "Type0") return FontSubtype::kType0;
  return FontSubtype::kOther;
}

bool StartsWith(const std::string& text, std::string_view prefix) { return text.rfind(prefix, 0) == 0; }

}  // namespace

// The tests run in order and the first match wins: a producer text that holds both Macintosh and
// Windows gives 2. 0 means that none of the words was found in the part that is read.
int ProducerPlatform(const ZosHandle& info) {
  const std::string producer = info.Value("Producer").StringData().substr(0, kProducerPrefix);
  if (producer.find("Macintosh") != std::string::npos || producer.find("PowerPC") != std::string::npos) return 2;
  if (producer.find("Solaris") != std::string::npos) return 3;
  if (producer.find("Windows") != std::string::npos) return 1;
  return 0;
}

// The names, metrics and ToUnicode map are filled in before the switch at the end, because the
// builders for simple and Type 3 fonts read them from the record. Null comes back for a Subtype
// outside the five known ones and for a Type0 font whose descendant is not a dictionary.
std::unique_ptr<FontRecord> BuildFontRecord(const ZosHandle& font, FontCache& cache) {
  auto record = std::make_unique<FontRecord>();
  record->subtype = SubtypeOf(font.Value("Subtype").Name());
  if (record->subtype == FontSubtype::kOther) return nullptr;
  ZosHandle source = font;
  if (record->IsType0()) {
    const ZosHandle descendants = font.Value("DescendantFonts");
    // A descendant given directly, without the array around it, is accepted too.
    source = descendants.Type() == ZosObjType::kArray ? descendants.Element(0) : descendants;
    if (source.Type() != ZosObjType::kDict) return nullptr;
  }
  const std::string fullName = source.Value("BaseFont").Name();
  // The plus sign at index 6 alone marks a subset prefix: ABCDEF+Arial gives Arial. The size must
  // exceed 7 so that something is left of the name once the prefix is cut off.
  record->subsetFont = fullName.size() > 7 && fullName[6] == '+';
  record->baseFont = (record->subsetFont ? fullName.substr(7) : fullName).substr(0, kMaxBaseFont);
  record->symbolName = StartsWith(record->baseFont, "Symbol") || StartsWith(record->baseFont, "Wingdings");
  record->dingbatsName = StartsWith(record->baseFont, "ZapfDingbats");
  record->wingdingsName = StartsWith(record->baseFont, "Wingdings");
  std::string lower = record->baseFont;
  // Only A to Z change, whatever the locale, so Arial-BoldMT becomes arial-boldmt and one spelling
  // of each word is enough for the searches.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
  const auto has = [&](std::string_view word) { return lower.find(word) != std::string::npos; };
  record->nameSaysBold = has("bold") || has("black");
  record->nameSaysCjkBold = has("w5") || has("w4") || has("bbb");
  record->nameSaysItalic = has("italic") || has("oblique");

  const ZosHandle descriptor = source.Value("FontDescriptor");
  // For a Type0 font this is the descendant's descriptor, while the ToUnicode map further down is
  // taken from the outer font dictionary.
  if (descriptor.Type() == ZosObjType::kDict) {
    record->metrics = LoadFontDescriptor(descriptor);
  } else if (record->IsType3() || !GetStandardFontMetrics(MapToStandardName(record->baseFont), record->metrics)) {
    // A font that should have a descriptor and has none is measured as Helvetica rather than lost.
    GetStandardFontMetrics("Helvetica", record->metrics);
  }
  record->allCap = (record->metrics.flags & kAllCapFlag) != 0;
  record->smallCap = (record->metrics.flags & kSmallCapFlag) != 0;

  const ZosHandle toUnicode = font.Value("ToUnicode");
  if (toUnicode.Type() == ZosObjType::kStream) {
    record->hasToUnicode = true;
    record->toUnicode.Parse(toUnicode.StreamData());
  } else if (record->IsType0() && toUnicode.Type() == ZosObjType::kName &&
             (toUnicode.Name() == "Identity-H" || toUnicode.Name() == "Identity-V")) {
    // ISO 32000-1, 9.10.3 asks for a stream; producers that name the identity CMap instead mean the two-byte
    // codes as the text's own UTF-16 units, which is how a font whose collection has no table reads them.
    record->hasToUnicode = true;
    record->toUnicode.SetIdentity();
  }
  const int platform = ProducerPlatform(font.Index() ? ZosHandle::Info(font.Index()) : ZosHandle());
  // kOther was turned away at the top, so the default case gets Type1, MMType1 and TrueType fonts.
  switch (record->subtype) {
    case FontSubtype::kType3:
      BuildType3Font(font, *record, platform);
      break;
    case FontSubtype::kType0:
      BuildCompositeFont(font, source, *record, cache);
      break;
    default:
      BuildSimpleFont(font, *record, platform);
      break;
  }
  return record;
}

}  // namespace zel::pivra::content
