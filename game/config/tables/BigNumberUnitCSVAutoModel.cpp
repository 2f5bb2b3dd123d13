/*
 * Pairs the two BigNumberUnit columns with their fields; the array is static so that the returned
 * span stays valid.
 */
#include "game/config/tables/BigNumberUnitCSVAutoModel.h"

std::span<const CsvColumn<BigNumberUnitCSVAutoModel>> BigNumberUnitCSVAutoModel::Columns() {
    static const CsvColumn<BigNumberUnitCSVAutoModel> columns[] = {
        {"big_number_id", &BigNumberUnitCSVAutoModel::big_number_id},
        {"big_number_unit", &BigNumberUnitCSVAutoModel::big_number_unit},
    };
    return columns;
}
