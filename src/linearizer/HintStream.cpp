// The primary hint stream object (ISO 32000-1, Annex F): the tables compressed, with the offset of
// each table after the first under its key.
#include <new>

#include "linearizer/Linearizer.h"
#include "linearizer/ObjectRenumbering.h"
#include "processor/writing/CStreamWriter.h"

namespace zel::pivra::processor {

std::string Linearizer::WriteHintStream() const {
  const std::vector<std::uint8_t>& raw = bits.Bytes();
  std::string data(raw.begin(), raw.end());
  bool compressed = false;
  try {
    if (!data.empty()) {
      data = FlateCompress(data);
      compressed = true;
    }
  } catch (const std::bad_alloc&) {
    // The tables are as good uncompressed; only their size suffers.
    data.assign(raw.begin(), raw.end());
  }
  EncryptForObject(source.Doc(), hintStreamNumber, data);

  std::string text = std::to_string(hintStreamNumber) + " 0 obj\n<<\n/Length " + std::to_string(data.size()) + "\n";
  if (compressed) text += "/Filter /FlateDecode\n";
  text += "/S " + std::to_string(tableEnds[0]) + "\n";
  // A table that is absent ends where the one before it ended.
  static constexpr const char* kKeys[] = {"/T ", "/O ", "/V ", "/E ", "/L ", "/B ", "/I "};
  for (std::size_t table = 1; table < tableEnds.size(); ++table) {
    const std::uint64_t end = table + 1 < tableEnds.size() ? tableEnds[table + 1] : raw.size();
    if (tableEnds[table] < end) text += kKeys[table - 1] + std::to_string(tableEnds[table]) + "\n";
  }
  text += ">>\nstream\n";
  text += data;
  // Length says where the data ends; the keyword follows it directly.
  return text + "endstream\nendobj\n\n";
}

}  // namespace zel::pivra::processor
