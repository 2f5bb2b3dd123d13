#pragma once
// The one generic table reader: each record becomes a row model whose members are filled from
// the columns of the same name, as listed by the model's Columns() table. Columns no member
// names are skipped; members no column names keep their zero value. Any fault throws
// CsvLoadError naming the table, the file line, the column and the text, and no rows are kept.
#include "game/config/CSVLoader.h"
#include "game/config/CsvCellConverter.h"
#include "game/config/CsvColumn.h"
#include "game/config/CsvFormatError.h"
#include "game/config/CsvLoadError.h"
#include "game/config/CsvRowFault.h"

#include <concepts>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

template <typename T>
class BaseAutoCSVReader : public CsvCellConverter {
public:
    // Loads the table at `path` into row models, in file order. `typeName` names T in messages.
    static std::vector<T> RealLoadConfig(std::string_view typeName, const std::string& path);
    // Rows from a table already parsed (the path is only for messages).
    static std::vector<T> ReadRows(const CSVTable& table, const std::string& path);
    // One T from a two-column key/value table: the member named by each record's `nativeKey`
    // cell is set from its `nativeVal` cell.
    static T RealLoadNative(std::string_view typeName, const std::string& path, const std::string& nativeKey,
                            const std::string& nativeVal);

protected:
    // Fills a reader's map in list order; a later row with the same key replaces an earlier one.
    template <typename Key, typename KeyOf>
    static void FillDic(const std::vector<T>& list, std::map<Key, const T*>& dic, KeyOf keyOf) {
        dic.clear();
        for (const T& row : list) dic[keyOf(row)] = &row;
    }

private:
    static const CsvColumn<T>* FindColumn(std::string_view name);
    // Converts one cell into its member, re-throwing a format fault with its place in the file.
    static void SetMember(T& row, const CsvColumn<T>& column, const std::string& cell, const std::string& path,
                          int fileLine);
};

template <typename T>
const CsvColumn<T>* BaseAutoCSVReader<T>::FindColumn(std::string_view name) {
    for (const CsvColumn<T>& column : T::Columns()) {
        if (column.name == name) return &column;
    }
    return nullptr;
}

template <typename T>
void BaseAutoCSVReader<T>::SetMember(T& row, const CsvColumn<T>& column, const std::string& cell,
                                     const std::string& path, int fileLine) {
    try {
        std::visit([&](auto member) { TypeTransaction(cell, row.*member); }, column.member);
    } catch (const CsvFormatError& error) {
        std::string reason = "\"" + cell + "\"";
        if (error.text() != cell) reason += " (the piece \"" + error.text() + "\")";
        reason += " is not " + error.expected();
        throw CsvLoadError(path, fileLine, std::string(column.name), cell, reason);
    }
}

template <typename T>
std::vector<T> BaseAutoCSVReader<T>::ReadRows(const CSVTable& table, const std::string& path) {
    // Which member each header fills, worked out once for the whole table.
    const std::vector<std::string>& headers = table.Headers();
    std::vector<const CsvColumn<T>*> columns;
    columns.reserve(headers.size());
    for (const std::string& header : headers) columns.push_back(FindColumn(header));

    std::vector<T> rows;
    rows.reserve(table.Records().size());
    for (std::size_t r = 0; r < table.Records().size(); ++r) {
        const CSVRecord& record = table.Records()[r];
        const int fileLine = table.RecordLine(static_cast<int>(r));
        T row{};
        for (std::size_t h = 0; h < headers.size(); ++h) {
            if (columns[h] == nullptr) continue;
            if (const std::string* cell = record.GetField(headers[h])) SetMember(row, *columns[h], *cell, path, fileLine);
        }
        // Rows that name things which do not exist are refused like cells that do not read.
        if constexpr (requires(const T& model) { { model.Fault() } -> std::same_as<std::optional<CsvRowFault>>; }) {
            if (auto fault = row.Fault()) throw CsvLoadError(path, fileLine, fault->column, fault->text, fault->reason);
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

template <typename T>
std::vector<T> BaseAutoCSVReader<T>::RealLoadConfig(std::string_view /*typeName*/, const std::string& path) {
    return ReadRows(CSVLoader::LoadCSV(path), path);
}

template <typename T>
T BaseAutoCSVReader<T>::RealLoadNative(std::string_view /*typeName*/, const std::string& path,
                                       const std::string& nativeKey, const std::string& nativeVal) {
    const CSVTable table = CSVLoader::LoadCSV(path);
    T result{};
    for (std::size_t r = 0; r < table.Records().size(); ++r) {
        const CSVRecord& record = table.Records()[r];
        const std::string* name = record.GetField(nativeKey);
        const std::string* value = record.GetField(nativeVal);
        if (name == nullptr || value == nullptr) continue;
        if (const CsvColumn<T>* column = FindColumn(*name)) {
            SetMember(result, *column, *value, path, table.RecordLine(static_cast<int>(r)));
        }
    }
    return result;
}
