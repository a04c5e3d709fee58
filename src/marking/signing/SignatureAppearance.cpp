/*
 * Builds the text of the form XObjects that make up a signature's look and writes each as a new
 * object, returning its number so that the next form can refer to it. The order therefore runs
 * from the inside out: the picture's form and the status forms first, then the layer form that
 * draws them, then the frame that draws the layers. Drawing operators and the resource names they
 * use stand in separate strings here, and the two must agree.
 */
#include "marking/signing/SignatureAppearance.h"

#include <charconv>
#include <string>
#include <string_view>

#include "marking/NumberText.h"
#include "marking/ObjectText.h"
#include "processor/writing/CStreamWriter.h"

namespace zel::pivra::marking {
namespace {

// The path is laid out on a grid ten times too large and scaled by 0.1 into the 100 by 100 box of
// WriteStatusForm. The shift centres it: x from 60 to 556 lands on 25.2 to 74.8, and y from 0 to
// 727 on 13.65 to 86.35.
constexpr std::string_view kUnknownContent =
    "% DSUnknown\nq\n1 1 0.4 rg\n0.3 G\n0 J 0 j 4 M []0 d\n1 i \n0.1 0 0 0.1 19.2 13.65 cm\n1.2 w\n242 208 m\n"
    "242 304 252 346 344 411 c\n383 438 406 469 406 510 c\n406 588 351 609 309 609 c\n"
    "219 609 206 541 201 494 c\n201 493 l\n60 493 l\n60 667 191 727 300 727 c\n360 727 556 709.97 556 514 c\n"
    "556 433 512 385 435 330 c\n392 299 374 280 374 208 c\n242 208 l\nh\n238 141 146 -141 re\nB\nQ\n";

// Same grid as above: x from 26 to 770 lands on 12.8 to 87.2, and y from -41 to 745 on 10.7 to
// 89.3, again centred in the box.
constexpr std::string_view kInvalidContent =
    "% DSInvalid\nq\n1 0 0 rg\n1 G\n0 J 0 j 4 M []0 d\n1 i \n0.1 0 0 0.1 10.2 14.8 cm\n10 w\n26 112 m\n"
    "44 133 226 327 255 360 c\n204 415 63 573 48 589 c\n219 745 l\n262 690 379 539 407 506 c\n"
    "434 539 563 693 605 745 c\n765 597 l\n741 571 566 399 540 370 c\n576 332 751 141 770 120 c\n600 -39 l\n"
    "567 1 423 179 388 221 c\n366 196 201 -15 179 -41 c\n26 112 l\nb\nQ\n";

// Later forms paint over earlier ones, so the picture /n2 covers the mark /n1 where they overlap.
// The names n0 to n3 must match the resources that WriteSignatureLayerAppearance lists.
constexpr std::string_view kLayerContent =
    "q 1 0 0 1 0 0 cm /n0 Do Q \nq 0.9 0 0 0.9 136.5 5 cm /n1 Do Q \nq 1 0 0 1 0 0 cm /n2 Do Q \n"
    "q 0.9 0 0 0.9 136.5 5 cm /n3 Do Q \n";

// /FRM is the name under which WriteSignatureFrameAppearance lists the layer form.
constexpr std::string_view kFrameContent = "q 1 0 0 1 0 0 cm /FRM Do Q\n";

// A number as the standard streams print it, at most six significant digits, with a point whatever the
// process's locale.
std::string ShortNumber(double value) {
  char text[32];
  // General format drops trailing zeros: 120 gives "120" and 123.4567 gives "123.457". No
  // terminating null is written, so result.ptr marks the end.
  const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 6);
  return std::string(text, result.ptr);
}

std::string BoundingBox(SignatureSize size) {
  return "/BBox [ 0 0 " + ShortNumber(size.width) + " " + ShortNumber(size.height) + " ]";
}

// The content must end with a line feed, because "endstream" follows it directly and has to start
// a line. That line feed is counted in /Length: 10 for "% DSBlank\n".
std::uint32_t WriteStatusForm(processor::CObjectsWriter& writer, std::string_view content) {
  return WriteNewObject(writer, "<< /Length " + std::to_string(content.size()) +
                                    "/Subtype /Form /BBox [0 0 100 100] /Resources << /ProcSet [ /Text ] >>\n"
                                    "/Type /XObject /FormType 1 /Matrix [1 0 0 1 0 0] >>\nstream\n" +
                                    std::string(content) + "endstream");
}

}  // namespace

