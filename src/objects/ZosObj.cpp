#include "objects/ZosObj.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "objects/ZosNodePool.h"
#include "objects/ZosStreamData.h"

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
  ZosModifier plain;
  Write(sink, plain);
}

void WriteInteger(ZosSink& sink, std::int64_t value) {
  std::array<char, 24> text{};
  auto* const end = std::to_chars(text.data(), text.data() + text.size(), value).ptr;
  sink.Append(std::string_view(text.data(), static_cast<std::size_t>(end - text.data())));
}

namespace {

// A real held exactly by four decimals, written from its integer count of ten-thousandths: the same text as
// the general path below gives it, without a round trip through text. False for any other value.
bool FormatFourDecimals(double value, std::array<char, 400>& text, std::string_view& written) {
  // Below 1e9 a double's spacing is far finer than 0.0001, so the count decides alone.
  if (!(std::fabs(value) < 1e9)) return false;
  const double count = std::nearbyint(value * 10000);
  if (count / 10000 != value) return false;
  auto units = static_cast<std::uint64_t>(std::fabs(count));
  char* out = text.data();
  if (count < 0) *out++ = '-';
  out = std::to_chars(out, text.data() + text.size(), units / 10000).ptr;
  if (units %= 10000; units != 0) {
    *out++ = '.';
    for (std::uint64_t scale = 1000; units != 0; scale /= 10) {
      *out++ = static_cast<char>('0' + units / scale);
      units %= scale;
    }
  }
  written = std::string_view(text.data(), static_cast<std::size_t>(out - text.data()));
  return true;
}

}  // namespace

std::string FormatReal(double value) {
  if (!std::isfinite(value) || value == 0) return "0";
  std::array<char, 400> text{};
  std::string_view written;
  if (FormatFourDecimals(value, text, written)) return std::string(written);
  // Values that four decimals hold exactly are written in that form, trailing zeros and point removed.
  auto result = std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed, 4);
  double reread = 0;
  std::from_chars(text.data(), result.ptr, reread);
  if (reread != value) {
    // Otherwise as many digits as the value needs to be read back unchanged.
    result = std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
  }
  written = std::string_view(text.data(), static_cast<std::size_t>(result.ptr - text.data()));
  if (written.find('.') != std::string_view::npos) {
    while (written.back() == '0') written.remove_suffix(1);
    if (written.back() == '.') written.remove_suffix(1);
  }
  if (written == "-0") written = "0";
  return std::string(written);
}

void WriteReal(ZosSink& sink, double value) { sink.Append(FormatReal(value)); }

void WriteName(ZosSink& sink, std::string_view name) {
  // Names are short: they are put together on the stack, in pieces when one is not.
  std::array<char, 256> text;  // NOLINT(cppcoreguidelines-pro-type-member-init): written before it is read
  std::size_t used = 0;
  text[used++] = '/';
  for (const char byte : name) {
    if (used + 3 > text.size()) {
      sink.Append(std::string_view(text.data(), used));
      used = 0;
    }
    const auto code = static_cast<unsigned char>(byte);
    if (kPlainNameBytes[code]) {
      text[used++] = byte;
    } else {
      text[used++] = '#';
      text[used++] = kHexDigits[code >> 4];
      text[used++] = kHexDigits[code & 15];
    }
  }
  sink.Append(std::string_view(text.data(), used));
}

void WriteLiteralString(ZosSink& sink, std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size() + 2);
  text.push_back('(');
  for (const char byte : bytes) {
    switch (byte) {
      case '(':
      case ')':
      case '\\':
        text.push_back('\\');
        text.push_back(byte);
        break;
      case '\r':  // A raw CR would be read back as LF (ISO 32000-1, 7.3.4.2).
        text.append("\\r");
        break;
      default:
        text.push_back(byte);
    }
  }
  text.push_back(')');
  sink.Append(text);
}

void WriteHexString(ZosSink& sink, std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size() * 2 + 2);
  text.push_back('<');
  for (const char byte : bytes) {
    const auto code = static_cast<unsigned char>(byte);
    text.push_back(kHexDigits[code >> 4]);
    text.push_back(kHexDigits[code & 15]);
  }
  text.push_back('>');
  sink.Append(text);
}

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

namespace {

// Writes a child through the modifier: its replacement when it gives one, the child itself otherwise.
void WriteChild(ZosSink& sink, ZosModifier& modifier, const ZosObj& child) {
  if (!modifier.WriteInstead(sink, child)) child.Write(sink, modifier);
}

}  // namespace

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
  WriteInteger(sink, id.number);
  sink.Append(' ');
  WriteInteger(sink, id.generation);
  sink.Append(" R");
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
    WriteChild(sink, modifier, *item);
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
    WriteChild(sink, modifier, *value);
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
  WriteChild(sink, modifier, *dict_);
  sink.Append("\nstream\n");
  const auto replacement = modifier.ModifyStreamData(*this);
  (replacement ? *replacement : *data_).CopyTo(sink);
  sink.Append("\nendstream");
}

}  // namespace zel::pivra::objects
