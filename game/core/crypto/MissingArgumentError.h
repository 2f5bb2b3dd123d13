#pragma once
// An argument error for a required value that was left out; names the parameter.
#include <stdexcept>
#include <string>

class MissingArgumentError : public std::invalid_argument {
public:
    explicit MissingArgumentError(const std::string& paramName)
        : std::invalid_argument("missing argument: " + paramName), paramName_(paramName) {}

    // Name of the parameter that was missing ("cipherText").
    const std::string& paramName() const { return paramName_; }

private:
    std::string paramName_;
};
