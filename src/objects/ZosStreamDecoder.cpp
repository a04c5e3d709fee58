/*
 * Fetches a stream's stored bytes and runs them through the filters its dictionary names, each
 * filter's output being the next one's input. The dictionary helpers read through Follow, which
 * puts resolved objects into the caller's `keep` list, so their raw pointers stay good until the
 * decoding ends. DecodeStructureStream wraps the same work and turns its library errors into one
 * for an unreadable file.
 */
#include "objects/ZosStreamDecoder.h"

#include <vector>

#include "objects/Limits.h"
#include "objects/ZosDoc.h"
#include "objects/ZosStreamData.h"
#include "objects/filters/Filters.h"

namespace zel::pivra::objects {

namespace {

// A value with references followed when a document is at hand; null for a reference without one.
const ZosObj* Follow(ZosDoc* doc, const ZosObj* value, std::vector<ZosObjPtr>& keep) {
  if (!value || !value->Is<ZosRef>()) return value;
  if (!doc) return nullptr;
  keep.push_back(doc->Resolve(nullptr, value));
  return keep.back().get();
}

// A missing key, a value of another type and a number outside 32 bits all give the fallback. The
// bound is the same everywhere, though `long` has 32 bits on some platforms and 64 on others.
long IntegerOr(ZosDoc* doc, const ZosDict* params, std::string_view key, long fallback, std::vector<ZosObjPtr>& keep) {
  if (!params) return fallback;
  const auto* value = Follow(doc, params->Get(key), keep);
  const auto* integer = value ? value->As<ZosInteger>() : nullptr;
  if (!integer || integer->Value() < INT32_MIN || integer->Value() > INT32_MAX) return fallback;
  return static_cast<long>(integer->Value());
}

bool BooleanOr(ZosDoc* doc, const ZosDict* params, std::string_view key, bool fallback, std::vector<ZosObjPtr>& keep) {
  if (!params) return fallback;
  const auto* value = Follow(doc, params->Get(key), keep);
  const auto* boolean = value ? value->As<ZosBoolean>() : nullptr;
  return boolean ? boolean->Value() : fallback;
}

// Each field passes its own initial value as the fallback, so a null object, or one that is no
// dictionary, leaves the defaults of FilterParams in place.
filters::FilterParams ReadParams(ZosDoc* doc, const ZosObj* object, std::vector<ZosObjPtr>& keep) {
  const auto* value = Follow(doc, object, keep);
  const ZosDict* params = value ? value->As<ZosDict>() : nullptr;
  filters::FilterParams result;
  result.predictor = IntegerOr(doc, params, "Predictor", result.predictor, keep);
  result.colors = IntegerOr(doc, params, "Colors", result.colors, keep);
  result.bitsPerComponent = IntegerOr(doc, params, "BitsPerComponent", result.bitsPerComponent, keep);
  result.columns = IntegerOr(doc, params, "Columns", result.columns, keep);
  result.earlyChange = IntegerOr(doc, params, "EarlyChange", result.earlyChange, keep);
  result.k = IntegerOr(doc, params, "K", result.k, keep);
  result.endOfLine = BooleanOr(doc, params, "EndOfLine", result.endOfLine, keep);
  result.encodedByteAlign = BooleanOr(doc, params, "EncodedByteAlign", result.encodedByteAlign, keep);
  // "Columns" fills two fields, each with a fallback of its own when the key is absent.
  result.faxColumns = IntegerOr(doc, params, "Columns", result.faxColumns, keep);
  result.rows = IntegerOr(doc, params, "Rows", result.rows, keep);
  result.endOfBlock = BooleanOr(doc, params, "EndOfBlock", result.endOfBlock, keep);
  result.blackIs1 = BooleanOr(doc, params, "BlackIs1", result.blackIs1, keep);
  return result;
}

filters::FilterKind SelectFilter(const ZosObj* name) {
  const auto* filterName = name ? name->As<ZosName>() : nullptr;
  if (!filterName) throw ZosStream::UnknownFilter("");
  const auto kind = filters::FindFilter(filterName->Value());
  if (!kind) throw ZosStream::UnknownFilter(filterName->Value());
  return *kind;
}

}  // namespace

std::string DecodeStreamData(ZosDoc* doc, const ZosStream& stream, DecryptionMode mode) {
  std::string data = mode == DecryptionMode::kDocument ? stream.Data().ReadDecrypted() : stream.Data().Read();
  std::vector<ZosObjPtr> keep;
  const ZosObj* filter = Follow(doc, stream.Dict().Get("Filter"), keep);
  // ISO 32000-1, 7.3.9: an entry whose value is null, or names a missing object, is absent.
  if (!filter || filter->Is<ZosNull>()) return data;
  const ZosObj* params = Follow(doc, stream.Dict().Get("DecodeParms"), keep);
  if (filter->Is<ZosName>()) {
    return filters::Decode(SelectFilter(filter), data, ReadParams(doc, params, keep), limits::kMaxDecodedBytes);
  }
  const auto* chain = filter->As<ZosArray>();
  if (!chain) throw ZosStream::UnknownFilter("");
  const auto* paramsArray = params ? params->As<ZosArray>() : nullptr;
  // Filters run in array order: for [/ASCIIHexDecode /FlateDecode] the hex digits are undone first
  // and the result is inflated. An empty array returns the data as it is.
  for (std::size_t i = 0; i < chain->GetCount(); ++i) {
    const auto kind = SelectFilter(Follow(doc, chain->Get(i), keep));
    // When DecodeParms is no array, every filter of the chain runs with default parameters.
    const ZosObj* own = paramsArray ? paramsArray->Get(i) : nullptr;
    data = filters::Decode(kind, data, ReadParams(doc, own, keep), limits::kMaxDecodedBytes);
  }
  return data;
}

std::string DecodeStructureStream(ZosDoc* doc, const ZosStream& stream, DecryptionMode mode) {
  try {
    return DecodeStreamData(doc, stream, mode);
  } catch (const ZosDoc::InvalidPDFFile&) {
    // Caught ahead of the general handler so that the original exception goes on unchanged.
    // Exceptions outside ZosException, such as std::bad_alloc, are not converted.
    throw;
  } catch (const ZosException&) {
    throw ZosDoc::InvalidPDFFile();
  }
}

}  // namespace zel::pivra::objects
