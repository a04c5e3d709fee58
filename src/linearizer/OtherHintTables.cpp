// The optional tables of the hint stream (ISO 32000-1, Annex F): thumbnails, the groups of
// the generic and extended generic format, and the embedded file streams.
#include "linearizer/HintTableParts.h"

namespace zel::pivra::processor {

// Works in two passes, because the header holds the bit widths of the columns after it: the loop
// finds the pages with a thumbnail and the gaps between them, then header and columns are written.
void WriteThumbnailHintTable(Linearizer& linearizer) {
  HintBitWriter& bits = linearizer.bits;
  const ObjectGroups& thumbnails = linearizer.pageThumbnails;
  std::vector<std::size_t> withThumbnail;
  std::vector<std::uint64_t> skipped;  // pages without one just before each page with one
  std::uint64_t run = 0;
  std::uint64_t longestRun = 0;
  for (std::size_t page = 0; page < linearizer.pages.size(); ++page) {
    if (thumbnails.Size(page) == 0) {
      // A run after the last thumbnail still counts towards the width, though it gets no entry in
      // skipped.
      longestRun = std::max(longestRun, ++run);
      continue;
    }
    withThumbnail.push_back(page);
    // With thumbnails on pages 0, 3 and 4 of six, skipped becomes 0, 2, 0 and the longest run is
    // 2.
    skipped.push_back(run);
    run = 0;
  }
  // Lengths of the pages with a thumbnail, in page order as the thumbnails were written.
  const std::vector<std::uint64_t>& lengths = linearizer.thumbnailLengths;
  const auto [leastLength, mostLength] = LeastAndGreatest(lengths, [](std::uint64_t length) { return length; });
  const auto [leastObjects, mostObjects] =
      LeastAndGreatest(withThumbnail, [&](std::size_t page) { return thumbnails.Size(page); });
  const unsigned skipBits = BitsNeeded(longestRun);
  const unsigned lengthBits = BitsNeeded(mostLength - leastLength);
  const unsigned objectBits = BitsNeeded(mostObjects - leastObjects);

  bits.Write(linearizer.firstThumbnailNumber, 32);
  bits.Write(HintItem(linearizer.firstThumbnailLocation), 32);
  bits.Write(HintItem(withThumbnail.size()), 32);
  bits.Write(skipBits, 16);
  bits.Write(HintItem(leastLength), 32);
  bits.Write(lengthBits, 16);
  bits.Write(HintItem(leastObjects), 32);
  bits.Write(objectBits, 16);
  bits.Write(linearizer.firstThumbnailSharedNumber, 32);
  bits.Write(HintItem(linearizer.firstThumbnailSharedLocation), 32);
  bits.Write(HintItem(linearizer.thumbnailSharedObjects.size()), 32);
  bits.Write(HintItem(linearizer.thumbnailSharedLength), 32);
  // Runs are stored whole, while the two columns below hold the excess over the least value in the
  // header: object counts 2 and 5 become 0 and 3.
  for (const std::uint64_t count : skipped) bits.Write(count, skipBits);
  bits.Align();
  for (const std::size_t page : withThumbnail) bits.Write(thumbnails.Size(page) - leastObjects, objectBits);
  bits.Align();
  for (const std::uint64_t length : lengths) bits.Write(length - leastLength, lengthBits);
  bits.Align();
}

// These four fields also open the extended table, so a change here alters both formats.
void WriteGenericHintTable(HintBitWriter& bits, const GenericHintRecord& table) {
  bits.Write(table.firstObject, 32);
  bits.Write(HintItem(table.location), 32);
  bits.Write(table.count, 32);
  bits.Write(HintItem(table.length), 32);
}

void WriteExtendedGenericHintTable(Linearizer& linearizer, const GenericHintRecord& table, const ObjectList& references,
                                   const Linearizer::SharedObjectId& sharedId) {
  HintBitWriter& bits = linearizer.bits;
  WriteGenericHintTable(bits, table);
  bits.Write(HintItem(references.size()), 32);
  // Shared ids count over the first page's objects and the shared ones together, the same sum that
  // WritePageOffsetHintTable uses for sharedIdBits. Without references the width is 0 and no id is
  // written.
  const unsigned width =
      references.empty() ? 0 : BitsNeeded(linearizer.PageObjectCount(0) + linearizer.sharedObjects.size());
  bits.Write(width, 16);
  for (const std::uint32_t reference : references) bits.Write(sharedId(reference), width);
  bits.Align();
}

// Must come after WritePageOffsetHintTable, which sets the sharedIdBits used for the last column.
// The header has no least values here, so each column stores whole values and only the greatest
// one decides its width.
void WriteEmbeddedFileHintTable(Linearizer& linearizer, const Linearizer::SharedObjectId& sharedId) {
  HintBitWriter& bits = linearizer.bits;
  const auto& files = linearizer.embeddedFiles;
  const auto number = LeastAndGreatest(files, [](const auto& file) { return file.objectNumber; }).second;
  const auto count = LeastAndGreatest(files, [](const auto& file) { return file.objects.size(); }).second;
  const auto length = LeastAndGreatest(files, [](const auto& file) { return file.length; }).second;
  const auto refs = LeastAndGreatest(files, [](const auto& file) { return file.sharedRefs.size(); }).second;
  const unsigned numberBits = BitsNeeded(number);
  const unsigned countBits = BitsNeeded(count);
  const unsigned lengthBits = BitsNeeded(length);
  const unsigned refBits = BitsNeeded(refs);

  bits.Write(linearizer.firstEmbeddedFileNumber, 32);
  bits.Write(HintItem(linearizer.firstEmbeddedFileLocation), 32);
  bits.Write(HintItem(files.size()), 32);
  bits.Write(numberBits, 16);
  bits.Write(countBits, 16);
  bits.Write(lengthBits, 16);
  bits.Write(refBits, 16);
  // Lays the table out column by column: one item for every file, then the alignment before the
  // next column begins.
  const auto eachFile = [&](auto item) {
    for (const EmbeddedFileHintRecord& file : files) item(file);
    bits.Align();
  };
  // Renumber replaces the source number in the record with the new one, so the table can be
  // written only after it.
  eachFile([&](const EmbeddedFileHintRecord& file) { bits.Write(file.objectNumber, numberBits); });
  eachFile([&](const EmbeddedFileHintRecord& file) { bits.Write(file.objects.size(), countBits); });
  eachFile([&](const EmbeddedFileHintRecord& file) { bits.Write(HintItem(file.length), lengthBits); });
  eachFile([&](const EmbeddedFileHintRecord& file) { bits.Write(file.sharedRefs.size(), refBits); });
  // The ids of all files follow one another without a separator, and the counts in the column
  // before tell where each file's ids end: counts 2, 0, 1 mean that the third id belongs to the
  // third file.
  eachFile([&](const EmbeddedFileHintRecord& file) {
    for (const std::uint32_t reference : file.sharedRefs) bits.Write(sharedId(reference), linearizer.sharedIdBits);
  });
}

}  // namespace zel::pivra::processor
