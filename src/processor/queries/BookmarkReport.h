// The outline of a document (ISO 32000-1, 12.3.3) described as XML: one element per item, with its title,
// its depth and the page it leads to.
#pragma once

#include <string>

namespace zel::pivra::processor {

// "<?xml version="1.0" encoding="utf-8"?><Bookmarks>", then one element per item in reading order,
// <Bookmark id="0" title="..." depth="0" page="2"/>, then "</Bookmarks>", all on one line; the empty text
// for a document without outline items. Identifiers count from 0, top-level items have depth 0, and an item
// that leads to no page of the document has page="" before its "/>". A double quote of a title shows as an
// apostrophe. The file is only read; a wrong password is -18.
std::u16string ExportBookmarksXml(const std::string& path, const std::string& password);

}  // namespace zel::pivra::processor
