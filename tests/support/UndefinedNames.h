// A document that names objects it does not define, and what qpdf finds wrong in a file made from it: a
// reference to a number that a file does not define means null (ISO 32000-1, 7.3.10), and must keep meaning it.
#pragma once

#include <array>
#include <span>
#include <string>

namespace zel::pivra::testing {

// The numbers that the document names without defining them, its Size among them; and those of them that its
// trailer, its form and its document action name, which an operation on the document reads without its page.
inline constexpr std::array<int, 7> kUndefinedNames = {21, 22, 23, 24, 25, 26, 27};
inline constexpr std::array<int, 4> kUndefinedDocumentNames = {21, 22, 23, 24};

// One page, in a file of /Size 21 whose trailer names 21 as its information dictionary. The document's action (in an
// object of its own), the form's field and default font, and the page's font and picture (in resources, and a font
// dictionary, that are objects of their own) and annotation (in an array of its own) name 22 to 27.
void WriteDocumentNamingUndefinedObjects(const std::string& path);

// What qpdf finds wrong in a file written from that document: its warnings, each of the numbers that now names an
// object, and an information dictionary that the trailer names. Empty when nothing is wrong.
std::string UndefinedNamesFaults(const std::string& path, std::span<const int> numbers = kUndefinedNames,
                                 const std::string& password = "");

}  // namespace zel::pivra::testing
