// The two tables that every hint stream has (ISO 32000-1, Annex F): where each page starts and
// how long it is, with the shared objects it uses, and the shared objects themselves.
#include "linearizer/HintTableParts.h"

namespace zel::pivra::processor {

// Finds the least and greatest values first, since the header gives the base and width that a
// reader needs to unpack the columns. It also sets linearizer.sharedIdBits, which
// WriteEmbeddedFileHintTable reads later, so this table has to be written before that one.
void WritePageOffsetHintTable(Linearizer& linearizer, const Linearizer::SharedObjectId& sharedId) {
  HintBitWriter& bits = linearizer.bits;
  const auto& pages = linearizer.pages;
  const ObjectGroups& sharedRefs = linearizer.pageSharedRefs;
  const auto [leastObjects, mostObjects] =
      LeastAndGreatestOf(pages.size(), [&](std::size_t page) { return linearizer.PageObjectCount(page); });
  const auto [leastLength, mostLength] = LeastAndGreatest(pages, [](const auto& page) { return page.length; });
  const auto mostRefs =
      LeastAndGreatestOf(pages.size(), [&](std::size_t page) { return sharedRefs.Size(page); }).second;
  const unsigned objectBits = BitsNeeded(mostObjects - leastObjects);
  // Each page stores its excess over the least: lengths 900, 1000 and 1300 are written as 0, 100
  // and 400, and the width has to hold 400.
  const unsigned lengthBits = BitsNeeded(mostLength - leastLength);
  // Reference counts have no least value in the header, so they are stored whole and the greatest
  // sets the width.
  const unsigned refBits = BitsNeeded(mostRefs);
  linearizer.sharedIdBits = BitsNeeded(linearizer.PageObjectCount(0) + linearizer.sharedObjects.size());

  bits.Write(HintItem(leastObjects), 32);
  bits.Write(HintItem(linearizer.firstPageLocation), 32);
  bits.Write(objectBits, 16);
  bits.Write(HintItem(leastLength), 32);
  bits.Write(lengthBits, 16);
  bits.Write(0, 32);  // least content stream offset
  bits.Write(0, 16);
  bits.Write(0, 32);  // least content stream length
  // The last column writes the page length differences a second time, so it takes their width.
  bits.Write(lengthBits, 16);
  bits.Write(refBits, 16);
  bits.Write(linearizer.sharedIdBits, 16);
  bits.Write(4, 16);  // the fractional position: a numerator of 4 bits over 8
  bits.Write(8, 16);

  const auto eachPage = [&](auto item) {
    for (std::size_t page = 0; page < pages.size(); ++page) item(page);
    bits.Align();
  };
  eachPage([&, least = leastObjects](std::size_t page) {
    bits.Write(linearizer.PageObjectCount(page) - least, objectBits);
  });
  eachPage([&, least = leastLength](std::size_t page) { bits.Write(pages[page].length - least, lengthBits); });
  eachPage([&](std::size_t page) { bits.Write(sharedRefs.Size(page), refBits); });
  eachPage([&](std::size_t page) {
    for (const std::uint32_t shared : sharedRefs.Numbers(page)) bits.Write(sharedId(shared), linearizer.sharedIdBits);
  });
  // Runs in the order of the ids above, so the nth position belongs to the nth id. Values reach 8,
  // which CollectPageResources gives to resources that the content never names, so 3 bits would
  // not do.
  eachPage([&](std::size_t page) {
    for (const std::uint8_t position : sharedRefs.Figures(page)) bits.Write(position, 4);
  });
  eachPage([&, least = leastLength](std::size_t page) { bits.Write(pages[page].length - least, lengthBits); });
}

// Groups are stored as the excess over the shortest: lengths 80, 50 and 65 give a least of 50 and
// entries 30, 0 and 15.
void WriteSharedObjectHintTable(Linearizer& linearizer) {
  HintBitWriter& bits = linearizer.bits;
  const auto& lengths = linearizer.groupLengths;
  const auto [least, most] = LeastAndGreatest(lengths, [](std::uint64_t length) { return length; });
  const unsigned groupBits = BitsNeeded(most - least);
  bits.Write(linearizer.firstSharedNumber, 32);
  bits.Write(HintItem(linearizer.firstSharedLocation), 32);
  bits.Write(HintItem(linearizer.PageObjectCount(0)), 32);
  bits.Write(HintItem(lengths.size()), 32);
  bits.Write(0, 16);  // every group is one object
  bits.Write(HintItem(least), 32);
  bits.Write(groupBits, 16);
  for (const std::uint64_t length : lengths) bits.Write(length - least, groupBits);
  bits.Align();
  // Every group takes its flag bit even when clear, because the column is read by position.
  for (std::size_t group = 0; group < lengths.size(); ++group) bits.Write(0, 1);  // no signatures
  bits.Align();
}

}  // namespace zel::pivra::processor
