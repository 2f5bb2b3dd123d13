/*
 * Connects the three buttons and takes the "yes" click through to the store page. OpenStorePage
 * gets the address from StoreUrl, has IsWebAddress check it, logs it and hands it to the system.
 * The window closes on "yes" whether or not a page was opened.
 */
#include "game/ui/smallwindows/RateUsView.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/widgets/UIButton.h"
#include "game/core/Debugger.h"
#include "game/ui/facade/GameUIUtils.h"


#include <algorithm>
#include <cctype>

namespace {

bool StartsWithNoCase(const std::string& text, const std::string& prefix) {
    // Keeps std::equal inside `text`, which it reads for the full length of the prefix.
    if (text.size() < prefix.size()) return false;
    return std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
        // tolower is undefined for negative values, which a plain char can hold, hence the casts.
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
}

}  // namespace

void RateUsView::OnShowWindow(ContextPtr) {
    BindClick(YES_BUTTON, [] {
        OpenStorePage();
        GameUIUtils::CloseWindow(WindowID::RateUsView);
    });
    BindClick(NO_BUTTON, [] { GameUIUtils::CloseWindow(WindowID::RateUsView); });
    BindClick(CLOSE_BUTTON, [] { GameUIUtils::CloseWindow(WindowID::RateUsView); });
}

std::string RateUsView::StoreUrl() {
    const nlohmann::json settings = engine::Settings::Load(SETTINGS);
    auto text = [&settings](const char* key) {
        auto it = settings.find(key);
        // A missing member and one that is not a string both read as empty.
        return it != settings.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    // An iPhone without its own address falls through to the general one.
    if (engine::Application::platform() == engine::RuntimePlatform::IPhonePlayer) {
        if (std::string ios = text(IOS_URL_KEY); !ios.empty()) return ios;
    }
    return text(URL_KEY);
}

bool RateUsView::IsWebAddress(const std::string& url) {
    std::size_t schemeLength = 0;
    if (StartsWithNoCase(url, "https://")) schemeLength = 8;
    else if (StartsWithNoCase(url, "http://")) schemeLength = 7;
    else return false;
    if (url.size() == schemeLength) return false;
    // No blanks or control characters: the address goes to the system as it stands.
    return std::none_of(url.begin(), url.end(), [](char c) {
        // As a signed char, a byte from 0x80 up would be negative and count as a control
        // character; unsigned, it passes.
        const auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7F;
    });
}

void RateUsView::OpenStorePage() {
    const std::string url = StoreUrl();
    if (!IsWebAddress(url)) {
        Debugger::LogWarning("RateUs: the store address is not an http(s) address; nothing opened");
        return;
    }
    Debugger::Log("RateUs: store page " + url);
    // Headless runs and tests have no display; the address is only logged there.
    if (!engine::RenderSystem::windowed()) return;
    std::string error;
    if (!engine::RenderSystem::OpenUrl(url, error)) Debugger::LogWarning("RateUs: the store page could not be opened: " + error);
}
