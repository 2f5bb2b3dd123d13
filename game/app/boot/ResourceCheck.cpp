#include "game/app/boot/ResourceCheck.h"

#include "engine/core/Application.h"
#include "engine/core/Resources.h"
#include "engine/ui/AtlasData.h"
#include "engine/ui/Templates.h"
#include "game/config/AutoCsvReaderManager.h"
#include "game/config/BaseConfigKey.h"
#include "game/config/BaseConfigManager.h"
#include "game/config/CSVLoader.h"
#include "game/config/CSVManager.h"
#include "game/config/CsvColumn.h"
#include "game/config/CsvLoadError.h"
#include "game/config/NetworkConfig.h"
#include "game/config/PlatePosConfig.h"
#include "game/persistence/CustomPlayerPrefes.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <exception>
#include <functional>
#include <string_view>
#include <vector>

namespace {

// A resource that must read, and what reading it means. A check returns what is wrong, as the
// words that follow the file's name (" is not …", ": line 3 …"), or "" when it reads; a check
// that finds the fault in another file it needs names that one in `file`.
using Check = std::function<std::string(std::string& file)>;
struct Required {
    const char* file;  // under resources/, with its extension
    Check check;
};

// The text of a damaged file can hold anything; the line printed from it stays one short line.
std::string Printable(std::string_view text) {
    constexpr std::size_t kLongest = 160;
    std::string out;
    for (char c : text.substr(0, kLongest)) {
        const auto byte = static_cast<unsigned char>(c);
        out.push_back(byte < 0x20 || byte >= 0x7f ? '?' : c);
    }
    if (text.size() > kLongest) out += "...";
    return out;
}

template <typename Load>
Check Table(Load load) {
    return [load](std::string&) {
        try {
            load();
            return std::string();
        } catch (const CsvLoadError& e) {
            std::string where;
            if (e.line() > 0) where = "line " + std::to_string(e.line());
            if (!e.column().empty()) where += (where.empty() ? "column \"" : ", column \"") + e.column() + "\"";
            return ": " + Printable((where.empty() ? "" : where + ": ") + e.reason());
        } catch (const std::exception& e) {
            return ": " + Printable(e.what());
        }
    };
}

// The reader skips columns it does not know and leaves the ones it misses at their defaults, so a
// table whose header lost a column still loads: at start every column of the model must be there.
template <typename Model>
void HasEveryColumn(const std::string& path) {
    const CSVTable table = CSVLoader::LoadCSV(path);
    const std::vector<std::string>& headers = table.Headers();
    for (const CsvColumn<Model>& column : Model::Columns())
        if (std::find(headers.begin(), headers.end(), column.name) == headers.end())
            throw CsvLoadError(path, 1, std::string(column.name), "",
                               "the header line has no column \"" + std::string(column.name) + "\"");
}

template <typename Model>
Check Rows(const char* file, const std::vector<Model>& (AutoCsvReaderManager::*list)()) {
    std::string path = file;
    path = path.substr(0, path.rfind('.'));
    return Table([list, path] {
        HasEveryColumn<Model>(path);
        (AutoCsvReaderManager::Instance().*list)();
    });
}

// Every "template" a template is built from, at any depth.
void NestedTemplates(const nlohmann::json& node, std::vector<std::string>& into) {
    if (node.is_object()) {
        for (auto it = node.begin(); it != node.end(); ++it) {
            if (it.key() == "template" && it->is_string()) into.push_back(it->get<std::string>());
            NestedTemplates(*it, into);
        }
    } else if (node.is_array()) {
        for (const nlohmann::json& child : node) NestedTemplates(child, into);
    }
}

// A template the game cannot play without (a first window, the plate) and the templates it is
// made of: a part missing from it (a button of the main view, the plate's coin piece) leaves
// the whole object unbuilt. A part's problem names the part.
Check Template(const char* path) {
    return [path](std::string& file) -> std::string {
        const nlohmann::json* root = engine::Templates::Load(path);
        if (!root) return " is not a template (see the log)";
        std::vector<std::string> parts;
        NestedTemplates(*root, parts);
        constexpr std::size_t kMostParts = 1000;  // a template that names itself ends here
        for (std::size_t i = 0; i < parts.size(); ++i) {
            const std::string used = " (" + std::string(path) + " is built from it)";
            if (engine::Resources::Locate(parts[i]).empty()) {
                file = parts[i] + ".json";
                return " is missing" + used;
            }
            const nlohmann::json* part = engine::Templates::Load(parts[i]);
            if (!part) {
                file = engine::Resources::Locate(parts[i]).substr(engine::Application::resourcesPath().size() + 1);
                return " is not a template" + used;
            }
            if (parts.size() < kMostParts) NestedTemplates(*part, parts);
        }
        return {};
    };
}

const std::vector<Required>& RequiredResources() {
    using M = AutoCsvReaderManager;
    static const std::vector<Required> all = {
        {"CSVChart/BaseConfig.csv", Table([] {
             // Every key the rules read, so that no manager meets a missing one mid-game.
             for (int k = 0; k < BaseConfigKeyCount; ++k) CSVManager::Instance().BaseConfigValue(static_cast<BaseConfigKey>(k));
             // And every typed value converts (a number, a list of hours).
             auto& config = BaseConfigManager::Instance();
             config.SpinResetAddTimes();
             config.SpinResetTime();
             config.SpinVideoTimes();
             config.SpeedUpOnce();
             config.SpeedUpMulti();
             config.ShopBtnUnlockLevel();
             config.SpeedUpBtnUnlockLevel();
             config.LuckWheelBtnUnlockLevel();
             config.InvestUnlockLevel();
             config.TaskBtnUnlockLevel();
             config.BallonUnlockLevel();
             config.BallonCd();
             config.OfflinePresentBoxLevel();
             config.DeleteFoodMulti();
             config.QuickBuyFoodMulti();
             config.VideoInvestLimit();
             config.MysteriousBoxMaxTimes();
             config.MysteriousBoxVideoTimes();
         })},
        {"CSVChart/SpecialReward.csv", Table([] { CSVManager::Instance().MysteriousBoxModels(); })},
        // The food table first: the others are checked against its dish levels.
        {"CSVChart/FoodInfo.csv", Rows("CSVChart/FoodInfo.csv", &M::FoodInfoCSVAutoModelList)},
        {"CSVChart/Achievement.csv", Rows("CSVChart/Achievement.csv", &M::AchievementCSVAutoModelList)},
        {"CSVChart/BallonReward.csv", Rows("CSVChart/BallonReward.csv", &M::BallonRewardCSVAutoModelList)},
        {"CSVChart/BigNumberUnit.csv", Rows("CSVChart/BigNumberUnit.csv", &M::BigNumberUnitCSVAutoModelList)},
        {"CSVChart/BoxFoodLevel.csv", Rows("CSVChart/BoxFoodLevel.csv", &M::BoxFoodLevelCSVAutoModelList)},
        {"CSVChart/DailyChallenge.csv", Rows("CSVChart/DailyChallenge.csv", &M::DailyChallengeCSVAutoModelList)},
        {"CSVChart/DailyCheck.csv", Rows("CSVChart/DailyCheck.csv", &M::DailyCheckCSVAutoModelList)},
        {"CSVChart/FoodBuy.csv", Rows("CSVChart/FoodBuy.csv", &M::FoodBuyCSVAutoModelList)},
        {"CSVChart/GoldFood.csv", Rows("CSVChart/GoldFood.csv", &M::GoldFoodCSVAutoModelList)},
        {"CSVChart/InvestInfo.csv", Rows("CSVChart/InvestInfo.csv", &M::InvestInfoCSVAutoModelList)},
        {"CSVChart/LuckyWheel.csv", Rows("CSVChart/LuckyWheel.csv", &M::LuckyWheelCSVAutoModelList)},
        {"CSVChart/milestone.csv", Rows("CSVChart/milestone.csv", &M::MilestoneCSVAutoModelList)},
        {"CSVChart/OfflineBoxReward.csv", Rows("CSVChart/OfflineBoxReward.csv", &M::OfflineBoxRewardCSVAutoModelList)},
        {"CSVChart/OfflineRevenue.csv", Rows("CSVChart/OfflineRevenue.csv", &M::OfflineRevenueCSVAutoModelList)},
        {"CSVChart/OnlineReward.csv", Rows("CSVChart/OnlineReward.csv", &M::OnlineRewardCSVAutoModelList)},
        {"CSVChart/RedeemConfig.csv", Rows("CSVChart/RedeemConfig.csv", &M::RedeemConfigCSVAutoModelList)},
        {"CSVChart/UserInfo.csv", Rows("CSVChart/UserInfo.csv", &M::UserInfoCSVAutoModelList)},
        {"Config/PlatesPosConfig.json",
         [](std::string&) {
             const auto layout = PlatePosConfig::Load();
             if (!layout) return std::string(" is not a board layout (see the log)");
             return layout->platePosModels.empty() ? std::string(" has no plates") : std::string();
         }},
        // Without the key no save can be read or written: a run would lose everything played.
        {"Settings/PrefsCrypto.json",
         [](std::string&) {
             return CustomPlayerPrefes::CryptoUsable() ? std::string()
                                                       : std::string(" does not hold the save's key settings (see the log)");
         }},
        // The login and every request need it; the user's file in the data folder may stand in.
        {"Settings/NetworkConfig.json",
         [](std::string&) {
             return NetworkConfig::Load() ? std::string() : std::string(" does not hold the network settings (see the log)");
         }},
        {"Windows/LoadingView.json", Template("Windows/LoadingView")},
        {"Windows/MainView.json", Template("Windows/MainView")},
        // Every plate of the board is made from it.
        {"SubItems/Plate.json", Template("SubItems/Plate")},
        {"Atlas/Game.json",
         [](std::string&) { return engine::AtlasData::Find("Game") ? std::string() : std::string(" is not an atlas (see the log)"); }},
    };
    return all;
}

}  // namespace

std::string ResourceCheck::FirstProblem() {
    const std::string root = engine::Application::resourcesPath();
    for (const Required& resource : RequiredResources()) {
        std::string path = resource.file;
        path = path.substr(0, path.rfind('.'));
        // Settings may come from the user's file in the data folder instead of the shipped one.
        const bool mayBeElsewhere = std::string_view(resource.file).rfind("Settings/", 0) == 0;
        const bool shipped = !engine::Resources::Locate(path).empty();
        if (!mayBeElsewhere && !shipped) return root + "/" + resource.file + " is missing";
        std::string file = resource.file;
        const std::string problem = resource.check(file);
        if (problem.empty()) continue;
        if (mayBeElsewhere && !shipped) return root + "/" + resource.file + " is missing";
        return root + "/" + file + problem;
    }
    return {};
}
