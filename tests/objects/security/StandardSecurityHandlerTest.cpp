/*
 * Checks the writing side of password protection: a StandardSecurityHandler derives the O and U
 * entries and the key from mode, permissions, passwords and identifier, then encrypts buffers. Its
 * output is compared with known entries and with the fixtures' encrypted titles. It is also turned
 * into a dictionary by DictionaryOf and given to a Decryptor, so that writer and reader have to
 * agree on the key, the password rules and the permissions.
 */
#include <gtest/gtest.h>

#include <string>

#include "objects/security/Decryptor.h"
#include "objects/security/SecurityFixtures.h"
#include "objects/security/StandardSecurityHandler.h"

namespace zel::pivra::objects {
namespace {

using testing::FromHex;
using testing::ToHex;

std::string Hex(const PasswordBlock& block) { return ToHex(std::string(block.begin(), block.end())); }

// Inputs of a handler and the entries they must produce, in hex. For 128-bit rows u holds just the
// 16 significant bytes, that is 32 digits.
struct KnownEntries {
  EncryptionMode mode;
  std::int32_t permissions;
  const char* owner;
  const char* user;
  const char* o;
  const char* u;
};

class HandlerEntries : public ::testing::TestWithParam<KnownEntries> {};

// Other producers' documents with the same passwords, permissions and identifier carry the same O and U.
TEST_P(HandlerEntries, MatchIndependentProducer) {
  const KnownEntries& known = GetParam();
  const StandardSecurityHandler handler(known.mode, known.permissions, known.owner, known.user,
                                        FromHex(testing::kSharedId));
  EXPECT_EQ(Hex(handler.OwnerEntry()), known.o);
  // Only the first 16 bytes are compared. In revision 3 the rest of U is filler that producers
  // choose freely, so comparing it would fail for documents that are equally valid.
  EXPECT_EQ(Hex(handler.UserEntry()).substr(0, 32), std::string(known.u).substr(0, 32));
}

// The first two rows repeat the O and U of the fixtures Rc4Bits40 and Rc4Bits128.
INSTANTIATE_TEST_SUITE_P(
    Producers, HandlerEntries,
    ::testing::Values(KnownEntries{EncryptionMode::k40Bit, -4, "owner", "user",
                                   "94e8094419662a774442fb072e3d9f19e9d130ec09a4d0061e78fe920f7ab62f",
                                   "e962dcf5b36016221ce430c3779b53bf0cc5327411aa77c425f1674f9a5ec334"},
                      KnownEntries{EncryptionMode::k128Bit, -3372, "owner", "user",
                                   "0ba3835f88f90388e74e54584125ce142be0de24c6b0d37746e075b891756671",
                                   "01146bf1fe8f4807461b8f0bff246bbc"},
                      // An empty owner password is replaced by the user password.
                      KnownEntries{EncryptionMode::k40Bit, -4, "", "user",
                                   "8ec99e00c3d184910a4064df0f9516b041362b9bf1dc3f68d15bf71fb16dc5f3",
                                   "0b26921e43fa905b8038ff32256948759365ab13b8651cf3977aff40b48ecf4f"},
                      KnownEntries{EncryptionMode::k128Bit, -4, "", "",
                                   "36451bd39d753b7c1d10922c28e6665aa4f3353fb0348b536893e3b1db5c579b",
                                   "cdda6d39c57103024506665929ca34c7"}));

TEST(StandardSecurityHandler, DescribesItsConfiguration) {
  const StandardSecurityHandler bits128(EncryptionMode::k128Bit, 3900, "o", "u", "id");
  EXPECT_EQ(bits128.Version(), 2);
  EXPECT_EQ(bits128.Revision(), StandardRevision::k3);
  EXPECT_EQ(bits128.KeyLengthBits(), 128);
  // The permissions come back as they were given, without added bits.
  EXPECT_EQ(bits128.Permissions(), 3900);
  // Revision 3 fills U up with zeros after its 16 significant bytes.
  EXPECT_EQ(Hex(bits128.UserEntry()).substr(32), std::string(32, '0'));
  const StandardSecurityHandler bits40(EncryptionMode::k40Bit, 0, "o", "u", "id");
  EXPECT_EQ(bits40.Version(), 1);
  EXPECT_EQ(bits40.Revision(), StandardRevision::k2);
  EXPECT_EQ(bits40.KeyLengthBits(), 40);
}

TEST(StandardSecurityHandler, EncryptsAsIndependentProducer) {
  for (const auto& [mode, file] : {std::pair{EncryptionMode::k40Bit, testing::Rc4Bits40()},
                                   std::pair{EncryptionMode::k128Bit, testing::Rc4Bits128()}}) {
    // The permissions are part of the key, so the handler must get the file's own P. The values -4
    // and -3372 fit into 32 bits unchanged.
    const auto p = static_cast<std::int32_t>(*file.dictionary.p);
    const StandardSecurityHandler handler(mode, p, "owner", "user", file.firstId);
    std::string title = "Hello, world";
    // RC4 keeps the length: the 12 bytes of the title stay 12 bytes and can be compared with the
    // fixture directly.
    handler.EncryptBuffer(ZosObjectId{2, 0}, title);
    EXPECT_EQ(ToHex(title), ToHex(file.encryptedTitle)) << file.name;
  }
}

// Builds the dictionary a reader would get from the handler's file. Length is left out for 40-bit
// keys, so the reader has to fall back on its default, and R is passed as a real number because
// the dictionary stores it that way.
EncryptionDictionary DictionaryOf(const StandardSecurityHandler& handler) {
  const bool bits128 = handler.Mode() == EncryptionMode::k128Bit;
  return {"Standard",
          handler.Version(),
          bits128 ? std::optional<long>(128) : std::nullopt,
          static_cast<double>(handler.Revision()),
          true,
          handler.Permissions(),
          std::string(handler.OwnerEntry().begin(), handler.OwnerEntry().end()),
          std::string(handler.UserEntry().begin(), handler.UserEntry().end())};
}

TEST(StandardSecurityHandler, WritesWhatTheReaderOpens) {
  const std::string id = FromHex("00112233445566778899aabbccddeeff");
  // 40 characters, 8 more than count.
  const std::string longOwner = "0123456789012345678901234567890123456789";
  for (const EncryptionMode mode : {EncryptionMode::k40Bit, EncryptionMode::k128Bit}) {
    const StandardSecurityHandler handler(mode, 60, longOwner, "secret", id);
    const EncryptionDictionary dictionary = DictionaryOf(handler);
    const Decryptor asUser(dictionary, id, "secret");
    EXPECT_FALSE(asUser.OwnerMatched());
    // The user gets the stored 60; a match as owner would have given -4.
    EXPECT_EQ(asUser.Permissions(), 60);
    // Passwords count with their first 32 bytes only.
    EXPECT_TRUE(Decryptor(dictionary, id, longOwner.substr(0, 32)).OwnerMatched());
    EXPECT_TRUE(Decryptor(dictionary, id, longOwner + "x").OwnerMatched());
    EXPECT_THROW(Decryptor(dictionary, id, ""), Decryptor::WrongPassword);

    std::string bytes = "some stream data";
    // 70000 is 0x11170 and needs three bytes, and the generation is not zero, so a key that
    // dropped the high byte or the generation on one side would not decrypt below.
    handler.EncryptBuffer(ZosObjectId{70000, 3}, bytes);
    // Without this check an encryption that did nothing would pass the round trip.
    EXPECT_NE(bytes, "some stream data");
    asUser.Decrypt(ZosObjectId{70000, 3}, bytes);
    EXPECT_EQ(bytes, "some stream data");
  }
}

TEST(StandardSecurityHandler, EmptyPasswordsOpenAsOwner) {
  const std::string id = FromHex("00112233445566778899aabbccddeeff");
  const StandardSecurityHandler userOnly(EncryptionMode::k128Bit, 0, "", "user", id);
  // With no owner password the user password takes its place, so the user is recognized as owner.
  // The empty password still does not open the file.
  EXPECT_TRUE(Decryptor(DictionaryOf(userOnly), id, "user").OwnerMatched());
  EXPECT_THROW(Decryptor(DictionaryOf(userOnly), id, ""), Decryptor::WrongPassword);
  const StandardSecurityHandler none(EncryptionMode::k40Bit, 0, "", "", id);
  // The handler was given 0, so -4 shows that the empty password matched as owner.
  EXPECT_EQ(Decryptor(DictionaryOf(none), id, "").Permissions(), -4);
}

}  // namespace
}  // namespace zel::pivra::objects
