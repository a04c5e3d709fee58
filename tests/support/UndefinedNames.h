// Documents that name objects they do not define, and what qpdf finds wrong in a file made from one: a reference to
// a number that a file does not define means null (ISO 32000-1, 7.3.10), and must keep meaning it.
#pragma once

#include <span>
#include <string>
#include <vector>

namespace zel::pivra::testing {

// What names numbers that the document does not define, besides its trailer.
enum class UndefinedHolder {
  kNothing,
  kDocumentActions,
  kFormFields,
  kFormFonts,
  kPageFonts,
  kPagePictures,
  kAnnotations
};
inline constexpr UndefinedHolder kEveryUndefinedHolder[] = {
    UndefinedHolder::kDocumentActions, UndefinedHolder::kFormFields,   UndefinedHolder::kFormFonts,
    UndefinedHolder::kPageFonts,       UndefinedHolder::kPagePictures, UndefinedHolder::kAnnotations};

// One page, with a form and document actions, in a file of /Size 21 whose trailer names 21 as its information
// dictionary; the holder names 22 to 29. The actions, the page's resources, their font dictionary and the page's
// annotation array are objects of their own.
void WriteDocumentNamingUndefinedObjects(const std::string& path, UndefinedHolder holder);
// The numbers that it names without defining them.
std::vector<int> UndefinedNames(UndefinedHolder holder);

// What qpdf finds wrong in a file: its warnings, each of the numbers that names an object other than null, and an
// information dictionary that the trailer names. Empty when nothing is wrong.
std::string UndefinedNamesFaults(const std::string& path, std::span<const int> numbers,
                                 const std::string& password = "");

}  // namespace zel::pivra::testing
