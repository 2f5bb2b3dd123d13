#pragma once
// Base of every request body. ToJson writes one JSON object: the computed members first, then the
// stored fields, each in declaration order (see RequestBodyWriter for the number formats).
#include <string>

class RequestBodyWriter;

class RequestInput {
public:
    virtual ~RequestInput() = default;
    // The JSON text of the body.
    virtual std::string ToJson() const;

protected:
    // Writes the members in order; the base has none.
    virtual void WriteMembers(RequestBodyWriter& writer) const;
};
