// Encrypt dictionaries of small documents protected by independent producers, with the encrypted form of
// their Info dictionary's "Hello, world" title (object 2, generation 0). Passwords: "user" and "owner".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "objects/security/Decryptor.h"

namespace zel::pivra::objects::testing {

inline std::string FromHex(std::string_view hex) {
  std::string bytes;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
    bytes.push_back(static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
  }
  return bytes;
}

inline std::string ToHex(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  for (const char byte : bytes) {
    hex.push_back(kDigits[static_cast<unsigned char>(byte) >> 4]);
    hex.push_back(kDigits[static_cast<unsigned char>(byte) & 15]);
  }
  return hex;
}

struct ProtectedFile {
  const char* name;
  EncryptionDictionary dictionary;
  std::string firstId;
  std::string encryptedTitle;
};

inline ProtectedFile MakeFile(const char* name, long v, long length, double r, long p, std::string_view o,
                              std::string_view u, std::string_view id, std::string_view title) {
  EncryptionDictionary dictionary{"Standard", v, length, r, true, p, FromHex(o), FromHex(u)};
  return {name, dictionary, FromHex(id), FromHex(title)};
}

// The first ID string of the documents made by one producer.
inline constexpr std::string_view kSharedId = "e736273551cf8e05435ee2d852fb4d4d";

// 40-bit key, revision 2.
inline ProtectedFile Rc4Bits40() {
  return MakeFile("Rc4Bits40", 1, 40, 2, -4, "94e8094419662a774442fb072e3d9f19e9d130ec09a4d0061e78fe920f7ab62f",
                  "e962dcf5b36016221ce430c3779b53bf0cc5327411aa77c425f1674f9a5ec334", kSharedId,
                  "283e987c5f60db53282f37aa");
}

// 128-bit key, revision 3, printing at low quality only and no modification.
inline ProtectedFile Rc4Bits128() {
  return MakeFile("Rc4Bits128", 2, 128, 3, -3372, "0ba3835f88f90388e74e54584125ce142be0de24c6b0d37746e075b891756671",
                  "01146bf1fe8f4807461b8f0bff246bbc0122456a91bae5134273a6db134c87c4", kSharedId,
                  "c4325e1fb6635fe5c156f72f");
}

// Revision 3 with a 40-bit key (V 1), and P written as an unsigned number, as one producer does.
inline ProtectedFile Revision3Bits40() {
  return MakeFile("Revision3Bits40", 1, 40, 3, 4294963392,
                  "cf2662e6fb01997cc7651e17056d4dfad2c78dd5f3f4109bdffb50433bb04670",
                  "18f1362f0d508595aba06c32d454794d28bf4e5e4e758a4164004e56fffa0108",
                  "81153231beb37ff4753b7d01ee93fbf1", "f32187799f3de1741024cdf9");
}

// An empty user password, owner password "owner", 128-bit key, printing and extraction refused.
inline ProtectedFile EmptyUserPassword() {
  return MakeFile(
      "EmptyUserPassword", 2, 128, 3, -2072, "566fa873ee33c797cd3b904fdadf814afa34df9a38f6ed41b984e2c6da2aa6f5",
      "d2f26e467c624f4dcd8b2830d71f70f70122456a91bae5134273a6db134c87c4", kSharedId, "46f6d1cb947ec4b3684602f6");
}

// Both passwords empty, 40-bit key, printing refused.
inline ProtectedFile EmptyPasswords() {
  return MakeFile("EmptyPasswords", 1, 40, 2, -8, "2055c756c72e1ad702608e8196acad447ad32d17cff583235f6dd15fed7dab67",
                  "4b5459d6d3d2a1f554aea700ec7590802ec984cdb6a46b1a0884ae640cc22e0b", kSharedId,
                  "40e8091e80acb505770e93a8");
}

}  // namespace zel::pivra::objects::testing
