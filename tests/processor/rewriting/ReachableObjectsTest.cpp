/*
 * Checks two ways of visiting the objects that can be reached from a start, and the renumbering
 * built on the set of numbers found. ReachableObjects goes breadth first and hands each object to
 * a callback; DepthFirstWalk records an order and marks what it has seen in a set owned by the
 * caller. A small fixture with cycles, a shared font and a missing object pins both orders, and a
 * very long chain shows that neither walk depends on the depth of the call stack.
 */
#include <gtest/gtest.h>

#include <vector>

#include "processor/rewriting/DepthFirstWalk.h"
#include "processor/rewriting/ObjectNumbers.h"
#include "processor/rewriting/ReachableObjects.h"
#include "support/PdfBuilder.h"
#include "support/ScratchFolder.h"

namespace zel::pivra::processor {
namespace {

using objects::ZosDoc;
using objects::ZosObj;
using Numbers = std::vector<std::uint32_t>;

// The document's size is a starting size for the set, not a limit: the fixture has eight objects,
// yet the missing 40 is inserted as well.
ObjectNumberSet ReachableFrom(std::uint32_t start, ZosDoc& doc) {
  ObjectNumberSet numbers(doc.GetSize());
  ReachableObjects reachable(doc);
  reachable.Start(start);
  reachable.Walk([&](std::uint32_t number, const ZosObj&) { numbers.Insert(number); });
  return numbers;
}

// 1 catalog, 2 pages, 3 and 4 pages pointing back to 2, 5 a content stream naming 6 in its data only,
// 7 a font shared by both pages, 8 unreferenced; the catalog also names the missing 40.
std::string Fixture(const testing::ScratchFolder& folder) {
  testing::PdfBuilder pdf;
  pdf.Add("<</Type/Catalog/Pages 2 0 R/Extra 40 0 R/Back 1 0 R>>");
  pdf.Add("<</Type/Pages/Kids[3 0 R 4 0 R]/Count 2>>");
  pdf.Add("<</Type/Page/Parent 2 0 R/Contents 5 0 R/Resources<</Font<</F 7 0 R>>>>>>");
  pdf.Add("<</Type/Page/Parent 2 0 R/Resources<</Font<</F 7 0 R>>>>>>");
  pdf.Add(testing::Stream("6 0 R"));
  pdf.Add("<</Hidden true>>");
  pdf.Add("<</Type/Font/Subtype/Type1/BaseFont/Helvetica/Back[2 0 R 1 0 R]>>");
  pdf.Add("<</Unreferenced true>>");
  const std::string path = folder.Path("walk.pdf");
  pdf.WriteTo(path);
  return path;
}

TEST(ReachableObjects, VisitsEachReachableObjectOnceBreadthFirst) {
  const testing::ScratchFolder folder;
  ZosDoc doc(Fixture(folder), "");
  ReachableObjects reachable(doc);
  reachable.Start(1);
  Numbers visited;
  reachable.Walk([&](std::uint32_t number, const ZosObj& object) {
    visited.push_back(number);
    EXPECT_EQ(object.Is<objects::ZosNull>(), number == 40);
  });
  // Object 1 queues 2 and 40, 2 queues 3 and 4, and 3 queues 5 and 7. References back to 1 and 2
  // add nothing, and neither does page 4's second mention of the font.
  EXPECT_EQ(visited, (Numbers{1, 2, 40, 3, 4, 5, 7}));  // not 6, named inside stream data only
  EXPECT_EQ(ReachableFrom(1, doc).Ascending(), (Numbers{1, 2, 3, 4, 5, 7, 40}));
}

TEST(ReachableObjects, RenumbersDenselyOrKeepsTheNumbers) {
  ObjectNumberSet numbers(10);
  // The second 3 is ignored, and 12 lies beyond the size of 10 given above; both cases must work.
  for (const std::uint32_t number : {12u, 3u, 7u, 3u}) numbers.Insert(number);
  EXPECT_EQ(numbers.Size(), 3u);
  const RenumberMap dense = BuildRenumberMap(numbers, 10, Numbering::kDense);
  const RenumberMap kept = BuildRenumberMap(numbers, 10, Numbering::kKeep);
  for (const auto& [old, next] : {std::pair{3u, 1u}, {7u, 2u}, {12u, 3u}}) {
    EXPECT_EQ(dense.Find(old), next);
    EXPECT_EQ(kept.Find(old), old);
  }
  // Zero means that there is no new number, both for a gap between members, 4, and for a number
  // past the highest, 13.
  EXPECT_EQ(dense.Find(4), 0u);
  EXPECT_EQ(dense.Find(13), 0u);
}

TEST(DepthFirstWalk, FollowsEachReferenceBeforeTheNextSiblingAndOnce) {
  const testing::ScratchFolder folder;
  ZosDoc doc(Fixture(folder), "");
  ObjectNumberSet visited(doc.GetSize());
  DepthFirstWalk walk(doc, visited);
  const objects::ZosObjPtr catalog = doc.GetObject(1);
  // Walks the catalog's entries rather than a reference to it, so object 1 is not yet marked when
  // the walk begins.
  for (const auto& [key, value] : catalog->As<objects::ZosDict>()->Entries()) WalkReachableEntry(key, *value, walk);
  // Pages leads to 2, then 3, whose contents 5 and font 7 come before its sibling 4. The font's
  // Back array reaches 1, still unmarked, and 1 brings in 40; only then does the walk return to 4.
  EXPECT_EQ(walk.Order(), (Numbers{2, 3, 5, 7, 1, 40, 4}));
  // A second walk from the same set finds nothing new.
  DepthFirstWalk again(doc, visited);
  WalkReachable(*catalog, again);
  EXPECT_TRUE(again.Order().empty());
}

TEST(ReachableWalks, EndOnChainsTooDeepForRecursion) {
  constexpr int kLength = 100000;
  testing::PdfBuilder pdf;
  pdf.Add("<</Type/Catalog/Next 2 0 R>>");
  for (int number = 2; number < kLength; ++number) pdf.Add("<</Next " + std::to_string(number + 1) + " 0 R>>");
  // The last object points back to the first, so the chain is also a loop of exactly kLength
  // objects.
  pdf.Add("[1 0 R]");
  const testing::ScratchFolder folder;
  const std::string path = folder.Path("chain.pdf");
  pdf.WriteTo(path);
  ZosDoc doc(path, "");
  EXPECT_EQ(ReachableFrom(1, doc).Size(), static_cast<std::size_t>(kLength));
  ObjectNumberSet depth(doc.GetSize());
  DepthFirstWalk walk(doc, depth);
  // Starting from a reference counts object 1 too, which makes the order as long as the chain,
  // with the deepest object last.
  WalkReachable(objects::ZosRef(1, 0), walk);
  EXPECT_EQ(walk.Order().size(), static_cast<std::size_t>(kLength));
  EXPECT_EQ(walk.Order().back(), static_cast<std::uint32_t>(kLength));
}

}  // namespace
}  // namespace zel::pivra::processor
