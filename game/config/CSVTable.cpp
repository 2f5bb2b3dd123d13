/*
 * Collects headers, records and their file lines while a table is being parsed.
 */
#include "game/config/CSVTable.h"

#include <stdexcept>
#include <utility>

void CSVTable::AddHeaders(std::string_view name) { m_headers.emplace_back(name); }

void CSVTable::AddRecord(CSVRecord record, int fileLine) {
    // Both vectors grow together, so one index serves a record and its line.
    m_records.push_back(std::move(record));
    m_recordLines.push_back(fileLine);
}

const CSVRecord& CSVTable::GetRecord(int index) const {
    if (index < 0) throw std::out_of_range("CSVTable::GetRecord: negative index");
    return m_records.at(static_cast<std::size_t>(index));
}

int CSVTable::RecordLine(int index) const {
    // Unlike GetRecord, a bad index gives 0 here, so building an error message can't throw for it.
    if (index < 0 || static_cast<std::size_t>(index) >= m_recordLines.size()) return 0;
    return m_recordLines[static_cast<std::size_t>(index)];
}
