#pragma once
// Device and app facts that the server requests and the event reports carry: the one source
// every request body, query and report reads, at the moment it is written. Nothing is kept.
#include "game/core/Singleton.h"

#include <string>

class UserBaseInfoManager : public Singleton<UserBaseInfoManager> {
public:
    std::string AppPacakage() const;
    std::string AppVersion() const;
    // ApplicationId of the network settings.
    std::string AppID() const;
    // The engine's device id (also sent as idfv).
    std::string IDFA() const;
    std::string IDFV() const { return IDFA(); }
    // The country of the Android helper; "" off Android.
    std::string Country() const;
    // "iOS" on an iPhone, otherwise "Android".
    std::string Platform() const;
    // English name of the system language ("English"), from LC_ALL, LC_MESSAGES or LANG, the
    // first one set; "Unknown" when that says nothing we name.
    std::string Language() const;
    // Whole hours of the local time zone's standard offset from UTC, without daylight saving.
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
    // The attribution service's device id.
    std::string AndroidId() const;
    std::string UserId() const;
    std::string UserAccessToken() const { return {}; }
};
