/*
 * Checks the bytes that CStreamWriter and CStringWriter send to a sink. Plain output is compared
 * with exact text or inflated again; encrypted output is first turned back with CryptObjectBytes
 * under the number of the object it was written for. The writers and the checks share one security
 * handler, since decrypting needs the same file key.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <string>

#include "objects/ZosSink.h"
#include "objects/security/StandardKeys.h"
#include "objects/security/StandardSecurityHandler.h"
#include "processor/writing/CStreamWriter.h"
#include "processor/writing/CStringWriter.h"

namespace zel::pivra::processor {
namespace {

using objects::EncryptionMode;
using objects::StandardSecurityHandler;
using objects::ZosStringSink;

// Built on first use and kept until the program ends, so the pointers that writers receive stay
// valid and the file key is the same in every call.
const StandardSecurityHandler& Handler() {
  static const StandardSecurityHandler handler(EncryptionMode::k128Bit, -4, "owner", "user", "0123456789abcdef");
  return handler;
}

// The size is an upper bound on the plain data: uncompress fails if the buffer is too small and
// otherwise sets the length to what it wrote, to which the string is then cut.
std::string Inflate(const std::string& compressed, std::size_t size) {
  std::string plain(size, '\0');
  auto length = static_cast<uLongf>(size);
  EXPECT_EQ(uncompress(reinterpret_cast<Bytef*>(plain.data()), &length,
                       reinterpret_cast<const Bytef*>(compressed.data()), static_cast<uLong>(compressed.size())),
            Z_OK);
  plain.resize(length);
  return plain;
}

// The stream's data, between "stream\n" and "\nendstream\n", checked against its Length.
std::string StreamData(const std::string& text) {
  const std::size_t length = text.find("/Length ");
  const std::size_t start = text.find(">>\nstream\n");
  EXPECT_NE(length, std::string::npos);
  EXPECT_NE(start, std::string::npos);
  const std::size_t size = std::stoul(text.substr(length + 8));
  // Ten is the length of ">>\nstream\n". Comparing the whole remainder shows that Length is exact
  // and that nothing follows endstream.
  EXPECT_EQ(text.substr(start + 10 + size), "\nendstream\n");
  return text.substr(start + 10, size);
}

TEST(CStreamWriter, CompressesAndFramesTheData) {
  // No data, data that compresses well, and binary data; the last needs its explicit length
  // because it begins with a null byte.
  for (const std::string& data : {std::string(), std::string(100000, 'x') + "tail", std::string("\0\r\n\xff", 4)}) {
    ZosStringSink sink;
    CStreamWriter(sink).WriteFlateStream(data, "/Type /XObject\n", 7);
    EXPECT_TRUE(sink.text.starts_with("<<\n/Type /XObject\n/Length ")) << sink.text;
    EXPECT_NE(sink.text.find("\n/Filter /FlateDecode\n>>\nstream\n"), std::string::npos);
    const std::string stored = StreamData(sink.text);
    EXPECT_FALSE(stored.empty());  // zlib writes its header and checksum even for no data
    // The extra byte gives empty data a buffer that is not empty, and leaves room for a surplus
    // byte to show up as a difference.
    EXPECT_EQ(Inflate(stored, data.size() + 1), data);
  }
}

TEST(CStreamWriter, ContinuesAnOpenDictionaryAndEncryptsForTheObject) {
  ZosStringSink sink;
  // With the dictionary already open the writer leaves out "<<" but still closes it, as the search
  // for ">>" in StreamData requires.
  CStreamWriter(sink, &Handler()).WriteFlateStream("secret page", "", 12, StreamDictionary::kAlreadyOpen);
  EXPECT_TRUE(sink.text.starts_with("/Length ")) << sink.text;
  std::string stored = StreamData(sink.text);
  EXPECT_EQ(stored.find("x\xda"), std::string::npos);  // no zlib header in the clear
  // The data was compressed first and encrypted second, so it is decrypted for object 12,
  // generation 0, before it is inflated.
  objects::CryptObjectBytes(Handler().FileKey(), {12, 0}, stored);
  EXPECT_EQ(Inflate(stored, 64), "secret page");
}

TEST(CStringWriter, WritesStringsAndNamesThatReadBackUnchanged) {
  struct Case {
    std::string bytes;
    std::string literal;
    std::string name;
  };
  // Literals escape parentheses, backslash and CR and leave other bytes raw. Names write
  // delimiters, white space, "#" and bytes beyond ASCII as "#" and two lowercase digits.
  const Case cases[] = {
      {"a(b)c", "(a\\(b\\)c)", "/a#28b#29c"},
      {"back\\slash", "(back\\\\slash)", "/back#5cslash"},
      {"CR\rLF\n", "(CR\\rLF\n)", "/CR#0dLF#0a"},  // a raw CR would read back as LF
      {"A B#", "(A B#)", "/A#20B#23"},
      {"<>[]{}/%", "(<>[]{}/%)", "/#3c#3e#5b#5d#7b#7d#2f#25"},
      {"\xe9", "(\xe9)", "/#e9"},
      {"", "()", "/"},
  };
  for (const Case& c : cases) {
    ZosStringSink literal;
    CStringWriter(literal).WriteString(c.bytes, 1);
    EXPECT_EQ(literal.text, c.literal);
    ZosStringSink name;
    CStringWriter(name).WritePDFName(c.bytes);
    EXPECT_EQ(name.text, c.name);
  }
  ZosStringSink name;
  // A PDF name cannot hold a null byte, so the writer ends the name there. The length 9 is passed
  // so that the bytes after the null reach it at all.
  CStringWriter(name).WritePDFName(std::string_view("Font\0tail", 9));
  EXPECT_EQ(name.text, "/Font");
}

TEST(CStringWriter, WritesHexAndTextStrings) {
  ZosStringSink sink;
  CStringWriter writer(sink);
  writer.WriteHexString(std::string("\x00\x0f\xab", 3), 1);
  writer.WriteHexString("", 1);
  writer.WriteUTF16TextString(u"Hi", 1);
  writer.WriteUTF16TextString(u"", 1);
  writer.WriteUTF16TextString(u"\U0001F600", 1);
  // The five results stand one after another in the same sink. Text strings begin with the byte
  // order mark feff even when empty, and U+1F600 becomes the surrogate pair d83d de00.
  EXPECT_EQ(sink.text, "<000fab><><feff00480069><feff><feffd83dde00>");
}

TEST(CStringWriter, EncryptsEachStringWithItsObjectsKey) {
  ZosStringSink first;
  ZosStringSink second;
  ZosStringSink empty;
  CStringWriter(first, &Handler()).WriteString("hello", 4);
  CStringWriter(second, &Handler()).WriteString("hello", 5);
  CStringWriter(empty, &Handler()).WriteString("", 5);
  ASSERT_EQ(first.text.size(), 12u);  // five encrypted bytes in hexadecimal
  EXPECT_EQ(first.text.front(), '<');
  // The same text under objects 4 and 5 must differ, because the object number goes into the key.
  EXPECT_NE(first.text, second.text);
  EXPECT_EQ(empty.text, "<>");
  std::string bytes;
  // Reads the digit pairs between the angle brackets: for 12 characters i runs 1, 3, 5, 7, 9 and
  // stops before the closing one.
  for (std::size_t i = 1; i + 1 < first.text.size(); i += 2) {
    bytes.push_back(static_cast<char>(std::stoi(first.text.substr(i, 2), nullptr, 16)));
  }
  objects::CryptObjectBytes(Handler().FileKey(), {4, 0}, bytes);
  EXPECT_EQ(bytes, "hello");
}

}  // namespace
}  // namespace zel::pivra::processor
