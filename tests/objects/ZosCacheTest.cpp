// The caches of a document at their bounds: what each keeps, and how often an object stream is decoded when
// its members are read by turns.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "objects/ZosNodePool.h"
#include "objects/ZosObjectCache.h"
#include "objects/ZosObjectStreamCache.h"

namespace zel::pivra::objects {
namespace {

struct Kept {
  std::uint32_t number;
  std::size_t textBytes;
};

TEST(ZosObjectCache, KeepsWhatItsBoundsAllow) {
  // Each entry costs 96 bytes besides its text; the capacity is 1000 and the objects over it may add 5000.
  const struct Case {
    const char* what;
    std::vector<Kept> kept;
    std::vector<std::uint32_t> found;
  } cases[] = {
      {"ordinary objects: the one used longest ago goes first", {{1, 400}, {2, 400}, {3, 400}}, {2, 3}},
      {"an object over the capacity stays while ordinary ones pass",
       {{1, 3000}, {2, 400}, {3, 400}, {4, 400}},
       {1, 3, 4}},
      {"objects over the capacity stay up to their own bound", {{1, 2000}, {2, 2000}, {3, 2000}}, {2, 3}},
      {"the last one stays whatever its size", {{1, 2000}, {2, 9000}}, {2}},
  };
  for (const Case& c : cases) {
    ZosObjectCache cache(1000, 5000);
    for (const Kept& object : c.kept) {
      cache.Keep(object.number, ZosNodePool::Share(nullptr, std::make_unique<ZosNull>()), object.textBytes);
    }
    std::vector<std::uint32_t> found;
    for (std::uint32_t number = 1; number <= c.kept.size(); ++number) {
      if (cache.Find(number)) found.push_back(number);
    }
    EXPECT_EQ(found, c.found) << c.what;
  }
}

TEST(ZosObjectStreamCache, DecodesAStreamOnceWhileItIsReadByTurns) {
  const struct Case {
    const char* what;
    std::size_t streamBytes;
    std::vector<std::uint32_t> reads;
    int decodes;
  } cases[] = {
      {"small streams stay up to the budget", 100, {1, 2, 3, 4, 5, 6, 1, 2, 3, 4, 5, 6}, 6},
      {"two streams over the budget, read by turns", 3000, {1, 2, 1, 2, 1, 2, 1, 2}, 2},
      {"four streams over the budget, read by turns", 3000, {1, 2, 3, 4, 1, 2, 3, 4, 4, 3, 2, 1}, 4},
      {"a fifth lets go of the one used longest ago", 3000, {1, 2, 3, 4, 5, 5, 4, 3, 2, 1}, 6},
  };
  for (const Case& c : cases) {
    ZosObjectStreamCache cache(1000);
    int decodes = 0;
    for (const std::uint32_t number : c.reads) {
      cache.Find(number, [&] {
        ++decodes;
        return ZosObjectStream::FromData(std::string(c.streamBytes, ' '), 0, 0);
      });
    }
    EXPECT_EQ(decodes, c.decodes) << c.what;
  }
}

}  // namespace
}  // namespace zel::pivra::objects
