#pragma once
// The queue of ad impressions waiting for the server. Every event is stored at once (the whole
// queue, in the platform store) and the whole queue goes out in one request as soon as it holds
// an event and no request is in flight, and again every 480 seconds of game time. Events leave
// the queue only when the server took them, so a failed or interrupted report loses nothing.
// Main thread only.
#include "engine/core/Routine.h"
#include "game/analytics/KibanaMonetezationAdsModel.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace KibanaEvent {

class MonetezationAdsEventReporter : public std::enable_shared_from_this<MonetezationAdsEventReporter> {
public:
    using EventList = std::vector<std::shared_ptr<KibanaMonetezationAdsModel>>;

    // Game seconds between two checks of the queue.
    static constexpr double CHECK_MONETEZTION_EVENT_INTERVAl = 480.0;

    // Loads the stored queue (once), sends what an earlier run left, and starts the periodic
    // check on the event client's main-thread queue.
    void Init();
    // Loads the stored queue without sending anything yet (events recorded before the login).
    void Load();
    // Queues one event, stores the queue and checks it.
    void AddEvent(std::shared_ptr<KibanaMonetezationAdsModel> event);
    // Sends the queue when it holds enough events, no request is in flight and Init has run.
    void CheckMonetezationEventList();
    // Waits 480 s, checks the queue, then queues the next such task.
    engine::Routine StartCheckTask();
    // Sends the whole queue in one request.
    void ReportToServer();

    bool isStarted() const { return started_; }

    // The queue of unsent events, mirrored in the store.
    EventList adsEventList;
    // The events of the request in flight; empty when none is.
    EventList requestList;
    // Queue length that triggers a send.
    int monetezationAdsEventReportCount = 1;

private:
    static engine::Routine CheckTask(std::weak_ptr<MonetezationAdsEventReporter> reporter);
    void OnReportSucceeded();
    void OnReportFailed(std::int64_t errorState, const std::string& errorMessage);
    void Save() const;

    bool loaded_ = false;
    bool started_ = false;
};

}  // namespace KibanaEvent
