/*
 * Reads an inline image out of page content and finds where its data really ends. Parse walks the
 * dictionary up to ID, gathering in ImageFacts what is needed to compute the data's length and,
 * when there is a record, handing each entry to KeepEntry as well. FindEnd then tries the known
 * length and otherwise searches for an EI whose following bytes read as content. The lexer ends up
 * just after that EI in either mode, so a scan without a record moves through the content exactly
 * as a full reading does.
 */
#include "content/images/InlineImage.h"

#include <algorithm>
#include <cmath>

#include "content/graphics/ColorSpace.h"
#include "content/graphics/ColorSpaceFamilies.h"
#include "content/images/ImageElements.h"
#include "content/interpreter/ContentErrors.h"
#include "content/interpreter/Operators.h"
#include "content/interpreter/Tokenizer.h"
#include "content/text/TextShowing.h"

namespace zel::pivra::content {

namespace {

// An inline image dictionary has a handful of entries; more than this is no image.
constexpr int kMaxDictionaryTokens = 256;
// Bytes after a candidate EI that must read as content for it to be the image's end.
constexpr std::size_t kLookAhead = 48;

// What the search for the end needs, gathered whether or not there is a record. A length of -1
// means that none was given. Numbers stay as doubles, as the operands give them, until FindEnd has
// checked their range.
struct ImageFacts {
  double width = 0, height = 0, bits = 8, components = 1, length = -1;
  bool filtered = false;
  bool mask = false;
};

bool IsSpace(unsigned char byte) { return objects::lexer::IsWhitespace(byte); }

// Names come without their slash. The usual ones are answered directly and others are parsed with
// the page's colour spaces. An unknown space gives 0, which makes the computed length 0, so
// FindEnd normally goes on to its search.
int ComponentsOf(std::string_view name, const objects::ZosHandle& colorSpaces) {
  if (name == "G" || name == "DeviceGray" || name == "CalGray" || name == "I" || name == "Indexed") return 1;
  if (name == "RGB" || name == "DeviceRGB" || name == "CalRGB" || name == "Lab") return 3;
  if (name == "CMYK" || name == "DeviceCMYK") return 4;
  try {
    if (auto space = ZELColorSpace::Parse(name, colorSpaces)) return space->GetNComps();
  } catch (const ZELException&) {
  }
  return 0;
}

// Whether the bytes after a candidate end read as content: plain text whose words are operators.
bool LooksLikeContent(std::string_view rest) {
  const std::string_view window = rest.substr(0, kLookAhead);
  // Binary samples soon show a byte outside plain text, which rules out a chance EI cheaply before
  // any token is read.
  for (const char c : window) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x7F || (byte < 0x20 && !IsSpace(byte))) return false;
  }
  objects::ZosLexer lexer(window, 0, objects::ZosBufferEnd::kMoreMayFollow);
  for (int i = 0; i < 4; ++i) {
    const objects::ZosToken token = lexer.Next();
    // The window may cut a word in two, so a cut token cannot be judged; what came before it was
    // acceptable, and that is enough.
    if (token.kind == objects::ZosTokenKind::kEnd || token.cut) return true;
    if (token.kind == objects::ZosTokenKind::kInvalid) return false;
    // Only keywords are looked up; operands such as numbers and names pass. In "EI Q" the Q is an
    // operator, while an unknown word shows that the bytes are still image data.
    if (token.kind == objects::ZosTokenKind::kKeyword && FindOperator(token.text) == ContentOperator::kUnknown &&
        token.text != "true" && token.text != "false" && token.text != "null" && token.text != "EI") {
      return false;
    }
  }
  return true;
}

// "EI" at `at`, ending a word, after white space.
bool EndsAt(std::string_view data, std::size_t at) {
  // Checks only the two letters and what follows them; white space before them is for the callers
  // to check. "EI" at the very end passes, "EIx" does not.
  if (at + 2 > data.size() || data[at] != 'E' || data[at + 1] != 'I') return false;
  return at + 2 == data.size() || !objects::lexer::IsRegular(static_cast<unsigned char>(data[at + 2]));
}

// The position after the EI that follows `from` past white space, or npos.
std::size_t EndAfter(std::string_view data, std::size_t from) {
  while (from < data.size() && IsSpace(static_cast<unsigned char>(data[from]))) ++from;
  return EndsAt(data, from) ? from + 2 : std::string_view::npos;
}

