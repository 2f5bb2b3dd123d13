#pragma once
// Where the common members of the request bodies and queries come from, read at the moment a
// body or route is written: the saved state, the network settings, the application and device
// facts. Main thread only.
#include <cstdint>
#include <string>

class ClientCommonInfo {
public:
    // The user id stored after login; empty before the first login.
    static std::string Uid();
    // ApplicationId of the network settings.
    static std::string AppId();
    // The application's package identifier and version text.
    static std::string AppPkg();
    static std::string AppVersion();
    // "iOS" on iOS, "Android" on everything else.
    static std::string Platform();
    // The device country of the country lookup ("" off Android).
    static std::string Country();
    // The stored e-mail address.
    static std::string Email();
    // Current UTC time in milliseconds.
    static std::int64_t TimestampMilli();
    // Whole hours of the device's UTC offset.
    static std::int32_t TimeZone();
    // The device's unique identifier (sent as idfa and idfv); "" while the engine has none.
    static std::string DeviceUniqueIdentifier();
    // English name of the system language ("English"), from the locale; "Unknown" when unknown.
    static std::string Language();
    static std::string OsVersion();
    static std::string DeviceModel();
    // The device's own name; not sent from the desktop build, so "".
    static std::string DeviceName();
    // Screen width and height joined by "*".
    static std::string Resolution();
    // The stored advertising id.
    static std::string Gaid();
    // The attribution service's device id; "" until that service exists.
    static std::string AndroidId();
};
