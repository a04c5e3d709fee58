/*
 * Checks that a Decryptor built from an encryption dictionary, the first ID string and a password
 * opens the document or refuses it with the right exception. The constructor does the deciding: it
 * checks the entries, then tries the password, so a refusal test needs no more than a temporary
 * object. Tests that open a document go on to ask which password matched, what it permits, how
 * long the key is or whether a title decrypts. Malformed dictionaries are mostly copies of a
 * fixture that opens, with an entry or two changed, so that the exception can be traced to the
 * change.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "objects/security/Decryptor.h"
#include "objects/security/SecurityFixtures.h"
#include "objects/security/UnsupportedRevision.h"

namespace zel::pivra::objects {
namespace {

using testing::ProtectedFile;

// One password tried on one fixture. The permissions are those the Decryptor should report, which
// differ from the P entry when the owner password matches.
struct Opening {
  ProtectedFile file;
  std::string password;
  bool owner;
  std::int32_t permissions;
};

class DecryptorOpens : public ::testing::TestWithParam<Opening> {};

TEST_P(DecryptorOpens, MatchesPasswordAndDecryptsTitle) {
  const Opening& opening = GetParam();
  const Decryptor decryptor(opening.file.dictionary, opening.file.firstId, opening.password);
  EXPECT_EQ(decryptor.OwnerMatched(), opening.owner);
  EXPECT_EQ(decryptor.Permissions(), opening.permissions);
  std::string title = opening.file.encryptedTitle;
  // Decrypts in place. The object number and generation enter the key, so this must be the
  // identifier under which the fixture's title was encrypted; another one would leave garbage even
  // with the right password.
  decryptor.Decrypt(ZosObjectId{2, 0}, title);
  EXPECT_EQ(title, "Hello, world");
}

// The owner gets -4 whatever P says: EmptyPasswords stores -8 and still reports -4. The user gets
// P as a signed 32-bit number, so the 4294963392 of Revision3Bits40 becomes 4294963392 -
// 4294967296 = -3904.
INSTANTIATE_TEST_SUITE_P(ProtectedFiles, DecryptorOpens,
                         ::testing::Values(Opening{testing::Rc4Bits40(), "user", false, -4},
                                           Opening{testing::Rc4Bits40(), "owner", true, -4},
                                           Opening{testing::Rc4Bits128(), "user", false, -3372},
                                           Opening{testing::Rc4Bits128(), "owner", true, -4},
                                           Opening{testing::Revision3Bits40(), "user", false, -3904},
                                           Opening{testing::Revision3Bits40(), "owner", true, -4},
                                           // An empty user password opens the document whatever the caller gives.
                                           Opening{testing::EmptyUserPassword(), "", false, -2072},
                                           Opening{testing::EmptyUserPassword(), "wrong", false, -2072},
                                           Opening{testing::EmptyUserPassword(), "owner", true, -4},
                                           // An empty owner password grants everything to everyone.
                                           Opening{testing::EmptyPasswords(), "", true, -4},
                                           Opening{testing::EmptyPasswords(), "wrong", true, -4}),
                         [](const auto& test) {
                           // A fixture occurs several times in the list and test names must be
                           // unique, so the index is appended, as in Rc4Bits40_0 and Rc4Bits40_1.
                           return std::string(test.param.file.name) + "_" + std::to_string(test.index);
                         });

// Gives the key length in bytes. The dictionary has to open with "user", otherwise the constructor
// throws and the calling test fails.
std::size_t UserKeySize(const EncryptionDictionary& dictionary, std::string_view firstId) {
  const Decryptor decryptor(dictionary, firstId, "user");
  return decryptor.FileKey().size();
}

TEST(Decryptor, DerivesKeyOfTheDictionaryLength) {
  EXPECT_EQ(UserKeySize(testing::Rc4Bits40().dictionary, testing::Rc4Bits40().firstId), 5u);
  // Revision 3 alone does not lengthen the key: with V 1 it stays at 40 / 8 = 5 bytes.
  EXPECT_EQ(UserKeySize(testing::Revision3Bits40().dictionary, testing::Revision3Bits40().firstId), 5u);
  EXPECT_EQ(UserKeySize(testing::Rc4Bits128().dictionary, testing::Rc4Bits128().firstId), 16u);
}

TEST(Decryptor, RefusesWrongPasswords) {
  for (const ProtectedFile& file : {testing::Rc4Bits40(), testing::Rc4Bits128(), testing::Revision3Bits40()}) {
    // Near misses on both sides of the real passwords: a prefix, one letter too many and a
    // trailing space. The empty string is wrong here because these three files have a user
    // password that is not empty.
    for (const char* password : {"", "wrong", "use", "users", "owner "}) {
      EXPECT_THROW(Decryptor(file.dictionary, file.firstId, password), Decryptor::WrongPassword)
          << file.name << " " << password;
    }
  }
  // The first ID string takes part in the key.
  const ProtectedFile file = testing::Rc4Bits128();
  EXPECT_THROW(Decryptor(file.dictionary, "", "user"), Decryptor::WrongPassword);
}

// A named edit of one entry. It is applied to a copy of a dictionary that opens, and the name
// becomes the test's name.
struct Malformation {
  const char* name;
  std::function<void(EncryptionDictionary&)> change;
};

class DecryptorRefusesDictionary : public ::testing::TestWithParam<Malformation> {};

TEST_P(DecryptorRefusesDictionary, AsInvalidEncryption) {
  const ProtectedFile file = testing::Rc4Bits128();
  EncryptionDictionary dictionary = file.dictionary;
  GetParam().change(dictionary);
  try {
    // Password and identifier are right, so the changed entry is the sole reason to refuse. An
    // exception of another type is not caught below and fails the test.
    Decryptor(dictionary, file.firstId, "user");
    FAIL() << "accepted";
  } catch (const Decryptor::InvalidEncryption& error) {
    EXPECT_STREQ(error.Message(), "Invalid encryption object");
  }
}

// The lengths miss the rule in three ways: 44 is no multiple of 8, 136 exceeds 128 and 32 is below
// 40. RevisionOfOtherKind clears the value but leaves rPresent true, which makes R present yet
// unusable. 4294967296 is 2 to the power of 32, one more than an unsigned 32-bit P can hold. O and
// U are 32 bytes long, so ShortO has 31 and LongU has 33.
INSTANTIATE_TEST_SUITE_P(Malformations, DecryptorRefusesDictionary,
                         ::testing::Values(Malformation{"OtherFilter", [](auto& d) { d.filter = "Standar"; }},
                                           Malformation{"NoFilter", [](auto& d) { d.filter.clear(); }},
                                           Malformation{"CryptFilters", [](auto& d) { d.v = 4; }},
                                           Malformation{"Aes256", [](auto& d) { d.v = 5; }},
                                           Malformation{"V3", [](auto& d) { d.v = 3; }},
                                           Malformation{"Length44", [](auto& d) { d.length = 44; }},
                                           Malformation{"Length136", [](auto& d) { d.length = 136; }},
                                           Malformation{"Length32", [](auto& d) { d.length = 32; }},
                                           Malformation{"RevisionOfOtherKind", [](auto& d) { d.r.reset(); }},
                                           Malformation{"Revision1", [](auto& d) { d.r = 1; }},
                                           Malformation{"Revision5", [](auto& d) { d.r = 5; }},
                                           Malformation{"RevisionNotANumber", [](auto& d) { d.r = std::nan(""); }},
                                           Malformation{"NoP", [](auto& d) { d.p.reset(); }},
                                           Malformation{"PBeyond32Bits", [](auto& d) { d.p = 4294967296; }},
                                           Malformation{"NoO", [](auto& d) { d.o.reset(); }},
                                           Malformation{"ShortO", [](auto& d) { d.o->pop_back(); }},
                                           Malformation{"LongU", [](auto& d) { d.u->push_back('\0'); }}),
                         [](const auto& test) { return std::string(test.param.name); });

// Puts several defects into one dictionary; the exception type then tells which check came first.
TEST(Decryptor, ChecksEntriesInOrder) {
  // V 4 is refused before its revision 4 is looked at: AES documents are invalid, not unsupported.
  EncryptionDictionary aes = testing::Rc4Bits128().dictionary;
  aes.v = 4;
  aes.r = 4;
  EXPECT_THROW(Decryptor(aes, "", ""), Decryptor::InvalidEncryption);
  // A missing R is reported before a missing O.
  EncryptionDictionary bare = {"Standard", {}, {}, {}, false, -4, {}, {}};
  EXPECT_THROW(Decryptor(bare, "", ""), UnsupportedRevision);
}

TEST(Decryptor, ReportsUnsupportedRevisionOutsideItsExceptions) {
  const ProtectedFile file = testing::Rc4Bits128();
  EncryptionDictionary revision4 = file.dictionary;
  // V stays 2 here, so the check of V passes and the revision itself is what gets refused.
  revision4.r = 4.0;
  try {
    Decryptor(revision4, file.firstId, "user");
    FAIL() << "accepted";
  } catch (const UnsupportedRevision& error) {
    EXPECT_STREQ(error.what(), "Bad revision");
  }
  EncryptionDictionary missing = file.dictionary;
  missing.r.reset();
  // Clearing rPresent as well makes R absent instead of being of the wrong kind, and the exception
  // changes from InvalidEncryption to UnsupportedRevision.
  missing.rPresent = false;
  EXPECT_THROW(Decryptor(missing, file.firstId, "user"), UnsupportedRevision);
  // A handler for ZosException does not catch this type, so callers need a separate one. The
  // compiler checks this, not the test run.
  static_assert(!std::is_base_of_v<ZosException, UnsupportedRevision>);
}

TEST(Decryptor, ReadsRevisionDefaultsAndKeyLength) {
  const ProtectedFile file = testing::Rc4Bits128();
  EncryptionDictionary real = file.dictionary;
  // The fraction is cut off, giving revision 3. Rounding would give 4, which is refused.
  real.r = 3.9;
  EXPECT_EQ(Decryptor(real, file.firstId, "user").Permissions(), -3372);
  // Without V and Length a dictionary means 40-bit keys.
  const ProtectedFile bits40 = testing::Rc4Bits40();
  EncryptionDictionary defaults = bits40.dictionary;
  defaults.v.reset();
  defaults.length.reset();
  EXPECT_TRUE(Decryptor(defaults, bits40.firstId, "owner").OwnerMatched());
  // Length belongs to V 2 and 3 (ISO 32000-1, Table 20): V 1 keys have 40 bits whatever it says.
  EncryptionDictionary ignoredLength = bits40.dictionary;
  ignoredLength.length = 128;
  EXPECT_EQ(UserKeySize(ignoredLength, bits40.firstId), 5u);
}

}  // namespace
}  // namespace zel::pivra::objects
