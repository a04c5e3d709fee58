#include "objects/ZosObj.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "objects/ZosModifier.h"
#include "objects/ZosNodePool.h"
#include "objects/ZosSink.h"
#include "objects/ZosStreamData.h"

// The writers of tokens (ZosSink.h) and WriteThrough (ZosModifier.h) stand here beside the objects' own Write,
// so that the kinds that make up most of a file are written without a call into another unit.

namespace zel::pivra::objects {

namespace {

// The bytes that a name holds as they are: letters, digits and "-"; every other one is written as "#xx".
constexpr std::array<bool, 256> kPlainNameBytes = [] {
  std::array<bool, 256> plain{};
  for (int byte = 0; byte < 256; ++byte) {
    plain[byte] =
        (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') || byte == '-';
  }
  return plain;
}();

constexpr char kHexDigits[] = "0123456789abcdef";

}  // namespace

bool ZosObj::GetNumber(double& value) const {
  if (const auto* integer = As<ZosInteger>()) {
    value = static_cast<double>(integer->Value());
    return true;
  }
  if (const auto* real = As<ZosFixed>()) {
    value = real->Value();
    return true;
  }
  return false;
}

void* ZosObj::operator new(std::size_t bytes) { return ::operator new(bytes); }

void ZosObj::operator delete(void* memory) { ::operator delete(memory); }

void ZosObj::operator delete(ZosObj* object, std::destroying_delete_t) {
  const std::uint8_t poolClass = object->poolClass_;
  object->~ZosObj();
  if (poolClass != 0) {
    ZosNodePool::Return(object, poolClass);
  } else {
    ::operator delete(object);
  }
}

void ZosObj::Write(ZosSink& sink) const {
  ZosModifier plain(ZosModifier::Kinds::None());
  Write(sink, plain);
}

void WriteInteger(ZosSink& sink, std::int64_t value) {
  constexpr std::size_t kMostChars = 20;  // "-9223372036854775808"
  sink.AppendWritten<kMostChars>([value](char* out) { return std::to_chars(out, out + kMostChars, value).ptr; });
}

namespace {

// The count of ten-thousandths that holds a real exactly, when one does. Below 1e9 a double's spacing is
// far finer than 0.0001, so the count decides alone; it is rounded to the nearest integer, ties to even, by
// the addition of 1.5 * 2^52, which leaves no fraction bits for values of its size.
bool CountTenThousandths(double value, double& count) {
  if (!(std::fabs(value) < 1e9)) return false;
  constexpr double kRounder = 6755399441055744.0;  // 1.5 * 2^52
  const double scaled = value * 10000;
  count = (scaled + kRounder) - kRounder;
  return count / 10000 == value;
}

constexpr std::size_t kMostFourDecimalChars = 16;  // "-999999999.9999"

// Writes the real that the count gives, trailing zeros and point removed: the same text as the general path
// of FormatReal gives it, without a round trip through text.
char* PutFourDecimals(double count, char* out) {
  auto units = static_cast<std::uint64_t>(std::fabs(count));
  if (count < 0) *out++ = '-';
  out = std::to_chars(out, out + 10, units / 10000).ptr;
  units %= 10000;
  if (units == 0) return out;
  // The four digits, written whole (there is room for them), of which those up to the last non-zero stay.
  out[0] = '.';
  out[1] = static_cast<char>('0' + units / 1000);
  out[2] = static_cast<char>('0' + units / 100 % 10);
  out[3] = static_cast<char>('0' + units / 10 % 10);
  out[4] = static_cast<char>('0' + units % 10);
  if (units % 10 != 0) return out + 5;
  if (units % 100 != 0) return out + 4;
  if (units % 1000 != 0) return out + 3;
  return out + 2;
}

}  // namespace

std::string FormatReal(double value) {
  if (!std::isfinite(value) || value == 0) return "0";
  std::array<char, 400> text;  // NOLINT(cppcoreguidelines-pro-type-member-init): written before it is read
  if (double count = 0; CountTenThousandths(value, count)) {
    return std::string(text.data(), PutFourDecimals(count, text.data()));
  }
  // Values that four decimals hold exactly are written in that form, trailing zeros and point removed.
  auto result = std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed, 4);
  double reread = 0;
  std::from_chars(text.data(), result.ptr, reread);
  if (reread != value) {
    // Otherwise as many digits as the value needs to be read back unchanged.
    result = std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
  }
  auto written = std::string_view(text.data(), static_cast<std::size_t>(result.ptr - text.data()));
  if (written.find('.') != std::string_view::npos) {
    while (written.back() == '0') written.remove_suffix(1);
    if (written.back() == '.') written.remove_suffix(1);
  }
  if (written == "-0") written = "0";
  return std::string(written);
}

void WriteReal(ZosSink& sink, double value) {
  // Most reals of a file have a few decimals; they are written in place. Zero, whatever its sign, gives "0"
  // here as in FormatReal.
  if (double count = 0; CountTenThousandths(value, count)) {
    sink.AppendWritten<kMostFourDecimalChars>([count](char* out) { return PutFourDecimals(count, out); });
    return;
  }
  sink.Append(FormatReal(value));
}

namespace {

// Writes the escaped name from `out` on, which has room for three bytes a byte; returns its end.
char* PutNameBytes(std::string_view name, char* out) {
  // Most names are plain throughout: their bytes are copied at the same index until one is not.
  std::size_t plain = 0;
#pragma GCC unroll 4
  for (; plain < name.size(); ++plain) {
    const char byte = name[plain];
    if (!kPlainNameBytes[static_cast<unsigned char>(byte)]) break;
    out[plain] = byte;
  }
  out += plain;
  for (const char byte : name.substr(plain)) {
    const auto code = static_cast<unsigned char>(byte);
    if (kPlainNameBytes[code]) {
      *out++ = byte;
    } else {
      out[0] = '#';
      out[1] = kHexDigits[code >> 4];
      out[2] = kHexDigits[code & 15];
      out += 3;
    }
  }
  return out;
}

}  // namespace

void WriteName(ZosSink& sink, std::string_view name) {
  if (char* out = sink.Room(1 + 3 * name.size())) {
    *out = '/';
    sink.Commit(PutNameBytes(name, out + 1));
    return;
  }
  // A sink without room: the name is put together on the stack, in pieces when it is long.
  constexpr std::size_t kPiece = 85;
  std::array<char, 1 + 3 * kPiece> text;  // NOLINT(cppcoreguidelines-pro-type-member-init): written before read
  text[0] = '/';
  char* out = text.data() + 1;
  while (true) {
    const std::string_view piece = name.substr(0, kPiece);
    name.remove_prefix(piece.size());
    out = PutNameBytes(piece, out);
    sink.Append(std::string_view(text.data(), static_cast<std::size_t>(out - text.data())));
    if (name.empty()) return;
    out = text.data();
  }
}

namespace {

// Writes the escaped bytes of a literal string from `out` on, which has room for two bytes a byte.
char* PutLiteralBytes(std::string_view bytes, char* out) {
  for (const char byte : bytes) {
    switch (byte) {
      case '(':
      case ')':
      case '\\':
        out[0] = '\\';
        out[1] = byte;
        out += 2;
        break;
      case '\r':  // A raw CR would be read back as LF (ISO 32000-1, 7.3.4.2).
        out[0] = '\\';
        out[1] = 'r';
        out += 2;
        break;
      default:
        *out++ = byte;
    }
  }
  return out;
}

char* PutHexBytes(std::string_view bytes, char* out) {
  for (const char byte : bytes) {
    const auto code = static_cast<unsigned char>(byte);
    out[0] = kHexDigits[code >> 4];
    out[1] = kHexDigits[code & 15];
    out += 2;
  }
  return out;
}

// Writes the bytes between the delimiters through `put`, which writes at most two bytes for each: in the
// sink's window when it has room, through a string otherwise.
template <class Put>
void WriteDelimited(ZosSink& sink, std::string_view bytes, char open, char close, Put put) {
  if (char* out = sink.Room(2 * bytes.size() + 2)) {
    *out = open;
    out = put(bytes, out + 1);
    *out = close;
    sink.Commit(out + 1);
    return;
  }
  std::string text(2 * bytes.size() + 2, '\0');
  text[0] = open;
  char* const end = put(bytes, text.data() + 1);
  *end = close;
  text.resize(static_cast<std::size_t>(end + 1 - text.data()));
  sink.Append(text);
}

}  // namespace

void WriteLiteralString(ZosSink& sink, std::string_view bytes) {
  WriteDelimited(sink, bytes, '(', ')', PutLiteralBytes);
}

void WriteHexString(ZosSink& sink, std::string_view bytes) { WriteDelimited(sink, bytes, '<', '>', PutHexBytes); }

std::string ToPdfText(const ZosObj& object) {
  ZosStringSink sink;
  object.Write(sink);
  return std::move(sink.text);
}

std::unique_ptr<ZosObj> ZosModifier::Modify(const ZosObj&) { return nullptr; }

std::shared_ptr<const ZosStreamData> ZosModifier::ModifyStreamData(const ZosStream&) { return nullptr; }

bool ZosModifier::WriteInstead(ZosSink& sink, const ZosObj& object) {
  const auto replacement = Modify(object);
  if (!replacement) return false;
  replacement->Write(sink, *this);
  return true;
}

bool ZosModifier::WriteStreamDataInstead(ZosSink& sink, const ZosStream& stream) {
  const auto replacement = ModifyStreamData(stream);
  if (!replacement) return false;
  replacement->CopyTo(sink);
  return true;
}

void WriteThrough(ZosSink& sink, ZosModifier& modifier, const ZosObj& object) {
  if (modifier.Sees(object.Type()) && modifier.WriteInstead(sink, object)) return;
  // The kinds that make up most of a file are written here, without a call through the object's table.
  switch (object.Type()) {
    case ZosTokenType::kName:
      WriteName(sink, static_cast<const ZosName&>(object).Value());
      return;
    case ZosTokenType::kInteger:
      WriteInteger(sink, static_cast<const ZosInteger&>(object).Value());
      return;
    case ZosTokenType::kReal:
      WriteReal(sink, static_cast<const ZosFixed&>(object).Value());
      return;
    case ZosTokenType::kReference:
      WriteReference(sink, static_cast<const ZosRef&>(object).Id());
      return;
    default:
      object.Write(sink, modifier);
  }
}

void ZosNull::Write(ZosSink& sink, ZosModifier&) const { sink.Append("null"); }

void ZosBoolean::Write(ZosSink& sink, ZosModifier&) const { sink.Append(value_ ? "true" : "false"); }

void ZosInteger::Write(ZosSink& sink, ZosModifier&) const { WriteInteger(sink, value_); }

void ZosFixed::Write(ZosSink& sink, ZosModifier&) const { WriteReal(sink, value_); }

void ZosName::Write(ZosSink& sink, ZosModifier&) const { WriteName(sink, value_); }

void ZosString::Write(ZosSink& sink, ZosModifier&) const {
  if (hex_) {
    WriteHexString(sink, bytes_);
  } else {
    WriteLiteralString(sink, bytes_);
  }
}

void ZosRef::Write(ZosSink& sink, ZosModifier&) const { WriteReference(sink, id_); }

void WriteReference(ZosSink& sink, ZosObjectId id) {
  constexpr std::size_t kMostChars = 18;  // "4294967295 65535 R"
  sink.AppendWritten<kMostChars>([id](char* out) {
    out = std::to_chars(out, out + 10, id.number).ptr;
    *out++ = ' ';
    out = std::to_chars(out, out + 5, id.generation).ptr;
    out[0] = ' ';
    out[1] = 'R';
    return out + 2;
  });
}

void ZosArray::Insert(std::size_t index, std::unique_ptr<ZosObj> item) {
  items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(std::min(index, items_.size())), std::move(item));
}

