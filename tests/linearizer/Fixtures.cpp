/*
 * Builds the four-page input that the linearisation tests work on and condenses questions about a
 * PDF into a set of numbers or a string that a test can compare directly. Two of the checks walk
 * the object graph through ZosDoc with explicit stacks instead of recursion, one scans the raw
 * bytes for object headers, and one runs qpdf and filters its report. UnreachedObjects also needs
 * the offsets and hint stream position from DecodeLinearizedFile, so it works on linearised files
 * alone. The string results are empty when there is nothing to report.
 */
#include "linearizer/Fixtures.h"

#include <map>
#include <regex>
#include <sstream>
#include <vector>

#include "linearizer/HintDecoder.h"
#include "processor/rewriting/Judges.h"
#include "support/PdfBuilder.h"

namespace zel::pivra::testing {

// The references in these strings rely on the order of the Add calls: the catalog is object 1, the
// pages are 3 to 6, the information is 25 and the open action 27. Add a new object at the end; one
// put in between would shift the later numbers away from the references that name them.
std::string FourPages(const ScratchFolder& folder, std::string_view catalogEntries) {
  PdfBuilder pdf("1.6");
  pdf.Add("<</Type/Catalog/Pages 2 0 R/Outlines 12 0 R/OpenAction 27 0 R" + std::string(catalogEntries) + ">>");
  pdf.Add("<</Type/Pages/Kids[3 0 R 4 0 R 5 0 R 6 0 R]/Count 4/MediaBox[0 0 300 400]/Rotate 90>>");
  pdf.Add(
      "<</Type/Page/Parent 2 0 R/Contents 7 0 R/Resources<</Font<</F1 8 0 R>>/XObject<</Im 9 0 R>>>>/Group 10 0 R>>");
  pdf.Add(
      "<</Type/Page/Parent 2 0 R/Contents 11 0 R/Resources<</Font<</F1 8 0 R/F2 13 0 R>>>>/Annots[14 0 R 99 0 R]>>");
  pdf.Add(
      "<</Type/Page/Parent 2 0 R/Contents[15 0 R 16 0 R]/Resources<</Font<</F2 13 0 R>>/XObject<</Im 9 0 R>>>>"
      "/Metadata 17 0 R>>");
  pdf.Add("<</Type/Page/Parent 2 0 R/Contents 18 0 R/Resources 19 0 R/PieceInfo 20 0 R/Rotate 0>>");
  pdf.Add(Stream("BT /F1 12 Tf 20 20 Td (One) Tj ET /Im Do"));
  pdf.Add("<</Type/Font/Subtype/Type1/BaseFont/Helvetica>>");
  // One gray pixel of 8 bits takes exactly one byte of data, so the same entries serve the image,
  // object 9, and its soft mask, object 21.
  const std::string image = "/Type/XObject/Subtype/Image/Width 1/Height 1/ColorSpace/DeviceGray/BitsPerComponent 8";
  pdf.Add(Stream("\x80", image + "/SMask 21 0 R"));
  pdf.Add("<</S/Transparency/CS/DeviceRGB>>");
  pdf.Add(Stream("BT /F2 12 Tf 20 20 Td (Two) Tj /F1 12 Tf (Two) Tj ET"));
  pdf.Add("<</Type/Outlines/First 22 0 R/Last 22 0 R/Count 1>>");
  pdf.Add("<</Type/Font/Subtype/Type1/BaseFont/Courier>>");
  pdf.Add("<</Type/Annot/Subtype/Link/Rect[0 0 10 10]/Border[0 0 0]/A<</S/URI/URI(https://example.org)>>>>");
  pdf.Add(Stream("q Q "));
  pdf.Add(Stream("BT /F2 12 Tf 20 20 Td (Three) Tj ET /Im Do"));
  pdf.Add(Stream("<x:xmpmeta/>", "/Type/Metadata/Subtype/XML"));
  pdf.Add(Stream("BT /F3 12 Tf 20 20 Td (Four) Tj ET"));
  // Page 4 holds its Resources by reference, so its font lies two steps away: from 6 to 19 to 23.
  pdf.Add("<</Font<</F3 23 0 R>>>>");
  pdf.Add("<</Pivra<</LastModified(D:20240101)/Private 24 0 R>>>>");
  pdf.Add(Stream("\xff", image));
  pdf.Add("<</Title(First)/Parent 12 0 R/Dest[3 0 R/Fit]>>");
  pdf.Add("<</Type/Font/Subtype/Type1/BaseFont/Times-Roman>>");
  pdf.Add("<</Note(shared with the information)>>");
  // The doubled backslashes put \( and \) in the file, the escapes of a PDF string, so the title
  // reads back as "Linearised (test)".
  pdf.Add("<</Title(Linearised \\(test\\))/Producer(pivra tests)/Extra 24 0 R>>");
  pdf.Add("<</Lost true>>");
  pdf.Add("<</S/GoTo/D[3 0 R/Fit]>>");
  const std::string path = folder.Path("four.pdf");
  pdf.WriteTo(path, "/Root 1 0 R/Info 25 0 R/ID[<00112233445566778899aabbccddeeff><00112233445566778899aabbccddeeff>]");
  return path;
}

// In the FourPages input, object 3 gives 3, 7, 8, 9, 10 and 21: the soft mask comes in through the
// image, while Parent leads to a Pages node and is left out. The starting object is not tested for
// its type, so it may itself be a page.
std::set<std::uint32_t> ReachedFrom(objects::ZosDoc& doc, std::uint32_t number) {
  std::set<std::uint32_t> reached{number};
  std::vector<objects::ZosObjPtr> pending{doc.GetObject(number)};
  // Raw pointers into the one object being walked; `object` keeps them valid, which is why a
  // referenced target goes to `pending` instead of being walked here.
  std::vector<const objects::ZosObj*> values;
  while (!pending.empty()) {
    const objects::ZosObjPtr object = pending.back();
    pending.pop_back();
    values.assign(1, object.get());
    while (!values.empty()) {
      const objects::ZosObj* value = values.back();
      values.pop_back();
      if (const auto* stream = value->As<objects::ZosStream>()) value = &stream->Dict();
      if (const auto* reference = value->As<objects::ZosRef>()) {
        const objects::ZosObjPtr target = doc.GetObject(reference->Number());
        const auto* dict = target->As<objects::ZosDict>();
        const auto* type = dict && dict->Get("Type") ? dict->Get("Type")->As<objects::ZosName>() : nullptr;
        // Skipped before the insert, so that neither the number of another page nor anything
        // behind it counts as reached.
        if (type && (type->Value() == "Page" || type->Value() == "Pages")) continue;
        // Queued on its first insertion only, which ends the walk on cycles and shared objects.
        if (reached.insert(reference->Number()).second) pending.push_back(target);
      } else if (const auto* dict = value->As<objects::ZosDict>()) {
        for (const auto& entry : dict->Entries()) values.push_back(entry.second.get());
      } else if (const auto* array = value->As<objects::ZosArray>()) {
        for (const auto& item : array->Items()) values.push_back(item.get());
      }
    }
  }
  return reached;
}

// Returns the repeated numbers, each followed by a space, such as "5 7 ", or "" when there are
// none. `count` is of distinct numbers, so when it equals `highest` and numbering starts at 1, no
// number is missing.
std::string ObjectsWrittenMoreThanOnce(const std::string& bytes, std::uint32_t& highest, std::uint32_t& count) {
  std::map<std::uint32_t, int> seen;
  const std::regex header("(^|\n)(\\d+) 0 obj\n");
  for (auto match = std::sregex_iterator(bytes.begin(), bytes.end(), header); match != std::sregex_iterator();
       ++match) {
    ++seen[static_cast<std::uint32_t>(std::stoul((*match)[2]))];
  }
  std::string twice;
  for (const auto& [number, times] : seen) {
    if (times > 1) twice += std::to_string(number) + " ";
  }
  // The map is sorted by number, so its last key is the highest; a text without headers gives 0.
  highest = seen.empty() ? 0 : seen.rbegin()->first;
  count = static_cast<std::uint32_t>(seen.size());
  return twice;
}

std::string UnreachedObjects(const std::string& path) {
  const LinearizedFile file = DecodeLinearizedFile(path);
  const std::uint64_t hintStream = file.ObjectAt(file.parameters.at("H0"));
  objects::ZosDoc doc(path, "");
  std::set<std::uint32_t> reached;
  std::vector<const objects::ZosObj*> values;
  // Keeps each fetched object alive until the end, because `values` mixes raw pointers into many
  // of them.
  std::vector<objects::ZosObjPtr> held;
  for (const std::string_view key : {"Root", "Info", "Encrypt"}) {
    if (const objects::ZosObj* value = doc.Trailer().Get(key)) values.push_back(value);
  }
  while (!values.empty()) {
    const objects::ZosObj* value = values.back();
    values.pop_back();
    if (const auto* stream = value->As<objects::ZosStream>()) value = &stream->Dict();
    if (const auto* reference = value->As<objects::ZosRef>()) {
      // Unlike ReachedFrom, this walk follows page tree nodes too, so Parent references make
      // cycles that only this test breaks.
      if (!reached.insert(reference->Number()).second) continue;
      held.push_back(doc.GetObject(reference->Number()));
      values.push_back(held.back().get());
    } else if (const auto* dict = value->As<objects::ZosDict>()) {
      for (const auto& entry : dict->Entries()) values.push_back(entry.second.get());
    } else if (const auto* array = value->As<objects::ZosArray>()) {
      for (const auto& item : array->Items()) values.push_back(item.get());
    }
  }
  std::string unreached;
  for (const auto& [number, offset] : file.offsets) {
    // Nothing in the document refers to the hint stream; the parameter dictionary gives its place
    // as a byte offset.
    if (number == hintStream || reached.contains(static_cast<std::uint32_t>(number))) continue;
    const objects::ZosObjPtr object = doc.GetObject(static_cast<std::uint32_t>(number));
    const auto* dict = object->As<objects::ZosDict>();
    // The parameter dictionary is found by its key, as its number is not known beforehand.
    if (dict && dict->Has("Linearized")) continue;
    unreached += std::to_string(number) + " ";
  }
  return unreached;
}

std::string QpdfLinearizationComplaints(const std::string& path, const std::string& password) {
  const std::string report = Output("qpdf --check --password='" + password + "' '" + path + "'");
  // Lines to overlook. "succeeded with" covers qpdf's closing summary, which starts with "qpdf:"
  // and would otherwise count as a complaint of its own.
  static const std::regex counting("object count mismatch|in (hint table|computed list) but not|succeeded with");
  std::string complaints;
  std::istringstream lines(report);
  for (std::string line; std::getline(lines, line);) {
    const bool complaint = line.starts_with("WARNING") || line.starts_with("ERROR") || line.starts_with("qpdf:");
    if (complaint && !std::regex_search(line, counting)) complaints += line + "\n";
  }
  // Without this, a plain but sound PDF, or a run of qpdf that printed nothing, would pass as free
  // of complaints.
  if (report.find("File is linearized") == std::string::npos) complaints += "not linearized: " + report;
  return complaints;
}

}  // namespace zel::pivra::testing
