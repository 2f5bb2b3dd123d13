#pragma once
// What the rewarded video, the interstitial and the banner have in common: their unit, the
// manager that owns them, the show in progress and the count of failed loads. Subclasses talk to
// the ad network; the desktop editor profile short-cuts readiness and shows.
#include "engine/sdk/ads/AdConnection.h"
#include "engine/sdk/ads/AdNetwork.h"
#include "game/ads/MaxCloseCallback.h"
#include "game/ads/ShowAdPlace.h"

#include <string>
#include <vector>

class MaxAdManager;

class BaseMaxAds {
public:
    // Longest reload back-off is 2 to this power seconds.
    static constexpr int kMaxRetryExponent = 6;

    virtual ~BaseMaxAds() = default;
    BaseMaxAds() = default;
    BaseMaxAds(const BaseMaxAds&) = delete;
    BaseMaxAds& operator=(const BaseMaxAds&) = delete;

    // Consecutive failed loads; 0 after a success.
    int retryAttempt = 0;
    // Callback of the show in progress; empty when none.
    MaxCloseCallback::CloseCallback closeCallback;
    // The manager that owns this object.
    MaxAdManager* maxAdManager = nullptr;
    ShowAdPlace showAdPlace = ShowAdPlace::Null;
    std::string unitId;

    // Stores the unit and the manager, then registers with the network (RealInit).
    void Init(const std::string& id, MaxAdManager* manager);
    void SetUnitId(const std::string& id) { unitId = id; }
    // Always ready in the desktop editor; otherwise the network decides.
    bool IsReady();
    // Keeps the callback and placement, then shows; the editor pays at once instead.
    void ShowAds(MaxCloseCallback::CloseCallback callback, ShowAdPlace place);
    // A scheduled reload: LoadAds with the current unit.
    void InvokeCallback() { LoadAds(unitId); }
    // The serving network's name and the unit identifier of this unit's ad.
    std::string GetAdType() const;
    std::string GetAdPlacementId() const;

    // Seconds before the reload after `attempt` consecutive failures: 2, 4, 8, ... 64, 64.
    static double RetryDelaySeconds(int attempt);

    virtual void RealInit() = 0;
    virtual void LoadAds(const std::string& id) = 0;
    virtual bool RealIsReady() = 0;
    virtual void RealShowAds(const std::string& id, MaxCloseCallback::CloseCallback callback, ShowAdPlace place) = 0;

protected:
    static engine::AdNetwork& Sdk() { return engine::AdNetwork::Current(); }
    // Keeps a network handler for the life of this object.
    void Hold(engine::AdConnection connection) { connections_.push_back(std::move(connection)); }

private:
    std::vector<engine::AdConnection> connections_;
};
