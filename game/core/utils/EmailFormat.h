#pragma once
// The one check of an e-mail address the player types (the settings window, the cash-out's
// e-mail window): the pattern below with \w and \s as Unicode classes, so "a@bücher.de" passes.
// Text that is not valid UTF-8 does not.
#include <string>

class EmailFormat {
public:
    static constexpr const char* PATTERN = R"(^\s*([A-Za-z0-9_-]+(\.\w+)*@(\w+\.)+\w{2,5})\s*$)";

    static bool IsValid(const std::string& text);
};
