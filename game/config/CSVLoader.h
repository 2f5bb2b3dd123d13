#pragma once
// Reads the game's table text: one header line, one free line that is never read, then one
// record per line; cells split at every comma, no quoting, nothing trimmed. Cells past the
// header count are ignored and a line with fewer cells than headers fails the whole table.
#include "game/config/CSVTable.h"

#include <string>
#include <string_view>
#include <vector>

// An already fetched table text and the name to report it under.
struct CSVTextResource {
    std::string name;
    std::string_view text;
};

// One line of table text after the line-break rules, with the file line it starts on.
struct CSVLine {
    std::string_view text;
    int fileLine = 0;
};

class CSVLoader {
public:
    // Fetches the text resource at `path` ("CSVChart/FoodInfo") and parses it. Throws
    // CsvLoadError when the resource is missing or the text breaks the format.
    static CSVTable LoadCSV(const std::string& path);
    // Parses text already at hand, by the same rules.
    static CSVTable LoadCSV(const CSVTextResource& resource);
    // One record from the header names and the cells of one line; throws CsvLoadError (naming
    // the first column without a cell) when there are fewer cells than headers.
    static CSVRecord CreateRecord(const std::vector<std::string>& headers, const std::vector<std::string_view>& cells);

    // The line-break rules on their own: every line feed becomes a carriage return, carriage
    // returns are stripped from both ends, each pair of them becomes one, and the text is split
    // at the rest. Always at least one (possibly empty) line.
    static std::vector<CSVLine> SplitLines(std::string_view text);
    // The cells of one line, split at every comma, into `cells` (cleared first).
    static void SplitCells(std::string_view line, std::vector<std::string_view>& cells);
};
