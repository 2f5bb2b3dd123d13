/*
 * Builds ad events and passes them to a reporter, which is created on first use. Each event
 * combines the shared device description, the time of the call and the caller's arguments. Init
 * and AddMonetezationAdsEvent may come in either order: both go through Reporter(), so events
 * added early sit in the same queue that Init later starts sending.
 */
#include "game/analytics/KibanaEventDispatcher.h"

#include "game/analytics/KbMainThreadDispatcher.h"
#include "game/analytics/KbTimeUtils.h"
#include "game/network/UserBaseInfoManager.h"

namespace KibanaEvent {

KibanaBaseModel KibanaEventDispatcher::GetKibanaBaseModel() {
    KibanaBaseModel model;
    model.uid = UserBaseInfoManager::Instance().UserId();
    model.app_pkg = UserBaseInfoManager::Instance().AppPacakage();
    model.app_id = UserBaseInfoManager::Instance().AppID();
    model.app_version = UserBaseInfoManager::Instance().AppVersion();
    model.platform = UserBaseInfoManager::Instance().Platform();
    model.country = UserBaseInfoManager::Instance().Country();
    model.idfa = UserBaseInfoManager::Instance().IDFA();
    model.idfv = UserBaseInfoManager::Instance().IDFV();
    model.android_id = UserBaseInfoManager::Instance().AndroidId();
    model.gaid = UserBaseInfoManager::Instance().Gaid();
    model.language = UserBaseInfoManager::Instance().Language();
    model.timezone = std::to_string(UserBaseInfoManager::Instance().TimeZone());
    return model;
}

MonetezationAdsEventReporter& KibanaEventDispatcher::Reporter() {
    // The reporter must be owned by a shared_ptr because its timer and its request callbacks rely
    // on weak_from_this().
    if (!monetezationAdsEventReporter) monetezationAdsEventReporter = std::make_shared<MonetezationAdsEventReporter>();
    return *monetezationAdsEventReporter;
}

void KibanaEventDispatcher::Init(const KibanaBaseModel& model) {
    KbMainThreadDispatcher::Instance().Active();
    // Runs ahead of the isInit_ check, so a repeated Init refreshes the description without
    // starting a second periodic check.
    InitBaseModel(model);
    if (isInit_) return;
    isInit_ = true;
    Reporter().Init();
}

void KibanaEventDispatcher::InitBaseModel(const KibanaBaseModel& model) {
    baseModel = model;
    // From here on AddMonetezationAdsEvent stops filling in the description itself; it stays as
    // given until the next InitBaseModel.
    hasBaseModel_ = true;
}

void KibanaEventDispatcher::AddMonetezationAdsEvent(KibanaAdsType adsType, const std::string& placementId,
                                                     const std::string& ad_unit, const std::string& ad_platform,
                                                     const std::string& ad_message, const std::string& adShowPlace) {
    // Before the login the description is taken from what the device knows now.
    if (!hasBaseModel_) InitBaseModel(GetKibanaBaseModel());
    auto event = std::make_shared<KibanaMonetezationAdsModel>();
    event->CopyDeviceFields(baseModel);
    event->category = KibanaAdsTypeName(adsType);
    // Taken when the event is recorded, not when it is sent, so an event that waits in the queue
    // keeps its own time.
    event->timestamp_milli = std::to_string(KbTimeUtils::GetCurrentUTCMilliSeconds());
    event->ad_placement_id = placementId;
    event->ad_platform = ad_platform;
    event->ad_unit = ad_unit;
    event->ad_message = ad_message;
    event->ad_local_place = adShowPlace;
    Reporter().AddEvent(std::move(event));
}

}  // namespace KibanaEvent
