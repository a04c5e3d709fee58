// A reader of linearised files written for the tests alone: it finds the parameter dictionary, both
// cross-reference sections and the hint stream by their text, decodes the page offset and shared object
// hint tables bit by bit (ISO 32000-1, Annex F), and shares no code with the writer.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace zel::pivra::testing {

struct PageHints {
  std::uint64_t objects = 0;
  std::uint64_t length = 0;
  std::vector<std::uint64_t> sharedIds;
};

struct SharedHints {
  std::uint64_t firstNumber = 0;
  std::uint64_t firstLocation = 0;
  std::uint64_t firstPageEntries = 0;
  std::uint64_t entries = 0;
  std::vector<std::uint64_t> lengths;
};

struct LinearizedFile {
  std::string bytes;
  std::map<std::string, std::uint64_t> parameters;  // L, O, E, N, T, and H0, H1 for the two /H values
  std::map<std::uint64_t, std::uint64_t> offsets;   // of each object, from both sections
  std::map<std::string, std::uint64_t> hintKeys;    // S, T, O, ... of the hint stream's dictionary
  std::uint64_t firstPageLocation = 0;              // item 2 of the page offset table
  std::vector<PageHints> pages;
  SharedHints shared;

  // A location of the hint tables as an offset in the file, which holds the hint stream besides.
  std::uint64_t FileOffset(std::uint64_t location) const {
    return location >= parameters.at("H0") ? location + parameters.at("H1") : location;
  }
  // The number of the object whose header starts at the offset; 0 when none does.
  std::uint64_t ObjectAt(std::uint64_t offset) const;
};

// Throws std::runtime_error for a file it cannot make sense of.
LinearizedFile DecodeLinearizedFile(const std::string& path);

}  // namespace zel::pivra::testing
