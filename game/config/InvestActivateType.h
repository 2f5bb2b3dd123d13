#pragma once
// How an investment starts; the invest_active_type column of the InvestInfo table holds these
// numbers. Kept with the tables because the table rows hand it out.
#include <cstdint>

enum class InvestActivateType : std::int32_t {
    Directly = 0,
    Video = 1,
};
