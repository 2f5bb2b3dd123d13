#pragma once
// The raw answer of a request: the response body text as received.
#include <string>

class RequestOutput {
public:
    std::string output;
};
