/*
 * Keeps the texts in one process-wide table: a list of languages, and for each key a row of texts
 * indexed by position in that list. LoadCSV merges files into it, SetLanguage picks the column,
 * and Get reads a cell with fallbacks. Loading, switching to another language and clearing end in
 * Relocalize, which raises the generation and tells the labels to fetch their texts again.
 */
#include "game/ui/localization/Localization.h"

#include "engine/core/ResetRegistry.h"
#include "game/ui/localization/UILocalize.h"

#include <algorithm>
#include <map>

namespace {

struct Table {
    std::vector<std::string> languages;
    std::map<std::string, std::vector<std::string>, std::less<>> rows;
    std::string current;
    unsigned generation = 0;
};

Table& State() {
    static Table table;
    static bool registered = false;
    if (!registered) {
        // The hook is registered with the first use. On a reset it empties the table and drops the
        // flag, so the next use registers it again.
        registered = true;
        engine::ResetRegistry::Add([] {
            table = Table{};
            registered = false;
        });
    }
    return table;
}

// Returns the number of languages when the name is unknown; callers test for that value.
std::size_t LanguageIndex(const Table& t, const std::string& name) {
    auto it = std::find(t.languages.begin(), t.languages.end(), name);
    return static_cast<std::size_t>(it - t.languages.begin());
}

void Relocalize() {
    // Raised before the labels are called, so a label that reads the generation in OnLocalize gets
    // the new number.
    ++State().generation;
    for (UILocalize* label : UILocalize::All()) label->OnLocalize();
}

}  // namespace

std::vector<std::string> Localization::SplitLine(std::string_view line) {
    std::vector<std::string> cells;
    std::string cell;
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            // Inside quotes a doubled quote stands for one quote character, and a single one
            // closes the quoted part. The cell "x, ""y""" is read as x, "y" with its comma kept.
            if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
                cell += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                cell += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            cells.push_back(std::move(cell));
            // A moved-from string has an unspecified value, so it is emptied before the next cell.
            cell.clear();
        } else {
            cell += c;
        }
    }
    cells.push_back(std::move(cell));
    return cells;
}

bool Localization::LoadCSV(std::string_view text) {
    std::vector<std::string_view> lines;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        start = end + 1;
    }
    if (lines.empty()) return false;
    // Drops a UTF-8 byte order mark, which would otherwise stay in the first cell and make the
    // comparison with KEY fail.
    if (lines[0].size() >= 3 && lines[0].substr(0, 3) == "\xEF\xBB\xBF") lines[0].remove_prefix(3);
    const std::vector<std::string> header = SplitLine(lines[0]);
    if (header.size() < 2 || header[0] != "KEY") return false;
    Table& t = State();
    std::vector<std::size_t> columns;
    for (std::size_t i = 1; i < header.size(); ++i) {
        // Maps the file's columns to the table's. If the table knows English and Italy, a file
        // headed KEY,Italy,German gets columns {1, 2}: Italy is found at 1, and German is appended
        // at 2.
        std::size_t index = LanguageIndex(t, header[i]);
        if (index == t.languages.size()) t.languages.push_back(header[i]);
        columns.push_back(index);
    }
    for (std::size_t l = 1; l < lines.size(); ++l) {
        if (lines[l].empty()) continue;
        std::vector<std::string> cells = SplitLine(lines[l]);
        if (cells[0].empty()) continue;
        std::vector<std::string>& row = t.rows[cells[0]];
        for (std::size_t i = 1; i < cells.size() && i - 1 < columns.size(); ++i) {
            // Rows grow only as far as they are filled, so a row can be shorter than the language
            // list; Get checks for that.
            if (row.size() <= columns[i - 1]) row.resize(columns[i - 1] + 1);
            // An empty cell adds nothing: a partial table does not erase known texts.
            if (!cells[i].empty()) row[columns[i - 1]] = cells[i];
        }
    }
    Relocalize();
    return true;
}

const std::vector<std::string>& Localization::knownLanguages() { return State().languages; }

std::string Localization::language() {
    const Table& t = State();
    if (!t.current.empty()) return t.current;
    return t.languages.empty() ? std::string() : t.languages.front();
}

bool Localization::SetLanguage(const std::string& name) {
    Table& t = State();
    if (LanguageIndex(t, name) == t.languages.size()) return false;
    if (t.current == name) return true;
    t.current = name;
    Relocalize();
    return true;
}

std::string Localization::Get(const std::string& key) {
    const Table& t = State();
    auto it = t.rows.find(key);
    if (it == t.rows.end()) return key;
    const std::size_t index = LanguageIndex(t, language());
    // A row holding only "Play" has no cell at index 1, so a reader in the second language gets
    // "Play" too.
    if (index < it->second.size() && !it->second[index].empty()) return it->second[index];
    // A text missing in this language falls back to the first column.
    if (!it->second.empty() && !it->second.front().empty()) return it->second.front();
    return key;
}

bool Localization::Exists(const std::string& key) { return State().rows.count(key) > 0; }

std::string Localization::Text(const std::string& key, std::string_view fallback) {
    return Exists(key) ? Get(key) : std::string(fallback);
}

std::string Localization::Format(const std::string& key, std::string_view fallback, const std::vector<std::string>& args) {
    return Fill(Text(key, fallback), args);
}

std::string Localization::Fill(std::string_view format, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(format.size());
    for (std::size_t i = 0; i < format.size();) {
        if (format[i] == '{') {
            const std::size_t close = format.find('}', i);
            // Accepts one or two characters between the braces, so slots run from {0} to {99} and
            // the index cannot overflow.
            if (close != std::string_view::npos && close > i + 1 && close - i <= 3) {
                std::size_t index = 0;
                bool digits = true;
                for (std::size_t d = i + 1; d < close; ++d) {
                    if (format[d] < '0' || format[d] > '9') digits = false;
                    else index = index * 10 + static_cast<std::size_t>(format[d] - '0');
                }
                if (digits && index < args.size()) {
                    // The argument goes straight to the output and is not scanned again, so braces
                    // inside it stay as text. "{0}/{1}" with 3 and 10 gives "3/10".
                    out += args[index];
                    i = close + 1;
                    continue;
                }
            }
        }
        out += format[i];
        ++i;
    }
    return out;
}

// Empties the contents but keeps the generation counting up, so labels that compare it still
// notice the change.
void Localization::Clear() {
    Table& t = State();
    t.languages.clear();
    t.rows.clear();
    t.current.clear();
    Relocalize();
}

unsigned Localization::generation() { return State().generation; }
