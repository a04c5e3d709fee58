// How the queries hand their results over: through the pointers that are given, only once the
// body has returned, and as the public types.
#include <cwchar>
#include <string>

#include "facade/FacadeFixture.h"

namespace zel::pivra::testing {
namespace {

using namespace processor;

class QueryDelivery : public FacadeTest {};

TEST_F(QueryDelivery, VersionGoesOnlyThroughTheGivenPointers) {
  SimpleDocument(1).WriteTo(input_);  // "%PDF-1.5"
  long minor = 0;
  processor_.GetVersionNumber(input_.c_str(), nullptr, &minor);
  EXPECT_EQ(minor, 5);
  long major = 0;
  processor_.GetVersionNumber(input_.c_str(), &major, nullptr);
  EXPECT_EQ(major, 1);
}

TEST_F(QueryDelivery, NothingIsWrittenWhenTheBodyFails) {
  long major = 99;
  long minor = 99;
  // An empty path is a file that cannot be opened, not an invalid parameter.
  EXPECT_EQ(CodeOf([&] { processor_.GetVersionNumber("", &major, &minor); }), prcResult::kInputOpenFailed);
  EXPECT_EQ(major, 99);
  EXPECT_EQ(minor, 99);

  double width = -1;
  double height = -1;
  EXPECT_EQ(CodeOf([&] { processor_.GetPageSize(input_.c_str(), 1, &width, &height); }), prcResult::kInvalidParameter);
  EXPECT_EQ(width, -1);
  EXPECT_EQ(height, -1);
}

TEST_F(QueryDelivery, AnswersAsThePublicTypes) {
  SimpleDocument(2, "/MediaBox [0 0 612 792] /Rotate 270").WriteTo(input_);
  EXPECT_EQ(processor_.GetPageCount(input_.c_str(), nullptr), 2);
  EXPECT_EQ(processor_.GetPageRotation(input_.c_str(), 1), prcPageRotation::kRotate270);
  double width = 0;
  double height = 0;
  processor_.GetPageSize(input_.c_str(), 1, &width, &height);
  EXPECT_EQ(width, 792);
  EXPECT_EQ(height, 612);
  EXPECT_EQ(processor_.IsEncrypted(input_.c_str()), 0);
  EXPECT_EQ(processor_.HasUserPassword(input_.c_str()), 0);
  EXPECT_EQ(processor_.HasPassword(input_.c_str()), 0);
}

TEST_F(QueryDelivery, PasswordQueriesTellWhatOpeningAndPermissionsNeed) {
  const auto encrypted = [&](const char* name, const char* user) {
    const std::string path = folder_.Path(name);
    processor_.Encrypt(input_.c_str(), path.c_str(), user, "owner", prcSecEncryption::k128Bit,
                       prcSecAnnotationPerm::kAllowed, prcSecExtractionPerm::kAllowed, prcSecModificationPerm::kAllowed,
                       prcSecPrintingPerm::kDenied);
    return path;
  };
  const struct {
    std::string path;
    int encrypted;
    int userPassword;
    int password;
  } kCases[] = {
      {encrypted("open.pdf", ""), 1, 0, 1},  // opens without a password, but not with every permission
      {encrypted("locked.pdf", "user"), 1, 1, 1},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(processor_.IsEncrypted(c.path.c_str()), c.encrypted) << c.path;
    EXPECT_EQ(processor_.HasUserPassword(c.path.c_str()), c.userPassword) << c.path;
    EXPECT_EQ(processor_.HasPassword(c.path.c_str()), c.password) << c.path;
  }
}

TEST_F(QueryDelivery, DocumentInfoFillsEachGivenBufferToItsSize) {
  PdfBuilder pdf = SimpleDocument(1);
  pdf.Add("<</Title(Report)/Author(Ann)>>");
  pdf.WriteTo(input_, "/Root 1 0 R/Info 4 0 R");
  wchar_t title[8];
  wchar_t author[8];
  std::wmemset(title, L'x', 8);
  std::wmemset(author, L'x', 8);
  processor_.GetDocumentInfo(input_.c_str(), nullptr, title, author, nullptr, nullptr, nullptr, nullptr, 4);
  EXPECT_EQ(std::wstring(title, 4), std::wstring(L"Rep\0", 4));
  EXPECT_EQ(std::wstring(author, 4), std::wstring(L"Ann\0", 4));
  EXPECT_EQ(title[4], L'x');  // nothing beyond the size given
  processor_.GetDocumentInfo(input_.c_str(), nullptr, title, nullptr, nullptr, nullptr, nullptr, nullptr, 1);
  EXPECT_EQ(title[0], L'\0');
  EXPECT_EQ(title[1], L'e');
  std::wmemset(title, L'x', 8);
  processor_.GetDocumentInfo(input_.c_str(), nullptr, title, nullptr, nullptr, nullptr, nullptr, nullptr, 0);
  EXPECT_EQ(title[0], L'x');
}

}  // namespace
}  // namespace zel::pivra::testing
