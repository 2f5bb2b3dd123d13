#pragma once
// Entry point of the ad-event client: keeps the device description every event copies, and
// records ad impressions into the reporter's persisted queue. Started once after a successful
// login; an impression recorded before that (no network at start) is stored at once and sent
// when the dispatcher starts. Main thread only.
#include "game/analytics/KibanaAdsType.h"
#include "game/analytics/KibanaBaseModel.h"
#include "game/analytics/MonetezationAdsEventReporter.h"
#include "game/core/Singleton.h"

#include <memory>
#include <string>

namespace KibanaEvent {

class KibanaEventDispatcher : public Singleton<KibanaEventDispatcher> {
public:
    // Makes sure the event client's main-thread queue exists, keeps `model` and starts the
    // impression reporter. A later call only replaces the description.
    void Init(const KibanaBaseModel& model);
    // Replaces the description.
    void InitBaseModel(const KibanaBaseModel& model);
    // Records one ad event: the description, the category and the time now, and the arguments.
    void AddMonetezationAdsEvent(KibanaAdsType adsType, const std::string& placementId, const std::string& ad_unit,
                                 const std::string& ad_platform, const std::string& ad_message,
                                 const std::string& adShowPlace);

    // The description from the stored user id and the device, from the same sources as the
    // login body.
    static KibanaBaseModel GetKibanaBaseModel();

    bool isInit() const { return isInit_; }

    KibanaBaseModel baseModel;
    std::shared_ptr<MonetezationAdsEventReporter> monetezationAdsEventReporter;

private:
    MonetezationAdsEventReporter& Reporter();

    bool isInit_ = false;
    bool hasBaseModel_ = false;
};

}  // namespace KibanaEvent
