/*
 * Checks how paths split into parent and name and how two parts join, with relative, rooted,
 * doubled and trailing slashes.
 */
#include <gtest/gtest.h>

#include "platform/Path.h"

namespace zel::pivra::platform {
namespace {

TEST(Path, TakesPathsApartAndJoinsThem) {
  // A trailing slash leaves the name empty, and a path without a slash has the parent ".".
  const struct {
    const char* path;
    const char* parent;
    const char* name;
  } cases[] = {{"a/b", "a", "b"},       {"/b", "/", "b"},  {"b", ".", "b"},     {"a//b", "a", "b"},
               {"/a/b/c", "/a/b", "c"}, {"//b", "/", "b"}, {"a/b/", "a/b", ""}, {"", ".", ""}};
  for (const auto& test : cases) {
    EXPECT_EQ(ParentFolder(test.path), test.parent) << test.path;
    EXPECT_EQ(FileName(test.path), test.name) << test.path;
  }
  // One slash separates the parts, even where the first already ends in one.
  EXPECT_EQ(JoinPath("a", "b"), "a/b");
  EXPECT_EQ(JoinPath("a/", "b"), "a/b");
  EXPECT_EQ(JoinPath("/", "b"), "/b");
}

}  // namespace
}  // namespace zel::pivra::platform
