#pragma once
// The localization table the labels read their texts from: one row per key, one column per
// language ("KEY,English,Italy,..."). Tables are merged as they load; switching the language
// re-texts every localized label at once.
#include <string>
#include <string_view>
#include <vector>

class Localization {
public:
    // Merges a table's CSV text: new keys are added, known keys take the new non-empty texts, new
    // language columns are added. Returns false (and keeps everything) when the text has no header.
    static bool LoadCSV(std::string_view text);
    // Language names in column order.
    static const std::vector<std::string>& knownLanguages();
    // The current language (the first column until one is chosen).
    static std::string language();
    // Switches to `name` and re-texts every label; false (nothing changes) for an unknown name.
    static bool SetLanguage(const std::string& name);
    // The text of `key` in the current language, else in the first language, else the key itself.
    static std::string Get(const std::string& key);
    static bool Exists(const std::string& key);
    // The text of `key`, or `fallback` when the table does not know the key.
    static std::string Text(const std::string& key, std::string_view fallback);
    // `Text(key, fallback)` with "{0}", "{1}", ... replaced by `args` (a slot without an
    // argument stays as it is, so a faulty translation cannot stop the game).
    static std::string Format(const std::string& key, std::string_view fallback, const std::vector<std::string>& args);
    // Replaces every "{i}" of `format` by args[i].
    static std::string Fill(std::string_view format, const std::vector<std::string>& args);
    // Drops every table and the choice.
    static void Clear();
    // Bumped on every change; labels compare it to know when to re-text.
    static unsigned generation();

    // Splits one CSV line (quoted cells may hold commas and doubled quotes).
    static std::vector<std::string> SplitLine(std::string_view line);
};
