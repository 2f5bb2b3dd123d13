/*
 * Opens one chosen window over the main view, for looking at it without playing up to it. Parse
 * turns a name into a window id that has a template, and Create leaves a lasting object that waits
 * for the main view. Its Update then calls Show once, with sample data where there is some, and
 * afterwards only keeps the first-run guide out of the way. ApplyLanguage separately picks the
 * language of the labels.
 */
#include "game/app/preview/WindowPreview.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "game/ads/VideoLoadingModel.h"
#include "game/config/CSVManager.h"
#include "game/features/Feature.h"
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
    // Sorted by id, so the list in the error messages does not depend on the order of the path
    // table.
    std::sort(ids.begin(), ids.end());
    return ids;
}

// Fails in two distinct ways, a name that is no window and a window whose template is not in the
// resources. Both messages list the usable names, and `error` is written only on failure.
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
    // A feature's windows have their samples beside them; these are the window layer's own.
    if (auto sample = Features::SampleOf(id)) return sample;
    switch (id) {
        case WindowID::HintView: return std::make_shared<HintModel>(HintStr::NoVideoStr);
        case WindowID::CurrencyAnimView: return std::make_shared<CurrencuAniModel>();
        case WindowID::NetLoadingView: return std::make_shared<VideoLoadingModel>();
        default: return nullptr;
    }
}

bool WindowPreview::MainViewReady() {
    // The main view can already be open while the loading window is still shown, so both are
    // checked.
    return GameUIUtils::HasShowWindow(WindowID::MainView) && !GameUIUtils::HasShowWindow(WindowID::Loading);
}

void WindowPreview::Show(WindowID id) {
    // The guide goes first, even when the target is the main view itself, which needs no opening
    // because Update waits until it is up.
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
    // Must outlive scene loads, since the main view it waits for may come with a later scene.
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
    // Set once and not cleared here, so a window the user closes is not opened again on the next
    // frame.
    shown_ = true;
    Show(target_);
}

// Short codes are tried first, so "it" gives "Italy" without a look at the table. Other input must
// equal a column name exactly, letter case included; "french" matches neither list.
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
    // The table is loaded before the lookup because column names are matched against its
    // languages. It is read only when none are known yet.
    if (Localization::knownLanguages().empty()) {
        if (auto text = CSVManager::Instance().LocalizationDynamicBtyes()) Localization::LoadCSV(*text);
    }
    const std::optional<std::string> column = LanguageColumn(code);
    // A short code can map to a column the table lacks; SetLanguage refusing it leads to the same
    // error as an unknown code.
    if (!column || !Localization::SetLanguage(*column)) {
        std::string known;
        for (const std::string& name : Localization::knownLanguages()) known += (known.empty() ? "" : ", ") + name;
        error = "unknown language '" + code + "' (use en, it, de, es or fr; the table has: " + known + ")";
        return false;
    }
    return true;
}
