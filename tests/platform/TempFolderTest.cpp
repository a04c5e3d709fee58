/*
 * Checks where temporary files are made, which modes they and their folders get, and which
 * existing folders are refused. The fixture points TMPDIR at a scratch folder, so each test can
 * build, spoil and remove the user's folder tree without touching the real one. Most tests go
 * through MakeTempFileName(), which makes the levels that are absent and throws FileError for a
 * level it does not accept.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include "platform/FileError.h"
#include "platform/Path.h"
#include "platform/TempFolder.h"
#include "support/PdfBuilder.h"
#include "support/ScratchFolder.h"

namespace zel::pivra::platform {
namespace {

using testing::ScratchFolder;

// Points $TMPDIR at a scratch folder for the test's length.
class TempFolderTest : public ::testing::Test {
 protected:
  TempFolderTest() {
    if (const char* old = std::getenv("TMPDIR")) saved_ = old;
    ::setenv("TMPDIR", scratch_.Root().c_str(), 1);
  }
  ~TempFolderTest() override {
    if (saved_) {
      ::setenv("TMPDIR", saved_->c_str(), 1);
    } else {
      ::unsetenv("TMPDIR");
    }
  }

  // Only names the folder; the code under test or the test itself makes it. User id 1000 gives
  // "pivra-1000".
  std::string UserFolder() const { return scratch_ / ("pivra-" + std::to_string(::geteuid())); }

  // Built before the constructor's body, which needs its path, and destroyed after the
  // destructor's body has put TMPDIR back.
  ScratchFolder scratch_;
  std::optional<std::string> saved_;
};

// lstat() reports a link itself and not its target. The mask keeps the setuid, setgid and sticky
// bits, so a comparison with 0700 rules those out too.
mode_t ModeOf(const std::string& path) {
  struct stat status {};
  EXPECT_EQ(::lstat(path.c_str(), &status), 0) << path;
  return status.st_mode & 07777;
}

TEST_F(TempFolderTest, MakesDistinctEmptyFilesInPrivateFolders) {
  const std::string first = MakeTempFileName();
  const std::string second = MakeTempFileName();
  const std::string product = UserFolder() + "/Korvane/Lumetra5";
  EXPECT_NE(first, second);
  for (const std::string& file : {first, second}) {
    EXPECT_EQ(ParentFolder(file), product);
    EXPECT_TRUE(FileName(file).starts_with("KVQ")) << file;
    EXPECT_EQ(std::filesystem::file_size(file), 0u);
    EXPECT_EQ(ModeOf(file), 0600u);
  }
  for (const std::string& folder : {UserFolder(), UserFolder() + "/Korvane", product}) {
    EXPECT_EQ(ModeOf(folder), 0700u) << folder;
  }
  EXPECT_EQ(GetProductTempFolder(), product + "/");
}

TEST_F(TempFolderTest, MakesFilesOfOtherPrefixesAndInTheUserFolder) {
  const std::string signing = MakeTempFileName(kSigningFilePrefix);
  EXPECT_TRUE(FileName(signing).starts_with("ZDS")) << signing;
  const std::string image = GetTempFileNameInFolder(GetUserTempFolder(), kImageFilePrefix);
  EXPECT_EQ(ParentFolder(image), UserFolder());
  EXPECT_TRUE(FileName(image).starts_with("ZEL")) << image;
}

TEST_F(TempFolderTest, GivesNewFoldersFullOwnerAccessWhateverTheUmask) {
  // This umask takes write access from the owner as well: a folder asked for with 0700 would get
  // 0700 & ~0277 = 0500. The old value is put back before the check, since the umask belongs to
  // the whole process.
  const mode_t old = ::umask(0277);
  const std::string folder = GetProductTempFolder();
  ::umask(old);
  EXPECT_EQ(ModeOf(folder), 0700u);
}

TEST_F(TempFolderTest, RemakesALevelRemovedSinceTheLastCall) {
  MakeTempFileName();
  // The user folder stays and the two levels below it go, so a folder remembered from the first
  // call would no longer exist.
  std::filesystem::remove_all(UserFolder() + "/Korvane");
  EXPECT_EQ(ParentFolder(MakeTempFileName()), UserFolder() + "/Korvane/Lumetra5");
}

TEST_F(TempFolderTest, RefusesFoldersOthersCouldHavePrepared) {
  const std::string user = UserFolder();
  const std::string elsewhere = scratch_ / "elsewhere";
  // The target is a private folder of the same user, so only the link itself can be the reason for
  // a refusal.
  std::filesystem::create_directory(elsewhere);
  ::chmod(elsewhere.c_str(), 0700);
  const auto makeUserFolder = [&](mode_t mode) {
    // The umask may trim the mode of a new folder, so chmod() sets the exact one.
    std::filesystem::create_directory(user);
    ::chmod(user.c_str(), mode);
  };
  const struct {
    const char* setup;
    std::function<void()> prepare;
  } cases[] = {
      {"open to the group", [&] { makeUserFolder(0750); }},
      {"open to others", [&] { makeUserFolder(0701); }},
      {"a link", [&] { std::filesystem::create_directory_symlink(elsewhere, user); }},
      {"a link below",
       [&] {
         makeUserFolder(0700);
         std::filesystem::create_directory_symlink(elsewhere, user + "/Korvane");
       }},
      {"a file below",
       [&] {
         makeUserFolder(0700);
         std::ofstream(user + "/Korvane").put('x');
       }},
  };
  for (const auto& test : cases) {
    // Removes a link without following it, so the folder it points to remains for the later cases.
    std::filesystem::remove_all(user);
    test.prepare();
    EXPECT_THROW(MakeTempFileName(), FileError) << test.setup;
  }
}

TEST_F(TempFolderTest, RefusesAFolderOfAnotherUser) {
  if (::geteuid() != 0) GTEST_SKIP() << "only the superuser can give a folder away";
  std::filesystem::create_directory(UserFolder());
  ::chmod(UserFolder().c_str(), 0700);
  // The mode is already 0700, so the owner is the only thing left to object to.
  ASSERT_EQ(::chown(UserFolder().c_str(), 12345, 12345), 0);
  EXPECT_THROW(MakeTempFileName(), FileError);
}

}  // namespace
}  // namespace zel::pivra::platform
