/*
 * Keeps cells as a list of pairs with unique names, which lookup and insertion both scan from the
 * front.
 */
#include "game/config/CSVRecord.h"

void CSVRecord::AddField(std::string_view name, std::string_view value) {
    // Skipping known names keeps the first value: adding "a" as 1, then as 2, leaves 1.
    if (GetField(name) != nullptr) return;
    m_record.emplace_back(std::string(name), std::string(value));
}

const std::string* CSVRecord::GetField(std::string_view name) const {
    for (const auto& [fieldName, fieldValue] : m_record) {
        if (fieldName == name) return &fieldValue;
    }
    return nullptr;
}

std::string CSVRecord::ToString() const {
    std::string text;
    for (const auto& [fieldName, fieldValue] : m_record) {
        if (!text.empty()) text += ", ";
        text += fieldName;
        text += '=';
        text += fieldValue;
    }
    return text;
}
