/*
 * Loads two tables on demand, turns their rows into a lookup map and a list of reward models, and
 * reads or writes localization text. The getters run the matching Init method while nothing is
 * kept and afterwards hand out references to the kept data. Each Init method builds its result in
 * local variables and stores it as the last step, so a failed load leaves the earlier state as it
 * was and the next getter call tries again if nothing was kept. The localization methods keep no
 * text and go to the disk or the resources on each call.
 */
#include "game/config/CSVManager.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/config/CSVLoader.h"
#include "game/config/CsvCellConverter.h"
#include "game/config/CsvFormatError.h"
#include "game/config/CsvLoadError.h"

#include <fstream>
#include <sstream>
#include <utility>

namespace {

constexpr const char* kBaseConfig = "BaseConfig";
constexpr const char* kSpecialReward = "SpecialReward";

}  // namespace

CSVManager::CSVManager()
    : rootLocalizationPath(engine::Application::resourcesPath() + "/CSV/Old/Localization/Localization.csv"),
      Localization_Dynamic("CSV/Old/Localization/Localization_Dynamic"),
      localizationHead("KEY,English,Italy,German,Spanish,French\n") {}

const std::map<std::string, std::string, std::less<>>& CSVManager::BaseConfigDic() {
    if (!baseConfigDic) InitBaseConfigDicl();
    return *baseConfigDic;
}

const std::string& CSVManager::BaseConfigValue(std::string_view key) {
    const auto& dic = BaseConfigDic();
    const auto it = dic.find(key);
    if (it == dic.end()) {
        throw CsvLoadError(std::string(CSVFolder) + kBaseConfig, 0, "config_name", std::string(key),
                           "no row has the key \"" + std::string(key) + "\"");
    }
    return it->second;
}

int CSVManager::BaseConfigLine(std::string_view key) {
    // Called only for its loading effect: baseConfigLines is filled together with the map and
    // would be empty before that. A failing load therefore throws from here too.
    BaseConfigDic();
    const auto it = baseConfigLines.find(key);
    return it == baseConfigLines.end() ? 0 : it->second;
}

void CSVManager::InitBaseConfigDicl() {
    const CSVTable table = CSVLoader::LoadCSV(std::string(CSVFolder) + kBaseConfig);
    std::map<std::string, std::string, std::less<>> dic;
    std::map<std::string, int, std::less<>> lines;
    for (std::size_t r = 0; r < table.Records().size(); ++r) {
        const CSVRecord& record = table.Records()[r];
        std::string name;
        std::string value;
        for (const std::string& header : table.Headers()) {
            // The pointer can't be null, because CreateRecord gives each record a field for every
            // header. Columns with other names are passed over.
            if (header == "config_name") name = *record.GetField(header);
            if (header == "config_value") value = *record.GetField(header);
        }
        // The line is stored before the name is moved into the other map, as the name is no longer
        // usable afterwards. With a repeated name both maps take the later row, so value and line
        // stay in step.
        lines[name] = table.RecordLine(static_cast<int>(r));
        dic[std::move(name)] = std::move(value);
    }
    // Nothing is kept until every row has been read; both maps are replaced together because
    // BaseConfigLine must describe the row whose value is kept.
    baseConfigDic = std::move(dic);
    baseConfigLines = std::move(lines);
}

const std::vector<MysteriousBoxModel>& CSVManager::MysteriousBoxModels() {
    if (!mysteriousBoxModels) InitMysteriousBoxModels();
    return *mysteriousBoxModels;
}

void CSVManager::InitMysteriousBoxModels() {
    const std::string path = std::string(CSVFolder) + kSpecialReward;
    const CSVTable table = CSVLoader::LoadCSV(path);
    std::vector<MysteriousBoxModel> models;
    models.reserve(table.Records().size());
    for (std::size_t r = 0; r < table.Records().size(); ++r) {
        const CSVRecord& record = table.Records()[r];
        MysteriousBoxModel model;
        for (const std::string& header : table.Headers()) {
            const std::string& cell = *record.GetField(header);
            // The converter knows only the cell text, so its error is turned into one that also
            // names the table, the file line and the column. One bad cell gives up the whole list.
            try {
                if (header == "special_reward_id") model.RewardId = CsvCellConverter::GetIntNum(cell);
                if (header == "special_reward_type") model.RewardType = static_cast<::RewardType>(CsvCellConverter::GetIntNum(cell));
                if (header == "special_reward_num") model.RewardNum = CsvCellConverter::GetDoubleNum(cell);
            } catch (const CsvFormatError& error) {
                throw CsvLoadError(path, table.RecordLine(static_cast<int>(r)), header, cell, error.what());
            }
        }
        models.push_back(model);
    }
    mysteriousBoxModels = std::move(models);
}

std::string CSVManager::Localization() const {
    // Binary mode keeps the line breaks as they are on disk.
    std::ifstream in(rootLocalizationPath, std::ios::binary);
    if (!in) {
        engine::Log::Warning("localization authoring table not found: " + rootLocalizationPath);
        return {};
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void CSVManager::SetLocalization(const std::string& text) const {
    // Opening with trunc drops the old content at once, before anything new is written.
    std::ofstream out(rootLocalizationPath, std::ios::binary | std::ios::trunc);
    if (!out) {
        engine::Log::Error("cannot write the localization authoring table: " + rootLocalizationPath);
        return;
    }
    // The header ends with a line feed, so the text starts on the second line and must not bring a
    // header of its own.
    out << localizationHead << text;
}

std::optional<std::string> CSVManager::LocalizationDynamicBtyes() const {
    return engine::Resources::LoadText(Localization_Dynamic);
}
