#pragma once
// Device and app facts that the server requests and the event reports carry. Read at the
// moment they are asked for; nothing is kept but the application id of the network settings.
#include "game/core/Singleton.h"

#include <optional>
#include <string>

class UserBaseInfoManager : public Singleton<UserBaseInfoManager> {
public:
    std::string AppPacakage() const;
    std::string AppVersion() const;
    // ApplicationId of the network settings ("" when they are missing).
    std::string AppID();
    // The device's unique identifier; the desktop build has none, so "".
    std::string IDFA() const;
    std::string IDFV() const { return IDFA(); }
    // The country of the Android helper; "" off Android.
    std::string Country() const;
    // "iOS" on an iPhone, otherwise "Android".
    std::string Platform() const;
    // English name of the system language ("English"); "Unknown" when the locale says nothing.
    std::string Language() const;
    // Whole hours of the local time zone's offset from UTC.
    int TimeZone() const;
    std::string MccMnc() const { return {}; }
    std::string Carrier() const { return {}; }
    std::string OsVersion() const;
    std::string DeviveModel() const;
    // The device's own name; the desktop build does not give it out.
    std::string DeviceName() const { return {}; }
    // Screen width and height joined by "*".
    std::string Resolution() const;
    // The stored advertising id.
    std::string Gaid() const;
    // The attribution SDK's device id; "" until that SDK exists.
    std::string AndroidId() const { return {}; }
    std::string UserId() const;
    std::string UserAccessToken() const { return {}; }

private:
    std::optional<std::string> appId;
};
