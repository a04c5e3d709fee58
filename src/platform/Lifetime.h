// Two guards against a view that outlives what it looks at.
//
// PIVRA_LIFETIMEBOUND marks a parameter, or the object of a member function, whose lifetime the result
// borrows; clang then reports a view taken of a temporary (-Wdangling, an error in the build). Other
// compilers ignore it.
//
// A function that returns a view into its text argument also deletes its overload for a temporary
// string, so that `Trimmed(handle.Name())` does not compile on any compiler:
//
//   std::string_view Trimmed(std::string_view text PIVRA_LIFETIMEBOUND);
//   template <platform::TemporaryText Text>
//   std::string_view Trimmed(Text&&) = delete;
//
// An accessor that returns a view, span, pointer or reference into its object's own storage is
// qualified `const&` and deletes its `const&&` overload for the same reason.
#pragma once

#include <concepts>
#include <string>
#include <type_traits>

#if defined(__clang__)
#define PIVRA_LIFETIMEBOUND [[clang::lifetimebound]]
#else
#define PIVRA_LIFETIMEBOUND
#endif

namespace zel::pivra::platform {

// A string passed as a temporary: deduced as `Text&&`, an lvalue deduces a reference and does not match.
template <class Text>
concept TemporaryText =
    std::same_as<std::remove_const_t<Text>, std::string> || std::same_as<std::remove_const_t<Text>, std::u16string>;

}  // namespace zel::pivra::platform
