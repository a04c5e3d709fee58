// Every bound that the library sets on what a file may make it do, with the reason for each.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zel::pivra::objects::limits {

// Arrays and dictionaries nested deeper than this are refused: real files stay below 30, and the
// parsers' stacks must stay bounded.
inline constexpr int kMaxNesting = 512;

// No stream may decode to more than this: it bounds the memory that a small, hostile stream can claim.
inline constexpr std::size_t kMaxDecodedBytes = std::size_t{1} << 30;

// A reference that names a reference that names ... ends after this many steps.
inline constexpr int kMaxReferenceHops = 32;

// Longest chain of cross-reference sections (Prev, XRefStm) that is followed.
inline constexpr int kMaxXrefSections = 4096;

// Highest object number accepted in a cross-reference section: the limit of ISO 32000-1, C.2. It bounds the
// table's memory (16 bytes an entry) whatever a file's Size or subsection headers claim.
inline constexpr std::uint32_t kMaxObjectNumber = 8'388'607;

// Deepest page tree, outline or field tree walked; deeper ones are refused rather than followed.
inline constexpr int kMaxTreeDepth = 256;

// Most nodes visited in one walk of a tree (pages, outlines, names, fields): guards against trees whose
// nodes are shared many times over.
inline constexpr std::size_t kMaxTreeNodes = 16 * 1024 * 1024;

// The biggest indirect object (its syntax, not its stream data) that the reader parses.
inline constexpr std::size_t kMaxObjectText = 256 * 1024 * 1024;

// Decoded object streams kept for reuse while a document is open, by total size.
inline constexpr std::size_t kObjectStreamCacheBytes = 64 * 1024 * 1024;

// Parsed objects kept for reuse while a document is open, by count.
inline constexpr std::size_t kObjectCacheEntries = 64 * 1024;

}  // namespace zel::pivra::objects::limits