// Returns the position just after the EI. The known length is tried first, because samples may
// contain an EI of their own; it counts only if an EI really follows there. Otherwise every EI
// that stands as a word is a candidate, and the first followed by content wins.
std::size_t FindEnd(std::string_view data, std::size_t start, const ImageFacts& facts) {
  // A known length, given or computed from the size of unfiltered samples, says where the data ends.
  double known = facts.length;
  if (known < 0 && !facts.filtered && facts.width > 0 && facts.height > 0) {
    // Each row is filled up to whole bytes: 10 pixels of one component at 1 bit take 2 bytes, so 4
    // rows take 8.
    known = facts.height * std::ceil(facts.width * facts.components * facts.bits / 8);
  }
  // This also turns away infinite and NaN lengths, so the cast below stays within the data.
  if (known >= 0 && known <= static_cast<double>(data.size() - start)) {
    const std::size_t end = EndAfter(data, start + static_cast<std::size_t>(known));
    if (end != std::string_view::npos) return end;
  }
  std::size_t first = std::string_view::npos;
  for (std::size_t at = data.find("EI", start); at != std::string_view::npos; at = data.find("EI", at + 1)) {
    if (at > start && !IsSpace(static_cast<unsigned char>(data[at - 1]))) continue;
    if (!EndsAt(data, at)) continue;
    // Kept as a fallback for when no candidate is followed by something that reads as content.
    if (first == std::string_view::npos) first = at + 2;
    if (LooksLikeContent(data.substr(at + 2))) return at + 2;
  }
  if (first == std::string_view::npos) throw StringIterator::EndOfString();
  return first;
}

// An inline Indexed space written out: [/I base hival lookup].
std::shared_ptr<const ZELColorSpace> InlineIndexed(std::string_view text, const objects::ZosHandle& colorSpaces) {
  if (text.size() < 2) return nullptr;
  // The brackets are cut off so that the items can be read as single tokens. In [/I /RGB 1
  // <000000FFFFFF>] item 1 is the base, item 2 the highest index and item 3 the table, here two
  // colours of three bytes.
  Tokenizer inner(text.substr(1, text.size() - 2));
  std::string scratch;
  std::unique_ptr<ZELColorSpace> base;
  double hival = -1;
  std::string table;
  for (int i = 0; i < 4; ++i) {
    const Token token = inner.NextToken();
    if (token.kind != Token::Kind::kOperand) return nullptr;
    const Operand& operand = token.operand;
    if (i == 1) {
      if (operand.kind != OperandKind::kName) return nullptr;
      base = ZELColorSpace::Parse(OperandName(operand, scratch), colorSpaces);
    } else if (i == 2) {
      hival = operand.number;
    } else if (i == 3 && operand.IsString()) {
      AppendStringBytes(operand.text, table);
    }
  }
  // A base that is itself Indexed is refused. The negated test also catches a NaN, which would
  // pass a plain check for less than 0.
  if (!base || base->GetMode() == ColorSpaceMode::kIndexed || !(hival >= 0)) return nullptr;
  return std::make_shared<colorspaces::IndexedSpace>(std::move(base), static_cast<int>(std::min(hival, 255.0)),
                                                     std::move(table));
}

// The entries of the dictionary that conversion reads.
void KeepEntry(std::string_view key, const Operand& operand, const objects::ZosHandle& colorSpaces,
               ZELInlineImage& record, std::string& scratch) {
  ImageAttributes& a = record.attributes;
  const auto integer = [&] {
    // The bounds keep the cast defined and leave room for the products that ConvertImageSamples
    // forms in 64 bits.
    return std::isfinite(operand.number) ? static_cast<std::int64_t>(std::clamp(operand.number, -1e9, 1e9)) : 0;
  };
  if (key == "/W" || key == "/Width") {
    a.width = integer();
  } else if (key == "/H" || key == "/Height") {
    a.height = integer();
  } else if (key == "/BPC" || key == "/BitsPerComponent") {
    a.bitsPerComponent = integer();
  } else if (key == "/IM" || key == "/ImageMask") {
    a.imageMask = operand.text == "true";
  } else if (key == "/D" || key == "/Decode") {
    a.hasDecode = true;
    if (operand.kind != OperandKind::kArray || operand.text.size() < 2) return;
    Tokenizer values(operand.text.substr(1, operand.text.size() - 2));
    a.decodeCount = 0;
    for (Token t = values.NextToken(); t.kind == Token::Kind::kOperand && a.decodeCount < 8; t = values.NextToken())
      a.decode[a.decodeCount++] = t.operand.number;
  } else if (key == "/F" || key == "/Filter") {
    // A repeated key replaces the earlier list instead of adding to it.
    record.filters.clear();
    if (operand.kind == OperandKind::kName) {
      record.filters.emplace_back(OperandName(operand, scratch).substr(0));
    } else if (operand.kind == OperandKind::kArray && operand.text.size() >= 2) {
      Tokenizer names(operand.text.substr(1, operand.text.size() - 2));
      for (Token t = names.NextToken(); t.kind == Token::Kind::kOperand; t = names.NextToken()) {
        if (t.operand.kind == OperandKind::kName) record.filters.emplace_back(OperandName(t.operand, scratch));
      }
    }
  } else if (key == "/CS" || key == "/ColorSpace") {
    try {
      if (operand.kind == OperandKind::kName) {
        a.colorSpace = ZELColorSpace::Parse(OperandName(operand, scratch), colorSpaces);
      } else if (operand.kind == OperandKind::kArray) {
        a.colorSpace = InlineIndexed(operand.text, colorSpaces);
      }
    } catch (const ZELColorSpace::Exception&) {
      // An unreadable space leaves none, and InlineImageToLayout then makes an element only for a
      // mask.
      a.colorSpace = nullptr;
    }
    a.isIndexed = a.colorSpace && a.colorSpace->GetMode() == ColorSpaceMode::kIndexed;
  }
}

}  // namespace

