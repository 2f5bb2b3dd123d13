#pragma once
// Writes a request body: one JSON object whose members appear in the order they are added.
// Strings are JSON strings, integers JSON numbers, and a double is written in the invariant
// form with up to 15 significant digits, ".0" appended when the text has neither "." nor "E"
// (5 → 5.0, 0.15 → 0.15, 1e20 → 1E+20). A double that is not finite is written as null.
#include <cstdint>
#include <string>
#include <string_view>

class RequestBodyWriter {
public:
    RequestBodyWriter& Add(std::string_view name, std::string_view value);
    RequestBodyWriter& Add(std::string_view name, const char* value) { return Add(name, std::string_view(value)); }
    RequestBodyWriter& Add(std::string_view name, std::int32_t value);
    RequestBodyWriter& Add(std::string_view name, std::int64_t value);
    RequestBodyWriter& Add(std::string_view name, double value);
    // The finished object text.
    std::string Finish() const { return text_ + "}"; }

    // The number text of a double as described above.
    static std::string FormatDouble(double value);

private:
    void Name(std::string_view name);
    std::string text_ = "{";
};