std::uint32_t WriteBlankSignatureAppearance(processor::CObjectsWriter& writer) {
  return WriteStatusForm(writer, "% DSBlank\n");
}

std::uint32_t WriteUnknownSignatureAppearance(processor::CObjectsWriter& writer) {
  return WriteStatusForm(writer, kUnknownContent);
}

std::uint32_t WriteInvalidSignatureAppearance(processor::CObjectsWriter& writer) {
  return WriteStatusForm(writer, kInvalidContent);
}

std::uint32_t WriteSignatureImageForm(processor::CObjectsWriter& writer, std::uint32_t image, SignatureSize size) {
  // An image fills the unit square, so the matrix stretches it to width by height. The /Im name
  // carries the image's object number and must be the same in the resources below.
  const std::string content = "q\n" + FormatReal2(size.width) + " 0 0 " + FormatReal2(size.height) + " 0 0 cm\n/Im" +
                              std::to_string(image) + " Do\nQ\n";
  const std::string compressed = processor::FlateCompress(content);
  // The length stands in an object of its own, written first.
  const std::uint32_t length = WriteNewObject(writer, std::to_string(compressed.size()) + "\n");
  // Begun only after the length object is written, since indirect objects cannot nest and /Length
  // needs that object's number.
  const std::uint32_t number = writer.BeginNewObject();
  writer.Sink().Append(
      "<<\n/Filter /FlateDecode\n/Type /XObject\n/Subtype /Form\n/FormType 1\n/Name /F\n"
      "/Matrix [ 1 0 0 1 0 0 ]\n" +
      BoundingBox(size) + "\n/Length " + Reference(length) + "\n/Resources << /XObject << /Im" + std::to_string(image) +
      " " + Reference(image) + " >> >>\n>>\nstream\n");
  writer.Sink().Append(compressed);
  // The line feed before "endstream" is not part of the data, and the length object, taken from
  // the compressed bytes alone, leaves it out.
  writer.Sink().Append("\nendstream\n");
  writer.EndObject();
  return number;
}

std::uint32_t WriteSignatureLayerAppearance(processor::CObjectsWriter& writer, SignatureSize size, std::uint32_t blank,
                                            std::uint32_t unknown, std::uint32_t picture) {
  return WriteNewObject(writer, "<<\n/Length " + std::to_string(kLayerContent.size()) + "\n" + BoundingBox(size) +
                                    "\n/Resources << /ProcSet [/PDF] /XObject << /n0 " + Reference(blank) + " /n1 " +
                                    Reference(unknown) + " /n2 " + Reference(picture) + " /n3 " + Reference(blank) +
                                    " >> >>\n/Type /XObject\n/Subtype /Form\n/FormType 1\n/Matrix [ 1 0 0 1 0 0 ]\n"
                                    ">>\nstream\n" +
                                    std::string(kLayerContent) + "endstream\n");
}

std::uint32_t WriteSignatureFrameAppearance(processor::CObjectsWriter& writer, SignatureSize size,
                                            const Matrix& upright, std::uint32_t layers) {
  // The bounding box keeps the unturned size, because /Matrix turns the box together with the
  // content.
  return WriteNewObject(writer, "<<\n/Length " + std::to_string(kFrameContent.size()) + "\n" + BoundingBox(size) +
                                    "\n/Resources <</ProcSet [/PDF] /XObject <</FRM " + Reference(layers) +
                                    ">> >>\n/Type /XObject\n/Subtype /Form\n/FormType 1\n/Matrix [ " +
                                    upright.Operands(FormatReal2) + " ]\n>>\nstream\n" + std::string(kFrameContent) +
                                    "endstream\n");
}

}  // namespace zel::pivra::marking
