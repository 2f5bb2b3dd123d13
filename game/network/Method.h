#pragma once
// HTTP method of a server endpoint.
#include <cstdint>

enum class Method : std::int32_t { Post = 0, Get = 1 };
