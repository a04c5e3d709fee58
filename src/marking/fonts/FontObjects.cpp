/*
 * Turns what a font has recorded about its characters into PDF objects: program stream,
 * descriptor, widths, ToUnicode CMap and Type0 dictionary. The functions that write a whole object
 * return its number, and later objects refer to earlier ones by it. The program therefore has to
 * be written before the descriptor, and the descendant and the CMap before the Type0 font. Nothing
 * is kept here between calls.
 */
#include "marking/fonts/FontObjects.h"

#include <algorithm>

#include "marking/ObjectText.h"
#include "marking/fonts/FontText.h"
#include "objects/ZosObj.h"
#include "objects/ZosSink.h"

namespace zel::pivra::marking {

namespace {

// Readers refuse a bfchar block of more than 100 mappings (Adobe Technical Note 5014, limits of CMaps).
constexpr std::size_t kMappingsPerBlock = 100;

// The codespace spans two-byte codes, to match the four hexadecimal digits that WriteToUnicode
// writes for each glyph.
constexpr std::string_view kToUnicodeStart =
    "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n/CIDSystemInfo\n<<\n/Registry (ZEL)\n"
    "/Ordering (ZEL)\n/Supplement 0\n>> def\n/CMapName /ZEL def\n/CMapType 2 def\n1 begincodespacerange\n"
    "<0000> <FFFF>\nendcodespacerange\n";
constexpr std::string_view kToUnicodeEnd = "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";

// Fills an object that the caller has begun and must end. Length counts the data alone, so the
// line break before endstream is not part of the stream.
void WriteStream(processor::CObjectsWriter& writer, std::string_view entries, std::string_view data) {
  writer.Sink().Append("<<\n/Length " + std::to_string(data.size()) + "\n");
  writer.Sink().Append(entries);
  writer.Sink().Append(">>stream\n");
  writer.Sink().Append(data);
  writer.Sink().Append("\nendstream");
}

}  // namespace

std::string NameObject(std::string_view name) {
  objects::ZosStringSink sink;
  objects::WriteName(sink, name);
  return sink.text;
}

// Glyphs are added in order until one fails; a failure skips Finish. An empty list counts as
// success and still goes through Finish.
std::string FontProgram(TrueTypeSubset& program, EmbedMode mode, const std::vector<std::uint16_t>& glyphs) {
  if (mode.Has(EmbedBit::kSubset) &&
      std::all_of(glyphs.begin(), glyphs.end(), [&](std::uint16_t glyph) { return program.AddGlyph(glyph); })) {
    program.Finish();
  }
  return program.Write();
}

std::uint32_t WriteFontFile2(processor::CObjectsWriter& writer, std::string_view program) {
  const std::uint32_t number = writer.BeginNewObject();
  WriteStream(writer, "/Length1 " + std::to_string(program.size()) + "\n", program);
  writer.EndObject();
  return number;
}

// The metrics pointer is read without a check, so it must be set. The descent is negated here: an
// ascent of 905 and a descent of 212 give Descent -212 and a box from -212 up to 905.
std::uint32_t WriteFontDescriptor(processor::CObjectsWriter& writer, const DescriptorFacts& facts) {
  const platform::FontMetrics& metrics = *facts.metrics;
  // Symbolic (4) and nonsymbolic (32) exclude each other, so one of them is the base and the rest
  // add to it: a nonsymbolic serif face of fixed pitch gets 32 + 1 + 2 = 35.
  int flags = facts.style.Has(FontStyleBit::kSymbolic) ? 4 : 32;
  if (facts.style.Has(FontStyleBit::kFixedPitch)) flags += 1;
  if (facts.style.Has(FontStyleBit::kSerif)) flags += 2;
  if (facts.style.Has(FontStyleBit::kItalic)) flags += 64;
  std::string text = "<<\n/Type /FontDescriptor\n/Ascent " + std::to_string(metrics.ascent) + "\n/CapHeight " +
                     std::to_string(metrics.ascent - metrics.internalLeading) + "\n/Descent " +
                     std::to_string(-metrics.descent) + "\n/Flags " + std::to_string(flags) + "\n/FontBBox [0 " +
                     std::to_string(-metrics.descent) + " " + std::to_string(metrics.maxCharWidth) + " " +
                     std::to_string(metrics.ascent) + "]\n/ItalicAngle 0\n/StemV 0\n";
  if (facts.fontFile != 0) text += "/FontFile2 " + Reference(facts.fontFile) + "\n";
  if (facts.familyBytes) {
    text += "/Style << /Panose <";
    for (const std::uint8_t byte : *facts.familyBytes) text += Hex2(byte);
    text += "> >>\n";
  }
  text += "/FontName " + NameObject(facts.name) + "\n>>";
  return WriteNewObject(writer, text);
}

std::uint32_t WriteCidWidths(processor::CObjectsWriter& writer, const CidEntries& entries) {
  std::string text = "[\n";
  for (const auto& [unit, entry] : entries) {
    text += std::to_string(entry.cid) + " [" + std::to_string(entry.width) + "]\n";
  }
  text += "]\n";
  return WriteNewObject(writer, text);
}

// The iterator runs on across the blocks while the remainder counts down: 250 entries give blocks
// of 100, 100 and 50, and no entries give a CMap without any block.
std::uint32_t WriteToUnicode(processor::CObjectsWriter& writer, const CidEntries& entries) {
  std::string text(kToUnicodeStart);
  auto next = entries.begin();
  for (std::size_t left = entries.size(); left > 0;) {
    const std::size_t block = std::min(left, kMappingsPerBlock);
    text += std::to_string(block) + " beginbfchar\n";
    for (std::size_t i = 0; i < block; ++i, ++next) {
      text += "<" + Hex4(next->second.cid) + "> <" + Hex4(next->first) + ">\n";
    }
    text += "endbfchar\n";
    left -= block;
  }
  text += kToUnicodeEnd;
  const std::uint32_t number = writer.BeginNewObject();
  WriteStream(writer, "", text);
  writer.EndObject();
  return number;
}

std::uint32_t WriteType0Font(processor::CObjectsWriter& writer, std::string_view name, FontStyle style,
                             std::uint32_t descendant, std::uint32_t toUnicode) {
  std::string text = "<<\n/Type /Font\n/Subtype /Type0\n/BaseFont " + NameObject(name) + "\n/Encoding /Identity-" +
                     (style.Has(FontStyleBit::kVertical) ? "V" : "H") + "\n/DescendantFonts [ " +
                     Reference(descendant) + " ]\n";
  if (toUnicode != 0) text += "/ToUnicode " + Reference(toUnicode) + "\n";
  text += ">>";
  return WriteNewObject(writer, text);
}

}  // namespace zel::pivra::marking
