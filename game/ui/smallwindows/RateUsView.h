#pragma once
// The rate-us window: "yes" opens the game's store page (an address from the Store settings)
// and closes the window, "no" and the close button just close it. No feature opens it yet.
#include "game/ui/base/WindowBase.h"

#include <string>

class RateUsView : public WindowBase {
public:
    static constexpr const char* YES_BUTTON = "YesBtn";
    static constexpr const char* NO_BUTTON = "NoBtn";
    static constexpr const char* CLOSE_BUTTON = "CloseBtn";
    // Settings file and members holding the store page address.
    static constexpr const char* SETTINGS = "Store";
    static constexpr const char* URL_KEY = "StoreUrl";
    static constexpr const char* IOS_URL_KEY = "IOSStoreUrl";

    void OnShowWindow(ContextPtr baseWindowContextData) override;

    // The store page address for the running platform; empty when none is configured.
    static std::string StoreUrl();
    // Whether `url` is a plain http(s) address that may be handed to the system browser.
    static bool IsWebAddress(const std::string& url);
    // Opens the store page: logged always, handed to the system only when a display is up.
    static void OpenStorePage();
};
