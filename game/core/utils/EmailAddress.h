#pragma once
// Whether a typed text is an e-mail address the game accepts: optional blanks, a local part of
// letters, digits, '_' and '-' with dotted word parts after it, '@', one or more dotted domain
// labels and a last label of 2 to 5 word characters, optional blanks.
#include <string_view>

bool IsValidEmailAddress(std::string_view text);
