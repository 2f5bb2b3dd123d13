#pragma once
// One column of a row model: the column name in the table file and the member it fills. The
// member pointer carries the member's type, which picks the cell conversion. Each row model
// lists its columns once, in a table beside the model.
#include "game/core/types/BigNumber.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

template <typename Row>
struct CsvColumn {
    using Member = std::variant<int Row::*, bool Row::*, double Row::*, std::int64_t Row::*, float Row::*,
                                std::vector<int> Row::*, std::vector<double> Row::*, std::vector<std::int64_t> Row::*,
                                std::vector<float> Row::*, std::vector<bool> Row::*, BigNumber Row::*,
                                std::string Row::*>;

    std::string_view name;
    Member member;
};
