#pragma once
// The languages of the localization table; the member name is the language's column name.
#include <cstdint>
#include <string>

enum class Language : std::int32_t { English = 0, Italy = 1, German = 2, Spanish = 3, French = 4 };

// "English", "Italy", ...; empty for another value.
inline std::string LanguageName(Language language) {
    switch (language) {
        case Language::English: return "English";
        case Language::Italy: return "Italy";
        case Language::German: return "German";
        case Language::Spanish: return "Spanish";
        case Language::French: return "French";
    }
    return {};
}

// The language's name in itself, as the drop-down list shows it ("Italiano" for "Italy"); a
// name that is not one of these stays as it is.
inline std::string LanguageOwnName(const std::string& name) {
    if (name == "English") return "English";
    if (name == "Italy") return "Italiano";
    if (name == "German") return "Deutsch";
    if (name == "Spanish") return "Español";
    if (name == "French") return "Français";
    return name;
}
