// One page converted with the options and the graphics limit a test chooses, its resources and further
// objects given as text.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "content/layout/LayoutModel.h"
#include "support/ScratchFolder.h"

namespace zel::pivra::testing {

struct ConvertedPage {
  content::CZDOCPage page;
  std::uint32_t result = 0;
  std::size_t phrasesKept = 0;  // the phrases the page passes keep
};

// The page shows `content` with /F1 Helvetica and the further `resources` entries; `extra` objects are
// numbered from 5.
ConvertedPage ConvertPage(std::string_view content, std::uint32_t options, int maxGraphics,
                          std::string_view resources = "", std::initializer_list<std::string_view> extra = {});

// The same page written into the folder, and the first page of a file converted.
std::string WriteLayoutDocument(const ScratchFolder& folder, std::string_view content, std::string_view resources,
                                std::initializer_list<std::string_view> extra);
ConvertedPage ConvertFile(const std::string& path, std::uint32_t options, int maxGraphics);

}  // namespace zel::pivra::testing
