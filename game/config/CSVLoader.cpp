/*
 * Turns table text into a CSVTable in two passes: the text is cut into lines that remember their
 * place in the file, then each line is cut into cells that are matched to the header names by
 * position. Lines and cells are views into the caller's text, which must stay alive while parsing
 * runs; the finished table holds its own copies. Any fault leaves as a CsvLoadError, so a caller
 * gets a whole table or none.
 */
#include "game/config/CSVLoader.h"

#include "engine/core/Resources.h"
#include "game/config/CsvLoadError.h"

#include <utility>

namespace {

bool IsBreak(char c) { return c == '\r' || c == '\n'; }

// Counts file lines the way an editor shows them: "\r\n", "\n" and a lone "\r" each end one.
class FileLineCounter {
public:
    explicit FileLineCounter(std::string_view text) : text_(text) {}
    // Must be given every break character in order, since the count is built up from them; other
    // characters change nothing and may be skipped. In "\r\n" the carriage return is passed over
    // and the line feed counts, so the pair adds one line.
    void Pass(std::size_t pos) {
        const char c = text_[pos];
        if (c == '\n' || (c == '\r' && (pos + 1 >= text_.size() || text_[pos + 1] != '\n'))) ++line_;
    }
    int line() const { return line_; }

private:
    std::string_view text_;
    int line_ = 1;
};

}  // namespace

std::vector<CSVLine> CSVLoader::SplitLines(std::string_view text) {
    // The platform newline is a line feed, so after the first rule every break character is a
    // carriage return and positions do not move; the rules can then be applied in one pass.
    std::vector<CSVLine> lines;
    FileLineCounter counter(text);
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && IsBreak(text[begin])) counter.Pass(begin++);
    while (end > begin && IsBreak(text[end - 1])) --end;

    std::size_t pos = begin;
    std::size_t lineStart = begin;
    int lineStartFileLine = counter.line();
    while (pos < end) {
        if (!IsBreak(text[pos])) {
            ++pos;
            continue;
        }
        lines.push_back({text.substr(lineStart, pos - lineStart), lineStartFileLine});
        // A run of k breaks becomes ceil(k / 2) separators once pairs collapse, which leaves
        // ceil(k / 2) - 1 empty lines. Each empty line is placed after every second break.
        std::size_t run = 0;
        while (pos < end && IsBreak(text[pos])) {
            counter.Pass(pos++);
            if (++run % 2 == 0) lines.push_back({std::string_view(), counter.line()});
        }
        if (run % 2 == 0) lines.pop_back();
        lineStart = pos;
        lineStartFileLine = counter.line();
    }
    // Runs even when the text is empty or all breaks, which is what lets LoadCSV read lines[0]
    // before it knows how many lines there are.
    lines.push_back({text.substr(lineStart, end - lineStart), lineStartFileLine});
    return lines;
}

void CSVLoader::SplitCells(std::string_view line, std::vector<std::string_view>& cells) {
    cells.clear();
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = line.find(',', start);
        if (comma == std::string_view::npos) {
            cells.push_back(line.substr(start));
            // The piece after the last comma is a cell even when empty: "a,,b," gives "a", "", "b"
            // and "", and an empty line gives one empty cell.
            return;
        }
        cells.push_back(line.substr(start, comma - start));
        start = comma + 1;
    }
}

CSVRecord CSVLoader::CreateRecord(const std::vector<std::string>& headers, const std::vector<std::string_view>& cells) {
    if (cells.size() < headers.size()) {
        std::string line;
        // Cells were split at every comma, so joining them with commas gives back the exact line
        // for the message.
        for (std::size_t i = 0; i < cells.size(); ++i) {
            if (i > 0) line += ',';
            line += cells[i];
        }
        throw CsvLoadError("", 0, headers[cells.size()], line,
                           "the line has " + std::to_string(cells.size()) + " cells for " +
                               std::to_string(headers.size()) + " columns: \"" + line + "\"");
    }
    CSVRecord record;
    record.Reserve(headers.size());
    for (std::size_t i = 0; i < headers.size(); ++i) record.AddField(headers[i], cells[i]);
    return record;
}

CSVTable CSVLoader::LoadCSV(const std::string& path) {
    const auto text = engine::Resources::LoadText(path);
    if (!text) throw CsvLoadError(path, 0, "", path, "the table resource does not exist");
    return LoadCSV(CSVTextResource{path, *text});
}

CSVTable CSVLoader::LoadCSV(const CSVTextResource& resource) {
    // The lines point into resource.text and not into a copy of it.
    const std::vector<CSVLine> lines = SplitLines(resource.text);
    if (lines.size() < 2) {
        throw CsvLoadError(resource.name, lines[0].fileLine, "", std::string(lines[0].text),
                           "the table ends after its header line \"" + std::string(lines[0].text) +
                               "\"; every table needs a second line");
    }

    CSVTable table;
    std::vector<std::string_view> cells;
    SplitCells(lines[0].text, cells);
    for (std::string_view name : cells) table.AddHeaders(name);

    const std::vector<std::string>& headers = table.Headers();
    // Index 0 is the header and index 1 the free line, so a text of exactly two lines gives a
    // table with no records.
    for (std::size_t i = 2; i < lines.size(); ++i) {
        SplitCells(lines[i].text, cells);
        // CreateRecord makes the same test but knows neither the table name nor the file line, so
        // testing here first gives an error that says where the line is.
        if (cells.size() < headers.size()) {
            throw CsvLoadError(resource.name, lines[i].fileLine, headers[cells.size()], std::string(lines[i].text),
                               "the line has " + std::to_string(cells.size()) + " cells for " +
                                   std::to_string(headers.size()) + " columns: \"" + std::string(lines[i].text) +
                                   "\"");
        }
        table.AddRecord(CreateRecord(headers, cells), lines[i].fileLine);
    }
    return table;
}
