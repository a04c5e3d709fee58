#include <gtest/gtest.h>
#include <pivra/PDFProcessor.h>

#include "objects/ZosDoc.h"
#include "objects/security/Decryptor.h"
#include "processor/rewriting/Fixtures.h"
#include "processor/rewriting/Judges.h"
#include "processor/rewriting/Rewrites.h"
#include "support/ResultCode.h"
#include "support/ScratchFolder.h"
#include "support/UndefinedNames.h"

namespace zel::pivra::processor {
namespace {

using objects::EncryptionMode;
using objects::ZosDoc;
using testing::Output;
using testing::QpdfComplaints;
using testing::ReadFile;
using testing::TenObjects;

EncryptionRequest Request(EncryptionMode mode, int permission = 0, std::string user = "user",
                          std::string owner = "owner") {
  return {std::move(user), std::move(owner), mode, {permission, permission, permission, permission}};
}

bool IsEncrypted(const std::string& path, const std::string& password) {
  const ZosDoc doc(path, password);
  return doc.GetDecryptor() != nullptr;
}

using testing::CodeOf;
using testing::ListAgainAt;
using testing::MisplacedXrefStream;

TEST(EncryptDocument, WritesTheEncryptDictionaryAfterTheObjects) {
  struct Case {
    const char* version;
    EncryptionMode mode;
    int permission;
    const char* header;
    const char* dictionary;
  };
  const Case cases[] = {
      {"1.2", EncryptionMode::k128Bit, 0, "%PDF-1.4\n", "/R 3\n/P 3900\n/V 2\n/Length 128\n/O <"},
      {"1.2", EncryptionMode::k40Bit, 1, "%PDF-1.3\n", "/R 2\n/P 0\n/V 1\n/O <"},
      {"1.5", EncryptionMode::k128Bit, 1, "%PDF-1.5\n", "/R 3\n/P 0\n/V 2\n/Length 128\n/O <"},
  };
  for (const Case& c : cases) {
    const testing::ScratchFolder folder;
    const std::string output = folder.Path("out.pdf");
    EncryptDocument(TenObjects(folder, "ten.pdf", c.version), output, Request(c.mode, c.permission));
    const std::string text = ReadFile(output);
    EXPECT_TRUE(text.starts_with(c.header)) << c.header;
    EXPECT_NE(text.find("\n11 0 obj\n<<\n/Filter /Standard\n" + std::string(c.dictionary)), std::string::npos) << text;
    EXPECT_NE(text.find("/Encrypt 11 0 R\n"), std::string::npos);
    EXPECT_NE(text.find("/Size 12\n"), std::string::npos);
    // Neither strings nor stream data are left in the clear.
    EXPECT_EQ(text.find("Kept words"), std::string::npos);
    EXPECT_EQ(text.find("Ten"), std::string::npos);
    ZosDoc doc(output, "user");
    EXPECT_NE(doc.GetPermissions(), -4);
    EXPECT_EQ(doc.Get(doc.GetInfo(), "Title")->As<objects::ZosString>()->Bytes(), "Ten (objects)");
    EXPECT_EQ(ZosDoc(output, "owner").GetPermissions(), -4);
    EXPECT_THROW(ZosDoc(output, ""), objects::Decryptor::WrongPassword);
    if (!testing::HaveProgram("qpdf")) continue;
    EXPECT_EQ(QpdfComplaints(output, "user"), "");
    if (testing::HaveProgram("pdftotext")) {
      EXPECT_NE(Output("pdftotext -upw user '" + output + "' -").find("Kept words"), std::string::npos);
    }
  }
}

TEST(EncryptDocument, TakesThePasswordsAsTheHandlerDoes) {
  const testing::ScratchFolder folder;
  const std::string input = TenObjects(folder);
  const std::string output = folder.Path("out.pdf");
  EncryptDocument(input, output, Request(EncryptionMode::k128Bit, 1, "", ""));
  EXPECT_NO_THROW(ZosDoc(output, ""));  // opens without a password
  EncryptDocument(input, output, Request(EncryptionMode::k40Bit, 1, "only", ""));
  EXPECT_EQ(ZosDoc(output, "only").GetPermissions(), -4);  // the user password serves as the owner's
  EXPECT_THROW(ZosDoc(output, ""), objects::Decryptor::WrongPassword);
  const std::string longPassword(32, 'p');
  EncryptDocument(input, output, Request(EncryptionMode::k128Bit, 0, longPassword + "ignored", "owner"));
  EXPECT_NO_THROW(ZosDoc(output, longPassword));
}

TEST(EncryptDocument, RefusesBeforeWriting) {
  const testing::ScratchFolder folder;
  const std::string output = folder.Path("out.pdf");
  testing::WriteFile(output, "earlier");
  // The mode is checked before the input is opened.
  EXPECT_EQ(
      CodeOf([&] { EncryptDocument(folder.Path("absent.pdf"), output, Request(static_cast<EncryptionMode>(2))); }),
      prcResult::kInvalidParameter);
  const std::string locked = folder.Path("locked.pdf");
  EncryptDocument(TenObjects(folder), locked, Request(EncryptionMode::k40Bit, 0, ""));
  EXPECT_EQ(CodeOf([&] { EncryptDocument(locked, output, Request(EncryptionMode::k40Bit)); }), prcResult::kEncrypted);
  EncryptDocument(TenObjects(folder), locked, Request(EncryptionMode::k40Bit));
  EXPECT_EQ(CodeOf([&] { EncryptDocument(locked, output, Request(EncryptionMode::k40Bit)); }), prcResult::kEncrypted);
  EXPECT_EQ(ReadFile(output), "earlier");
  EXPECT_EQ(folder.Count(), 3);
}

// Object streams, a cross-reference stream and linearisation describe the input's storage: none of them
// may reach a rewritten file, whose members of object streams are ordinary objects.
TEST(EncryptAndDecrypt, LeaveTheInputsStorageBehind) {
  if (!testing::HaveProgram("qpdf")) GTEST_SKIP() << "qpdf makes the fixtures";
  const testing::ScratchFolder folder;
  const std::string input = TenObjects(folder);
  const std::string packed = folder.Path("packed.pdf");
  const std::string locked = folder.Path("locked.pdf");
  ASSERT_EQ(std::system(("qpdf --object-streams=generate --linearize '" + input + "' '" + packed + "'").c_str()), 0);
  ASSERT_EQ(std::system(("qpdf --allow-weak-crypto --object-streams=generate --linearize --encrypt user owner 40 -- '" +
                         input + "' '" + locked + "'")
                            .c_str()),
            0);
  const std::string encrypted = folder.Path("encrypted.pdf");
  const std::string decrypted = folder.Path("decrypted.pdf");
  EncryptDocument(packed, encrypted, Request(EncryptionMode::k128Bit));
  DecryptDocument(locked, decrypted, "owner");
  for (const std::string& output : {encrypted, decrypted}) {
    const std::string text = ReadFile(output);
    for (const char* gone : {"/ObjStm", "/XRef", "/Linearized", "/Prev"}) EXPECT_EQ(text.find(gone), std::string::npos);
    EXPECT_EQ(QpdfComplaints(output, "user"), "") << output;
    if (testing::HaveProgram("pdftotext")) {
      EXPECT_NE(Output("pdftotext -upw user '" + output + "' -").find("Kept words"), std::string::npos);
    }
  }
  EXPECT_NE(ReadFile(decrypted).find("/Title <54656e20286f626a6563747329>"), std::string::npos);  // strings in hex
  EXPECT_EQ(Output("qpdf --show-encryption '" + decrypted + "'").find("R = "), std::string::npos);
}

TEST(DecryptDocument, WritesEveryObjectInPlainFormWithoutTheEncryptDictionary) {
  const testing::ScratchFolder folder;
  const std::string locked = folder.Path("locked.pdf");
  const std::string output = folder.Path("out.pdf");
  EncryptDocument(TenObjects(folder), locked, Request(EncryptionMode::k128Bit));
  EXPECT_EQ(CodeOf([&] { DecryptDocument(locked, output, "user"); }), prcResult::kOwnerPasswordRequired);
  EXPECT_EQ(CodeOf([&] { DecryptDocument(locked, output, "wrong"); }), prcResult::kInvalidPassword);
  EXPECT_FALSE(folder.Holds("out.pdf"));
  DecryptDocument(locked, output, "owner");
  const std::string text = ReadFile(output);
  EXPECT_NE(text.find("(Kept words)"), std::string::npos);
  EXPECT_NE(text.find("/Title <54656e20286f626a6563747329>"), std::string::npos);
  EXPECT_EQ(text.find("/Encrypt"), std::string::npos);
  EXPECT_EQ(text.find("/Standard"), std::string::npos);
  EXPECT_NE(text.find("/Size 11\n"), std::string::npos);  // object 11, the Encrypt dictionary, is gone
  ZosDoc doc(output, "");
  EXPECT_FALSE(doc.GetDecryptor());
  EXPECT_EQ(doc.Get(doc.GetInfo(), "Title")->As<objects::ZosString>()->Bytes(), "Ten (objects)");
  if (testing::HaveProgram("qpdf")) {
    EXPECT_EQ(QpdfComplaints(output), "");
  }
}

// The owner's rights are judged by the permissions held: a P that grants everything needs no owner password,
// as HasPassword answers for such a file.
TEST(DecryptDocument, NeedsNoOwnerPasswordWhenTheUserHoldsEveryPermission) {
  if (!testing::HaveProgram("qpdf")) GTEST_SKIP() << "qpdf makes the fixture";
  const testing::ScratchFolder folder;
  const std::string locked = folder.Path("locked.pdf");
  const std::string output = folder.Path("out.pdf");
  ASSERT_EQ(std::system(("qpdf --allow-weak-crypto --encrypt user owner 128 --use-aes=n -- '" + TenObjects(folder) +
                         "' '" + locked + "'")
                            .c_str()),
            0);
  ASSERT_EQ(ZosDoc(locked, "user").GetPermissions(), -4);
  DecryptDocument(locked, output, "user");
  EXPECT_FALSE(IsEncrypted(output, ""));
}

TEST(DecryptDocument, LeavesAnUnencryptedFileAndTheOutputAlone) {
  const testing::ScratchFolder folder;
  const std::string input = TenObjects(folder);
  const std::string before = ReadFile(input);
  const std::string output = folder.Path("out.pdf");
  testing::WriteFile(output, "earlier");
  DecryptDocument(input, output, "");
  DecryptDocument(input, input, "");
  EXPECT_EQ(ReadFile(output), "earlier");
  EXPECT_EQ(ReadFile(input), before);
  EXPECT_EQ(folder.Count(), 2);
}

// Whether each number is free in the file's table or missing from it, as the copy of an object left out is.
std::vector<bool> AreFree(const std::string& path, const std::string& password,
                          const std::vector<std::uint32_t>& numbers) {
  const ZosDoc doc(path, password);
  std::vector<bool> free;
  for (const std::uint32_t number : numbers) {
    const auto* entry = doc.Xref().Find(number);
    free.push_back(!entry || entry->kind == objects::ZosXrefEntry::Kind::kFree);
  }
  return free;
}

// A copy of every object that the table lists takes one that cannot be read, where nothing reaches it from the
// trailer, as null: encrypting leaves its number free, as it does every null object, and decrypting writes a null
// object, as it does for every free number. One that the document reaches fails the copy, and the output stays.
TEST(EncryptAndDecrypt, TakeAnObjectThatCannotBeReadAsNullOnlyWhereNothingReachesIt) {
  const testing::ScratchFolder folder;
  const std::string output = folder.Path("out.pdf");
  // The cross-reference stream (8) lists itself where the catalog stands; 7 is referenced by nothing, 5 is the
  // page's resources.
  const struct {
    const char* name;
    std::string input;
    std::vector<bool> free;  // of 5, 7 and 8
  } encrypted[] = {
      {"the stream", MisplacedXrefStream(folder, {}, "a.pdf"), {false, false, true}},
      {"an object that nothing reaches", MisplacedXrefStream(folder, {{7, 2}}, "b.pdf"), {false, true, true}},
  };
  for (const auto& c : encrypted) {
    EncryptDocument(c.input, output, Request(EncryptionMode::k128Bit));
    EXPECT_EQ(AreFree(output, "user", {5, 7, 8}), c.free) << c.name;
    EXPECT_EQ(ReadFile(output).find("/XRef"), std::string::npos) << c.name;
    if (!testing::HaveProgram("qpdf")) continue;
    EXPECT_EQ(QpdfComplaints(output, "user"), "") << c.name;
    if (testing::HaveProgram("pdftotext")) {
      EXPECT_NE(Output("pdftotext -upw user '" + output + "' -").find("Kept words"), std::string::npos) << c.name;
    }
  }

  // TenObjects encrypted: 4 is referenced by nothing, 6 is the page's resources.
  const std::string locked = folder.Path("locked.pdf");
  EncryptDocument(TenObjects(folder), locked, Request(EncryptionMode::k40Bit));
  ListAgainAt(locked, 4, 1, 12);
  DecryptDocument(locked, output, "owner");
  EXPECT_EQ(AreFree(output, "", {4, 6, 7}), (std::vector<bool>{false, false, false}));
  EXPECT_NE(ReadFile(output).find("\n4 0 obj\nnull\nendobj"), std::string::npos);
  EXPECT_NE(ReadFile(output).find("(Kept words)"), std::string::npos);
  if (testing::HaveProgram("qpdf")) {
    EXPECT_EQ(QpdfComplaints(output), "");
  }

  testing::WriteFile(output, "earlier");
  const std::string reached = MisplacedXrefStream(folder, {{7, 2}, {5, 2}}, "c.pdf");
  EXPECT_EQ(CodeOf([&] { EncryptDocument(reached, output, Request(EncryptionMode::k128Bit)); }),
            prcResult::kInvalidFileFormat);
  EncryptDocument(TenObjects(folder), locked, Request(EncryptionMode::k40Bit));
  ListAgainAt(locked, 6, 1, 12);
  EXPECT_EQ(CodeOf([&] { DecryptDocument(locked, output, "owner"); }), prcResult::kInvalidFileFormat);
  EXPECT_EQ(ReadFile(output), "earlier");
}

// The objects that a rewrite under the input's own numbers adds (the Encrypt dictionary, a dictionary that the
// trailer holds directly) take no number that the input names without defining it.
TEST(EncryptAndDecrypt, AddNoObjectUnderANumberThatTheInputNamesWithoutDefiningIt) {
  if (!testing::HaveProgram("qpdf")) GTEST_SKIP() << "qpdf judges the output";
  const testing::ScratchFolder folder;
  const std::string input = folder.Path("in.pdf");
  const std::string encrypted = folder.Path("encrypted.pdf");
  for (const testing::UndefinedHolder holder : testing::kEveryUndefinedHolder) {
    testing::WriteDocumentNamingUndefinedObjects(input, holder);
    EncryptDocument(input, encrypted, Request(EncryptionMode::k128Bit, 1, "", "owner"));
    EXPECT_EQ(testing::UndefinedNamesFaults(encrypted, testing::UndefinedNames(holder)), "")
        << static_cast<int>(holder);
  }

  // Encrypted, objects without strings or streams read as they are written: the trailer can take the catalog in.
  // The page names 4, which the Encrypt dictionary does not take, and 6, the encrypted file's table size.
  testing::PdfBuilder pdf = testing::SimpleDocument(1);
  pdf.Set(3,
          "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Resources << /Font << /F1 4 0 R /F2 6 0 R >> >> >>");
  const std::string plain = folder.Path("plain.pdf");
  pdf.WriteTo(plain);
  EncryptDocument(plain, encrypted, Request(EncryptionMode::k128Bit, 1, "", "owner"));
  std::string text = testing::ReadFile(encrypted);
  const std::size_t root = text.rfind("/Root 1 0 R");
  ASSERT_NE(root, std::string::npos);
  ASSERT_NE(text.find("/Size 6\n", text.rfind("trailer")), std::string::npos);
  text.replace(root, 11, "/Root << /Type /Catalog /Pages 2 0 R >>");
  testing::WriteFile(encrypted, text);
  constexpr std::array kNamed = {4, 6};
  const std::string output = folder.Path("out.pdf");
  DecryptDocument(encrypted, output, "owner");
  EXPECT_EQ(testing::UndefinedNamesFaults(output, kNamed), "");
  OptimizeDocument(encrypted, output, "owner");
  EXPECT_EQ(testing::UndefinedNamesFaults(output, kNamed), "");
}

TEST(EncryptAndDecrypt, ReplaceTheirOwnInput) {
  const testing::ScratchFolder folder;
  const std::string path = TenObjects(folder);
  EncryptDocument(path, path, Request(EncryptionMode::k40Bit));
  EXPECT_TRUE(IsEncrypted(path, "user"));
  DecryptDocument(path, path, "owner");
  EXPECT_FALSE(IsEncrypted(path, ""));
  EXPECT_NE(ReadFile(path).find("(Kept words)"), std::string::npos);
  EXPECT_EQ(folder.Count(), 1);
}

}  // namespace
}  // namespace zel::pivra::processor
