#include "game/core/utils/EmailAddress.h"

#include <regex>
#include <string>

// A plain std::regex: its \w and \s are ASCII only, so letters outside ASCII are refused here.
// The settings window's Unicode-aware version takes this place when both meet.
bool IsValidEmailAddress(std::string_view text) {
    static const std::regex kPattern(R"(^\s*([A-Za-z0-9_-]+(\.\w+)*@(\w+\.)+\w{2,5})\s*$)");
    return std::regex_match(std::string(text), kPattern);
}
