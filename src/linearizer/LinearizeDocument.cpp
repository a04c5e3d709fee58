// The layout of a linearised file (ISO 32000-1, Annex F): the header, the parameter dictionary and the
// first-page cross-reference section, both in room reserved for them, the hint stream, the first-page
// section, the main section and the main cross-reference section. The sections are written first, each into
// a part file, since the offsets in front of them depend on their lengths; then everything is joined.
#include "linearizer/LinearizeDocument.h"

#include <pivra/PDFProcessor.h>

#include "linearizer/FileFrame.h"
#include "linearizer/HintTableParts.h"
#include "linearizer/Linearizer.h"
#include "linearizer/PartFile.h"
#include "processor/core/CatchMap.h"
#include "processor/rewriting/RewriteFrame.h"
#include "processor/writing/CObjectsWriter.h"
#include "processor/writing/WorkFile.h"

namespace zel::pivra::processor {

namespace {

std::string HeaderText(objects::ZosDoc::Version version) {
  StringOutput header;
  WriteFileHeader(header, version);
  return header.text + "\n";
}

TrailerEntries MakeTrailer(const Linearizer& linearizer, const std::string& input) {
  const SourceDocument& source = linearizer.source;
  TrailerEntries trailer;
  trailer.firstNumber = linearizer.ParameterDictionaryNumber();
  trailer.catalog = linearizer.NewNumber(source.Catalog());
  trailer.info = linearizer.NewNumber(source.Info());
  trailer.encrypt = linearizer.NewNumber(source.Encrypt());
  trailer.total = linearizer.HintStreamNumber();
  // An encrypted document's file key was made with its first identifier, which therefore stays.
  trailer.firstId = source.Doc().FirstId();
  trailer.newId = MakeDocumentId(input);
  return trailer;
}

}  // namespace

void LinearizeDocument(const std::string& input, const std::string& output, const std::string& password) {
  RunBody(WrongPasswordIs::kInvalidPassword, [&] {
    objects::ZosDoc doc(input, password);
    if (doc.GetPermissions() != -4) throw CPDFProcException(prcResult::kOwnerPasswordRequired);
    SourceDocument source(doc);
    WorkFile work(output, {input});
    Linearizer linearizer(source);
    linearizer.Plan();

    const std::string header = HeaderText(doc.GetVersion());
    LinearizationValues values;
    values.number = linearizer.ParameterDictionaryNumber();
    values.firstPageObject = linearizer.FirstPageObjectNumber();
    values.pageCount = linearizer.pages.size();
    const std::uint64_t dictionaryOffset = header.size();
    const std::uint64_t firstXref = dictionaryOffset + WriteLinearizationDict(values).size() + 2;

    PartFile firstPage;
    PartFile main;
    linearizer.WriteFirstPageSection(firstPage);
    linearizer.WriteMainSection(main);
    const TrailerEntries trailer = MakeTrailer(linearizer, input);
    const std::uint64_t firstXrefLength = MeasureFirstPageXref(linearizer.firstPageOffsets, trailer);
    const std::uint64_t hintOffset = firstXref + firstXrefLength;
    // The hint tables count offsets as if the hint stream were not in the file, as ISO 32000-1, Annex F has it.
    linearizer.ShiftLocations(hintOffset, hintOffset + firstPage.Position());
    linearizer.BuildHintTables();
    const std::string hints = linearizer.WriteHintStream();
    const std::uint64_t mainStart = hintOffset + hints.size() + firstPage.Position();
    const std::uint64_t mainXref = mainStart + main.Position();
    const MainXref mainXrefSection(linearizer.mainOffsets.size(), firstXref);

    values.fileLength = HintItem(mainXref + mainXrefSection.Size());
    values.hintOffset = hintOffset;
    values.hintLength = hints.size();
    values.firstPageEnd = mainStart;
    values.mainXrefEntries = mainXref + mainXrefSection.EntriesOffset();
    const FirstPageLayout layout{dictionaryOffset, firstXref, firstXrefLength, hints.size(), mainXref};

    work.Append(header);
    work.Append(Padded(WriteLinearizationDict(values), firstXref - dictionaryOffset));
    work.Append(Padded(WriteFirstPageXref(linearizer.firstPageOffsets, layout, trailer), firstXrefLength));
    work.Append(hints);
    firstPage.CopyTo(work);
    main.CopyTo(work);
    mainXrefSection.WriteTo(work, linearizer.mainOffsets, mainStart);
    work.Commit();
  });
}

}  // namespace zel::pivra::processor