std::unique_ptr<ZosObj> ZosArray::Clone() const {
  auto copy = std::make_unique<ZosArray>();
  copy->items_.reserve(items_.size());
  for (const auto& item : items_) copy->items_.push_back(item->Clone());
  return copy;
}

void ZosArray::Write(ZosSink& sink, ZosModifier& modifier) const {
  sink.Append("[ ");
  for (const auto& item : items_) {
    WriteThrough(sink, modifier, *item);
    sink.Append(' ');
  }
  sink.Append(']');
}

const ZosObj* ZosDict::Get(std::string_view key) const& {
  for (const auto& [name, value] : entries_) {
    if (name == key) return value.get();
  }
  return nullptr;
}

ZosObj* ZosDict::Get(std::string_view key) & {
  return const_cast<ZosObj*>(static_cast<const ZosDict*>(this)->Get(key));
}

void ZosDict::Set(std::string_view key, std::unique_ptr<ZosObj> value) {
  for (auto& [name, old] : entries_) {
    if (name == key) {
      old = std::move(value);
      return;
    }
  }
  entries_.emplace_back(std::string(key), std::move(value));
}

bool ZosDict::Remove(std::string_view key) {
  const auto found = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.first == key; });
  if (found == entries_.end()) return false;
  entries_.erase(found);
  return true;
}

