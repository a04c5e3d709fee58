#include "linearizer/FileFrame.h"

#include <pivra/PDFProcessor.h>

#include <algorithm>
#include <span>

#include "processor/writing/FixedWidth.h"

namespace zel::pivra::processor {

namespace {

// The room for a value learnt once the sections after it are written; the file's offsets and lengths
// are written in as many digits.
constexpr std::string_view kPlaceholder = "##########";
static_assert(kPlaceholder.size() == kOffsetDigits);

std::string ValueOrPlaceholder(std::uint64_t value) {
  return value > 0 ? DigitsInField(value, kPlaceholder.size()) : std::string(kPlaceholder);
}

// ISO 32000-1, 7.5.4: every entry is 20 bytes long, its end of line included.
constexpr std::string_view kInUse = "0000000000 00000 n \n";
constexpr std::uint64_t kEntryWidth = kInUse.size();

void AppendEntry(std::string& text, std::uint64_t offset) {
  const std::size_t at = text.size();
  text.append(kInUse);
  WriteDigitsInField(std::span(text).subspan(at, kOffsetDigits), offset);
}

std::string LowerHex(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text = "<";
  for (const char byte : bytes) {
    text += kDigits[static_cast<unsigned char>(byte) >> 4];
    text += kDigits[static_cast<unsigned char>(byte) & 15];
  }
  return text + ">";
}

}  // namespace

std::string WriteLinearizationDict(const LinearizationValues& values) {
  std::string text = std::to_string(values.number) + " 0 obj\n<<\n/Linearized 1\n";
  text += "/L " + ValueOrPlaceholder(values.fileLength) + "\n/H [ ";
  if (values.hintOffset > 0 && values.hintLength > 0) {
    text += ValueOrPlaceholder(values.hintOffset) + " " + ValueOrPlaceholder(values.hintLength);
  } else {
    text += std::string(kPlaceholder) + " " + std::string(kPlaceholder);
  }
  text += "]\n/O " + std::to_string(values.firstPageObject) + "\n";
  text += "/E " + ValueOrPlaceholder(values.firstPageEnd) + "\n";
  text += "/N " + std::to_string(values.pageCount) + "\n";
  text += "/T " + ValueOrPlaceholder(values.mainXrefEntries) + "\n";
  return text + ">>\nendobj\n";
}

std::string WriteFirstPageXref(const std::vector<std::uint32_t>& offsets, const FirstPageLayout& layout,
                               const TrailerEntries& trailer) {
  std::string text = "xref\n" + std::to_string(trailer.firstNumber) + " " + std::to_string(offsets.size() + 2) + "\n";
  AppendEntry(text, layout.dictionaryOffset);
  // The first-page section follows this section and the hint stream.
  const std::uint64_t base = layout.xrefOffset + layout.xrefLength + layout.hintLength;
  for (const std::uint32_t offset : offsets) AppendEntry(text, base + offset);
  AppendEntry(text, layout.xrefOffset + layout.xrefLength);
  text += "trailer\n<<\n/Size " + std::to_string(std::uint64_t{trailer.total} + 1) + "\n";
  text += "/Prev " + DigitsInField(layout.mainXrefOffset, kOffsetDigits) + "\n";
  text += "/Root " + std::to_string(trailer.catalog) + " 0 R\n";
  if (trailer.info > 0) text += "/Info " + std::to_string(trailer.info) + " 0 R\n";
  if (trailer.encrypt > 0) text += "/Encrypt " + std::to_string(trailer.encrypt) + " 0 R\n";
  const std::string newId = LowerHex({reinterpret_cast<const char*>(trailer.newId.data()), trailer.newId.size()});
  text += "/ID [" + (trailer.firstId.empty() ? newId : LowerHex(trailer.firstId)) + newId + "]\n";
  return text + ">>\nstartxref\n0\n%%EOF\n";
}

std::uint64_t MeasureFirstPageXref(const std::vector<std::uint32_t>& offsets, const TrailerEntries& trailer) {
  FirstPageLayout widest;
  // Entries have a fixed width; the main section's offset, which the first-page trailer names as Prev, is learnt
  // after room was left for it.
  widest.mainXrefOffset = kLargestOffset;
  return WriteFirstPageXref(offsets, widest, trailer).size();
}

MainXref::MainXref(std::size_t objects, std::uint64_t firstXrefOffset)
    : objects_(objects),
      head_("xref\n0 " + std::to_string(objects + 1) + "\n"),
      tail_("trailer\n<<\n/Size " + std::to_string(objects + 1) + "\n>>\nstartxref\n" +
            std::to_string(firstXrefOffset) + "\n%%EOF\n") {}

std::uint64_t MainXref::Size() const {
  // The free entry of object 0, then one entry an object, all of the same width.
  return head_.size() + kEntryWidth * (std::uint64_t{objects_} + 1) + tail_.size();
}

void MainXref::WriteTo(PdfOutput& output, const std::vector<std::uint32_t>& offsets, std::uint64_t base) const {
  std::string text = head_ + "0000000000 65535 f \n";
  // Some thousands of entries at a time: a few tens of kilobytes, whatever the number of objects.
  constexpr std::size_t kBlock = 4096;
  text.reserve(text.size() + kEntryWidth * kBlock);
  for (std::size_t next = 0; next < offsets.size(); next += kBlock) {
    const std::size_t end = std::min(offsets.size(), next + kBlock);
    for (std::size_t entry = next; entry < end; ++entry) AppendEntry(text, base + offsets[entry]);
    output.Append(text);
    text.clear();
  }
  output.Append(text + tail_);
}

std::string Padded(std::string text, std::uint64_t reserved) {
  if (text.size() >= reserved) {
    // Both regions are measured with every value at its widest, so this never happens.
    if (text.size() > reserved) throw CPDFProcException(prcResult::kInternalError);
    return text;
  }
  text.append(reserved - text.size() - 1, ' ');
  return text + "\n";
}

}  // namespace zel::pivra::processor
