#pragma once
// A parsed table: its column names in file order and its data records in file order, each with
// the line of the file it came from so that a bad cell can be reported where it stands.
#include "game/config/CSVRecord.h"

#include <string>
#include <string_view>
#include <vector>

class CSVTable {
public:
    CSVTable() = default;

    // Column names in file order, untrimmed, repeats included.
    const std::vector<std::string>& Headers() const { return m_headers; }
    // Data records in file order.
    const std::vector<CSVRecord>& Records() const { return m_records; }

    // Appends one column name.
    void AddHeaders(std::string_view name);
    // Appends one record; `fileLine` is its line in the file (from 1), 0 when not from a file.
    void AddRecord(CSVRecord record, int fileLine = 0);
    // The record at that position; throws std::out_of_range past the end.
    const CSVRecord& GetRecord(int index) const;
    // The file line of the record at that position (0 when unknown).
    int RecordLine(int index) const;

private:
    std::vector<std::string> m_headers;
    std::vector<CSVRecord> m_records;
    std::vector<int> m_recordLines;
};
