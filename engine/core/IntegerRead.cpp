/*
 * Turns text into 64-bit integers for the header's templates and builds the wording of their
 * refusals. IntegerFromText tries ParseSigned first and calls ParseUnsigned only after an
 * overflow, so 9223372036854775808 fails the first and passes the second. A failed parse returns
 * nullopt, and the overflow flag tells a number too big for the type from text that is no number.
 */
#include "engine/core/IntegerRead.h"

#include <charconv>

#include <fmt/format.h>

namespace engine::integer_read_detail {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

template <typename I>
std::optional<I> Parse(std::string_view text, bool exact, bool& overflow) {
    if (!exact) text = Trim(text);
    // One sign at most; from_chars itself takes only the minus.
    if (!exact && !text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        // Without this check "+-5" would be read as -5.
        if (!text.empty() && text.front() == '-') return std::nullopt;
    }
    if (text.empty()) return std::nullopt;
    I value{};
    const char* const last = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), last, value);
    // from_chars consumes every digit even when the value overflows, so this test comes first: a
    // long run of digits ending in a letter is refused as text, not reported as overflow.
    if (ptr != last) return std::nullopt;
    if (ec == std::errc::result_out_of_range) {
        overflow = true;
        return std::nullopt;
    }
    if (ec != std::errc{}) return std::nullopt;
    return value;
}

}  // namespace

std::string Quote(const nlohmann::json& value) {
    std::string text = value.dump();
    // 37 characters plus the three dots make 40.
    if (text.size() > 40) text = text.substr(0, 37) + "...";
    return text;
}

std::string RangeText(std::string_view shown, long double min, long double max) {
    return fmt::format("{} (expected an integer from {:.0f} to {:.0f})", shown, min, max);
}

std::optional<std::int64_t> ParseSigned(std::string_view text, bool exact, bool& overflow) {
    return Parse<std::int64_t>(text, exact, overflow);
}

std::optional<std::uint64_t> ParseUnsigned(std::string_view text, bool exact, bool& overflow) {
    // Only a number past the signed range gets here, so a minus means far below any range.
    if (!Trim(text).empty() && Trim(text).front() == '-') return std::nullopt;
    return Parse<std::uint64_t>(text, exact, overflow);
}

}  // namespace engine::integer_read_detail
