// Saved records as the store hands them back: any text, read the way the preference store reads
// it. A record that does not fit must give nlohmann::json::exception (the store then uses the
// default); nothing else may escape, crash or misbehave.
#include "engine/core/IntegerRead.h"
#include "engine/core/Log.h"
#include "game/core/types/BigNumber.h"
#include "game/persistence/records/BallonRewardSaveModel.h"
#include "game/persistence/records/CheckInSaveModel.h"
#include "game/persistence/records/DailyChallengeSaveModel.h"
#include "game/persistence/records/DailyOnlineRecord.h"
#include "game/persistence/records/JsonMember.h"
#include "game/persistence/records/OwnedFoodModel.h"
#include "game/persistence/records/QuickBuySaveModel.h"
#include "game/persistence/records/UnderInvestModel.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace {

template <typename T>
void Read(const nlohmann::json& json) {
    try {
        (void)persistence_json::ReadValue<T>(json, "Fuzz");  // what the store does with saved JSON
    } catch (const nlohmann::json::exception&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetConsoleEnabled(false);  // refusals are logged; a million of them need no console
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    // Plain values are saved as text: integers exactly as the store writes them.
    (void)engine::IntegerFromText<std::int32_t>(text, nullptr, engine::IntegerText::Exact);
    (void)engine::IntegerFromText<std::int64_t>(text);
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded()) return 0;
    Read<OwnedFoodModel>(json);
    Read<std::map<std::string, OwnedFoodModel>>(json);  // the board
    Read<std::vector<OwnedFoodModel>>(json);            // the boxes waiting for a plate
    Read<std::vector<std::int32_t>>(json);              // lists of ids
    Read<std::map<std::string, std::int32_t>>(json);    // counts by name
    Read<BallonRewardSaveModel>(json);
    Read<CheckInSaveModel>(json);
    Read<DailyChallengeSaveModel>(json);
    Read<DailyOnlineRecord>(json);
    Read<QuickBuySaveModel>(json);
    Read<UnderInvestModel>(json);
    try {
        // A saved balance is then shown and spent: both must stay quick whatever it holds.
        BigNumber coins = persistence_json::ReadValue<BigNumber>(json, "Coins");
        BigNumber price;
        price.SetNumber(1500.0, 2);
        (void)coins.IsBiggerThan(price);
        coins.Add(price).Times(price);
        (void)coins.ToString();
        BigNumber copy = coins;
        (void)copy.Divide(price);
    } catch (const nlohmann::json::exception&) {
    }
    return 0;
}
