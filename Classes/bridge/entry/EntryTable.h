// Every entry point of the protocol's table with its native action, for the code that calls
// them all alike: the exported JNI functions, the scripts' entry command, the fuzz target.
// The action of a row is the function of EntryPoints.h named as its method, called with the
// row's values (a HostBytes as its bytes and their count).
#pragma once

#include <cstddef>
#include <string>
#include <tuple>

#include "bridge/HostProtocol.h"
#include "bridge/entry/EntryPoints.h"

namespace EntryPoints {

inline std::tuple<const std::string&> ActionArguments(const std::string& text) {
  return std::tie(text);
}
inline std::tuple<int> ActionArguments(int number) {
  return {number};
}
inline std::tuple<const signed char*, size_t> ActionArguments(
    const HostProtocol::HostBytes& bytes) {
  return {bytes.data, bytes.size};
}

// Runs the native action `Action` with the values of its row's parameters.
template <auto Action, typename... P>
void RunAction(const P&... values) {
  std::apply(Action, std::tuple_cat(ActionArguments(values)...));
}

// The native action of a row, as a function of the row's parameter types.
template <typename... P>
using Action = void (*)(const P&...);

// The native action of each row, under the row's constant.
namespace Actions {
#define TEVALON_ENTRY_POINT_ACTION(id, cls, method, ...) \
  inline constexpr Action<__VA_ARGS__> id = &RunAction<&method __VA_OPT__(, ) __VA_ARGS__>;
TEVALON_ENTRY_POINTS(TEVALON_ENTRY_POINT_ACTION)
#undef TEVALON_ENTRY_POINT_ACTION
}  // namespace Actions

// Calls visit(row, action) for every entry point, in the table's order: `row` is its
// HostProtocol::EntryRow<P...>, `action` its Action<P...>.
template <typename Visit>
void ForEachEntryPoint(Visit&& visit) {
#define TEVALON_ENTRY_POINT_VISIT(id, cls, method, ...) visit(HostProtocol::id, Actions::id);
  TEVALON_ENTRY_POINTS(TEVALON_ENTRY_POINT_VISIT)
#undef TEVALON_ENTRY_POINT_VISIT
}

}  // namespace EntryPoints
