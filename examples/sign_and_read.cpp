// Signs a PDF file with the PKCS#12 identity given, reads the signature back, and prints the text of
// the signed file. Signing runs the library's signing companion and text extraction reads its CMaps,
// so this program also shows that an installation finds them.
//
//   pivra_sign_and_read input.pdf identity.p12 password [signed.pdf]
#include <pivra/PDFProcessor.h>

#include <clocale>
#include <cwchar>
#include <fstream>
#include <iostream>
#include <string>

namespace pdf = zel::pivra::processor;

// Command-line texts are in the user's locale; the library's wide texts are Unicode.
// A text that the locale cannot convert becomes the empty text. The example has one thread, so the
// conversions' shared state is its own.
// NOLINTBEGIN(concurrency-mt-unsafe)
static std::wstring Widen(const char* text) {
  std::mbstate_t state{};
  const char* source = text;
  const std::size_t length = std::mbsrtowcs(nullptr, &source, 0, &state);
  if (length == static_cast<std::size_t>(-1)) return {};
  std::wstring wide(length, L'\0');
  source = text;
  std::mbsrtowcs(wide.data(), &source, length, &state);
  return wide;
}

static std::string Narrow(const wchar_t* text) {
  std::mbstate_t state{};
  const wchar_t* source = text;
  const std::size_t length = std::wcsrtombs(nullptr, &source, 0, &state);
  if (length == static_cast<std::size_t>(-1)) return {};
  std::string narrow(length, '\0');
  source = text;
  std::wcsrtombs(narrow.data(), &source, length, &state);
  return narrow;
}
// NOLINTEND(concurrency-mt-unsafe)

int main(int argc, char** argv) {
  if (argc < 4 || argc > 5) {
    std::cerr << "usage: pivra_sign_and_read input.pdf identity.p12 password [signed.pdf]\n";
    return 2;
  }
  std::setlocale(LC_ALL, "");  // NOLINT(concurrency-mt-unsafe): before any other thread exists
  const std::string output = argc == 5 ? argv[4] : "signed.pdf";
  const std::string text = output + ".txt";

  const pdf::CPDFProcessor processor;
  try {
    processor.AddDigitalSignature(argv[1], output.c_str(), Widen(argv[2]).c_str(), Widen(argv[3]).c_str(),
                                  L"signer@example.org", L"Office", L"Approved", 0, 100, 0, 0, "");
    constexpr int kSize = 128;
    wchar_t name[kSize], date[kSize], time[kSize], zone[kSize];
    if (processor.GetDigitalSignatureInformation(output.c_str(), nullptr, name, date, time, zone, kSize) == 0) {
      std::cerr << output << ": no signature found\n";
      return 1;
    }
    std::cout << output << ": signed by " << Narrow(name) << " on " << Narrow(date) << " at " << Narrow(time) << " "
              << Narrow(zone) << "\n";
    constexpr long kUtf8 = -3;
    processor.PDF2Text(output.c_str(), text.c_str(), nullptr, 0, -1, nullptr, kUtf8);
    std::cout << "text:\n" << std::ifstream(text).rdbuf();
  } catch (const pdf::CPDFProcException& failure) {
    std::cerr << "failed: " << failure.GetMessageA() << " (" << static_cast<int>(failure.GetErrorCode()) << ")\n";
    return 1;
  }
  return 0;
}
