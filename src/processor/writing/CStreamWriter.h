// Writes the rest of a stream object whose header the caller has written: the dictionary's entries, the
// data compressed with Flate (ISO 32000-1, 7.4.4) and, with a security handler, encrypted for the object.
#pragma once

#include <cstdint>
#include <string_view>

#include "objects/ZosObj.h"
#include "objects/ZosSink.h"
#include "objects/security/StandardSecurityHandler.h"

namespace zel::pivra::processor {

// Whether the caller has begun the stream's dictionary ("<<" written) or leaves that to the writer.
enum class StreamDictionary { kToOpen, kAlreadyOpen };

class CStreamWriter {
 public:
  // The handler may be null: the data is then written unencrypted. Neither is owned.
  explicit CStreamWriter(objects::ZosSink& output, const objects::StandardSecurityHandler* handler = nullptr)
      : output_(output), handler_(handler) {}

  // Writes "<<" unless already open, the extra entries as they are (each ended by its own line break),
  // Length and Filter, then "stream", the compressed data and "endstream". The object number keys the
  // encryption (generation 0). The caller ends the object.
  void WriteFlateStream(std::string_view data, std::string_view extraEntries, std::uint32_t objectNumber,
                        StreamDictionary dictionary = StreamDictionary::kToOpen);

 private:
  objects::ZosSink& output_;
  const objects::StandardSecurityHandler* handler_;
};

// The data compressed with zlib at its best compression. Raises std::bad_alloc when zlib runs out of memory.
std::string FlateCompress(std::string_view data);

}  // namespace zel::pivra::processor
