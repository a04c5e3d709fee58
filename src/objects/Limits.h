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

// Objects whose reading needs another object read first (a stream's Length, an object stream) nest at most
// this deep; a deeper one reads as null. Real files need two or three; a chain of streams whose lengths name
// the next stream would otherwise take the stack.
inline constexpr std::size_t kMaxNestedLoads = 64;

// Longest chain of cross-reference sections (Prev, XRefStm) that is followed.
inline constexpr int kMaxXrefSections = 4096;

// Highest object number accepted in a cross-reference section: the limit of ISO 32000-1, C.2. It bounds the
// table's memory (16 bytes an entry) whatever a file's Size or subsection headers claim.
inline constexpr std::uint32_t kMaxObjectNumber = 8'388'607;

// Deepest page tree, outline or field tree walked; deeper ones are refused rather than followed.
inline constexpr int kMaxTreeDepth = 256;

// Most nodes visited in one walk of a tree (pages, outlines, names, fields): guards against trees whose
// nodes are shared many times over.
inline constexpr std::size_t kMaxTreeNodes = std::size_t{16} * 1024 * 1024;

// The biggest indirect object (its syntax, not its stream data) that the reader parses.
inline constexpr std::size_t kMaxObjectText = std::size_t{256} * 1024 * 1024;

// Decoded object streams kept for reuse while a document is open, by total size. A stream stays after every
// member has been parsed: a rewrite reads each member twice, and the parsed-object cache may have let go of
// most of them in between. Measured: the corpus's largest manual decodes all its 15 streams into
// 0.9 MiB, and a walk of 128,000 pages in streams of 100 objects passes each stream a few times in order;
// 64 MiB held most of such a file at once.
inline constexpr std::size_t kObjectStreamCacheBytes = std::size_t{4} * 1024 * 1024;
// The object streams used last that stay whatever their size: a producer that packs a whole document may put
// every page in one stream of megabytes and every page's resources in another, and a walk of the pages reads
// from both by turns. Were only the last one kept, each member that the parsed-object cache let go would cost
// the decoding of its whole stream again.
inline constexpr std::size_t kKeptObjectStreams = 4;

// Parsed objects kept for reuse while a document is open, by the bytes of syntax they were parsed from; parsed,
// they take six to seven times as much. Measured: 2 MiB holds every object of the corpus's largest manual
// (5,500 objects), so that a rewrite's second pass parses nothing again, and keeps an optimising rewrite of
// 512,000 objects at 44 MiB; 1 MiB cost that manual 7% more work, 4 MiB took the large rewrite 10 MiB higher.
// A count of 64k objects held 40 MiB of page dictionaries on 128,000 pages. Passes that take each object once
// (encrypting, merging, the linearizer's writing) keep nothing here.
inline constexpr std::size_t kObjectCacheTextBytes = std::size_t{2} * 1024 * 1024;
// An object whose syntax alone is longer than that (a page-tree node over hundreds of thousands of kids, which
// every page's inherited attributes read) raises the budget by its own cost rather than being refused, since
// parsing it again at each use would cost its size as many times; such objects stay up to this many bytes of
// syntax together, and the one kept last whatever its size. Measured: a node over 250,000 pages is 2.5 MiB of
// syntax and 8 MiB parsed.
inline constexpr std::size_t kObjectCacheLargeTextBytes = std::size_t{16} * 1024 * 1024;

// The revisions that an update hands on, parsed, to the step that reads its result, by the bytes of syntax
// written for them. Measured: the updates that extract 40 pages from the corpus's manuals write 1 to 58 KiB;
// 2 MiB held 5.6 MiB more at once while extracting from 128,000 pages, whose update revises every outline item.
inline constexpr std::size_t kHandedRevisionBytes = std::size_t{512} * 1024;

// The file is read through this many blocks of this size, aligned to it, the one used longest ago giving way.
// Measured on the corpus's manuals: four blocks of 64 KiB read an optimising rewrite's input 1.3 to 4 times
// over in 150 to 500 reads, where one block of 256 KiB that moved with each read read it 4 to 10 times; eight
// of 32 KiB or sixteen of 16 KiB read fewer bytes in more calls, for the same time. A walk of 128,000 pages
// in file order reads each block once.
inline constexpr std::size_t kFileBlockBytes = std::size_t{64} * 1024;
inline constexpr std::size_t kFileBlocks = 4;

// Forms that draw forms: deeper nesting or more runs on one page than this are not followed, so that forms
// which draw each other end.
inline constexpr int kMaxFormDepth = 32;
inline constexpr int kMaxFormRunsPerPage = 20000;

// Decoded forms kept while a page runs, so that a form drawn many times is decoded once.
inline constexpr std::size_t kMaxFormDataBytes = std::size_t{64} * 1024 * 1024;

// ISO 32000-1, C.2 allows 28 nested saves; real files stay far below this, and each save costs memory.
inline constexpr std::size_t kMaxSavedStates = 4096;

// The tokens of a content array that are kept for the show of its strings, so that it is lexed once; a longer
// array is lexed again where it is shown. It bounds what an array costs beyond its text (48 bytes a token),
// however many elements it has. Measured: the longest of the corpus's 96,000 TJ arrays has 301 elements; a
// page holding a dash array of 50 million zeros took its text extraction to 3.3 GB without the bound, 136 MB
// with it.
inline constexpr std::size_t kMaxKeptArrayTokens = 4096;

// Colour spaces nest (an Indexed base, an alternate); a file cannot make the walk deeper than this.
inline constexpr int kMaxColorSpaceDepth = 8;

// Stitching functions nest; files cannot make the walk deeper than this.
inline constexpr int kMaxFunctionDepth = 16;

// PostScript calculator functions are short; a longer or deeper program is refused.
inline constexpr std::size_t kMaxPostScriptProgram = 1 << 16;
inline constexpr int kMaxPostScriptBlockDepth = 64;

// Sample tables bigger than this are refused: they would claim memory the file does not hold.
inline constexpr double kMaxFunctionSamples = 1 << 24;

// Most pixels read from one bitmap picture: a quarter of a gigapixel keeps its colour data within 1 GiB.
inline constexpr std::uint64_t kMaxBitmapPixels = std::uint64_t{1} << 28;

// Font records kept across the pages of one text extraction; beyond this many, those that the last page did not
// use are let go, and rebuilt when a later page needs them.
inline constexpr std::size_t kMaxKeptFonts = 256;

}  // namespace zel::pivra::objects::limits
