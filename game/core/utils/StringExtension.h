#pragma once
// Small text tests that read like the rest of the game code.
#include <optional>
#include <string_view>

class StringExtension {
public:
    // True for absent text (std::nullopt) and for text of length 0.
    static bool IsNullOrEmpty(std::optional<std::string_view> str) { return !str || str->empty(); }
};
