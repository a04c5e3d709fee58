/*
 * Exercises reading and rewriting a PDF's information dictionary and its XMP metadata, using files
 * in a scratch folder. The writing tests build a small input, run one of the two writers and
 * reopen the output with ZosDoc to compare texts, object numbers and bytes. qpdf and pdfinfo act
 * as outside judges where they are installed; without them only their checks drop out. Values are
 * passed by position as title, author, subject, keywords, creator tool and producer, and an absent
 * value means something different from an empty text.
 */
#include <gtest/gtest.h>
#include <pivra/PDFProcessor.h>

#include <cstdlib>

#include "objects/ZosDoc.h"
#include "objects/ZosStreamDecoder.h"
#include "processor/info/DocumentInfo.h"
#include "processor/info/TextString.h"
#include "processor/info/XmpPacket.h"
#include "support/PdfBuilder.h"
#include "support/ResultCode.h"
#include "support/ScratchFolder.h"

namespace zel::pivra::processor {
namespace {

using objects::ZosDoc;
using objects::ZosObjPtr;

// Whether a judge is installed: the probe is a command that only asks for its version.
bool HaveTool(const std::string& probe) { return std::system((probe + " > /dev/null 2>&1").c_str()) == 0; }
// HaveTool takes exit status 0 as installed; a shell that cannot find the command returns a
// nonzero status.
const char* const kQpdf = "qpdf --version";
const char* const kPdfinfo = "pdfinfo -v";

void ExpectValidForQpdf(const std::string& path) {
  if (!HaveTool(kQpdf)) return;
  // qpdf ends with 0 only when it finds neither errors nor warnings, so an output that it can
  // merely repair fails here too.
  EXPECT_EQ(std::system(("qpdf --check " + path + " > /dev/null 2>&1").c_str()), 0) << path;
}

// What pdfinfo reports for the key, as UTF-8; empty when Poppler is missing.
std::string PopplerInfo(const std::string& path, const std::string& key) {
  // sed prints only the line that starts with the key and a colon, and strips both with the spaces
  // after them: "Title:   X" becomes "X".
  const std::string command = "pdfinfo -enc UTF-8 " + path + " 2>/dev/null | sed -n 's/^" + key + ": *//p'";
  std::string text;
  // The output may be longer than the buffer, so reading goes on until fread returns 0. A failed
  // popen leaves the text empty.
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[256];
    while (const std::size_t read = std::fread(buffer, 1, sizeof buffer, pipe)) text.append(buffer, read);
    ::pclose(pipe);
  }
  while (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

// One page, with the information dictionary as object 4 when it is given.
std::string Document(const testing::ScratchFolder& folder, std::string_view info, std::string_view name = "in.pdf") {
  // The simple document uses objects 1 to 3 for the catalog, the page tree node and the page, so
  // the next two objects added get the numbers 4 and 5.
  testing::PdfBuilder pdf = testing::SimpleDocument(1);
  const std::string path = folder.Path(name);
  if (info.empty()) {
    pdf.WriteTo(path);
  } else {
    pdf.Add(info);
    // Object 5 lets a test hold an entry by reference, as /Author 5 0 R does.
    pdf.Add("(Ann)");
    pdf.WriteTo(path, "/Root 1 0 R/Info 4 0 R");
  }
  return path;
}

// Gives the stored bytes without decoding them. A missing key and a value that is no string both
// give "(none)", which keeps them apart from an empty string.
std::string StringOf(ZosDoc& doc, const ZosObjPtr& dict, std::string_view key) {
  const auto value = doc.Get(dict, key);
  const auto* string = value ? value->As<objects::ZosString>() : nullptr;
  return string ? string->Bytes() : "(none)";
}

using testing::CodeOf;

TEST(DocumentInfo, ReadsTheSixTextsAsStored) {
  const testing::ScratchFolder folder;
  const std::string input =
      Document(folder, "<</Title<FEFF00410042>/Author 5 0 R/Subject/NotAString/Keywords(caf\\351 \\204)/Producer()>>");
  // FEFF is the byte order mark and 0041 0042 are "AB". In Keywords the octal escapes \351 and
  // \204 are the bytes E9 and 84, which PDFDocEncoding reads as é and an em dash. A name where a
  // string belongs, an empty string and a missing entry all read as empty text.
  EXPECT_EQ(GetDocumentInfoOfFile(input, ""), (DocumentInfoTexts{u"AB", u"Ann", u"", u"café —", u"", u""}));
  // Without an information dictionary the result is empty texts, not a failure.
  EXPECT_EQ(GetDocumentInfoOfFile(Document(folder, "", "bare.pdf"), ""), DocumentInfoTexts{});
}

TEST(DocumentInfo, RevisesTheDictionaryAndKeepsItsOtherEntries) {
  const testing::ScratchFolder folder;
  const std::string input = Document(folder, "<</Title(old)/Author(Old)/Subject(S)/CreationDate(D:2020)/Custom/Name>>");
  const std::string before = testing::ReadFile(input);
  const std::string output = folder.Path("out.pdf");
  // A text replaces or adds its entry, an absent value leaves the entry alone and an empty text
  // removes it. So Title changes, Author stays "Old", Subject goes and Producer is new.
  SetDocumentInfoBody(input, output, {u"Zpráva 😀", std::nullopt, u"", std::nullopt, std::nullopt, u"Pivra"});
  EXPECT_EQ(testing::ReadFile(input), before);
  // The output may be its own input.
  SetDocumentInfoBody(output, output, {std::nullopt, u"Ann & <b>", std::nullopt, std::nullopt, std::nullopt});
  {
    // The second call gave five values, so its sixth is absent and the Producer written by the
    // first call must survive.
    ZosDoc doc(output, "");
    const auto info = doc.GetInfo();
    ASSERT_TRUE(info && info->Is<objects::ZosDict>());
    EXPECT_EQ(doc.Trailer().Get("Info")->As<objects::ZosRef>()->Number(), 4u);  // under its own number
    EXPECT_EQ(StringOf(doc, info, "Title"), EncodeUtf16TextString(u"Zpráva 😀"));
    EXPECT_EQ(StringOf(doc, info, "Author"), EncodeUtf16TextString(u"Ann & <b>"));
    EXPECT_EQ(StringOf(doc, info, "Subject"), "(none)");
    EXPECT_EQ(StringOf(doc, info, "CreationDate"), "D:2020");
    EXPECT_EQ(doc.Get(info, "Custom")->As<objects::ZosName>()->Value(), "Name");
    // The other entries first, then the six in key order.
    std::vector<std::string> keys;
    for (const auto& [key, value] : info->As<objects::ZosDict>()->Entries()) keys.push_back(key);
    // The input's order was Title, Author, Subject, CreationDate, Custom. The entries among the
    // six therefore move behind the others even when only their values change.
    EXPECT_EQ(keys, (std::vector<std::string>{"CreationDate", "Custom", "Title", "Author", "Producer"}));
  }
  ExpectValidForQpdf(output);
  if (HaveTool(kPdfinfo)) {
    EXPECT_EQ(PopplerInfo(output, "Title"), "Zpráva 😀");
    EXPECT_EQ(PopplerInfo(output, "Author"), "Ann & <b>");
    EXPECT_EQ(PopplerInfo(output, "Producer"), "Pivra");
  }
}

TEST(DocumentInfo, MakesADictionaryWhenThereIsNone) {
  const testing::ScratchFolder folder;
  const std::string input = Document(folder, "");
  const std::string output = folder.Path("out.pdf");
  SetDocumentInfoBody(input, output, {std::nullopt, std::nullopt, std::nullopt, u"k1, k2"});
  ZosDoc doc(output, "");
  // GetInfo finds the new dictionary only if the output's trailer has gained a reference to it.
  EXPECT_EQ(StringOf(doc, doc.GetInfo(), "Keywords"), EncodeUtf16TextString(u"k1, k2"));
  ExpectValidForQpdf(output);
  if (HaveTool(kPdfinfo)) {
    EXPECT_EQ(PopplerInfo(output, "Keywords"), "k1, k2");
  }
}

TEST(DocumentInfo, WithEveryValueAbsentTheOutputIsACopy) {
  const testing::ScratchFolder folder;
  const std::string input = Document(folder, "<</Title(kept)>>");
  const std::string output = folder.Path("out.pdf");
  // Both writers have the same signature, so one loop can hold them to the same rule.
  for (const auto& body : {SetDocumentInfoBody, SetDocumentInfoXMPBody}) {
    body(input, output, {});
    // The comparison is byte for byte: not even an empty update may be appended.
    EXPECT_EQ(testing::ReadFile(output), testing::ReadFile(input));
    body(input, input, {});
  }
  EXPECT_EQ(folder.Count(), 2);  // no work file left behind
}

TEST(DocumentInfo, RefusesWhatItCannotUpdate) {
  const testing::ScratchFolder folder;
  const std::string output = folder.Path("out.pdf");
  // One value is set so that these calls ask for a real change, unlike the plain copy tested
  // above.
  const DocumentInfoValues title = {u"T"};
  // Pages is the number 7 instead of a reference to a node, so the catalog leads to no page tree.
  testing::WriteFile(folder.Path("pageless.pdf"), testing::PdfBuilder().Build("/Root<</Type/Catalog/Pages 7>>"));
  EXPECT_EQ(CodeOf([&] { SetDocumentInfoXMPBody(folder.Path("pageless.pdf"), output, title); }),
            prcResult::kInvalidFileFormat);
  EXPECT_EQ(CodeOf([&] { SetDocumentInfoBody(folder.Path("missing.pdf"), output, title); }),
            prcResult::kInputOpenFailed);
  if (HaveTool(kQpdf)) {
    const std::string input = Document(folder, "<</Title(old)>>");
    const std::string locked = folder.Path("locked.pdf");
    // The user password is empty, so the file opens without one and the refusals below come from
    // the encryption itself, not from a wrong password.
    ASSERT_EQ(
        std::system(("qpdf --allow-weak-crypto --encrypt '' owner 128 --use-aes=n -- " + input + " " + locked).c_str()),
        0);
    EXPECT_EQ(CodeOf([&] { SetDocumentInfoBody(locked, output, title); }), prcResult::kEncrypted);
    EXPECT_EQ(CodeOf([&] { SetDocumentInfoXMPBody(locked, output, title); }), prcResult::kEncrypted);
  }
  // None of the refused calls may leave an output behind, not even a partial one.
  EXPECT_FALSE(folder.Holds("out.pdf"));
}

TEST(DocumentInfo, WritesTheValuesAsTheCatalogsMetadata) {
  const testing::ScratchFolder folder;
  const DocumentInfoValues values = {u"A & <b>", std::nullopt, u"Sub", std::nullopt, u"", std::nullopt};
  // Without metadata the catalog gains it; with a stream there, the stream is replaced under its number and
  // the catalog stays as it was.
  testing::PdfBuilder withStream = testing::SimpleDocument(1);
  // Object 4 is the stream added next; the catalog has to name it by that number.
  withStream.Set(1, "<< /Type /Catalog /Pages 2 0 R /Metadata 4 0 R >>");
  withStream.Add(testing::Stream("<old/>", "/Type/Metadata/Subtype/XML"));
  withStream.WriteTo(folder.Path("with.pdf"));
  for (const std::string& input : {Document(folder, ""), folder.Path("with.pdf")}) {
    const std::string output = folder.Path("out.pdf");
    SetDocumentInfoXMPBody(input, output, values);
    ZosDoc doc(output, "");
    const auto* metadata = doc.GetRoot()->As<objects::ZosDict>()->Get("Metadata")->As<objects::ZosRef>();
    ASSERT_TRUE(metadata);
    const auto stream = doc.GetObject(metadata->Number());
    ASSERT_TRUE(stream->Is<objects::ZosStream>());
    // The stream is decoded first, so the check does not depend on how it is stored. It also needs
    // BuildXmpPacket to give the same text for the same values, which a current time in the packet
    // would break.
    EXPECT_EQ(objects::DecodeStreamData(&doc, *stream->As<objects::ZosStream>()), BuildXmpPacket(values));
    // The XMP writer updates the information dictionary as well, here creating it, since neither
    // input has one.
    EXPECT_EQ(StringOf(doc, doc.GetInfo(), "Title"), EncodeUtf16TextString(u"A & <b>"));
    if (input.ends_with("with.pdf")) {
      EXPECT_EQ(metadata->Number(), 4u);
      // The update is appended behind the input's unchanged bytes, so cutting off the input's
      // length leaves just the objects that were written anew.
      const std::string appended = testing::ReadFile(output).substr(testing::ReadFile(input).size());
      EXPECT_EQ(appended.find("\n1 0 obj"), std::string::npos) << "the catalog was rewritten";
    }
    ExpectValidForQpdf(output);
  }
}

TEST(DocumentInfo, ThePacketCarriesEachValueEscaped) {
  // Absent and empty values differ in the packet: the absent producer gives the self-closing
  // <pdf:Producer/>, while the empty creator tool gives an opening and a closing tag.
  const std::string packet = BuildXmpPacket({u"A & <b>", std::nullopt, u"x\x01y", u"k", u"", std::nullopt});
  for (const std::string_view line : {
           "<?xpacket begin=\"\xEF\xBB\xBF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n",
           "\n         <pdf:Producer/>\n         <pdf:Keywords>k</pdf:Keywords>\n",
           "\n         <xap:CreatorTool></xap:CreatorTool>\n         <xap:ModifyDate/>\n",
           "\n         <dc:title>\n            <rdf:Alt>\n"
           "               <rdf:li xml:lang=\"x-default\">A &amp; &lt;b&gt;</rdf:li>\n",
           "\n         <dc:creator>\n            <rdf:Seq>\n               <rdf:li/>\n            </rdf:Seq>\n",
           "<rdf:li xml:lang=\"x-default\">x?y</rdf:li>\n",  // XML cannot carry the control character
       }) {
    EXPECT_NE(packet.find(line), std::string::npos) << line;
  }
  std::string end = "\n      </rdf:Description>\n   </rdf:RDF>\n</x:xmpmeta>\n";
  // The padding is 20 lines of 101 bytes and one of 28, 2048 bytes of white space in all. XMP uses
  // such room, with the end mark "w" for writable, to let a packet be edited in place.
  for (int line = 0; line < 20; ++line) end += std::string(100, ' ') + "\n";
  end += std::string(27, ' ') + "\n<?xpacket end=\"w\"?>\n";
  EXPECT_TRUE(packet.ends_with(end));
}

}  // namespace
}  // namespace zel::pivra::processor
