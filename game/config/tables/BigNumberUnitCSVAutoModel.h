#pragma once
// Row of the BigNumberUnit table (CSVChart/BigNumberUnit). The suffix printed after a big number of one power of 1,000.
#include "game/config/CsvColumn.h"

#include <span>
#include <string>

class BigNumberUnitCSVAutoModel {
public:
    // Identifier.
    int big_number_id = 0;
    // Suffix text of that power of 1,000.
    std::string big_number_unit;

    // The columns this row reads, by name; other columns of the file are ignored.
    static std::span<const CsvColumn<BigNumberUnitCSVAutoModel>> Columns();
};
