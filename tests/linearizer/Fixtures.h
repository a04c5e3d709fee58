// The documents that the linearisation tests share, and what the tests ask of a finished file.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "objects/ZosDoc.h"
#include "support/ScratchFolder.h"

namespace zel::pivra::testing {

// Four pages under one node that gives MediaBox and Rotate 90 (the fourth page turns back to 0). Pages 2 and
// 3 share a font, pages 1 and 3 an image with a soft mask; page 1 names a Group, page 3 Metadata, page 4 a
// PieceInfo whose private dictionary the information dictionary names too; page 2 annotates with a reference
// to nothing; one object is referenced by nothing. `catalogEntries` go into the catalog.
std::string FourPages(const ScratchFolder& folder, std::string_view catalogEntries = "");

// The numbers that the object reaches without passing through another page or node of the page tree.
std::set<std::uint32_t> ReachedFrom(objects::ZosDoc& doc, std::uint32_t number);

// Every "n 0 obj" of the file, with how often it occurs.
std::string ObjectsWrittenMoreThanOnce(const std::string& bytes, std::uint32_t& highest, std::uint32_t& count);

// The numbers, in the linearised file, of the objects that it writes but nothing reaches from its trailer,
// its parameter dictionary and hint stream apart; "" when every object it writes is referred to.
std::string UnreachedObjects(const std::string& path);

// qpdf's complaints about the file, without those about which objects a page's hint entries count: qpdf has
// its own idea of which objects belong to a page, and the tables keep theirs. Empty for a sound file.
std::string QpdfLinearizationComplaints(const std::string& path, const std::string& password = "");

}  // namespace zel::pivra::testing
