/*
 * Builds the JSON text by appending: each Add writes the separator and quoted name through Name,
 * then its value, and returns the writer for chaining. Adding "a" as 1 and "b" as 2.0 gives
 * {"a":1,"b":2.0} after Finish. Names are not checked for duplicates.
 */
#include "game/network/RequestBodyWriter.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>

namespace {

std::string Quote(std::string_view text) {
    // Invalid UTF-8 is replaced rather than thrown on: a body must always be writable.
    return nlohmann::json(std::string(text)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

void RequestBodyWriter::Name(std::string_view name) {
    // The text starts as "{", so a length of 1 means no member yet and no comma.
    if (text_.size() > 1) text_ += ',';
    text_ += Quote(name);
    text_ += ':';
}

RequestBodyWriter& RequestBodyWriter::Add(std::string_view name, std::string_view value) {
    Name(name);
    text_ += Quote(value);
    return *this;
}

RequestBodyWriter& RequestBodyWriter::Add(std::string_view name, std::int32_t value) {
    Name(name);
    text_ += std::to_string(value);
    return *this;
}

RequestBodyWriter& RequestBodyWriter::Add(std::string_view name, std::int64_t value) {
    Name(name);
    text_ += std::to_string(value);
    return *this;
}

RequestBodyWriter& RequestBodyWriter::Add(std::string_view name, double value) {
    Name(name);
    text_ += FormatDouble(value);
    return *this;
}

// Fifteen digits hide binary rounding noise: 0.1 + 0.2 gives 0.3. Exponent form starts at 1e15,
// written 1E+15, while 1e14 is written out in full and gains ".0".
std::string RequestBodyWriter::FormatDouble(double value) {
    if (!std::isfinite(value)) return "null";
    // to_chars is locale-free; "general" with precision 15 is printf's %.15g.
    char buffer[40];
    // The longest result, such as -1.23456789012345e-308, has 22 characters, so the buffer cannot
    // run out and the error code needs no check.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    std::string text(buffer, result.ptr);
    for (char& c : text) {
        if (c == 'e') c = 'E';
    }
    if (text.find('.') == std::string::npos && text.find('E') == std::string::npos) text += ".0";
    return text;
}
