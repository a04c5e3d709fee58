#include <dlfcn.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/ModuleFolder.h"
#include "support/PdfBuilder.h"
#include "support/ScratchFolder.h"

namespace zel::pivra::platform {
namespace {

int InTheProgram() { return 1; }

TEST(ModuleFolder, FindsTheRealFolderOfTheProgram) {
  EXPECT_EQ(ModuleFolder(&InTheProgram), std::filesystem::canonical("/proc/self/exe").parent_path().string());
}

// A library loaded through a link elsewhere still finds the folder of its real file, where its companions lie.
TEST(ModuleFolder, FindsTheRealFolderOfALibraryLoadedThroughALink) {
  const testing::ScratchFolder folder;
  std::filesystem::create_symlink(PIVRA_MODULE_FIXTURE, folder / "libalias.so");
  void* library = ::dlopen((folder / "libalias.so").c_str(), RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(library, nullptr) << ::dlerror();
  const void* function = ::dlsym(library, "PivraModuleFixture");
  ASSERT_NE(function, nullptr);
  EXPECT_EQ(ModuleFolder(function), std::filesystem::canonical(PIVRA_MODULE_FIXTURE).parent_path().string());
  ::dlclose(library);
}

}  // namespace
}  // namespace zel::pivra::platform
