/*
 * Decodes a linearised file from its raw bytes into a LinearizedFile that the tests compare with
 * the document itself. DecodeLinearizedFile drives the work in a fixed order: the parameter
 * dictionary, both cross-reference sections, the hint stream's dictionary and then its two tables.
 * The table readers share one BitReader, whose position carries over from field to field, so even
 * a value that nobody needs must be read. Whatever does not fit the expected layout mostly ends in
 * Fail, which makes the calling test fail with a message.
 */
#include "linearizer/HintDecoder.h"

#include <zlib.h>

#include <regex>
#include <stdexcept>

#include "support/PdfBuilder.h"

namespace zel::pivra::testing {

namespace {

[[noreturn]] void Fail(const std::string& what) { throw std::runtime_error(what); }

// Gives the first match at or after `from`. The pattern needs a group around the digits, since the
// first group is what gets converted.
std::uint64_t Number(const std::string& text, const std::string& pattern, std::size_t from = 0) {
  std::smatch match;
  const std::string rest = text.substr(from);
  if (!std::regex_search(rest, match, std::regex(pattern))) Fail("no " + pattern);
  return std::stoull(match[1]);
}

// Reads numbers with the highest bit first: from the byte 0xA0, Read(3) gives 5 and the next
// Read(1) gives 0. It refers to the bytes without copying them, so they must outlive the reader.
class BitReader {
 public:
  explicit BitReader(const std::string& bytes) : bytes_(bytes) {}
  // A width of 0 consumes nothing and gives 0, which is how a column whose values are all equal
  // takes no space. Beyond 64 bits the upper ones are shifted out, so such a width serves only to
  // skip.
  std::uint64_t Read(unsigned width) {
    std::uint64_t value = 0;
    for (unsigned i = 0; i < width; ++i) {
      if (bit_ / 8 >= bytes_.size()) Fail("hint stream too short");
      const auto byte = static_cast<unsigned char>(bytes_[bit_ / 8]);
      value = (value << 1) | ((byte >> (7 - bit_ % 8)) & 1U);
      ++bit_;
    }
    return value;
  }
  // Moves up to the next byte boundary and stays put when already on one: bit 13 becomes 16, and
  // 16 remains 16.
  void Align() { bit_ = (bit_ + 7) / 8 * 8; }
  void Seek(std::uint64_t byte) { bit_ = byte * 8; }

 private:
  const std::string& bytes_;
  std::uint64_t bit_ = 0;
};

// Handles several subsections in a row until the trailer. After a header "27 2", the second entry
// belongs to object 28.
void ReadXrefSection(LinearizedFile& file, std::uint64_t at) {
  std::size_t position = at;
  if (file.bytes.compare(position, 5, "xref\n") != 0) Fail("no xref at " + std::to_string(at));
  position += 5;
  while (file.bytes.compare(position, 7, "trailer") != 0) {
    const std::size_t line = file.bytes.find('\n', position);
    const std::string header = file.bytes.substr(position, line - position);
    const std::uint64_t first = std::stoull(header);
    // The text passed on starts with the space, which stoull skips.
    const std::uint64_t count = std::stoull(header.substr(header.find(' ')));
    position = line + 1;
    for (std::uint64_t i = 0; i < count; ++i, position += 20) {
      // An entry takes 20 bytes: a 10-digit offset, a space, a 5-digit generation and a space put
      // the type at index 17. Free entries, marked f, are left out.
      if (file.bytes[position + 17] == 'n') file.offsets[first + i] = std::stoull(file.bytes.substr(position, 10));
    }
  }
}

std::string Inflate(const std::string& data) {
  // uncompress does not grow its buffer, so tables that inflate to more than 1 MiB end in Fail.
  // `size` goes in as the capacity and comes back as the length written.
  std::string out(1 << 20, '\0');
  uLongf size = out.size();
  if (uncompress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(data.data()),
                 data.size()) != Z_OK) {
    Fail("hint stream does not inflate");
  }
  out.resize(size);
  return out;
}

// The header of 36 bytes gives the least values and bit widths; after it each item is stored as a
// column over all pages, starting on a byte boundary. With a least count of 2, a stored 3 means 5
// objects.
void ReadPageOffsetTable(LinearizedFile& file, BitReader& bits) {
  const std::uint64_t leastObjects = bits.Read(32);
  file.firstPageLocation = bits.Read(32);
  const auto objectBits = static_cast<unsigned>(bits.Read(16));
  const std::uint64_t leastLength = bits.Read(32);
  const auto lengthBits = static_cast<unsigned>(bits.Read(16));
  bits.Read(32);
  const auto offsetBits = static_cast<unsigned>(bits.Read(16));
  bits.Read(32);
  const auto contentLengthBits = static_cast<unsigned>(bits.Read(16));
  const auto refBits = static_cast<unsigned>(bits.Read(16));
  const auto idBits = static_cast<unsigned>(bits.Read(16));
  const auto numeratorBits = static_cast<unsigned>(bits.Read(16));
  bits.Read(16);
  // N comes from the parameter dictionary, which must have been read by now; the table does not
  // hold the page count.
  file.pages.resize(file.parameters.at("N"));
  for (PageHints& page : file.pages) page.objects = leastObjects + bits.Read(objectBits);
  bits.Align();
  for (PageHints& page : file.pages) page.length = leastLength + bits.Read(lengthBits);
  bits.Align();
  // The counts come before all the identifiers, which are packed page after page: counts of 0, 2
  // and 1 give the first two identifiers to the second page and the third to the last.
  for (PageHints& page : file.pages) page.sharedIds.resize(bits.Read(refBits));
  bits.Align();
  for (PageHints& page : file.pages) {
    for (std::uint64_t& id : page.sharedIds) id = bits.Read(idBits);
  }
  bits.Align();
  for (PageHints& page : file.pages) {
    for (std::size_t i = 0; i < page.sharedIds.size(); ++i) bits.Read(numeratorBits);
  }
  bits.Align();
  for (std::size_t i = 0; i < file.pages.size(); ++i) bits.Read(offsetBits);
  bits.Align();
  for (std::size_t i = 0; i < file.pages.size(); ++i) bits.Read(contentLengthBits);
}

// `entries` covers the first page's entries as well, so an identifier indexes `lengths` directly.
void ReadSharedObjectTable(LinearizedFile& file, BitReader& bits) {
  SharedHints& shared = file.shared;
  shared.firstNumber = bits.Read(32);
  shared.firstLocation = bits.Read(32);
  shared.firstPageEntries = bits.Read(32);
  shared.entries = bits.Read(32);
  const auto countBits = static_cast<unsigned>(bits.Read(16));
  const std::uint64_t leastLength = bits.Read(32);
  const auto lengthBits = static_cast<unsigned>(bits.Read(16));
  shared.lengths.resize(shared.entries);
  for (std::uint64_t& length : shared.lengths) length = leastLength + bits.Read(lengthBits);
  bits.Align();
  std::vector<bool> signed_(shared.entries);
  for (std::size_t i = 0; i < shared.entries; ++i) signed_[i] = bits.Read(1) != 0;
  bits.Align();
  for (std::size_t i = 0; i < shared.entries; ++i) {
    // A signature is present only where the flag is set. Its 128 bits are whole bytes, so the
    // counts after it need no Align.
    if (signed_[i]) bits.Read(128);
  }
  for (std::size_t i = 0; i < shared.entries; ++i) {
    // The stored count is zero for a group of one object, the only kind that the
    // one-number-per-identifier arithmetic of the tests can follow.
    if (bits.Read(countBits) != 0) Fail("shared groups of several objects are not expected");
  }
}

}  // namespace

