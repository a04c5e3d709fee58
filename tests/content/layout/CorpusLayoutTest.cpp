// Every page of the PDF files of a folder, given by PIVRA_LAYOUT_CORPUS, converted with paths, images and
// system face names and no graphics limit: no page may crash or leak (run it under the sanitizers). Skipped
// when the variable is not set. A file that does not open without a password is tried with
// PIVRA_LAYOUT_PASSWORD when that is set.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>

#include "content/fonts/FontCache.h"
#include "content/layout/PageConversion.h"
#include "content/layout/PageLayoutContext.h"
#include "objects/ZosException.h"
#include "objects/ZosHandle.h"

namespace zel::pivra::testing {
namespace {

using namespace content;

TEST(CorpusLayout, EveryPageConverts) {
  const char* folder = std::getenv("PIVRA_LAYOUT_CORPUS");
  if (!folder) GTEST_SKIP() << "PIVRA_LAYOUT_CORPUS is not set";
  constexpr std::uint32_t kEverything = kAnalysePaths | kAnalysePathsToo | kImageElements | kSystemFaceNames;
  int files = 0, pages = 0, refused = 0;
  std::map<std::uint32_t, int> results;
  std::size_t paths = 0, images = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (entry.path().extension() != ".pdf") continue;
    ++files;
    try {
      std::shared_ptr<objects::ZosDocIndex> index;
      try {
        index = objects::ZosDocIndex::Open(entry.path().string(), "");
      } catch (const objects::ZosException&) {
        const char* password = std::getenv("PIVRA_LAYOUT_PASSWORD");
        if (!password) throw;
        index = objects::ZosDocIndex::Open(entry.path().string(), password);
      }
      FontCache fonts(PIVRA_RESOURCE_FOLDER, objects::ZosHandle::Info(index));
      CZDOCPage page;
      PhraseList list;
      for (std::size_t i = 0; i < index->Pages().size(); ++i) {
        ++pages;
        try {
          const std::uint32_t result =
              ConvertPageLayout(objects::ZosHandle::Page(index, i), page, list, fonts, kEverything, -1);
          ++results[result];
          if (result != 0) std::printf("result %u: %s page %zu\n", result, entry.path().filename().c_str(), i + 1);
          paths += page.paths.size();
          images += page.images.size();
        } catch (const objects::ZosException& e) {
          std::printf("object error: %s page %zu: %s\n", entry.path().filename().c_str(), i + 1, e.Message());
          ++results[0xFFFFFFFF];
        }
      }
    } catch (const objects::ZosException& e) {
      // Encrypted files without their password, or in a scheme that is not read.
      std::printf("not opened: %s: %s\n", entry.path().filename().c_str(), e.Message());
      ++refused;
    }
  }
  std::printf("%d files (%d not opened), %d pages, %zu paths, %zu images\n", files, refused, pages, paths, images);
  for (const auto& [result, count] : results) std::printf("  result %u: %d pages\n", result, count);
}

}  // namespace
}  // namespace zel::pivra::testing