std::unique_ptr<ZosDict> ZosDict::CloneDict() const {
  auto copy = std::make_unique<ZosDict>();
  copy->entries_.reserve(entries_.size());
  for (const auto& [name, value] : entries_) copy->entries_.emplace_back(name, value->Clone());
  return copy;
}

std::unique_ptr<ZosObj> ZosDict::Clone() const { return CloneDict(); }

void ZosDict::WriteEntries(ZosSink& sink, ZosModifier& modifier) const {
  for (const auto& [name, value] : entries_) {
    WriteName(sink, name);
    sink.Append(' ');
    WriteThrough(sink, modifier, *value);
    sink.Append('\n');
  }
}

void ZosDict::Write(ZosSink& sink, ZosModifier& modifier) const {
  sink.Append("<<\n");
  WriteEntries(sink, modifier);
  sink.Append(">>");
}

ZosStream::ZosStream(std::unique_ptr<ZosDict> dict, std::shared_ptr<const ZosStreamData> data)
    : ZosObj(kType), dict_(std::move(dict)), data_(std::move(data)) {}

ZosStream::~ZosStream() = default;

std::unique_ptr<ZosObj> ZosStream::Clone() const { return std::make_unique<ZosStream>(dict_->CloneDict(), data_); }

void ZosStream::Write(ZosSink& sink, ZosModifier& modifier) const {
  WriteThrough(sink, modifier, *dict_);
  sink.Append("\nstream\n");
  if (!modifier.WriteStreamDataInstead(sink, *this)) data_->CopyTo(sink);
  sink.Append("\nendstream");
}

}  // namespace zel::pivra::objects
