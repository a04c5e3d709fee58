// Independent readers judging what the rewrites write, run as programs.
#pragma once

#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace zel::pivra::testing {

inline bool HaveProgram(const std::string& name) {
  return std::system(("command -v " + name + " > /dev/null 2>&1").c_str()) == 0;
}

// Runs the shell command and returns what it printed on its standard output and error.
inline std::string Output(const std::string& command) {
  std::string text;
  const std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen((command + " 2>&1").c_str(), "r"), pclose);
  if (!pipe) return text;
  std::array<char, 4096> piece{};
  while (const std::size_t read = std::fread(piece.data(), 1, piece.size(), pipe.get()))
    text.append(piece.data(), read);
  return text;
}

// qpdf's verdict on the file: empty when it finds nothing wrong.
inline std::string QpdfComplaints(const std::string& path, const std::string& password = "") {
  const std::string report = Output("qpdf --check --password='" + password + "' '" + path + "'");
  return report.find("No syntax or stream encoding errors found") != std::string::npos &&
                 report.find("WARNING") == std::string::npos
             ? ""
             : report;
}

}  // namespace zel::pivra::testing