void ZELInlineImage::Parse(Tokenizer& lexer, const objects::ZosHandle& colorSpaces, ZELInlineImage* record) {
  ImageFacts facts;
  std::string_view key;
  std::string scratch;
  for (int count = 0;; ++count) {
    // Keys and values both count, so text that merely looks like the start of an image cannot draw
    // the loop through the whole page.
    if (count > kMaxDictionaryTokens)
      throw Tokenizer::InvalidPageContents(lexer.Data().substr(lexer.Lexer().Position()));
    const Token token = lexer.NextToken();
    if (token.kind == Token::Kind::kEnd) throw StringIterator::EndOfString();
    if (token.kind == Token::Kind::kOperator) {
      if (token.name == "ID") break;
      // A stray operator drops the pending key, so the next name starts a new entry.
      key = {};
      continue;
    }
    const Operand& operand = token.operand;
    // A name is a key only when no key is waiting for its value: in /CS /RGB the first is the key
    // and the second its value.
    if (operand.kind == OperandKind::kName && key.empty()) {
      key = operand.text;
      continue;
    }
    // Without a record only the facts below are gathered, since the end of the data depends on
    // them.
    if (record) KeepEntry(key, operand, colorSpaces, *record, scratch);
    if (key == "/IM" || key == "/ImageMask")
      facts.mask = operand.text == "true";
    else if (key == "/W" || key == "/Width")
      facts.width = operand.number;
    else if (key == "/H" || key == "/Height")
      facts.height = operand.number;
    else if (key == "/BPC" || key == "/BitsPerComponent")
      facts.bits = operand.number;
    else if (key == "/L" || key == "/Length")
      facts.length = operand.number;
    else if (key == "/F" || key == "/Filter")
      facts.filtered = operand.kind == OperandKind::kName || operand.text.find('/') != std::string_view::npos;
    else if (key == "/CS" || key == "/ColorSpace") {
      // A space that is not given by name counts as one component, as in an Indexed array, where
      // each sample is one index.
      facts.components =
          operand.kind == OperandKind::kName ? ComponentsOf(OperandName(operand, scratch), colorSpaces) : 1;
    }
    key = {};
  }
  // Applied after the loop, so a mask has one bit per pixel wherever /IM stands and whatever depth
  // or space was given.
  if (facts.mask) facts.components = facts.bits = 1;
  const std::string_view data = lexer.Data();
  std::size_t start = lexer.Lexer().Position();
  // A single white-space byte separates ID from the data (ISO 32000-1, 8.9.7).
  if (start < data.size() && IsSpace(static_cast<unsigned char>(data[start]))) ++start;
  const std::size_t end = FindEnd(data, start, facts);
  // Set before the record is looked at, so that both modes resume at the same place.
  lexer.Lexer().SetPosition(end);
  if (!record) return;
  // The data runs up to the white space before EI.
  std::size_t dataEnd = end - 2;
  // Only one byte is taken off, as white space before it may be samples. In "ID ab EI" the data
  // starts at 3 and the E is at 6, so the data ends at 5 and is "ab".
  if (dataEnd > start && IsSpace(static_cast<unsigned char>(data[dataEnd - 1]))) --dataEnd;
  // A view into the lexer's data, which must outlive the record's use. An EI directly after ID
  // gives an empty view.
  record->data = data.substr(start, dataEnd > start ? dataEnd - start : 0);
  if (record->attributes.bitsPerComponent <= 0) record->attributes.bitsPerComponent = 1;
}

}  // namespace zel::pivra::content
