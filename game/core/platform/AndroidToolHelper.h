#pragma once
// The app's own Android plug-in. The desktop build has no plug-in, so the country is unknown ("").
#include <string>

class AndroidToolHelper {
public:
    static std::string getCountry() { return {}; }
};
