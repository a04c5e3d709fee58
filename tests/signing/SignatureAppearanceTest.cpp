/*
 * Writes signature appearances into a string and compares the PDF text that comes out. The status
 * forms are compared with fixed pieces of text. The picture form, the layers and the frame are
 * written in that order, since the later ones name the object numbers returned for the earlier
 * ones, and they are checked for several sizes.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <regex>
#include <string>

#include "marking/signing/SignatureAppearance.h"
#include "processor/writing/PdfOutput.h"

namespace zel::pivra::marking {
namespace {

// The writer is built on the output, so the output must stay declared first: members are
// initialized in the order of their declaration.
struct Appearance {
  processor::StringOutput output;
  processor::CObjectsWriter writer{output, "signature.pdf"};
  bool Holds(std::string_view text) const { return output.text.find(text) != std::string::npos; }
};

// The length goes in as the room available and comes back as the size used. Data that unpacks to
// more than 1024 bytes fails the check, which is plenty for the short content tested here.
std::string Inflated(std::string_view data) {
  std::string plain(1024, '\0');
  uLongf length = plain.size();
  EXPECT_EQ(uncompress(reinterpret_cast<Bytef*>(plain.data()), &length, reinterpret_cast<const Bytef*>(data.data()),
                       static_cast<uLong>(data.size())),
            Z_OK);
  plain.resize(length);
  return plain;
}

// The three forms pile up in one text, so it is the comment at the start of a stream that tells
// them apart. The blank form's length of 10 is "% DSBlank" with its line break.
TEST(SignatureAppearance, StatusFormsAreFixedTexts) {
  Appearance appearance;
  WriteBlankSignatureAppearance(appearance.writer);
  EXPECT_TRUE(
      appearance.Holds("<< /Length 10/Subtype /Form /BBox [0 0 100 100] /Resources << /ProcSet [ /Text ] >>\n"
                       "/Type /XObject /FormType 1 /Matrix [1 0 0 1 0 0] >>\nstream\n% DSBlank\nendstream"));
  WriteUnknownSignatureAppearance(appearance.writer);
  EXPECT_TRUE(appearance.Holds("<< /Length 361/Subtype /Form"));
  EXPECT_TRUE(appearance.Holds("stream\n% DSUnknown\nq\n1 1 0.4 rg\n"));
  WriteInvalidSignatureAppearance(appearance.writer);
  EXPECT_TRUE(appearance.Holds("stream\n% DSInvalid\nq\n1 0 0 rg\n"));
}

TEST(SignatureAppearance, ThePictureFillsTheSignatureAndEveryFormHasItsSize) {
  // The third size shows the two ways of writing numbers: 123.4567 is rounded to 123.457 in the
  // boxes but keeps its four decimals in the picture's content.
  const struct {
    SignatureSize size;
    std::string width, height;  // in the boxes: six significant digits
    std::string scale;          // in the picture's content: four decimals
  } cases[] = {{{150, 75}, "150", "75", "150"},
               {{100.25, 40.5}, "100.25", "40.5", "100.25"},
               {{123.4567, 8}, "123.457", "8", "123.4567"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.width);
    // A new writer for each size makes the numbering start at 1 again, as the object numbers
    // expected below require.
    Appearance appearance;
    // The 7 stands for an image that is not written here; it shows up in the resource name Im7 and
    // in the reference. The form takes objects 1 and 2, the layers become 3 and the frame 4. The 3
    // and 4 passed to the layers are likewise just numbers to be named, as n0 and n1.
    const std::uint32_t picture = WriteSignatureImageForm(appearance.writer, 7, c.size);
    const std::uint32_t layers = WriteSignatureLayerAppearance(appearance.writer, c.size, 3, 4, picture);
    WriteSignatureFrameAppearance(appearance.writer, c.size, Matrix{1, 0, 0, 1, 0, 0}, layers);
    const std::string& text = appearance.output.text;

    // The picture form's length stands in the object before it.
    std::smatch form;
    ASSERT_TRUE(std::regex_search(
        text, form,
        std::regex("1 0 obj\n(\\d+)\n\nendobj\n\n2 0 obj\n<<\n/Filter /FlateDecode\n/Type /XObject\n/Subtype /Form\n"
                   "/FormType 1\n/Name /F\n/Matrix \\[ 1 0 0 1 0 0 \\]\n/BBox \\[ 0 0 " +
                   c.width + " " + c.height +
                   " \\]\n/Length 1 0 R\n/Resources << /XObject << /Im7 7 0 R >> >>\n>>\nstream\n")));
    // The match ends right after "stream" and its line break, so the compressed data begins there,
    // and its length is the number captured from object 1.
    const std::string data = text.substr(form.position(0) + form.length(0), std::stoul(form[1].str()));
    EXPECT_EQ(Inflated(data), "q\n" + c.scale + " 0 0 " + c.height + " 0 0 cm\n/Im7 Do\nQ\n");
    EXPECT_TRUE(appearance.Holds("\nendstream\n\nendobj"));

    const std::string box = "/BBox [ 0 0 " + c.width + " " + c.height + " ]\n";
    EXPECT_TRUE(appearance.Holds("3 0 obj\n<<\n/Length 124\n" + box +
                                 "/Resources << /ProcSet [/PDF] /XObject << /n0 3 0 R /n1 4 0 R /n2 2 0 R /n3 3 0 R "
                                 ">> >>\n/Type /XObject\n/Subtype /Form\n"));
    EXPECT_TRUE(appearance.Holds("4 0 obj\n<<\n/Length 27\n" + box +
                                 "/Resources <</ProcSet [/PDF] /XObject <</FRM 3 0 R>> >>\n"));
  }
}

}  // namespace
}  // namespace zel::pivra::marking
