#pragma once
// Opens one window over the main view once the game has loaded, with a sample context where the
// window needs one (a reward, a new dish, a stay away, a hint): for a look at a window
// (`plateful --open RewardView`), for the gallery of every window and for the layout check.
#include "engine/core/Component.h"
#include "game/core/windows/BaseWindowContextData.h"
#include "game/core/windows/WindowID.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class WindowPreview : public engine::Component {
public:
    // The windows that ship with a template, in WindowID order.
    static std::vector<WindowID> ShippedWindows();
    // The window a name ("RewardView") stands for when it ships; otherwise none and `error` says why.
    static std::optional<WindowID> Parse(const std::string& name, std::string& error);
    // What the window is shown with for a look; none for windows that need nothing.
    static std::shared_ptr<BaseWindowContextData> SampleContext(WindowID id);
    // Shows `id` with its sample context. The first-run guide's mask is closed first (unless the
    // guide is what is asked for), so the window is seen over the main view alone.
    static void Show(WindowID id);
    // Whether the loading window has handed over to the main view.
    static bool MainViewReady();

    // Waits for the main view, then shows `id` once; keeps the guide's mask off it afterwards.
    static WindowPreview& Create(WindowID id);

    // Language codes ("en", "it", "de", "es", "fr") or column names ("Italy") for --language.
    static std::optional<std::string> LanguageColumn(const std::string& code);
    // Switches the labels to the language of `code`, loading the table when it is not loaded
    // yet; false with `error` set for a code no column answers.
    static bool ApplyLanguage(const std::string& code, std::string& error);

protected:
    void Update() override;

private:
    static void CloseGuideUnless(WindowID id);
    WindowID target_ = WindowID::Invaild;
    bool shown_ = false;
};
