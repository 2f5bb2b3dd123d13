#pragma once
// The two tables read straight through CSVLoader: the BaseConfig key/value table and the
// SpecialReward (mysterious-box) table, each loaded on first use and kept for the process; and
// where the localization table lives.
#include "game/config/BaseConfigKey.h"
#include "game/config/MysteriousBoxModel.h"
#include "game/core/Singleton.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CSVManager : public Singleton<CSVManager> {
public:
    // Folder of every table resource.
    static constexpr const char* CSVFolder = "CSVChart/";

    CSVManager();

    // config_name -> config_value of the BaseConfig table; a later row with the same name wins.
    // Throws CsvLoadError when the table cannot be read, and keeps nothing in that case.
    const std::map<std::string, std::string, std::less<>>& BaseConfigDic();
    // The value of one key; throws CsvLoadError naming the key when the table has no such row.
    const std::string& BaseConfigValue(std::string_view key);
    const std::string& BaseConfigValue(BaseConfigKey key) { return BaseConfigValue(BaseConfigKeyName(key)); }
    // The file line (from 1) of the row that set this key, 0 when none did; for messages.
    int BaseConfigLine(std::string_view key);

    // The mysterious-box rewards in file order; throws CsvLoadError like BaseConfigDic.
    const std::vector<MysteriousBoxModel>& MysteriousBoxModels();

    // The loaders behind the two properties; each replaces what is kept only once it succeeds.
    void InitBaseConfigDicl();
    void InitMysteriousBoxModels();

    // The authoring copy of the localization table on disk, as text; empty when it cannot be read.
    std::string Localization() const;
    // Replaces the authoring copy with the header line followed by `text`.
    void SetLocalization(const std::string& text) const;
    // The text of the localization table the game loads, or none when it is missing.
    std::optional<std::string> LocalizationDynamicBtyes() const;

    // Where the authoring copy of the localization table is written.
    std::string rootLocalizationPath;
    // Resource path of the localization table the game loads.
    std::string Localization_Dynamic;
    // First line of every localization table.
    std::string localizationHead;

private:
    std::optional<std::map<std::string, std::string, std::less<>>> baseConfigDic;
    std::map<std::string, int, std::less<>> baseConfigLines;
    std::optional<std::vector<MysteriousBoxModel>> mysteriousBoxModels;
};
