#include <gtest/gtest.h>
#include <pivra/PDFProcessor.h>

#include <regex>
#include <set>

#include "linearizer/Fixtures.h"
#include "linearizer/HintDecoder.h"
#include "linearizer/LinearizeDocument.h"
#include "objects/ZosDoc.h"
#include "objects/ZosPageTree.h"
#include "processor/pages/PageTree.h"
#include "processor/rewriting/Judges.h"
#include "support/PdfBuilder.h"

namespace zel::pivra::processor {
namespace {

using objects::ZosDict;
using objects::ZosDoc;
using objects::ZosObjPtr;
using testing::DecodeLinearizedFile;
using testing::LinearizedFile;
using testing::ScratchFolder;

// The offset of the first object header after the offset, in the file's cross-reference data.
std::uint64_t NextObjectOffset(const LinearizedFile& file, std::uint64_t offset) {
  std::uint64_t next = file.bytes.size();
  for (const auto& [number, at] : file.offsets) {
    if (at > offset && at < next) next = at;
  }
  return next;
}

// Every page of the hint tables starts at its page object and spans the objects it counts, numbered on from
// it; each shared identifier leads to an object that is there, as long as the table says, which the page uses.
void ExpectHintsMatchFile(const std::string& path) {
  const LinearizedFile file = DecodeLinearizedFile(path);
  EXPECT_EQ(file.parameters.at("L"), file.bytes.size());
  ZosDoc doc(path, "");
  const auto pages = objects::CollectPages(doc);
  ASSERT_EQ(file.pages.size(), pages.size());
  EXPECT_EQ(file.parameters.at("O"), pages.front().number);
  EXPECT_EQ(file.ObjectAt(file.parameters.at("H0")), file.offsets.rbegin()->first) << "the hint stream is last";
  const std::uint64_t whiteSpace = file.parameters.at("T");
  EXPECT_EQ(file.bytes.compare(whiteSpace, 21, "\n0000000000 65535 f \n"), 0);

  std::uint64_t location = file.firstPageLocation;
  for (std::size_t page = 0; page < pages.size(); ++page) {
    const testing::PageHints& hints = file.pages[page];
    const std::uint64_t start = file.FileOffset(location);
    ASSERT_EQ(file.ObjectAt(start), pages[page].number) << "page " << page;
    std::uint64_t end = start;
    for (std::uint64_t object = 0; object < hints.objects; ++object) {
      EXPECT_EQ(file.offsets.at(pages[page].number + object), end) << "page " << page << " object " << object;
      end = NextObjectOffset(file, end);
    }
    EXPECT_EQ(end - start, hints.length) << "page " << page;
    if (page == 0) {
      EXPECT_EQ(start + hints.length, file.parameters.at("E"));
    }
    location += hints.length;
  }

  const testing::SharedHints& shared = file.shared;
  ASSERT_EQ(shared.lengths.size(), shared.entries);
  EXPECT_EQ(shared.firstPageEntries, file.pages.front().objects);
  const auto locate = [&](std::uint64_t id, std::uint64_t& number) {
    const bool first = id < shared.firstPageEntries;
    std::uint64_t at = first ? file.firstPageLocation : shared.firstLocation;
    for (std::uint64_t before = first ? 0 : shared.firstPageEntries; before < id; ++before)
      at += shared.lengths[before];
    number = first ? pages.front().number + id : shared.firstNumber + id - shared.firstPageEntries;
    return file.FileOffset(at);
  };
  for (std::size_t page = 0; page < pages.size(); ++page) {
    const auto used = testing::ReachedFrom(doc, pages[page].number);
    for (const std::uint64_t id : file.pages[page].sharedIds) {
      ASSERT_LT(id, shared.entries);
      std::uint64_t number = 0;
      const std::uint64_t at = locate(id, number);
      EXPECT_EQ(file.ObjectAt(at), number) << "page " << page << " shared " << id;
      EXPECT_EQ(NextObjectOffset(file, at) - at, shared.lengths[id]) << "page " << page << " shared " << id;
      EXPECT_TRUE(used.contains(static_cast<std::uint32_t>(number))) << "page " << page << " does not use " << number;
    }
  }
}

const objects::ZosObj* Entry(ZosDoc& doc, const ZosObjPtr& dict, std::string_view key, ZosObjPtr& held) {
  held = doc.Get(dict, key);
  return held.get();
}

TEST(Linearize, HintTablesLeadToTheObjectsThatAreThere) {
  for (const char* mode : {"", "/PageMode/UseOutlines"}) {
    const ScratchFolder folder;
    const std::string output = folder.Path("out.pdf");
    LinearizeDocument(testing::FourPages(folder, mode), output, "");
    SCOPED_TRACE(mode);
    ExpectHintsMatchFile(output);
    // Of the optional tables only those of the outlines and the information are there, each of 16 bytes.
    const LinearizedFile file = DecodeLinearizedFile(output);
    std::set<std::string> keys;
    for (const auto& entry : file.hintKeys) keys.insert(entry.first);
    EXPECT_EQ(keys, (std::set<std::string>{"I", "O", "S"}));
    EXPECT_EQ(file.hintKeys.at("I"), file.hintKeys.at("O") + 16);
    if (testing::HaveProgram("qpdf")) {
      EXPECT_EQ(testing::QpdfLinearizationComplaints(output), "");
    }
    if (testing::HaveProgram("pdfinfo")) {
      EXPECT_TRUE(std::regex_search(testing::Output("pdfinfo '" + output + "'"), std::regex("Optimized: +yes")));
    }
  }
}

TEST(Linearize, WritesEveryReachableObjectOnceUnderItsNewNumber) {
  const ScratchFolder folder;
  const std::string output = folder.Path("out.pdf");
  LinearizeDocument(testing::FourPages(folder), output, "");
  std::uint32_t highest = 0;
  std::uint32_t count = 0;
  EXPECT_EQ(testing::ObjectsWrittenMoreThanOnce(testing::ReadFile(output), highest, count), "");
  // 26 objects reach from the catalog and the information, 99 names nothing and 26 is reached by nothing; the
  // parameter dictionary and the hint stream are new.
  EXPECT_EQ(count, 28u);
  EXPECT_EQ(highest, 28u);

  ZosDoc doc(output, "");
  const auto pages = objects::CollectPages(doc);
  ASSERT_EQ(pages.size(), 4u);
  ZosObjPtr held;
  ZosObjPtr inner;
  // What a page names under keys of no particular meaning to the layout is its own, renumbered.
  const auto* group = Entry(doc, pages[0].dict, "Group", held)->As<ZosDict>();
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->Get("S")->As<objects::ZosName>()->Value(), "Transparency");
  EXPECT_TRUE(Entry(doc, pages[2].dict, "Metadata", held)->Is<objects::ZosStream>());
  const ZosObjPtr piece = doc.Get(pages[3].dict, "PieceInfo");
  const ZosObjPtr privateData = doc.Get(doc.Get(piece, "Pivra"), "Private");
  ASSERT_TRUE(privateData && privateData->Is<ZosDict>());
  EXPECT_EQ(doc.Get(privateData, "Note")->As<objects::ZosString>()->Bytes(), "shared with the information");
  // The information names the same object, written once.
  const auto* viaPage = doc.Get(piece, "Pivra")->As<ZosDict>()->Get("Private")->As<objects::ZosRef>();
  const auto* viaInfo = doc.GetInfo()->As<ZosDict>()->Get("Extra")->As<objects::ZosRef>();
  ASSERT_TRUE(viaPage && viaInfo);
  EXPECT_EQ(viaPage->Number(), viaInfo->Number());
  EXPECT_EQ(doc.Get(doc.GetInfo(), "Title")->As<objects::ZosString>()->Bytes(), "Linearised (test)");
  // A reference to nothing is null.
  const auto* annotations = Entry(doc, pages[1].dict, "Annots", held)->As<objects::ZosArray>();
  ASSERT_NE(annotations, nullptr);
  EXPECT_TRUE(annotations->Get(1)->Is<objects::ZosNull>());
}

TEST(Linearize, PagesKeepWhatTheyInherit) {
  const ScratchFolder folder;
  const std::string output = folder.Path("out.pdf");
  LinearizeDocument(testing::FourPages(folder), output, "");
  ZosDoc doc(output, "");
  const auto pages = objects::CollectPages(doc);
  const int rotations[] = {90, 90, 90, 0};
  for (std::size_t page = 0; page < pages.size(); ++page) {
    const auto* own = pages[page].dict->As<ZosDict>();
    ASSERT_TRUE(own->Has("Rotate") && own->Has("MediaBox") && own->Has("Resources")) << page;
    EXPECT_EQ(GetPageRotate(doc, pages[page].dict), rotations[page]) << page;
  }
  // The node keeps nothing that its pages would inherit.
  const ZosObjPtr node = doc.GetObject(pages.front().parent);
  EXPECT_FALSE(node->As<ZosDict>()->Has("Rotate"));
  EXPECT_FALSE(node->As<ZosDict>()->Has("MediaBox"));
}

}  // namespace
}  // namespace zel::pivra::processor
