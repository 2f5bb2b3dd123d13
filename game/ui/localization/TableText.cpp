/*
 * Builds a table cell's localization key from table, column and row id, and binds a label to it
 * through UILocalize with the English as fallback.
 */
#include "game/ui/localization/TableText.h"

#include "game/ui/localization/UILocalize.h"

#include <fmt/format.h>

namespace TableText {

std::string Key(std::string_view table, std::string_view column, long long id) {
    return fmt::format("Assets/Resources/CSVChart/{}.csv_{}_{}", table, column, id);
}

void Set(engine::UILabel& label, std::string_view table, std::string_view column, long long id, const std::string& english) {
    UILocalize::Set(label, Key(table, column, id), english);
}

}  // namespace TableText
