#pragma once
// How the generated setters take their value: numbers and flags by value, the rest by const
// reference (the signatures the hand-written setters had).
#include <type_traits>

namespace local_prefs {

template <typename T>
using Param = std::conditional_t<std::is_arithmetic_v<T>, T, const T&>;

}  // namespace local_prefs
