#include "support/UndefinedNames.h"

#include "processor/rewriting/Judges.h"
#include "support/PdfBuilder.h"

namespace zel::pivra::testing {

void WriteDocumentNamingUndefinedObjects(const std::string& path) {
  PdfBuilder pdf;
  pdf.Add("<< /Type /Catalog /Pages 2 0 R /AcroForm 8 0 R /AA 9 0 R >>");
  pdf.Add("<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  pdf.Add("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources 4 0 R /Annots 6 0 R /Contents 7 0 R >>");
  pdf.Add("<< /Font 5 0 R /XObject << /X1 26 0 R >> >>");
  pdf.Add("<< /F1 25 0 R >>");
  pdf.Add("[27 0 R]");
  pdf.Add(Stream("q Q"));
  pdf.Add("<< /Fields [23 0 R] /DR << /Font << /F0 24 0 R >> >> >>");
  pdf.Add("<< /WC 22 0 R >>");
  while (pdf.Add("<< >>") < 20) {
  }
  pdf.WriteTo(path, "/Root 1 0 R /Info 21 0 R");
}

std::string UndefinedNamesFaults(const std::string& path, std::span<const int> numbers, const std::string& password) {
  std::string faults = QpdfComplaints(path, password);
  const std::string qpdf = "qpdf --password='" + password + "' '" + path + "' --show-object=";
  for (const int number : numbers) {
    const std::string shown = Output(qpdf + std::to_string(number));
    if (shown != "null\n") faults += "object " + std::to_string(number) + ": " + shown;
  }
  // qpdf leaves out of the trailer an entry whose value is null.
  const std::string trailer = Output(qpdf + "trailer");
  if (trailer.find("/Info") != std::string::npos) faults += "trailer: " + trailer;
  return faults;
}

}  // namespace zel::pivra::testing
