#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

#include "objects/FileText.h"
#include "objects/ZosDoc.h"
#include "objects/ZosStreamData.h"
#include "objects/ZosStreamDecoder.h"

namespace zel::pivra::objects {
namespace {

using testing::FileText;

constexpr std::string_view kCatalog = "<</Type/Catalog/Pages 2 0 R>>";
constexpr std::string_view kPages = "<</Type/Pages/Kids[3 0 R]/Count 1>>";
constexpr std::string_view kPage = "<</Type/Page/Parent 2 0 R/MediaBox[0 0 612 792]>>";

FileText Basic(std::string before = "", std::string header = "%PDF-1.4\n") {
  FileText file(std::move(header), std::move(before));
  file.Object(1, kCatalog);
  file.Object(2, kPages);
  file.Object(3, kPage);
  return file;
}

std::string TypeOf(ZosDoc& doc, std::uint32_t number) {
  const auto object = doc.GetObject(number);
  const auto type = doc.Get(object, "Type");
  return type && type->Is<ZosName>() ? type->As<ZosName>()->Value() : "";
}

TEST(ZosDoc, CountsOffsetsFromTheHeaderAndStepsOverPadding) {
  FileText file = Basic(std::string(100, 'x'));
  const auto xref = file.Table({1, 2, 3}, "<</Size 4/Root 1 0 R>>", "\n");
  file.End(xref, std::string(3000, '\0'));
  ZosDoc doc(file.Save("offset.pdf"), "");
  EXPECT_EQ(doc.HeaderOffset(), 100u);
  EXPECT_EQ(doc.GetVersion().major, 1);
  EXPECT_EQ(doc.GetVersion().minor, 4);
  EXPECT_EQ(TypeOf(doc, 3), "Page");
  EXPECT_TRUE(doc.GetObject(0)->Is<ZosNull>());
  EXPECT_TRUE(doc.GetObject(99)->Is<ZosNull>());
}

TEST(ZosDoc, NewerSectionsWinAndFreeEntriesHideOlderOnes) {
  FileText file = Basic();
  file.Object(5, "(old)");
  const auto first = file.Table({1, 2, 3, 5}, "<</Size 6/Root 1 0 R>>");
  file.Object(3, "<</Type/Page/Parent 2 0 R/MediaBox[0 0 10 10]/Rotate 90>>", 2);
  const auto second = file.Table({3, 5}, "<</Size 6/Root 1 0 R/Prev " + std::to_string(first) + ">>", "\r\n", {5});
  file.End(second);
  ZosDoc doc(file.Save("update.pdf"), "");
  EXPECT_TRUE(doc.GetObject(5)->Is<ZosNull>());
  EXPECT_TRUE(doc.Get(doc.GetObject(3), "Rotate"));
  EXPECT_EQ(doc.GetGeneration(3), 2);
}

// Prev 0 points at the header, not at a section: it ends the chain, in a table's trailer as in a stream.
TEST(ZosDoc, PrevZeroEndsTheChain) {
  FileText tables = Basic();
  tables.End(tables.Table({1, 2, 3}, "<</Size 4/Root 1 0 R/Prev 0>>"));
  ZosDoc fromTable(tables.Save("table.pdf"), "");
  EXPECT_EQ(TypeOf(fromTable, 3), "Page");

  FileText streams = Basic("", "%PDF-1.5\n");
  const std::vector<std::array<unsigned, 3>> records = {{0, 0, 255},
                                                        {1, static_cast<unsigned>(streams.Offset(1)), 0},
                                                        {1, static_cast<unsigned>(streams.Offset(2)), 0},
                                                        {1, static_cast<unsigned>(streams.Offset(3)), 0},
                                                        {1, static_cast<unsigned>(streams.Here()), 0}};
  streams.End(streams.XrefStream(4, records, "/Size 5/Root 1 0 R/Prev 0"));
  ZosDoc fromStream(streams.Save("stream.pdf"), "");
  EXPECT_EQ(TypeOf(fromStream, 3), "Page");
}

// Objects 4 and 5 live in object stream 6; the file's newest section is a classic table (as an update
// written by a library that writes only tables) whose Prev is a cross-reference stream.
TEST(ZosDoc, ReadsObjectStreamsThroughAnyMixOfSections) {
  FileText file = Basic("", "%PDF-1.5\n");
  const std::string members = "[4 5]<</Kind/Five>>";
  file.Object(6, "<</Type/ObjStm/N 2/First 8/Length 27>>\nstream\n4 0 5 5 " + members + "\nendstream");
  const auto streamAt = file.XrefStream(7,
                                        {{1, static_cast<unsigned>(file.Offset(1)), 0},
                                         {1, static_cast<unsigned>(file.Offset(2)), 0},
                                         {1, static_cast<unsigned>(file.Offset(3)), 0},
                                         {2, 6, 0},
                                         {2, 6, 1},
                                         {1, static_cast<unsigned>(file.Offset(6)), 0},
                                         {2, 6, 5}},
                                        "/Index[1 6 8 1]/Size 9/Root 1 0 R");
  file.Object(7, "<</Type/Page/Parent 2 0 R/MediaBox[0 0 1 1]>>");
  const auto table = file.Table({7}, "<</Size 9/Root 1 0 R/Prev " + std::to_string(streamAt) + ">>");
  file.End(table);
  ZosDoc doc(file.Save("mixed.pdf"), "");
  EXPECT_TRUE(doc.HasXrefStreams());
  EXPECT_EQ(doc.GetObject(4)->As<ZosArray>()->GetCount(), 2u);
  EXPECT_THROW(doc.GetObject(8), ZosDoc::InvalidPDFFile);  // an index beyond the stream's N
  EXPECT_EQ(TypeOf(doc, 3), "Page");
  EXPECT_EQ(doc.Get(doc.GetObject(5), "Kind")->As<ZosName>()->Value(), "Five");
  EXPECT_EQ(TypeOf(doc, 7), "Page");
}

// Objects 1 to 3 in the file, and `count` members from number 5 on in object stream 4, the member with index i
// written as body(i). The cross-reference stream's one-byte index fields wrap past 255 members; its own entry
// is free, so that it may stand beyond what its two-byte offsets reach (startxref finds it).
struct PackedFile {
  FileText file;
  std::string bodies;  // the members' text in the stream, end to end
};
template <class Body>
PackedFile WithObjectStream(std::uint32_t count, const Body& body) {
  constexpr std::uint32_t kFirstMember = 5;
  PackedFile packed{Basic("", "%PDF-1.5\n"), {}};
  std::string pairs;
  for (std::uint32_t i = 0; i < count; ++i) {
    pairs += std::to_string(kFirstMember + i) + " " + std::to_string(packed.bodies.size()) + " ";
    packed.bodies += body(i) + " ";
  }
  FileText& file = packed.file;
  const std::string data = pairs + packed.bodies;
  file.Object(4, "<</Type/ObjStm/N " + std::to_string(count) + "/First " + std::to_string(pairs.size()) + "/Length " +
                     std::to_string(data.size()) + ">>\nstream\n" + data + "\nendstream");
  std::vector<std::array<unsigned, 3>> records = {{0, 0, 255},
                                                  {1, static_cast<unsigned>(file.Offset(1)), 0},
                                                  {1, static_cast<unsigned>(file.Offset(2)), 0},
                                                  {1, static_cast<unsigned>(file.Offset(3)), 0},
                                                  {1, static_cast<unsigned>(file.Offset(4)), 0}};
  for (std::uint32_t i = 0; i < count; ++i) records.push_back({2, 4, i & 0xFF});
  const std::uint32_t xrefNumber = kFirstMember + count;
  records.push_back({0, 0, 0});
  file.End(file.XrefStream(xrefNumber, records, "/Size " + std::to_string(xrefNumber + 1) + "/Root 1 0 R"));
  return packed;
}

// The stream's own list decides which member carries a number: here a one-byte index field wraps for the
// 257th member, as a two-byte one does beyond 65,536 members.
TEST(ZosDoc, ObjectStreamMembersAreFoundByTheStreamsOwnList) {
  constexpr std::uint32_t kMembers = 257;
  constexpr std::uint32_t kFirstMember = 5;
  const PackedFile packed =
      WithObjectStream(kMembers, [](std::uint32_t i) { return std::to_string(kFirstMember + i); });
  ZosDoc doc(packed.file.Save("wrapped.pdf"), "");
  for (const std::uint32_t number : {kFirstMember, kFirstMember + 1, kFirstMember + kMembers - 1}) {
    const auto* member = doc.GetObject(number)->As<ZosInteger>();
    ASSERT_TRUE(member) << number;
    EXPECT_EQ(member->Value(), number);
  }
}

// The members of an object stream that holds more than the parsed-object cache are read twice through, as a
// rewrite's walk and then its writing read them: the stream is decoded once, so that its data, changed on disk
// after the first pass, is not read again.
TEST(ZosDoc, AnObjectStreamLargerThanTheObjectCacheIsDecodedOnce) {
  constexpr std::uint32_t kMembers = 12000;
  constexpr std::uint32_t kFirstMember = 5;
  const std::string text(200, 'a');
  const PackedFile packed = WithObjectStream(kMembers, [&](std::uint32_t) { return "(" + text + ")"; });
  const std::string path = packed.file.Save("large.pdf");

  ZosDoc doc(path, "");
  const auto readAll = [&] {
    std::uint32_t same = 0;
    for (std::uint32_t number = kFirstMember; number < kFirstMember + kMembers; ++number) {
      const auto* member = doc.GetObject(number)->As<ZosString>();
      same += member && member->Bytes() == text ? 1 : 0;
    }
    return same;
  };
  ASSERT_EQ(readAll(), kMembers);
  std::string changed = packed.file.Text();
  const std::size_t start = changed.find(packed.bodies);
  std::replace(changed.begin() + static_cast<std::ptrdiff_t>(start),
               changed.begin() + static_cast<std::ptrdiff_t>(start + packed.bodies.size()), 'a', 'b');
  std::fstream(path, std::ios::in | std::ios::out | std::ios::binary)
      .write(changed.data(), static_cast<std::streamsize>(changed.size()));
  EXPECT_EQ(readAll(), kMembers);
}

// A document read on from a file that adds an update to it: what the update left as it was stays as it was
// parsed; what it changed, and what was parsed together with something that it changed, is read anew.
TEST(ZosDoc, ReadingAnUpdateKeepsOnlyWhatTheUpdateLeft) {
  FileText file = Basic("", "%PDF-1.5\n");
  file.Object(4, "<</Length 5 0 R>>\nstream\nhello world\nendstream");
  file.Object(5, "11");
  file.Object(6, "<</Kept true>>");
  const std::string first = "8 0 9 13 <</Member 8>><</Member 9>>";
  file.Object(
      7, "<</Type/ObjStm/N 2/First 9/Length " + std::to_string(first.size()) + ">>\nstream\n" + first + "\nendstream");
  const std::string second = "12 0 <</Member 12>>";
  file.Object(10, "<</Type/ObjStm/N 1/First 5/Length 11 0 R>>\nstream\n" + second + "\nendstream");
  file.Object(11, std::to_string(second.size()));
  const auto at = [&](std::uint32_t number) { return static_cast<unsigned>(file.Offset(number)); };
  const auto streamAt = file.XrefStream(13,
                                        {{1, at(1), 0},
                                         {1, at(2), 0},
                                         {1, at(3), 0},
                                         {1, at(4), 0},
                                         {1, at(5), 0},
                                         {1, at(6), 0},
                                         {1, at(7), 0},
                                         {2, 7, 0},
                                         {2, 7, 1},
                                         {1, at(10), 0},
                                         {1, at(11), 0},
                                         {2, 10, 0},
                                         {1, static_cast<unsigned>(file.Here()), 0}},
                                        "/Index[1 13]/Size 14/Root 1 0 R");
  file.End(streamAt);
  const std::string original = file.Save("original.pdf");

  file.Object(3, "<</Type/Page/Parent 2 0 R/MediaBox[0 0 612 792]/Rotate 90>>");
  file.Object(5, "11");
  file.Object(9, "<</Member 9/Revised true>>");
  file.Object(11, std::to_string(second.size()));
  file.End(file.Table({3, 5, 9, 11}, "<</Size 14/Root 1 0 R/Prev " + std::to_string(streamAt) + ">>"));
  const std::string updated = file.Save("updated.pdf");

  ZosDoc doc(original, "");
  // Held, so that an object read anew cannot take the place of one let go.
  std::vector<ZosObjPtr> before;
  for (std::uint32_t number = 1; number <= 12; ++number) before.push_back(doc.GetObject(number));
  doc.ReadUpdate(updated, "");
  const auto kept = [&](std::uint32_t number) { return doc.GetObject(number) == before[number - 1]; };
  EXPECT_TRUE(kept(6));
  EXPECT_TRUE(kept(8));    // in an object stream that the update left
  EXPECT_FALSE(kept(3));   // revised
  EXPECT_FALSE(kept(4));   // its Length was revised
  EXPECT_FALSE(kept(12));  // its object stream's Length was revised
  EXPECT_TRUE(doc.Get(doc.GetObject(3), "Rotate"));
  EXPECT_EQ(doc.GetObject(4)->As<ZosStream>()->Data().Size(), 11u);
  EXPECT_TRUE(doc.Get(doc.GetObject(9), "Revised"));
  EXPECT_EQ(doc.Get(doc.GetObject(12), "Member")->As<ZosInteger>()->Value(), 12);
  EXPECT_EQ(doc.GetSize(), 14u);

  // An update whose chain never reaches the old sections is read whole, and keeps nothing.
  file.Object(6, "<</Other true>>");
  file.End(file.Table({1, 2, 3, 6}, "<</Size 7/Root 1 0 R>>"));
  const ZosObjPtr six = doc.GetObject(6);
  doc.ReadUpdate(file.Save("other.pdf"), "");
  EXPECT_NE(doc.GetObject(6), six);
  EXPECT_TRUE(doc.Get(doc.GetObject(6), "Other"));
  EXPECT_EQ(doc.GetSize(), 7u);
}

TEST(ZosDoc, ObjectsOutliveTheirDocument) {
  // Enough objects to fill several blocks of the document's node memory, and one too long for the first
  // window that it is parsed from, whose partial parse gives its nodes back before they are taken again.
  FileText file = Basic();
  constexpr std::uint32_t kCount = 3000;
  std::vector<std::uint32_t> numbers{1, 2, 3};
  for (std::uint32_t number = 4; number < kCount; ++number) {
    file.Object(number, "<</Name/N" + std::to_string(number) + "/Kids[" + std::to_string(number) + " 0 R 1.5]>>");
    numbers.push_back(number);
  }
  std::string longArray = "[";
  for (int i = 0; i < 2000; ++i) longArray += std::to_string(i) + " ";
  file.Object(kCount, longArray + "]");
  numbers.push_back(kCount);
  file.End(file.Table(numbers, "<</Size " + std::to_string(kCount + 1) + "/Root 1 0 R>>"));

  std::vector<ZosObjPtr> kept;
  {
    ZosDoc doc(file.Save("outlive.pdf"), "");
    for (std::uint32_t number = 4; number <= kCount; ++number) {
      const ZosObjPtr object = doc.GetObject(number);
      if (number % 7 == 0 || number == kCount) kept.push_back(object);
    }
  }
  for (const auto& object : kept) {
    if (const auto* array = object->As<ZosArray>()) {
      EXPECT_EQ(array->GetCount(), 2000u);
      EXPECT_EQ(array->Get(1999)->As<ZosInteger>()->Value(), 1999);
      continue;
    }
    const auto* dict = object->As<ZosDict>();
    ASSERT_NE(dict, nullptr);
    const std::uint32_t number = dict->Get("Kids")->As<ZosArray>()->Get(0)->As<ZosRef>()->Number();
    EXPECT_EQ(dict->Get("Name")->As<ZosName>()->Value(), "N" + std::to_string(number));
  }
  kept.clear();  // the last nodes go, and with them the memory they came from
}

TEST(ZosDoc, HybridFilesFindTheirHiddenObjects) {
  FileText file = Basic("", "%PDF-1.5\n");
  file.Object(5, "<</Type/ObjStm/N 1/First 4/Length 20>>\nstream\n4 0 <</Hidden true>>\nendstream");
  const auto hidden =
      file.XrefStream(6, {{2, 5, 0}, {1, static_cast<unsigned>(file.Offset(5)), 0}}, "/Index[4 2]/Size 7");
  const auto table = file.Table({1, 2, 3, 4}, "<</Size 7/Root 1 0 R/XRefStm " + std::to_string(hidden) + ">>");
  file.End(table);
  ZosDoc doc(file.Save("hybrid.pdf"), "");
  EXPECT_TRUE(doc.Get(doc.GetObject(4), "Hidden"));
}

TEST(ZosDoc, StreamDataRunsToEndstreamWhateverLengthSays) {
  for (const std::string length : {"/Length 3", "/Length 999999", "", "/Length 8 0 R"}) {
    FileText file = Basic();
    file.Object(4, "<<" + length + ">>\nstream\nabc endobj def\nendstream");
    file.Object(8, "3");
    const auto xref = file.Table({1, 2, 3, 4, 8}, "<</Size 9/Root 1 0 R>>");
    file.End(xref);
    ZosDoc doc(file.Save("length.pdf"), "");
    const auto stream = doc.GetObject(4);
    ASSERT_TRUE(stream->Is<ZosStream>()) << length;
    EXPECT_EQ(DecodeStreamData(&doc, *stream->As<ZosStream>()), "abc endobj def") << length;
  }
}

TEST(ZosDoc, StreamDataStartsAfterTheEndOfLineThatFollowsStream) {
  for (const std::string after : {"\n", "\r\n", "\r", "  \r\n", "\t\n"}) {
    FileText file = Basic();
    file.Object(4, "<</Length 4>>\nstream" + after + " q Q\nendstream");
    const auto xref = file.Table({1, 2, 3, 4}, "<</Size 5/Root 1 0 R>>");
    file.End(xref);
    ZosDoc doc(file.Save("eol.pdf"), "");
    EXPECT_EQ(DecodeStreamData(&doc, *doc.GetObject(4)->As<ZosStream>()), " q Q") << ::testing::PrintToString(after);
  }
}

// Objects are parsed from a window of the file that grows when an object runs past it. Where the window ends
// inside a reference, inside a dictionary or as the whole value of the object, or right after a stream's
// dictionary, the object is read again from a larger window rather than taken as it stands.
TEST(ZosDoc, ObjectsCutByTheReadingWindowAreReadWhole) {
  constexpr std::size_t kWindow = 4096;
  struct Case {
    const char* name;
    std::string open;  // the padding follows this and ends with `close`
    std::string close;
    std::string tail;  // the window ends after `cut` bytes of it
    std::size_t cut;
  };
  const Case cases[] = {
      {"reference", "<</Pad(", ")", "/Ref 3 0 R>>", 9},
      {"stream", "<</Pad(", ")", "/Length 3>>\nstream\nq Q\nendstream", 11},
      {"whole reference", "%", "\n", "3 0 R", 2},
      {"whole reference with a comment", "%", "\n", "3 %c\n0 R", 4},
  };
  for (const Case& c : cases) {
    FileText file = Basic();
    const std::string head = "4 0 obj\n" + c.open;
    const std::string padding(kWindow - head.size() - c.close.size() - c.cut, 'x');
    file.Object(4, c.open + padding + c.close + c.tail);
    const auto xref = file.Table({1, 2, 3, 4}, "<</Size 5/Root 1 0 R>>");
    file.End(xref);
    ZosDoc doc(file.Save("window.pdf"), "");
    const auto object = doc.GetObject(4);
    if (c.tail.starts_with("/Ref")) {
      const auto* ref = object->As<ZosDict>()->Get("Ref");
      ASSERT_TRUE(ref) << c.name;
      EXPECT_TRUE(ref->Is<ZosRef>()) << c.name;
    } else if (c.tail.starts_with("3")) {
      ASSERT_TRUE(object->Is<ZosRef>()) << c.name;
      EXPECT_EQ(object->As<ZosRef>()->Number(), 3u) << c.name;
    } else {
      ASSERT_TRUE(object->Is<ZosStream>()) << c.name;
      EXPECT_EQ(DecodeStreamData(&doc, *object->As<ZosStream>()), "q Q") << c.name;
    }
  }
}

// An object stream member is read up to where the next one begins; where that offset is wrong and cuts a
// reference after its number or generation, the member is read on.
TEST(ZosDoc, ObjectStreamMembersCutByAWrongOffsetAreReadWhole) {
  for (const std::string_view cut : {"3 ", "3 0 "}) {
    FileText file = Basic("", "%PDF-1.5\n");
    const std::string members = "3 0 R <</Kind/Five>>";
    const std::string pairs = "4 0 5 " + std::to_string(cut.size()) + " ";
    const std::string data = pairs + members;
    file.Object(6, "<</Type/ObjStm/N 2/First " + std::to_string(pairs.size()) + "/Length " +
                       std::to_string(data.size()) + ">>\nstream\n" + data + "\nendstream");
    file.End(file.XrefStream(7,
                             {{0, 0, 255},
                              {1, static_cast<unsigned>(file.Offset(1)), 0},
                              {1, static_cast<unsigned>(file.Offset(2)), 0},
                              {1, static_cast<unsigned>(file.Offset(3)), 0},
                              {2, 6, 0},
                              {2, 6, 1},
                              {1, static_cast<unsigned>(file.Offset(6)), 0},
                              {1, static_cast<unsigned>(file.Here()), 0}},
                             "/Size 8/Root 1 0 R"));
    ZosDoc doc(file.Save("members.pdf"), "");
    const auto member = doc.GetObject(4);
    ASSERT_TRUE(member->Is<ZosRef>()) << cut;
    EXPECT_EQ(member->As<ZosRef>()->Number(), 3u) << cut;
  }
}

// A file that shrinks while it is open holds objects and stream data no longer: what is gone cannot be read.
TEST(ZosDoc, WhatAFileLosesWhileOpenIsUnreadable) {
  FileText file = Basic();
  file.Object(4, "<</Length 3>>\nstream\nq Q\nendstream");
  file.Raw(std::string(std::size_t{70} * 1024, '%'));  // the object after it lies in the next block of the file
  file.Object(5, "<</Type/Metadata>>");
  const auto xref = file.Table({1, 2, 3, 4, 5}, "<</Size 6/Root 1 0 R>>");
  file.End(xref);
  const std::string path = file.Save("shrinking.pdf");
  ZosDoc doc(path, "");
  const ZosObjPtr stream = doc.GetObject(4);
  std::filesystem::resize_file(path, file.Offset(4) + 20);
  EXPECT_THROW(doc.GetObject(5), ZosDoc::InvalidPDFFile);
  EXPECT_THROW(stream->As<ZosStream>()->Data().Read(), ZosDoc::InvalidPDFFile);
}

TEST(ZosDoc, LongTrailersAndDirectInformationCount) {
  FileText file = Basic();
  const auto xref = file.Table({1, 2, 3}, "<</Size 4/Root 1 0 R/Info<</Title(" + std::string(3000, 't') + ")>>>>");
  file.End(xref);
  ZosDoc doc(file.Save("trailer.pdf"), "");
  ASSERT_TRUE(doc.GetInfo());
  EXPECT_EQ(doc.Get(doc.GetInfo(), "Title")->As<ZosString>()->Bytes().size(), 3000u);
}

TEST(ZosDoc, LoopsInTheFileEnd) {
  FileText file = Basic();
  file.Object(4, "<</Length 4 0 R>>\nstream\nq Q\nendstream");
  file.Object(5, "6 0 R");
  file.Object(6, "5 0 R");
  const auto xref = file.Here();
  file.Table({1, 2, 3, 4, 5, 6}, "<</Size 7/Root 1 0 R/Prev " + std::to_string(xref) + ">>");
  file.End(xref);
  ZosDoc doc(file.Save("loops.pdf"), "");
  EXPECT_EQ(DecodeStreamData(&doc, *doc.GetObject(4)->As<ZosStream>()), "q Q");
  EXPECT_TRUE(doc.Resolve(nullptr, doc.GetObject(5).get())->Is<ZosNull>());
}

// Each stream's Length names the next stream, so reading the first would need the whole chain read first.
TEST(ZosDoc, StreamsWhoseLengthsNameTheNextStreamStillRead) {
  constexpr std::uint32_t kChain = 100'000;
  FileText file = Basic();
  std::vector<std::uint32_t> numbers{1, 2, 3};
  for (std::uint32_t number = 4; number < 4 + kChain; ++number) {
    file.Object(number, "<</Length " + std::to_string(number + 1) + " 0 R>>\nstream\nq Q\nendstream");
    numbers.push_back(number);
  }
  const auto xref = file.Table(numbers, "<</Size " + std::to_string(4 + kChain) + "/Root 1 0 R>>");
  file.End(xref);
  ZosDoc doc(file.Save("chain.pdf"), "");
  EXPECT_EQ(DecodeStreamData(&doc, *doc.GetObject(4)->As<ZosStream>()), "q Q");
}

// The first-page section of a linearised file whose trailer has no Prev: the main table still counts, read
// from the offset that the linearisation dictionary's T gives.
TEST(ZosDoc, LinearisedFilesWithoutPrevReadTheirMainTable) {
  FileText file;
  file.Object(4, "<</Linearized 1/L 1000/O 3/E 100/N 1/T 0000>>");
  file.Object(3, kPage);
  file.Object(1, kCatalog);
  file.Object(2, kPages);
  std::string firstPage = "xref\n3 2\n";
  char line[32];
  for (const std::uint32_t number : {3u, 4u}) {
    std::snprintf(line, sizeof line, "%010llu 00000 n\r\n", static_cast<unsigned long long>(file.Offset(number)));
    firstPage += line;
  }
  const auto firstAt = file.Here();
  file.Raw(firstPage + "trailer\n<</Size 5/Root 1 0 R>>\n");
  const auto mainAt = file.Here();
  std::string main = "xref\n0 3\n0000000000 65535 f\r\n";
  for (const std::uint32_t number : {1u, 2u}) {
    std::snprintf(line, sizeof line, "%010llu 00000 n\r\n", static_cast<unsigned long long>(file.Offset(number)));
    main += line;
  }
  file.Raw(main + "trailer\n<</Size 3>>\n");
  file.End(firstAt);
  std::string text = file.Text();
  char t[8];
  std::snprintf(t, sizeof t, "%04llu", static_cast<unsigned long long>(mainAt + 10));
  text.replace(text.find("/T 0000") + 3, 4, t);
  ZosDoc doc(FileText::SaveText(text, "linearised.pdf"), "");
  EXPECT_EQ(TypeOf(doc, 1), "Catalog");
  EXPECT_EQ(TypeOf(doc, 2), "Pages");
  EXPECT_EQ(TypeOf(doc, 3), "Page");
}

// An encrypted document needs the first identifier string for its key, held directly or by reference.
TEST(ZosDoc, EncryptedFilesNeedAnIdentifierString) {
  const std::string encrypt =
      "<</Filter/Standard/V 1/R 2/P -4/O<" + std::string(64, '0') + ">/U<" + std::string(64, '0') + ">>>";
  for (const std::string id : {"", "/ID[1 (x)]", "/ID 6 0 R"}) {
    FileText file = Basic();
    file.Object(5, encrypt);
    file.Object(6, "[1 (x)]");
    const auto xref = file.Table({1, 2, 3, 5, 6}, "<</Size 7/Root 1 0 R/Encrypt 5 0 R" + id + ">>");
    file.End(xref);
    EXPECT_THROW(ZosDoc(file.Save("noid.pdf"), ""), ZosDoc::InvalidPDFFile) << id;
  }
  FileText file = Basic();
  file.Object(6, "[<0102> (second)]");
  const auto xref = file.Table({1, 2, 3, 6}, "<</Size 7/Root 1 0 R/ID 6 0 R>>");
  file.End(xref);
  ZosDoc doc(file.Save("indirectid.pdf"), "");
  EXPECT_EQ(doc.FirstId(), "\x01\x02");
  EXPECT_EQ(doc.SecondId(), "second");
}

// A stream dictionary names its filters in full: the abbreviations of inline images name none there.
TEST(ZosDoc, FiltersAreNamedInFull) {
  struct Case {
    std::string filter;
    std::string data;
    std::string message;  // empty: the data decodes to "abc"
  };
  for (const auto& [filter, data, message] :
       std::vector<Case>{{"/Filter/Fl", "abc", "Unknown filter Fl"},
                         {"/Filter[/ASCII85Decode/RL]", "!b#PJJ,~>", "Unknown filter RL"},
                         {"/Filter/AHx", "abc", "Unknown filter AHx"},
                         {"/Filter/ASCII85Decode", "@:E^~>", ""},
                         {"/Filter[/ASCII85Decode/RunLengthDecode]", "!b#PJJ,~>", ""},
                         {"/Filter[/ASCII85Decode 5]", "abc", "Unknown filter "},
                         {"/Filter 7", "abc", "Unknown filter "},
                         {"/Filter null", "abc", ""},
                         {"/Filter 9 0 R", "abc", ""}}) {
    FileText file = Basic();
    file.Object(4, "<<" + filter + "/Length " + std::to_string(data.size()) + ">>\nstream\n" + data + "\nendstream");
    const auto xref = file.Table({1, 2, 3, 4}, "<</Size 10/Root 1 0 R>>");
    file.End(xref);
    ZosDoc doc(file.Save("filter.pdf"), "");
    const auto* stream = doc.GetObject(4)->As<ZosStream>();
    ASSERT_TRUE(stream) << filter;
    if (message.empty()) {
      EXPECT_EQ(DecodeStreamData(&doc, *stream), "abc") << filter;
      continue;
    }
    try {
      DecodeStreamData(&doc, *stream);
      ADD_FAILURE() << filter;
    } catch (const ZosStream::UnknownFilter& error) {
      EXPECT_STREQ(error.Message(), message.c_str());
    }
  }
}

TEST(ZosDoc, RefusesWhatIsNoPdf) {
  FileText none("not a header\n");
  none.End(0);
  EXPECT_THROW(ZosDoc(none.Save("none.pdf"), ""), ZosDoc::InvalidPDFFile);
  FileText noXref = Basic();
  noXref.End(12345);
  EXPECT_THROW(ZosDoc(noXref.Save("noxref.pdf"), ""), ZosDoc::InvalidPDFFile);
  EXPECT_THROW(ZosDoc(::testing::TempDir() + "missing.pdf", ""), ZosDoc::UnableToOpenFile);
}

}  // namespace
}  // namespace zel::pivra::objects
