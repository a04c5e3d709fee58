/*
 * Prints numbers with a fixed count of decimals and lets Trimmed shorten them; infinities and NaN,
 * which PDF syntax cannot express, become "0".
 */
#include "marking/NumberText.h"

#include <cmath>
#include <cstdio>

#include "objects/ZosSink.h"

namespace zel::pivra::marking {

namespace {

std::string Trimmed(const char* text) {
  std::string result(text);
  // Zeros go just from behind a point: "100.0000" shrinks to "100." and then "100", whereas a text
  // without a point keeps its zeros.
  if (result.find('.') != std::string::npos) {
    result.erase(result.find_last_not_of('0') + 1);
    if (result.back() == '.') result.pop_back();
  }
  return result;
}

}  // namespace

std::string FormatReal(double value) {
  if (!std::isfinite(value)) return "0";
  double rounded = std::round(value * 10000.0) / 10000.0;
  if (rounded == 0) rounded = 0;  // never "-0"
  char text[64];
  std::snprintf(text, sizeof text, "%.6f", rounded);
  return Trimmed(text);
}

std::string FormatReal2(double value) {
  if (!std::isfinite(value)) return "0";
  char text[64];
  std::snprintf(text, sizeof text, "%.4f", value);
  return Trimmed(text);
}

}  // namespace zel::pivra::marking
