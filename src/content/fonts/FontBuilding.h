// The steps that make a FontRecord from a font dictionary; FontCache runs them.
#pragma once

#include <memory>
#include <string>

#include "content/fonts/FontRecord.h"
#include "objects/ZosHandle.h"

namespace zel::pivra::content {

class FontCache;

// 0 none, 1 Windows, 2 Macintosh, 3 Solaris: guessed from the document's Producer for fonts that name no
// encoding.
int ProducerPlatform(const objects::ZosHandle& info);

// The record, or null for a font of a subtype that text extraction does not handle.
std::unique_ptr<FontRecord> BuildFontRecord(const objects::ZosHandle& font, FontCache& cache);

// Parts of BuildFontRecord.
void BuildSimpleFont(const objects::ZosHandle& font, FontRecord& record, int producerPlatform);
void BuildType3Font(const objects::ZosHandle& font, FontRecord& record, int producerPlatform);
void BuildCompositeFont(const objects::ZosHandle& font, const objects::ZosHandle& descendant, FontRecord& record,
                        FontCache& cache);

}  // namespace zel::pivra::content
