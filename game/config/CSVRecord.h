#pragma once
// One data line of a table: cell text by column name. The first value given for a name wins,
// so a header line that repeats a name keeps the earlier column.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class CSVRecord {
public:
    CSVRecord() = default;

    // Adds the cell unless the record already has a value for this column.
    void AddField(std::string_view name, std::string_view value);
    // The cell text of that column, or null when the record has no such column.
    const std::string* GetField(std::string_view name) const;
    // Every name and value, for log lines and test failures: "name=value, name=value".
    std::string ToString() const;

    // Room for this many columns (the loader knows the header count in advance).
    void Reserve(std::size_t count) { m_record.reserve(count); }
    // Number of distinct columns held.
    std::size_t FieldCount() const { return m_record.size(); }

private:
    // Name and cell pairs in the order they were added. A table has a handful of columns, so a
    // short vector searched in order beats a hash map here.
    std::vector<std::pair<std::string, std::string>> m_record;
};
