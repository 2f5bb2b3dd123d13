#pragma once
// What is wrong with one table row whose cells all read but whose values name things that do not
// exist (a reward kind, a dish level). A row model that offers `std::optional<CsvRowFault>
// Fault() const` is checked by the table reader, which refuses the table with the row's place.
#include <optional>
#include <string>

struct CsvRowFault {
    std::string column;
    std::string text;
    std::string reason;
};

namespace CsvRowChecks {
// A fault when `value` of `column` is not a reward kind.
std::optional<CsvRowFault> RewardKind(const char* column, int value);
// A fault when `value` of `column` is outside first..last, named `what` ("a challenge kind").
std::optional<CsvRowFault> InRange(const char* column, int value, int first, int last, const char* what);
// A fault when `value` of `column` is not a dish level of the food table. No fault when the food
// table itself cannot be read: its own load reports that.
std::optional<CsvRowFault> DishLevel(const char* column, int value);
}  // namespace CsvRowChecks
