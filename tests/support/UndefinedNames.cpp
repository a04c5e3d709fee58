#include "support/UndefinedNames.h"

#include "processor/rewriting/Judges.h"
#include "support/PdfBuilder.h"

namespace zel::pivra::testing {

namespace {

constexpr int kFirstNamed = 22;
constexpr int kLastNamed = 29;

// Entries or elements that name 22 to 29 when the holder is the one asked for.
std::string Names(UndefinedHolder holder, UndefinedHolder asked, std::string_view key) {
  if (holder != asked) return "";
  std::string text;
  for (int number = kFirstNamed; number <= kLastNamed; ++number) {
    if (!key.empty()) text += "/" + std::string(key) + std::to_string(number) + " ";
    text += std::to_string(number) + " 0 R ";
  }
  return text;
}

}  // namespace

void WriteDocumentNamingUndefinedObjects(const std::string& path, UndefinedHolder holder) {
  using enum UndefinedHolder;
  PdfBuilder pdf;
  pdf.Add("<< /Type /Catalog /Pages 2 0 R /AcroForm 8 0 R /AA 9 0 R >>");
  pdf.Add("<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  pdf.Add("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources 4 0 R /Annots 6 0 R /Contents 7 0 R >>");
  pdf.Add("<< /Font 5 0 R /XObject << " + Names(holder, kPagePictures, "X") + ">> >>");
  pdf.Add("<< " + Names(holder, kPageFonts, "F") + ">>");
  pdf.Add("[ " + Names(holder, kAnnotations, "") + "]");
  pdf.Add(Stream("q Q"));
  pdf.Add("<< /Fields [ " + Names(holder, kFormFields, "") + "] /DR << /Font << " + Names(holder, kFormFonts, "F") +
          ">> >> >>");
  pdf.Add("<< " + Names(holder, kDocumentActions, "A") + ">>");
  while (pdf.Add("<< >>") < 20) {
  }
  pdf.WriteTo(path, "/Root 1 0 R /Info 21 0 R");
}

std::vector<int> UndefinedNames(UndefinedHolder holder) {
  std::vector<int> numbers = {21};
  if (holder == UndefinedHolder::kNothing) return numbers;
  for (int number = kFirstNamed; number <= kLastNamed; ++number) numbers.push_back(number);
  return numbers;
}

std::string UndefinedNamesFaults(const std::string& path, std::span<const int> numbers, const std::string& password) {
  std::string faults = QpdfComplaints(path, password);
  const std::string qpdf = "qpdf --password='" + password + "' '" + path + "' ";
  // Every object as JSON: "obj:22 0 R": {"value": ...}, null for a null object; a number that the file does not
  // define is not there.
  const std::string json = Output(qpdf + "--json --json-key=qpdf");
  for (const int number : numbers) {
    const std::size_t at = json.find("\"obj:" + std::to_string(number) + " 0 R\": {");
    if (at == std::string::npos) continue;
    const std::string object = json.substr(at, json.find("\"obj:", at + 1) - at);
    if (object.find("\"value\": null") == std::string::npos) faults += "names an object: " + object;
  }
  // qpdf leaves out of the trailer an entry whose value is null.
  const std::string trailer = Output(qpdf + "--show-object=trailer");
  if (trailer.find("/Info") != std::string::npos) faults += "trailer: " + trailer;
  return faults;
}

}  // namespace zel::pivra::testing