// 0 can stand for "none" because object 0 heads the free list and is never written as an object.
std::uint64_t LinearizedFile::ObjectAt(std::uint64_t offset) const {
  std::smatch match;
  const std::string head = bytes.substr(offset, 24);
  if (!std::regex_search(head, match, std::regex("^(\\d+) 0 obj"))) return 0;
  return std::stoull(match[1]);
}

LinearizedFile DecodeLinearizedFile(const std::string& path) {
  LinearizedFile file;
  file.bytes = ReadFile(path);
  const std::size_t dictionary = file.bytes.find("/Linearized");
  if (dictionary == std::string::npos || dictionary > 1024) Fail("no parameter dictionary at the start");
  const std::string parameters = file.bytes.substr(dictionary, file.bytes.find(">>", dictionary) - dictionary);
  for (const char* key : {"L", "O", "E", "N", "T"}) {
    // The space in the pattern keeps /L from matching inside /Linearized.
    file.parameters[key] = Number(parameters, std::string("/") + key + " (\\d+)");
  }
  file.parameters["H0"] = Number(parameters, "/H \\[ *(\\d+)");
  file.parameters["H1"] = Number(parameters, "/H \\[ *\\d+ +(\\d+)");

  // The last startxref leads to the first-page section, whose Prev leads to the main one.
  const std::size_t last = file.bytes.rfind("startxref");
  const std::uint64_t firstSection = Number(file.bytes, "startxref\\s+(\\d+)", last);
  ReadXrefSection(file, firstSection);
  // Searching from the first-page section on finds the Prev of its own trailer.
  ReadXrefSection(file, Number(file.bytes, "/Prev (\\d+)", firstSection));

  const std::uint64_t hint = file.parameters.at("H0");
  // The 7 steps over "stream" and its line end to the first data byte.
  const std::size_t data = file.bytes.find("stream\n", hint) + 7;
  const std::string hintDictionary = file.bytes.substr(hint, data - hint);
  for (const char* key : {"S", "T", "O", "V", "E", "L", "B", "I"}) {
    std::smatch match;
    if (std::regex_search(hintDictionary, match, std::regex(std::string("/") + key + " (\\d+)"))) {
      // Only keys that are present are recorded, so a test can tell which optional tables exist.
      file.hintKeys[key] = std::stoull(match[1]);
    }
  }
  std::string tables = file.bytes.substr(data, Number(hintDictionary, "/Length (\\d+)"));
  if (hintDictionary.find("/FlateDecode") != std::string::npos) tables = Inflate(tables);
  BitReader bits(tables);
  ReadPageOffsetTable(file, bits);
  // S counts bytes from the start of the inflated tables, so the second table is found without
  // relying on where the first one ended.
  bits.Seek(file.hintKeys.at("S"));
  ReadSharedObjectTable(file, bits);
  return file;
}

}  // namespace zel::pivra::testing
