/*
 * Owns the three ad objects and steers their loads. Init connects to the network and creates them,
 * the login calls swap units and start the network, and its start event loads each kind. The unit
 * in force is kept twice, here and in the ad object, and the login calls must change both: loads
 * after start-up and after a delay read the field here, while readiness and immediate reloads read
 * the object's.
 */
#include "game/ads/MaxAdManager.h"

#include "engine/core/Resources.h"
#include "game/core/Debugger.h"
#include "game/persistence/LocalPrefsManager.h"

namespace {

// A missing key, a value that is not a string, or settings that are not an object give an empty
// string.
std::string ReadSetting(const nlohmann::json& settings, const char* key) {
    auto it = settings.find(key);
    return it != settings.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

MaxAdManager::MaxAdManager() {
    const nlohmann::json settings = engine::Settings::Load("Ads");
    Sdk_Key = ReadSetting(settings, "Sdk_Key");
    RewardVideo_Unit_Id = ReadSetting(settings, "RewardVideo_Unit_Id");
    Interstital_Unit_Id = ReadSetting(settings, "Interstital_Unit_Id");
    Banner_Unit_Id = ReadSetting(settings, "Banner_Unit_Id");
}

MaxAdManager::~MaxAdManager() = default;

void MaxAdManager::Init() {
    if (initDone_) return;
    initDone_ = true;
    auto& sdk = engine::AdNetwork::Current();
    // Connected before anything here starts the network, so its start event cannot be missed.
    sdkInitialized_ = sdk.events().sdkInitialized.Connect([this] { OnSdkInitializedEvent(); });
    sdk.SetSdkKey(Sdk_Key);

    maxInterstitalAd = std::make_unique<MaxInterstitalAd>();
    maxInterstitalAd->Init(Interstital_Unit_Id, this);
    maxVideoAd = std::make_unique<MaxVideoAd>();
    maxVideoAd->Init(RewardVideo_Unit_Id, this);
    maxBannerAd = std::make_unique<MaxBannerAd>();
    maxBannerAd->Init(Banner_Unit_Id, this);
}

void MaxAdManager::OnSdkInitializedEvent() {
    Debugger::TypeLog("ad network initialised", DebuggerType::Default);
    // The pointer tests cover a start event that arrives while Init is still creating the objects.
    if (maxInterstitalAd) maxInterstitalAd->LoadAds(Interstital_Unit_Id);
    if (maxVideoAd) maxVideoAd->LoadAds(RewardVideo_Unit_Id);
    if (maxBannerAd) maxBannerAd->LoadAds(Banner_Unit_Id);
}

void MaxAdManager::LoginSuccessRetryInitSdk(const std::string& /*sdkKey*/) {
    // The answer's key only says that ads are wanted; the configured key is the one used.
    auto& sdk = engine::AdNetwork::Current();
    // The user id and key are set before InitializeSdk so that the network starts with both in
    // place.
    sdk.SetUserId(LocalPrefsManager::Instance().UserId());
    sdk.SetSdkKey(Sdk_Key);
    sdk.InitializeSdk();
}

void MaxAdManager::LoginSuccessLoadRewardVideo(const std::string& unitId) {
    // Stored before the pointer test: when login comes before Init, Init still creates the video
    // with this unit. The interstitial and the banner follow the same order.
    RewardVideo_Unit_Id = unitId;
    if (!maxVideoAd) return;
    maxVideoAd->SetUnitId(unitId);
    maxVideoAd->LoadAds(unitId);
}

void MaxAdManager::LoginSuccessLoadInterstital(const std::string& unitId) {
    Interstital_Unit_Id = unitId;
    if (!maxInterstitalAd) return;
    maxInterstitalAd->SetUnitId(unitId);
    maxInterstitalAd->LoadAds(unitId);
}

void MaxAdManager::LoginSuccessLoadBanner(const std::string& unitId) {
    Banner_Unit_Id = unitId;
    if (!maxBannerAd) return;
    maxBannerAd->SetUnitId(unitId);
    maxBannerAd->LoadAds(unitId);
}

void MaxAdManager::SetVideoInvoke(float time) { StartRoutine(InvokeAfter(time, &MaxAdManager::VideoInvokeCallback)); }

void MaxAdManager::SetInterstitalInvoke(float time) {
    StartRoutine(InvokeAfter(time, &MaxAdManager::InterstitalInvokeCallback));
}

void MaxAdManager::SetBannerInvoke(float time) { StartRoutine(InvokeAfter(time, &MaxAdManager::BannerInvokeCallback)); }

// The delay and the member pointer are taken by value, so the coroutine keeps its own copies
// across the wait. It must stay that way: a reference to a caller's local would dangle once the
// caller returns.
engine::Routine MaxAdManager::InvokeAfter(double seconds, InvokeCallback callback) {
    co_await engine::WaitForSeconds{seconds};
    (this->*callback)();
}

// The unit is read when the wait ends, not when it was scheduled, so a unit taken from a login in
// between is the one loaded.
void MaxAdManager::VideoInvokeCallback() {
    if (maxVideoAd) maxVideoAd->LoadAds(RewardVideo_Unit_Id);
}

void MaxAdManager::InterstitalInvokeCallback() {
    if (maxInterstitalAd) maxInterstitalAd->LoadAds(Interstital_Unit_Id);
}

void MaxAdManager::BannerInvokeCallback() {
    if (maxBannerAd) maxBannerAd->LoadAds(Banner_Unit_Id);
}

std::string MaxAdManager::GetAdType(const std::string& adUnitId) const {
    return engine::AdNetwork::Current().GetAdInfo(adUnitId).networkName;
}

std::string MaxAdManager::GetAdPlacementId(const std::string& adUnitId) const {
    return engine::AdNetwork::Current().GetAdInfo(adUnitId).adUnitIdentifier;
}
