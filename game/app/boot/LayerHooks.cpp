#include "game/app/boot/LayerHooks.h"

#include "engine/core/Log.h"
#include "engine/ui/UIEventSystem.h"
#include "game/ads/AdsLoginConfig.h"
#include "game/ads/hooks/AdsHooks.h"
#include "game/analytics/KibanaEventDispatcher.h"
#include "game/app/boot/DesktopKeys.h"
#include "game/config/BigNumberSuffixes.h"
#include "game/core/hooks/CoreHooks.h"
#include "game/features/board/DragDropFoodItem.h"
#include "game/network/LoginModel.h"
#include "game/network/hooks/NetworkHooks.h"
#include "game/progress/TaskManager.h"
#include "game/registry/InstanceManager.h"
#include "game/ui/facade/GameUIUtils.h"

#include <span>

namespace {

// A watched video counts for the daily challenges once the task manager exists.
class TaskVideoWatchCounter : public VideoWatchCounter {
public:
    bool CountVideoWatch() override {
        class TaskManager* tasks = InstanceManager::Instance().TaskManager();
        if (!tasks) return false;
        tasks->OnVideoWatch();
        return true;
    }
};

// The login answer starts the event-report queue and configures the ads, in that order.
class ReportsThenAdsLoginConfig : public LoginConfigApplier {
public:
    void ApplyLoginConfig(const LoginModel& model) override {
        KibanaEvent::KibanaEventDispatcher::Instance().Init(KibanaEvent::KibanaEventDispatcher::GetKibanaBaseModel());
        AdsLoginConfig::Apply(model.config);
    }
};

void AddMissing(std::span<const HookSlot* const> slots, std::vector<std::string>& missing) {
    for (const HookSlot* slot : slots) {
        if (!slot->installed()) missing.emplace_back(slot->name());
    }
}

}  // namespace

void InstallLayerHooks() {
    // Managers and the ad helper open windows through the window layer's opener.
    InstallGameUIWindowOpener();
    // Numbers print the unit table's suffixes.
    InstallBigNumberSuffixes();
    static TaskVideoWatchCounter videoWatchCounter;
    AdsHooks::videoWatchCounter.Install(&videoWatchCounter);
    static ReportsThenAdsLoginConfig loginConfig;
    NetworkHooks::loginConfigApplier.Install(&loginConfig);

    // The engine's input hooks: the back key closes the top pop-up; M mutes, F11 and Alt+Enter
    // switch full screen.
    engine::UIEventSystem::SetBackHandler([] {
        // With a dish selected, the back key lets go of it first.
        if (!DragDropFoodItem::CancelSelection()) GameUIUtils::OnBackKey();
    });
    DesktopKeys::Install();
}

std::vector<std::string> MissingLayerHooks() {
    std::vector<std::string> missing;
    AddMissing(CoreHooks::all, missing);
    AddMissing(NetworkHooks::all, missing);
    AddMissing(AdsHooks::all, missing);
    return missing;
}

bool CheckLayerHooks() {
    const auto missing = MissingLayerHooks();
    if (missing.empty()) return true;
    std::string names;
    for (const auto& name : missing) names += (names.empty() ? "" : ", ") + name;
    engine::Log::Error("cannot start: hook not installed: " + names);
    return false;
}
