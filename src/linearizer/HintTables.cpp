// The hint tables of the primary hint stream (ISO 32000-1, Annex F): page offsets, shared objects,
// thumbnails, the generic and extended generic tables, and the embedded file streams.
#include <pivra/PDFProcessor.h>

#include <algorithm>
#include <limits>

#include "linearizer/HintTableParts.h"

namespace zel::pivra::processor {

void HintBitWriter::Write(std::uint64_t value, unsigned width) {
  if (width < 64 && value >> width != 0) throw CPDFProcException(prcResult::kOutputOpenFailed);
  for (unsigned bit = width; bit-- > 0;) {
    if (bitsLeft_ == 0) {
      bytes_.push_back(0);
      bitsLeft_ = 8;
    }
    --bitsLeft_;
    if ((value >> bit) & 1U) bytes_.back() = static_cast<std::uint8_t>(bytes_.back() | (1U << bitsLeft_));
  }
}

unsigned BitsNeeded(std::uint64_t value) {
  unsigned bits = 0;
  for (; value != 0; value >>= 1) ++bits;
  return bits;
}

std::uint32_t HintItem(std::uint64_t value) {
  if (value > std::numeric_limits<std::uint32_t>::max()) throw CPDFProcException(prcResult::kOutputOpenFailed);
  return static_cast<std::uint32_t>(value);
}

Linearizer::SharedObjectId::SharedObjectId(const Linearizer& linearizer) : ids_(linearizer.source.TableSize()) {
  std::uint32_t next = 0;
  for (const std::uint32_t number : linearizer.pageObjects.Numbers(0)) ids_.Set(number, ++next);
  if (linearizer.outlinesFirst) {
    for (const std::uint32_t number : linearizer.outlineObjects) ids_.Set(number, ++next);
  }
  for (const std::uint32_t number : linearizer.sharedObjects) ids_.Set(number, ++next);
}

void Linearizer::BuildHintTables() {
  const SharedObjectId sharedId(*this);
  // Each table starts on a byte of its own; an absent one ends where the one before it ended.
  const auto end = [&](std::size_t table) { tableEnds[table] = bits.Bytes().size(); };
  WritePageOffsetHintTable(*this, sharedId);
  end(0);
  WriteSharedObjectHintTable(*this);
  end(1);
  if (firstThumbnailNumber > 0) WriteThumbnailHintTable(*this);
  end(2);
  if (outlineTable.count != 0) WriteGenericHintTable(bits, outlineTable);
  end(3);
  if (formTable.count != 0) WriteExtendedGenericHintTable(*this, formTable, formSharedRefs, sharedId);
  end(4);
  if (destinationTable.count != 0) WriteGenericHintTable(bits, destinationTable);
  end(5);
  if (pageLabelTable.count != 0) WriteGenericHintTable(bits, pageLabelTable);
  end(6);
  if (!embeddedFiles.empty()) WriteEmbeddedFileHintTable(*this, sharedId);
  end(7);
  if (infoTable.count != 0) WriteGenericHintTable(bits, infoTable);
}

}  // namespace zel::pivra::processor
