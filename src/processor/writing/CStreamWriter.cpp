#include "processor/writing/CStreamWriter.h"

#include <pivra/PDFProcessor.h>
#include <zlib.h>

#include <new>
#include <string>

#include "objects/ZosSink.h"

namespace zel::pivra::processor {

std::string FlateCompress(std::string_view data) {
  // compressBound is the most that compress2 can need, also for the few bytes of an empty input.
  std::string compressed(compressBound(static_cast<uLong>(data.size())), '\0');
  auto size = static_cast<uLongf>(compressed.size());
  const int result = compress2(reinterpret_cast<Bytef*>(compressed.data()), &size,
                               reinterpret_cast<const Bytef*>(data.data()), static_cast<uLong>(data.size()), 9);
  if (result == Z_MEM_ERROR) throw std::bad_alloc();
  if (result != Z_OK) throw CPDFProcException(prcResult::kInternalError);
  compressed.resize(size);
  return compressed;
}

void CStreamWriter::WriteFlateStream(std::string_view data, std::string_view extraEntries, std::uint32_t objectNumber,
                                     StreamDictionary dictionary) {
  std::string compressed = FlateCompress(data);
  if (dictionary == StreamDictionary::kToOpen) output_.Append("<<\n");
  output_.Append(extraEntries);
  output_.Append("/Length ");
  objects::WriteInteger(output_, static_cast<std::int64_t>(compressed.size()));
  output_.Append("\n/Filter /FlateDecode\n>>\nstream\n");
  // RC4 keeps the length, so Length counts the encrypted bytes as well.
  if (handler_) handler_->EncryptBuffer({objectNumber, 0}, compressed);
  output_.Append(compressed);
  output_.Append("\nendstream\n");
}

}  // namespace zel::pivra::processor
