/*
 * Deletes or extracts a range of pages by reducing both requests to one flag per page, true for a
 * page that stays. The page tree and the catalog are then revised by those flags within a single
 * update, which Commit finishes.
 */
#include "processor/assembly/PageRemoval.h"

#include <pivra/PDFProcessor.h>

#include <vector>

#include "processor/assembly/PageRemovalCleanUp.h"
#include "processor/assembly/PageRemovalTree.h"
#include "processor/core/CatchMap.h"
#include "processor/writing/IncrementalUpdate.h"

namespace zel::pivra::processor {

namespace {

[[noreturn]] void InvalidParameter() { throw CPDFProcException(prcResult::kInvalidParameter); }

enum class Removal { kTheRange, kAllButTheRange };

void RemovePages(const std::string& input, const std::string& output, std::uint32_t first, std::uint32_t last,
                 Removal removal) {
  RunBody(WrongPasswordIs::kEncrypted, [&] {
    // Needs no page count, so a reversed range is refused before the input is opened.
    if (first > last) InvalidParameter();
    IncrementalUpdate update(input, output);
    const std::size_t count = update.PageCount();
    std::vector<std::uint32_t> numbers(count);
    for (std::size_t i = 0; i < count; ++i) numbers[i] = update.PageNumber(i);
    // The tree is read before the range is judged: a file without one is refused as such.
    PageTreeModel tree(update.Doc(), numbers);
    // With first <= last this bounds both ends. It also stops a count of 0, so count - 1 below
    // cannot wrap.
    if (last >= count) InvalidParameter();
    // A deletion leaves at least one page.
    if (removal == Removal::kTheRange && first == 0 && last == count - 1) InvalidParameter();
    std::vector<bool> kept(count);
    for (std::size_t i = 0; i < count; ++i) {
      const bool inRange = i >= first && i <= last;
      // For 5 pages and the range 1..2, deletion keeps 0, 3 and 4, while extraction keeps 1 and 2.
      kept[i] = removal == Removal::kTheRange ? !inRange : inRange;
    }
    tree.RemovePages(update, kept);
    CleanUpCatalog(update, kept);
    // An exception from any step above skips this call.
    update.Commit();
  });
}

}  // namespace

void DeletePagesBody(const std::string& input, const std::string& output, std::uint32_t first, std::uint32_t last) {
  RemovePages(input, output, first, last, Removal::kTheRange);
}

// Unlike deletion, this accepts the whole document as its range; every flag is then true.
void ExtractPagesBody(const std::string& input, const std::string& output, std::uint32_t first, std::uint32_t last) {
  RemovePages(input, output, first, last, Removal::kAllButTheRange);
}

}  // namespace zel::pivra::processor
