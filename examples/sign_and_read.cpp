// Signs a PDF file with the PKCS#12 identity given, reads the signature back, and prints the text of
// the signed file. Signing runs the library's signing companion and text extraction reads its CMaps,
// so this program also shows that an installation finds them.
//
//   pivra_sign_and_read input.pdf identity.p12 password [signed.pdf]
#include <pivra/PDFProcessor.h>

#include <clocale>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

namespace pdf = zel::pivra::processor;

// Command-line texts are in the user's locale; the library's wide texts are Unicode.
static std::wstring Widen(const char* text) {
  std::wstring wide(std::mbstowcs(nullptr, text, 0) + 1, L'\0');
  wide.resize(std::mbstowcs(wide.data(), text, wide.size()));
  return wide;
}

static std::string Narrow(const wchar_t* text) {
  std::string narrow(std::wcstombs(nullptr, text, 0) + 1, '\0');
  narrow.resize(std::wcstombs(narrow.data(), text, narrow.size()));
  return narrow;
}

int main(int argc, char** argv) {
  if (argc < 4 || argc > 5) {
    std::cerr << "usage: pivra_sign_and_read input.pdf identity.p12 password [signed.pdf]\n";
    return 2;
  }
  std::setlocale(LC_ALL, "");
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
