#include "game/app/boot/SaveKeeping.h"

#include "engine/core/GameObject.h"
#include "engine/core/WallClock.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/ui/facade/GameUIUtils.h"
#include "game/ui/smallwindows/HintHelper.h"
#include "game/ui/smallwindows/HintStr.h"

#include <fmt/format.h>

namespace {

// Waits for the main screen (the loading screen gone), then shows the hint once.
class RestoredHint : public engine::Component {
public:
    std::string text;
    void Update() override {
        if (!GameUIUtils::HasShowWindow(WindowID::MainView) || GameUIUtils::HasShowWindow(WindowID::Loading)) return;
        HintHelper::ShowHintView(text);
        engine::GameObject::Destroy(gameObject());
    }
};

}  // namespace

std::string SaveKeeping::RestoredHintText(std::int64_t localSeconds) {
    const engine::CivilDateTime t = engine::CivilFromSeconds(localSeconds);
    return fmt::format("{}{:02}:{:02}", HintStr::RestoredFromBackup, t.hour, t.minute);
}

void SaveKeeping::Install() {
    if (engine::GameObject::Find("SaveKeeping")) return;
    engine::GameObject& object = engine::GameObject::Create("SaveKeeping");
    engine::GameObject::DontDestroyOnLoad(object);
    object.AddComponent<engine::PrefsBackupSchedule>();
    const engine::StoreOpenReport report = engine::PlayerPrefs::OpenReport();
    if (report.outcome == engine::StoreOpenReport::Outcome::Restored)
        object.AddComponent<RestoredHint>().text = RestoredHintText(report.backupLocalSeconds);
}
