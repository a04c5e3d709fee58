// Writes the two sections that hold the document's objects, each object under its new number, and records
// the places and lengths that the hint tables and the cross-reference sections need.
#include "linearizer/HintTableParts.h"
#include "linearizer/Linearizer.h"
#include "linearizer/ObjectRenumbering.h"
#include "processor/writing/CObjectsWriter.h"

namespace zel::pivra::processor {

using objects::ZosObjPtr;

namespace {

class SectionWriter {
 public:
  SectionWriter(Linearizer& linearizer, PdfOutput& output, std::vector<std::uint32_t>& offsets)
      : linearizer_(linearizer),
        output_(output),
        offsets_(offsets),
        modifier_(linearizer.renumbering, linearizer.source.Doc(), linearizer.source.Encrypt()) {}

  std::uint64_t Position() const { return output_.Position(); }

  // Writes the input's object under its new number; returns the bytes it takes.
  std::uint64_t WriteObject(std::uint32_t number) {
    SourceDocument& source = linearizer_.source;
    // As the planning saw it: what it refers to is what the planning placed, and a stream's Length is true.
    const ZosObjPtr object = source.FetchToWrite(number);
    const std::uint32_t newNumber = linearizer_.NewNumber(number);
    const std::uint64_t start = Position();
    // The sections' offsets are kept here, for the cross-reference sections that this file lays out itself.
    WriteIndirectObject(output_, {newNumber, 0}, *object, modifier_.For(number, newNumber));
    offsets_.push_back(HintItem(start));
    return Position() - start;
  }

  // Writes the objects in order; their lengths go to `lengths` when it is given.
  std::uint64_t WriteAll(std::span<const std::uint32_t> list, std::vector<std::uint64_t>* lengths = nullptr) {
    const std::uint64_t start = Position();
    for (const std::uint32_t number : list) {
      const std::uint64_t length = WriteObject(number);
      if (lengths) lengths->push_back(length);
    }
    return Position() - start;
  }

  // A group that a generic hint table describes.
  void WriteGroup(std::span<const std::uint32_t> list, GenericHintRecord& table,
                  std::vector<std::uint64_t>* lengths = nullptr) {
    if (list.empty()) return;
    table.count = static_cast<std::uint32_t>(list.size());
    table.location = Position();
    table.length = WriteAll(list, lengths);
  }

 private:
  Linearizer& linearizer_;
  PdfOutput& output_;
  std::vector<std::uint32_t>& offsets_;
  RenumberingModifier modifier_;
};

}  // namespace

void Linearizer::WriteFirstPageSection(PdfOutput& output) {
  SectionWriter section(*this, output, firstPageOffsets);
  section.WriteObject(source.Catalog());
  // The document-level objects stay ahead of the first page, outside its hint entries: the page offset hint
  // table of ISO 32000-1, Annex F counts the first page from its page object.
  section.WriteAll(documentObjects);
  firstPageLocation = section.Position();
  section.WriteAll(pageObjects.Numbers(0), &groupLengths);
  if (outlinesFirst) section.WriteGroup(outlineObjects, outlineTable, &groupLengths);
  pages.front().length = section.Position() - firstPageLocation;
}

void Linearizer::WriteMainSection(PdfOutput& output) {
  // The main section holds the objects numbered ahead of the parameter dictionary.
  mainOffsets.reserve(ParameterDictionaryNumber() - 1);
  SectionWriter section(*this, output, mainOffsets);
  for (std::size_t page = 1; page < pages.size(); ++page)
    pages[page].length = section.WriteAll(pageObjects.Numbers(page));
  if (!sharedObjects.empty()) firstSharedLocation = section.Position();
  section.WriteAll(sharedObjects, &groupLengths);
  if (firstEmbeddedFileNumber > 0) firstEmbeddedFileLocation = section.Position();
  for (EmbeddedFileHintRecord& file : embeddedFiles) file.length = section.WriteAll(file.objects, &groupLengths);
  section.WriteAll(otherObjects);
  if (!outlinesFirst) section.WriteGroup(outlineObjects, outlineTable);
  section.WriteGroup(destinationObjects, destinationTable);
  section.WriteGroup(pageLabelObjects, pageLabelTable);
  section.WriteGroup(formObjects, formTable);
  if (firstThumbnailNumber > 0) firstThumbnailLocation = section.Position();
  for (std::size_t page = 0; page < pages.size(); ++page) {
    if (pageThumbnails.Size(page) != 0) thumbnailLengths.push_back(section.WriteAll(pageThumbnails.Numbers(page)));
  }
  if (!thumbnailSharedObjects.empty()) firstThumbnailSharedLocation = section.Position();
  thumbnailSharedLength = section.WriteAll(thumbnailSharedObjects);
  if (!infoObjects.empty()) infoTable.firstObject = NewNumber(infoObjects.front());
  section.WriteGroup(infoObjects, infoTable);

  // The embedded files, written right after the shared objects, count among the shared entries (and the
  // outlines written with the first page among its objects: PageObjectCount).
  for (const EmbeddedFileHintRecord& file : embeddedFiles) {
    sharedObjects.insert(sharedObjects.end(), file.objects.begin(), file.objects.end());
  }
  // Without shared objects proper, the shared entries after the first page's begin with the embedded files.
  if (firstSharedNumber == 0 && firstEmbeddedFileNumber != 0) {
    firstSharedNumber = firstEmbeddedFileNumber;
    firstSharedLocation = firstEmbeddedFileLocation;
  }
}

std::size_t Linearizer::PageObjectCount(std::size_t page) const {
  const std::size_t outlines = page == 0 && outlinesFirst ? outlineObjects.size() : 0;
  return pageObjects.Size(page) + outlines;
}

void Linearizer::ShiftLocations(std::uint64_t firstPageSection, std::uint64_t mainSection) {
  const auto shift = [](std::uint64_t& location, bool present, std::uint64_t by) {
    if (present) location += by;
  };
  firstPageLocation += firstPageSection;
  shift(outlineTable.location, outlineTable.count > 0, outlinesFirst ? firstPageSection : mainSection);
  shift(firstSharedLocation, firstSharedNumber > 0, mainSection);
  shift(firstEmbeddedFileLocation, firstEmbeddedFileNumber > 0, mainSection);
  for (GenericHintRecord* table : {&destinationTable, &pageLabelTable, &formTable, &infoTable}) {
    shift(table->location, table->count > 0, mainSection);
  }
  shift(firstThumbnailLocation, firstThumbnailNumber > 0, mainSection);
  shift(firstThumbnailSharedLocation, firstThumbnailSharedNumber > 0, mainSection);
}

}  // namespace zel::pivra::processor
