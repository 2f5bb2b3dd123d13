// The e-mail check: the pattern's \w and \s are Unicode classes, counted in characters, and the
// first part of the local name stays the ASCII set the pattern spells out.
#include "game/core/utils/EmailFormat.h"

#include <gtest/gtest.h>

namespace {

TEST(EmailFormatTest, WordAndSpaceClassesAreUnicode) {
    const std::pair<const char*, bool> cases[] = {
        {"a@bücher.de", true},
        {"a.müller@straße.de", true},           // a dotted local part of any letters
        {"jörg@example.com", false},            // the first local part is [A-Za-z0-9_-] only
        {"chef@例え.テスト", true},
        {"\u00A0chef@cafe.com\u3000", true},    // no-break and ideographic spaces around it
        {"chef@cafe.dé", true},                 // two characters, three bytes
        {"chef@cafe.ééééé", true},              // five characters
        {"chef@cafe.éééééé", false},            // six
        {"chef@cafe.é", false},                 // one
        {"chef@café", false},                   // no dot in the domain
        {"chef@ca\xff" "fe.com", false},        // not UTF-8
        {"", false},
    };
    for (const auto& [text, valid] : cases) EXPECT_EQ(EmailFormat::IsValid(text), valid) << text;
}

}  // namespace
