/*
 * Lays numbered objects out as PDF text and notes the byte offsets at which they start, from which
 * the cross-reference data is then written. Objects are kept in the order of Add, so a position in
 * the list plus one is the object's number. Build writes a classic table, BuildWithXrefStream a
 * stream in its place, and BuildPacked object streams as well; all three leave the builder
 * unchanged. ListAt alters what the first two list, StartObjectStream how the third packs.
 */
#include "support/PdfBuilder.h"

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <utility>

namespace zel::pivra::testing {

PdfBuilder::PdfBuilder(std::string_view version) : version_(version) {}

int PdfBuilder::Add(std::string_view object) {
  objects_.emplace_back(object);
  return static_cast<int>(objects_.size());
}

void PdfBuilder::Set(int number, std::string_view object) {
  // Numbers count from 1, so at() throws std::out_of_range for 0 or a number not added yet.
  objects_.at(static_cast<std::size_t>(number - 1)) = std::string(object);
}

std::string PdfBuilder::Build(std::string_view trailer) const {
  std::string pdf = "%PDF-" + version_ + "\n";
  std::vector<std::size_t> offsets;
  for (std::size_t index = 0; index < objects_.size(); ++index) {
    offsets.push_back(pdf.size());
    pdf += std::to_string(index + 1) + " 0 obj\n" + objects_[index] + "\nendobj\n";
  }
  const std::size_t table = pdf.size();
  // Object 0, the head of the free list, counts too: three objects give 4.
  const std::string size = std::to_string(objects_.size() + 1);
  pdf += "xref\n0 " + size + "\n0000000000 65535 f \n";
  for (std::size_t index = 0; index < offsets.size(); ++index) {
    // An entry is exactly 20 bytes, the fixed width by which a reader finds it from the object
    // number; the 21st holds the terminating null.
    char entry[21];
    std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", Listed(offsets, static_cast<int>(index + 1)));
    pdf += entry;
  }
  std::string entries(trailer);
  if (const auto mark = entries.find("@XREF@"); mark != std::string::npos) {
    entries.replace(mark, 6, std::to_string(table));
  }
  if (entries.find("/Size") == std::string::npos) entries = "/Size " + size + " " + entries;
  pdf += "trailer\n<<" + entries + ">>\nstartxref\n" + std::to_string(table) + "\n%%EOF\n";
  return pdf;
}

namespace {

std::string Compressed(std::string_view data) {
  // compressBound gives the worst case; compress then overwrites size with the length it used, to
  // which the buffer is cut.
  uLongf size = compressBound(static_cast<uLong>(data.size()));
  std::string packed(size, '\0');
  if (compress(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(data.data()),
               static_cast<uLong>(data.size())) != Z_OK) {
    throw std::runtime_error("cannot compress");
  }
  packed.resize(size);
  return packed;
}

// A cross-reference stream's record with the widths 1, 4 and 2.
void AppendRecord(std::string& records, unsigned type, std::size_t second, unsigned third) {
  // High bytes go first: type 1 at offset 300 with a third field of 0 becomes 01 00 00 01 2C 00
  // 00.
  records += static_cast<char>(type);
  for (const int shift : {24, 16, 8, 0}) records += static_cast<char>((second >> shift) & 0xFF);
  records += static_cast<char>((third >> 8) & 0xFF);
  records += static_cast<char>(third & 0xFF);
}

}  // namespace

void PdfBuilder::StartObjectStream(int number) { streamStarts_.push_back(number); }

std::string PdfBuilder::BuildPacked(std::string_view filter, std::string_view trailer) const {
  // The members of each object stream: their pairs of number and offset, and their text.
  struct Packed {
    std::string pairs;
    std::string members;
    unsigned count = 0;
  };
  std::vector<Packed> streams(1);
  std::string pdf = "%PDF-" + version_ + "\n";
  // The offset of a plain object, or a member's object stream (from 0) and index.
  struct Place {
    std::size_t offset = 0;
    std::size_t stream = 0;
    unsigned index = 0;
  };
  std::vector<Place> places;
  for (std::size_t number = 1; number <= objects_.size(); ++number) {
    const std::string& object = objects_[number - 1];
    // A stream may not be stored within an object stream, so it is written in the open. The header
    // comes before it, so its offset is never 0, which is how the records below tell it from a
    // packed member.
    if (object.find("stream") != std::string::npos) {
      places.push_back({pdf.size()});
      pdf += std::to_string(number) + " 0 obj\n" + object + "\nendobj\n";
      continue;
    }
    // A stream that is still empty is not closed, so a start asked for at the first packed object
    // leaves no empty one before it.
    if (streams.back().count != 0 && std::ranges::find(streamStarts_, number) != streamStarts_.end()) {
      streams.emplace_back();
    }
    Packed& stream = streams.back();
    places.push_back({0, streams.size() - 1, stream.count++});
    // The offset counts from the first member, so it is taken before this one is appended: a
    // 10-character object 1 followed by object 2 gives "1 0 2 11 ", and /First is 9.
    stream.pairs += std::to_string(number) + " " + std::to_string(stream.members.size()) + " ";
    stream.members += object + "\n";
  }
  const std::string filterEntry = "/Filter/" + std::string(filter);
  std::vector<std::size_t> streamOffsets;
  for (std::size_t i = 0; i < streams.size(); ++i) {
    const std::string packed = Compressed(streams[i].pairs + streams[i].members);
    streamOffsets.push_back(pdf.size());
    pdf += std::to_string(objects_.size() + 1 + i) + " 0 obj\n<</Type/ObjStm/N " + std::to_string(streams[i].count) +
           "/First " + std::to_string(streams[i].pairs.size()) + filterEntry + "/Length " +
           std::to_string(packed.size()) + ">>\nstream\n" + packed + "\nendstream\nendobj\n";
  }
  // Five objects packed into two object streams put those at 6 and 7 and this stream at 8, with
  // /Size 9.
  const std::size_t xrefStream = objects_.size() + streams.size() + 1;
  const std::size_t xrefAt = pdf.size();
  std::string records;
  // Records carry no object numbers, so their order must be that of the numbers: the free head,
  // the objects, the object streams, then this stream itself.
  AppendRecord(records, 0, 0, 65535);
  for (const Place& place : places) {
    if (place.offset != 0) {
      AppendRecord(records, 1, place.offset, 0);
    } else {
      AppendRecord(records, 2, objects_.size() + 1 + place.stream, place.index);
    }
  }
  for (const std::size_t offset : streamOffsets) AppendRecord(records, 1, offset, 0);
  AppendRecord(records, 1, xrefAt, 0);
  std::string entries(trailer);
  if (const auto mark = entries.find("@XREF@"); mark != std::string::npos) {
    entries.replace(mark, 6, std::to_string(xrefAt));
  }
  const std::string table = Compressed(records);
  pdf += std::to_string(xrefStream) + " 0 obj\n<</Type/XRef/Size " + std::to_string(xrefStream + 1) + "/W[1 4 2]" +
         filterEntry + "/Length " + std::to_string(table.size()) + " " + entries + ">>\nstream\n" + table +
         "\nendstream\nendobj\nstartxref\n" + std::to_string(xrefAt) + "\n%%EOF\n";
  return pdf;
}

void PdfBuilder::WriteTo(const std::string& path, std::string_view trailer) const { WriteFile(path, Build(trailer)); }

void PdfBuilder::ListAt(int number, int at) { listedAt_.emplace_back(number, at); }

// The first ListAt for a number wins: after ListAt(2, 3), object 2 gets the offset of object 3. An
// `at` of n + 1 is in range for BuildWithXrefStream, which adds its own stream's offset; in Build
// it throws.
std::size_t PdfBuilder::Listed(const std::vector<std::size_t>& offsets, int number) const {
  for (const auto& [listed, at] : listedAt_) {
    if (listed == number) return offsets.at(static_cast<std::size_t>(at - 1));
  }
  return offsets.at(static_cast<std::size_t>(number - 1));
}

std::string PdfBuilder::BuildWithXrefStream(std::string_view trailer) const {
  std::string pdf = "%PDF-" + version_ + "\n";
  std::vector<std::size_t> offsets;
  for (std::size_t index = 0; index < objects_.size(); ++index) {
    offsets.push_back(pdf.size());
    pdf += std::to_string(index + 1) + " 0 obj\n" + objects_[index] + "\nendobj\n";
  }
  const std::size_t stream = pdf.size();
  // Added before the records are made, so that the stream lists itself; the size of the list is
  // then its object number.
  offsets.push_back(stream);
  // Records of a one-byte type, a four-byte offset and a one-byte generation; object 0 heads the free list.
  std::string records("\0\0\0\0\0\xff", 6);
  for (std::size_t index = 0; index < offsets.size(); ++index) {
    const std::size_t offset = Listed(offsets, static_cast<int>(index + 1));
    records += '\1';
    for (int shift = 24; shift >= 0; shift -= 8) records += static_cast<char>((offset >> shift) & 0xFF);
    records += '\0';
  }
  const std::string number = std::to_string(offsets.size());
  std::string entries(trailer);
  if (entries.find("/Size") == std::string::npos)
    entries = "/Size " + std::to_string(offsets.size() + 1) + " " + entries;
  pdf += number + " 0 obj\n" + Stream(records, "/Type /XRef /W [1 4 1] " + entries) + "\nendobj\n";
  pdf += "startxref\n" + std::to_string(stream) + "\n%%EOF\n";
  return pdf;
}

void PdfBuilder::WriteWithXrefStreamTo(const std::string& path, std::string_view trailer) const {
  WriteFile(path, BuildWithXrefStream(trailer));
}

// The /Length counts the data alone, without the line break before endstream.
std::string Stream(std::string_view data, std::string_view entries) {
  return "<<" + std::string(entries) + "/Length " + std::to_string(data.size()) + ">>\nstream\n" + std::string(data) +
         "\nendstream";
}

PdfBuilder SimpleDocument(int pages, std::string_view pageEntries) {
  PdfBuilder pdf;
  std::string kids;
  // The catalog and page tree take 1 and 2, so the first page is object 3; the Add calls below
  // must keep that order.
  for (int page = 0; page < pages; ++page) kids += std::to_string(page + 3) + " 0 R ";
  pdf.Add("<< /Type /Catalog /Pages 2 0 R >>");
  pdf.Add("<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pages) + " >>");
  for (int page = 0; page < pages; ++page) pdf.Add("<< /Type /Page /Parent 2 0 R " + std::string(pageEntries) + " >>");
  return pdf;
}

void WriteFile(const std::string& path, std::string_view contents) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(contents.data(), static_cast<std::streamsize>(contents.size()));
  // Flushing here reveals a failed write or a file that did not open; the destructor would drop
  // the error silently.
  if (!file.flush()) throw std::runtime_error("cannot write " + path);
}

std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw std::runtime_error("cannot read " + path);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

}  // namespace zel::pivra::testing
