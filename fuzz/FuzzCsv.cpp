// Table text, as a modder or a damaged install could ship it, read into typed rows. Every fault
// must be a CsvLoadError naming the table; nothing else may escape, crash or misbehave.
#include "engine/core/Log.h"
#include "game/config/BaseAutoCSVReader.h"
#include "game/config/CSVLoader.h"
#include "game/config/CsvLoadError.h"
#include "game/config/tables/BigNumberUnitCSVAutoModel.h"
#include "game/config/tables/DailyChallengeCSVAutoModel.h"
#include "game/config/tables/FoodBuyCSVAutoModel.h"
#include "game/config/tables/FoodInfoCSVAutoModel.h"
#include "game/config/tables/GoldFoodCSVAutoModel.h"
#include "game/config/tables/InvestInfoCSVAutoModel.h"
#include "game/config/tables/LuckyWheelCSVAutoModel.h"
#include "game/config/tables/OfflineRevenueCSVAutoModel.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

template <typename T>
std::vector<T> Rows(const CSVTable& table) {
    return BaseAutoCSVReader<T>::ReadRows(table, "CSVChart/Fuzz");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetConsoleEnabled(false);  // refusals are logged; a million of them need no console
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    // The first byte picks the table the text is read as; the rest is the text.
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    try {
        const CSVTable table = CSVLoader::LoadCSV(CSVTextResource{"CSVChart/Fuzz", text});
        switch (data[0] % 8) {
            case 0:
                // Prices and profits become numbers with units: any cell must give one quickly.
                for (const auto& row : Rows<FoodInfoCSVAutoModel>(table)) {
                    (void)row.FoodOriginPrice().ToString();
                    (void)row.FoodProfitPerSec().Times(row.FoodOriginPrice()).ToString();
                }
                break;
            case 1: Rows<FoodBuyCSVAutoModel>(table); break;
            case 2: Rows<InvestInfoCSVAutoModel>(table); break;
            case 3: Rows<LuckyWheelCSVAutoModel>(table); break;
            case 4: Rows<OfflineRevenueCSVAutoModel>(table); break;
            case 5: Rows<DailyChallengeCSVAutoModel>(table); break;
            case 6: Rows<BigNumberUnitCSVAutoModel>(table); break;
            default:
                for (const auto& row : Rows<GoldFoodCSVAutoModel>(table)) (void)row.OnceClickRevenue().ToString();
                break;
        }
    } catch (const CsvLoadError&) {
        // The documented failure: the table is refused and named.
    }
    return 0;
}
