#pragma once
// An endpoint: its path (possibly with a query string, starting with "/") and its method.
// Values an operation puts into its path or query are percent-encoded.
#include "game/network/Method.h"

#include <string>

class RequestOperation {
public:
    virtual ~RequestOperation() = default;
    virtual std::string Route() const = 0;
    virtual ::Method Method() const = 0;
};
