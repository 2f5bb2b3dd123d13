#pragma once
// The texts that come from a table (a dish's name, a business's, a wheel slot's) in the player's
// language. Each cell has a key of its own in the localization table, named after its table,
// column and row id ("Assets/Resources/CSVChart/FoodInfo.csv_food_name_1"); the table's own text
// is the English, and what shows while a language lacks the key.
#include <string>
#include <string_view>

namespace engine {
class UILabel;
}

namespace TableText {

std::string Key(std::string_view table, std::string_view column, long long id);
// Gives `label` the cell's text, now and after every language switch.
void Set(engine::UILabel& label, std::string_view table, std::string_view column, long long id, const std::string& english);

}  // namespace TableText
