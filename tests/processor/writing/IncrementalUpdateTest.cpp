/*
 * Exercises IncrementalUpdate from opening an input, through revising its dictionaries, to Commit,
 * which puts the result at the output path. The results are read back with ZosDoc to see both the
 * changes and what had to survive them. Other tests follow the file beyond the update: its open
 * document passes to a DocumentHandOver, or its result goes into a StagedOutput that needs a
 * Commit of its own. The last two cover an update abandoned by an exception and an output path
 * that is a symbolic link to the input.
 */
#include <gtest/gtest.h>
#include <pivra/PDFProcessor.h>
#include <sys/stat.h>
#include <unistd.h>

#include "processor/writing/DocumentHandOver.h"
#include "processor/writing/IncrementalUpdate.h"
#include "processor/writing/StagedOutput.h"
#include "support/PdfBuilder.h"
#include "support/ScratchFolder.h"

namespace zel::pivra::processor {
namespace {

using objects::ZosDict;
using objects::ZosDoc;

// Writes in.pdf with pages 3 and 4 and a font dictionary held by reference as object 5. The
// information dictionary sits directly in the trailer, without a number. A prefix is put in front
// after the file is built, so the offsets in it count from the header and not from the first byte.
std::string TwoPages(const testing::ScratchFolder& folder, std::string_view prefix = "") {
  testing::PdfBuilder pdf;
  pdf.Add("<</Type/Catalog/Pages 2 0 R>>");
  pdf.Add("<</Type/Pages/Kids[3 0 R 4 0 R]/Count 2>>");
  pdf.Add("<</Type/Page/Parent 2 0 R/MediaBox[0 0 612 792]/Resources<</Font 5 0 R>>>>");
  pdf.Add("<</Type/Page/Parent 2 0 R/MediaBox[0 0 612 792]>>");
  pdf.Add("<</F1<</Type/Font/Subtype/Type1/BaseFont/Helvetica>>>>");
  const std::string path = folder.Path("in.pdf");
  testing::WriteFile(path, std::string(prefix) + pdf.Build("/Root 1 0 R/Info<</Title(direct)>>"));
  return path;
}

TEST(IncrementalUpdate, RevisesObjectsOnceAndChainsToTheInput) {
  const testing::ScratchFolder folder;
  // The second pass overwrites both files of the first and repeats the whole update with offsets
  // shifted by the junk.
  for (const std::string_view prefix : {"", "junk before the header\n"}) {
    const std::string input = TwoPages(folder, prefix);
    const std::string output = folder.Path("out.pdf");
    {
      IncrementalUpdate update(input, output);
      ZosDict& page = update.Revise(update.Page(0).number);
      page.Set("Rotate", std::make_unique<objects::ZosInteger>(90));
      // The font dictionary is held by reference: it is revised as the object it is.
      ZosDict* fonts = update.ReviseEntry(*update.ReviseEntry(page, "Resources"), "Font");
      fonts->Set("F2", std::make_unique<objects::ZosName>("Courier"));
      // Revising the same page again must give the dictionary already changed. Starting afresh
      // from the input would lose Rotate, which is checked below together with UserUnit.
      update.Revise(update.Page(0).number).Set("UserUnit", std::make_unique<objects::ZosInteger>(2));
      update.Commit();
    }
    ZosDoc doc(output, "");
    const auto pages = CollectPageList(doc);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_TRUE(doc.Get(pages[0].dict, "Rotate"));
    EXPECT_TRUE(doc.Get(pages[0].dict, "UserUnit"));
    EXPECT_TRUE(doc.Get(doc.Get(doc.Get(pages[0].dict, "Resources"), "Font"), "F2"));
    // A direct information dictionary has no object to point to, so the new trailer has to carry
    // it along for the title to be found.
    const auto info = doc.GetInfo();
    ASSERT_TRUE(info);
    EXPECT_EQ(doc.Get(info, "Title")->As<objects::ZosString>()->Bytes(), "direct");
    if (std::system("qpdf --version > /dev/null 2>&1") == 0) {
      EXPECT_EQ(std::system(("qpdf --check " + output + " > /dev/null").c_str()), 0) << prefix;
    }
  }
}

// The step after an update reads its file through the document that the update had open, and only that file.
TEST(IncrementalUpdate, LeavesItsDocumentToAnOpenHandOver) {
  const testing::ScratchFolder folder;
  const std::string input = TwoPages(folder);
  const std::string output = folder.Path("out.pdf");
  {
    // This update commits before any hand-over exists, so its document is not kept for later.
    IncrementalUpdate update(input, output);
    update.Commit();
  }
  DocumentHandOver handOver(output);
  EXPECT_FALSE(handOver.Take(output, ""));  // none was open when that update committed
  {
    IncrementalUpdate update(input, output);
    update.Revise(update.Page(1).number).Set("Rotate", std::make_unique<objects::ZosInteger>(180));
    update.Commit();
  }
  // Asking for another path gives nothing and does not use up the document, which is still there
  // for the right path below.
  EXPECT_FALSE(handOver.Take(input, ""));
  // The update holds a hole where the input's bytes are: they are read from the input.
  EXPECT_EQ(testing::ReadFile(output).substr(0, 5), std::string(5, '\0'));
  // The document has to be taken to read the result at this point, since the file alone lacks the
  // input's bytes.
  const std::unique_ptr<ZosDoc> doc = handOver.Take(output, "");
  ASSERT_TRUE(doc);
  const auto pages = CollectPageList(*doc);
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(doc->Get(pages[1].dict, "Rotate")->As<objects::ZosInteger>()->Value(), 180);
  EXPECT_FALSE(handOver.Take(output, ""));  // taken once
}

// A staged file takes an update's result in its place, and the output takes the staged file's at the end,
// with nothing left behind.
TEST(IncrementalUpdate, WritesIntoAStagedFile) {
  const testing::ScratchFolder folder;
  const std::string input = TwoPages(folder);
  const std::string output = folder.Path("out.pdf");
  // Declared outside the block so that the path can still be asked about once the staged file is
  // gone.
  std::string stagedPath;
  {
    StagedOutput staged(output, {input});
    stagedPath = staged.Path();
    EXPECT_TRUE(StagedOutput::IsStaged(stagedPath));
    EXPECT_FALSE(StagedOutput::IsStaged(output));
    IncrementalUpdate update(input, stagedPath);
    update.Revise(update.Page(0).number).Set("Rotate", std::make_unique<objects::ZosInteger>(90));
    update.Commit();
    EXPECT_EQ(folder.Count(), 2);  // the input and the staged file
    // The order matters: the update's Commit fills the staged file, and this one moves it to the
    // output, which did not exist until now.
    staged.Commit();
  }
  EXPECT_FALSE(StagedOutput::IsStaged(stagedPath));
  EXPECT_EQ(folder.Count(), 2);  // the input and the output
  ZosDoc doc(output, "");
  EXPECT_TRUE(doc.Get(CollectPageList(doc)[0].dict, "Rotate"));
}

TEST(IncrementalUpdate, AFailureLeavesTheOutputAsItWas) {
  const testing::ScratchFolder folder;
  const std::string input = TwoPages(folder);
  const std::string output = folder.Path("out.pdf");
  testing::WriteFile(output, "earlier");
  try {
    IncrementalUpdate update(input, output);
    // A valid change comes first, so the failure on 99 strikes an update that already has
    // something pending. The exception then destroys the update before the output is checked.
    update.Revise(5).Set("X", std::make_unique<objects::ZosNull>());
    update.Revise(99);  // no such dictionary
    ADD_FAILURE();
  } catch (const CPDFProcException& failure) {
    EXPECT_EQ(failure.GetErrorCode(), prcResult::kInvalidFileFormat);
  }
  EXPECT_EQ(testing::ReadFile(output), "earlier");
  EXPECT_EQ(folder.Count(), 2);  // no work file left behind
}

TEST(IncrementalUpdate, ReplacesTheFileALinkNamesAndKeepsItsPermissions) {
  const testing::ScratchFolder folder;
  const std::string input = TwoPages(folder);
  // Group read without access for others is not what a new file usually gets, so finding it at the
  // end means that it was carried over.
  ASSERT_EQ(::chmod(input.c_str(), 0640), 0);
  const std::string link = folder.Path("link.pdf");
  ASSERT_EQ(::symlink(input.c_str(), link.c_str()), 0);
  {
    // Input and output are one file under two names, and the "/./" makes the spelling differ from
    // the link's own path as well.
    IncrementalUpdate update(input, folder.Root() + "/./link.pdf");
    update.Revise(1).Set("PageMode", std::make_unique<objects::ZosName>("UseNone"));
    update.Commit();
  }
  struct stat status {};
  // lstat looks at the link itself: had the result been moved over the link, a regular file would
  // be found here. The stat below follows the name to the real file.
  ASSERT_EQ(::lstat(link.c_str(), &status), 0);
  EXPECT_TRUE(S_ISLNK(status.st_mode));
  ASSERT_EQ(::stat(input.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0640u);
  ZosDoc doc(input, "");
  EXPECT_TRUE(doc.Get(doc.GetRoot(), "PageMode"));
}

}  // namespace
}  // namespace zel::pivra::processor
