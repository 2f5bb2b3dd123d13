#pragma once
// The server's check of an e-mail address, the same as the game's own: the game's pattern with
// \w and \s as Unicode classes (so "a@bücher.de" passes), valid UTF-8 only; and, since the
// address is later written into mail, no control characters anywhere and at most 254 characters.
#include <optional>
#include <string>

namespace devserver {

class EmailRules {
public:
    static constexpr const char* kPattern = R"(^\s*([A-Za-z0-9_-]+(\.\w+)*@(\w+\.)+\w{2,5})\s*$)";
    static constexpr std::size_t kMaxCharacters = 254;

    // The address without its surrounding blanks, or none when the text is not one.
    static std::optional<std::string> Checked(const std::string& text);
};

}  // namespace devserver
