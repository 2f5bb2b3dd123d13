#pragma once
// The native iOS country lookup. Nothing calls it; without the native library it answers "".
#include "engine/core/Component.h"

#include <string>

class IOSToolHelp : public engine::Component {
public:
    std::string getCountryCode() const { return {}; }
};
