/*
 * Plays the part of an ad service with timers in place of a network. Requests only queue work or
 * start a show; Tick, called each frame through a hidden ticker object, finishes the start-up,
 * answers due loads and ends a show whose time is up. A full-screen ad passes from pending_ to
 * loaded_ to showing_, with events sent along the way. Handlers may destroy this object while an
 * event runs, so callbacks and longer sequences hold a weak pointer to alive_ and stop once it has
 * expired.
 */
#include "engine/sdk/ads/SimulatedAdNetwork.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/sdk/ads/AdNetworkTicker.h"
#include "engine/sdk/ads/AdOverlay.h"

#include <algorithm>

namespace engine {
namespace {

// Times are compared with a little slack so that a delay of exactly n frames ends on frame n.
constexpr double kEpsilon = 1e-9;

const char* FormatName(SimulatedAdNetwork::Format format) {
    switch (format) {
        case SimulatedAdNetwork::Format::Rewarded: return "rewarded";
        case SimulatedAdNetwork::Format::Interstitial: return "interstitial";
        case SimulatedAdNetwork::Format::Banner: return "banner";
    }
    return "?";
}

}  // namespace

// A seed of 0 draws one from std::random_device; any other value makes the random fills
// repeatable.
SimulatedAdNetwork::SimulatedAdNetwork(SimulatedAdNetworkSettings settings)
    : settings_(std::move(settings)), random_(settings_.seed != 0 ? settings_.seed : std::random_device{}()) {}

SimulatedAdNetwork::~SimulatedAdNetwork() {
    // Goes first, so the ticker and overlay callbacks, which test it, do nothing from here on even
    // if their objects last until the end of the frame.
    alive_.reset();
    if (AdNetworkTicker* ticker = ticker_.get()) {
        ticker->onFrame = nullptr;
        GameObject::Destroy(ticker->gameObject());
    }
    if (AdOverlay* shown = overlay()) shown->Close();
}

double SimulatedAdNetwork::Now() { return Time::realtimeSinceStartup(); }

void SimulatedAdNetwork::EnsureTicker() {
    if (ticker_) return;
    GameObject& object = GameObject::Create("AdNetwork");
    object.hideInHierarchy = true;
    GameObject::DontDestroyOnLoad(object);
    AdNetworkTicker& ticker = object.AddComponent<AdNetworkTicker>();
    std::weak_ptr<char> alive = alive_;
    ticker.onFrame = [this, alive] {
        // The lambda holds a bare this, which may be used only while alive_ exists.
        if (alive.lock()) Tick(Now());
    };
    ticker_ = &ticker;
}

void SimulatedAdNetwork::InitializeSdk() {
    // Later calls change nothing. A call without a key leaves the state at NotStarted, so it can
    // be repeated once a key is set.
    if (initState_ != InitState::NotStarted) return;
    if (sdkKey_.empty()) {
        Log::Error("ad network: no SDK key was set; the network does not start");
        return;
    }
    EnsureTicker();
    initState_ = InitState::Starting;
    // Only the due time is set here; Tick makes the network ready when that time has come.
    initDue_ = Now() + settings_.EffectiveInitDelay();
}

void SimulatedAdNetwork::Load(Format format, const std::string& adUnitId) {
    // Drops the oldest entry to keep the log within kLoadLogSize. Requests ignored below are
    // logged as well.
    if (loadRequests_.size() >= kLoadLogSize) loadRequests_.erase(loadRequests_.begin());
    loadRequests_.push_back({format, adUnitId, Now()});
    // One load per unit at a time; a unit that holds an ad keeps it.
    if (IsLoaded(format, adUnitId) || IsPending(format, adUnitId)) return;
    EnsureTicker();
    PendingLoad load{format, adUnitId, Now(), false, false, nextOrder_++};
    switch (initState_) {
        // The outcome is fixed at the time of the request: this load fails on a coming tick even
        // if InitializeSdk is called in between. The failure arrives from Tick, not from inside
        // this call.
        case InitState::NotStarted: load.failNotInitialized = true; break;
        // Has no useful due time yet; Tick sets one when the start-up ends.
        case InitState::Starting: load.waitingForInit = true; break;
        case InitState::Ready: load.due = Now() + settings_.EffectiveLoadDelay(); break;
    }
    pending_.push_back(std::move(load));
}

bool SimulatedAdNetwork::IsLoaded(Format format, const std::string& adUnitId) const {
    return loaded_.count({format, adUnitId}) > 0;
}

bool SimulatedAdNetwork::IsPending(Format format, const std::string& adUnitId) const {
    return std::any_of(pending_.begin(), pending_.end(),
                       [&](const PendingLoad& p) { return p.format == format && p.adUnitId == adUnitId; });
}

bool SimulatedAdNetwork::DecideFill() {
    switch (settings_.fill) {
        case AdFillMode::AlwaysFill: return true;
        case AdFillMode::NeverFill: return false;
        case AdFillMode::Random: break;
    }
    // The draw starts at 0 and the test is strict, so a rate of 0 never fills, while 0.3 fills
    // about three loads in ten.
    return std::uniform_real_distribution<double>(0.0, 1.0)(random_) < settings_.fillRate;
}

void SimulatedAdNetwork::Tick(double now) {
    if (initState_ == InitState::Starting && now + kEpsilon >= initDue_) {
        initState_ = InitState::Ready;
        for (PendingLoad& load : pending_) {
            if (!load.waitingForInit) continue;
            load.waitingForInit = false;
            // The load delay counts from the end of the start-up: ready at 2.0 s with a delay of
            // 0.5 s gives 2.5 s.
            load.due = now + settings_.EffectiveLoadDelay();
        }
        Log::Info("ad network: " + settings_.networkName + " initialised");
        // The state is already Ready here, so a load requested by a handler gets a normal due
        // time.
        events().sdkInitialized.Emit();
    }

    // Due loads leave pending_ before any event goes out. A handler can then request the same unit
    // again without being turned away as pending, and its push_back cannot disturb this loop.
    std::vector<PendingLoad> due;
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (!it->waitingForInit && now + kEpsilon >= it->due) {
            due.push_back(std::move(*it));
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    // Earliest due time first, then order of request. std::sort does not keep equal elements in
    // place, so the order number has to decide ties.
    std::sort(due.begin(), due.end(), [](const PendingLoad& a, const PendingLoad& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    // Held in a local, because the members cannot be read once a handler has destroyed the
    // network.
    std::weak_ptr<char> alive = alive_;
    for (const PendingLoad& load : due) {
        Complete(load);
        if (!alive.lock()) return;  // a handler replaced the network
    }

    if (showing_) {
        const double remaining = showing_->endTime - now;
        if (remaining <= kEpsilon) {
            // Nothing follows that touches members, as the handlers called in there may destroy
            // this object.
            EndShow(true);
        } else if (AdOverlay* shown = overlay()) {
            shown->SetRemaining(remaining);
        }
    }
}

void SimulatedAdNetwork::Complete(const PendingLoad& load) {
    // Tested before DecideFill, so such a failure uses up no random number.
    if (load.failNotInitialized) {
        const AdError error{kErrorNotInitialized, "the ad network is not initialised"};
        if (load.format == Format::Banner) events().banner.loadFailed.Emit(load.adUnitId, error);
        else EventsOf(load.format).loadFailed.Emit(load.adUnitId, error);
        return;
    }
    const bool filled = DecideFill();
    const AdInfo info = InfoFor(load.adUnitId, std::string());
    // Banners are not entered in loaded_, so a later load of the same unit is accepted again.
    if (load.format == Format::Banner) {
        if (filled) events().banner.loaded.Emit(load.adUnitId, info);
        else events().banner.loadFailed.Emit(load.adUnitId, AdError{kErrorNoFill, "no fill"});
        return;
    }
    if (filled) {
        // Entered before the event, so that a handler can show the ad straight away.
        loaded_.insert({load.format, load.adUnitId});
        EventsOf(load.format).loaded.Emit(load.adUnitId, info);
    } else {
        EventsOf(load.format).loadFailed.Emit(load.adUnitId, AdError{kErrorNoFill, "no fill"});
    }
}

FullscreenAdEvents& SimulatedAdNetwork::EventsOf(Format format) {
    // Every format but Rewarded gets the interstitial events, which is why Complete deals with
    // banners before calling this.
    if (format == Format::Rewarded) return events().rewarded;
    return events().interstitial;
}

AdInfo SimulatedAdNetwork::InfoFor(const std::string& adUnitId, const std::string& placement) const {
    return AdInfo{settings_.networkName, adUnitId, placement};
}

AdInfo SimulatedAdNetwork::GetAdInfo(const std::string& adUnitId) const {
    // A unit that has been shown stays known through lastPlacement_, even after its ad has left
    // loaded_.
    const bool known = IsLoaded(Format::Rewarded, adUnitId) || IsLoaded(Format::Interstitial, adUnitId) ||
                       lastPlacement_.count(adUnitId) > 0 || banners_.count(adUnitId) > 0;
    if (!known) return AdInfo{};
    auto placement = lastPlacement_.find(adUnitId);
    return InfoFor(adUnitId, placement == lastPlacement_.end() ? std::string() : placement->second);
}

void SimulatedAdNetwork::StartShow(Format format, const std::string& adUnitId, const std::string& placement) {
    FullscreenAdEvents& formatEvents = EventsOf(format);
    // A refused show changes no state: the ad on screen goes on, and an ad loaded for this unit
    // stays loaded.
    if (showing_) {
        formatEvents.displayFailed.Emit(adUnitId, AdError{kErrorAlreadyShowing, "another ad is on screen"},
                                        InfoFor(adUnitId, placement));
        return;
    }
    if (!IsLoaded(format, adUnitId)) {
        formatEvents.displayFailed.Emit(adUnitId, AdError{kErrorNotReady, "no ad is loaded for this unit"},
                                        InfoFor(adUnitId, placement));
        return;
    }
    // A loaded ad plays once.
    loaded_.erase({format, adUnitId});
    lastPlacement_[adUnitId] = placement;
    EnsureTicker();

    const bool rewarded = format == Format::Rewarded;
    const double seconds = rewarded ? settings_.rewardedSeconds : settings_.interstitialSeconds;
    // The end is a fixed point in time: a 30 s ad started at 12 s ends on the first tick at or
    // after 42 s, within the slack.
    Showing show{format, adUnitId, placement, Now() + seconds, {}};
    // Without an overlay the show still runs and ends in Tick; there is just nothing to see or
    // tap.
    if (AdOverlay* shown = AdOverlay::Open(settings_.overlayTemplate, settings_.overlaySortingOrder)) {
        std::weak_ptr<char> alive = alive_;
        shown->Bind(
            rewarded ? settings_.rewardedTitle : settings_.interstitialTitle, settings_.networkName,
            [this, alive] {
                // A tap on close ends the show early, so a rewarded ad pays nothing.
                if (alive.lock()) EndShow(false);
            },
            [this, alive] {
                if (alive.lock()) ClickShowing();
            });
        shown->SetRemaining(seconds);
        show.overlay = shown;
    }
    // Stored before the focus change and the displayed event, so a show requested from there is
    // refused as already showing.
    showing_ = std::move(show);
    Log::Info(std::string("ad network: showing a ") + FormatName(format) + " ad for " + placement);
    World::Current().SetFocus(false);
    formatEvents.displayed.Emit(adUnitId, InfoFor(adUnitId, placement));
}

void SimulatedAdNetwork::EndShow(bool watchedToTheEnd) {
    if (!showing_) return;
    // Moved to a local and cleared before anything else is told. A second call then returns at
    // once, a handler can start the next ad, and the data outlives this object.
    const Showing show = std::move(*showing_);
    showing_.reset();
    if (AdOverlay* shown = show.overlay.get()) shown->Close();
    const AdInfo info = InfoFor(show.adUnitId, show.placement);
    std::weak_ptr<char> alive = alive_;
    World::Current().SetFocus(true);
    // The focus change and the reward event may both lead to this network being destroyed, so each
    // is followed by a check before members are used again.
    if (!alive.lock()) return;
    // The reward comes before hidden, so a handler of hidden can already know whether one was
    // paid.
    if (show.format == Format::Rewarded && watchedToTheEnd) {
        events().rewarded.receivedReward.Emit(show.adUnitId, AdReward{settings_.rewardLabel, settings_.rewardAmount}, info);
        if (!alive.lock()) return;
    }
    EventsOf(show.format).hidden.Emit(show.adUnitId, info);
}

void SimulatedAdNetwork::ClickShowing() {
    if (!showing_) return;
    // A click only reports; the ad keeps running to its end time.
    EventsOf(showing_->format).clicked.Emit(showing_->adUnitId, InfoFor(showing_->adUnitId, showing_->placement));
}

AdOverlay* SimulatedAdNetwork::overlay() const { return showing_ ? showing_->overlay.get() : nullptr; }

void SimulatedAdNetwork::CreateBanner(const std::string& adUnitId, BannerPosition position) {
    // Creating a banner again keeps its background colour but moves it and hides it.
    BannerState& banner = banners_[adUnitId];
    banner.position = position;
    banner.shown = false;
    // Before the network is ready the banner is only recorded, and no load is queued for it.
    if (initState_ == InitState::Ready) Load(Format::Banner, adUnitId);
}

void SimulatedAdNetwork::SetBannerBackgroundColor(const std::string& adUnitId, const Color& color) {
    // Uses find because operator[] would create a banner for an unknown unit. Such units are
    // ignored here, in ShowBanner and in HideBanner.
    auto it = banners_.find(adUnitId);
    if (it != banners_.end()) it->second.background = color;
}

void SimulatedAdNetwork::ShowBanner(const std::string& adUnitId) {
    // Only sets the flag, whether or not a load for the banner has succeeded.
    auto it = banners_.find(adUnitId);
    if (it != banners_.end()) it->second.shown = true;
}

void SimulatedAdNetwork::HideBanner(const std::string& adUnitId) {
    auto it = banners_.find(adUnitId);
    if (it != banners_.end()) it->second.shown = false;
}

const SimulatedAdNetwork::BannerState* SimulatedAdNetwork::Banner(const std::string& adUnitId) const {
    auto it = banners_.find(adUnitId);
    // Null for a unit that CreateBanner has not seen.
    return it == banners_.end() ? nullptr : &it->second;
}

}  // namespace engine
