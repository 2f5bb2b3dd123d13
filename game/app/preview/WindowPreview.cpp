#include "game/app/preview/WindowPreview.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "game/ads/VideoLoadingModel.h"
#include "game/board/FoodDataManager.h"
#include "game/cashout/MysteriousBoxRewardModel.h"
#include "game/config/AutoCsvReaderManager.h"
#include "game/config/CSVManager.h"
#include "game/config/CsvLoadError.h"
#include "game/economy/OfflineModel.h"
#include "game/features/reward/RewardModel.h"
#include "game/registry/InstanceManager.h"
#include "game/ui/currency/CurrencuAniModel.h"
#include "game/ui/facade/GameUIUtils.h"
#include "game/ui/localization/Localization.h"
#include "game/ui/manager/UIResourceDefine.h"
#include "game/ui/smallwindows/HintModel.h"
#include "game/ui/smallwindows/HintStr.h"

#include <algorithm>

std::vector<WindowID> WindowPreview::ShippedWindows() {
    std::vector<WindowID> ids;
    for (const auto& [id, path] : UIResourceDefine::windowPrefabPath()) {
        if (!engine::Resources::Locate(path).empty()) ids.push_back(id);
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}

std::optional<WindowID> WindowPreview::Parse(const std::string& name, std::string& error) {
    std::string known;
    for (WindowID id : ShippedWindows()) known += (known.empty() ? "" : ", ") + WindowIDName(id);
    const std::optional<WindowID> id = WindowIDFromName(name);
    if (!id) {
        error = "unknown window '" + name + "' (windows: " + known + ")";
        return std::nullopt;
    }
    const std::vector<WindowID> shipped = ShippedWindows();
    if (std::find(shipped.begin(), shipped.end(), *id) == shipped.end()) {
        error = "window '" + name + "' has no template in the resources (windows: " + known + ")";
        return std::nullopt;
    }
    return id;
}

std::shared_ptr<BaseWindowContextData> WindowPreview::SampleContext(WindowID id) {
    switch (id) {
        case WindowID::RewardView: {
            // Today's check-in: the reward with a video offer for more, the fullest dialog.
            auto model = std::make_shared<RewardModel>(RewardFrom::CheckIn, RewardType::Cash, false);
            model->RewardNum = 1000;
            try {
                const auto& rows = AutoCsvReaderManager::Instance().DailyCheckCSVAutoModelList();
                if (!rows.empty()) {
                    model = std::make_shared<RewardModel>(RewardFrom::CheckIn, rows.front().CheckInRewardType(), false);
                    model->RewardNum = rows.front().checkin_reward_num;
                    model->ExtraNum = rows.front().checkin_extra_reward_num;
                    model->RewardId = rows.front().reward_id;
                }
            } catch (const CsvLoadError&) {
                // Logged by the table reader; the fixed sample stands.
            }
            return model;
        }
        case WindowID::UnlockFoodView: {
            const FoodDataManager* foods = InstanceManager::HasInstance() ? InstanceManager::Instance().FoodDataManager() : nullptr;
            const FoodInfoCSVAutoModel* row = foods ? foods->FoodInfo(2) : nullptr;
            return row ? std::make_shared<FoodInfoCSVAutoModel>(*row) : nullptr;
        }
        case WindowID::OfflineView: {
            auto model = std::make_shared<OfflineModel>();
            model->TimeInterval = 3 * 3600 + 25 * 60 + 7;
            model->OfflineReward.SetNumber(123456789.0);
            return model;
        }
        case WindowID::MysteriousRewardView: {
            auto model = std::make_shared<MysteriousBoxRewardModel>();
            model->RewardType = RewardType::Cash;
            model->RewardNum = 2.9;
            return model;
        }
        case WindowID::HintView: return std::make_shared<HintModel>(HintStr::NoVideoStr);
        case WindowID::CurrencyAnimView: return std::make_shared<CurrencuAniModel>();
        case WindowID::NetLoadingView: return std::make_shared<VideoLoadingModel>();
        default: return nullptr;
    }
}

bool WindowPreview::MainViewReady() {
    return GameUIUtils::HasShowWindow(WindowID::MainView) && !GameUIUtils::HasShowWindow(WindowID::Loading);
}

void WindowPreview::Show(WindowID id) {
    CloseGuideUnless(id);
    if (id == WindowID::MainView) return;
    // The first-run guide shows itself on a fresh data folder; asked for on another, it opens bare.
    if (id == WindowID::GuideView && GameUIUtils::HasShowWindow(WindowID::GuideView)) return;
    GameUIUtils::ShowWindow(id, SampleContext(id));
}

void WindowPreview::CloseGuideUnless(WindowID id) {
    // Closing the mask records nothing: the guide is still due in the next run.
    if (id != WindowID::GuideView && GameUIUtils::HasShowWindow(WindowID::GuideView)) GameUIUtils::CloseWindow(WindowID::GuideView);
}

WindowPreview& WindowPreview::Create(WindowID id) {
    engine::GameObject& object = engine::GameObject::Create("WindowPreview");
    engine::GameObject::DontDestroyOnLoad(object);
    WindowPreview& preview = object.AddComponent<WindowPreview>();
    preview.target_ = id;
    return preview;
}

void WindowPreview::Update() {
    if (shown_) {
        // The guide opens its mask a moment after the main view; it would cover the window.
        CloseGuideUnless(target_);
        return;
    }
    if (!MainViewReady()) return;
    shown_ = true;
    Show(target_);
}

std::optional<std::string> WindowPreview::LanguageColumn(const std::string& code) {
    static const std::pair<const char*, const char*> codes[] = {
        {"en", "English"}, {"it", "Italy"}, {"de", "German"}, {"es", "Spanish"}, {"fr", "French"}};
    for (const auto& [iso, column] : codes) {
        if (code == iso) return std::string(column);
    }
    for (const std::string& column : Localization::knownLanguages()) {
        if (code == column) return column;
    }
    return std::nullopt;
}

bool WindowPreview::ApplyLanguage(const std::string& code, std::string& error) {
    if (Localization::knownLanguages().empty()) {
        if (auto text = CSVManager::Instance().LocalizationDynamicBtyes()) Localization::LoadCSV(*text);
    }
    const std::optional<std::string> column = LanguageColumn(code);
    if (!column || !Localization::SetLanguage(*column)) {
        std::string known;
        for (const std::string& name : Localization::knownLanguages()) known += (known.empty() ? "" : ", ") + name;
        error = "unknown language '" + code + "' (use en, it, de, es or fr; the table has: " + known + ")";
        return false;
    }
    return true;
}
