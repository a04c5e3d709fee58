#include "platform/ThreadCodePage.h"

#include <memory>
#include <vector>

namespace zel::pivra::platform {

CodePage& ThreadCodePage(unsigned number) {
  // A thread meets a handful of code pages at most, so a list searched in order is the cheapest map.
  thread_local std::vector<std::unique_ptr<CodePage>> pages;
  const unsigned wanted = number == 0 ? kAnsiCodePage : number;
  for (const auto& page : pages) {
    if (page->Number() == wanted) return *page;
  }
  return *pages.emplace_back(std::make_unique<CodePage>(wanted));
}

}  // namespace zel::pivra::platform
