// Where a dictionary that the clean-up may change stands in the file: an indirect object of its own, or a
// dictionary held directly in one, reached through a chain of keys. The clean-up reads the input, decides,
// and only then revises the object that holds what changes, so that nothing unchanged is written again.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "objects/ZosObj.h"
#include "processor/writing/IncrementalUpdate.h"

namespace zel::pivra::processor {

struct Place {
  std::uint32_t number = 0;       // the indirect object that holds the dictionary
  std::vector<std::string> keys;  // the entries leading from that object to it; none for the object itself
};

// The place of the dictionary in entry `key` of the dictionary `read` at `holder`: an object of its own
// when the entry is a reference, a step further into the holder when the dictionary stands there.
Place PlaceOfEntry(const Place& holder, const objects::ZosDict& read, std::string_view key);

// The dictionary at the place, in the update's revision of the object that holds it. Raises -4 when the
// revision holds no dictionary there.
objects::ZosDict& ReviseAt(IncrementalUpdate& update, const Place& place);

// The array in entry `key` of the dictionary `read` at `holder`, revised: as an object of its own when
// the entry is a reference, else in the holder's revision. Null when there is no array.
objects::ZosArray* ReviseArrayAt(IncrementalUpdate& update, const Place& holder, const objects::ZosDict& read,
                                 std::string_view key);

}  // namespace zel::pivra::processor
