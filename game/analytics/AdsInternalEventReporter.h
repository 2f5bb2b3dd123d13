#pragma once
// The queue of internal ad-stage events, of the same design as the impression queue: stored in
// the platform store, sent as a whole once it holds 12 events, checked once 480 seconds after
// Init. Nothing in the game starts it. Main thread only.
#include "engine/core/Routine.h"
#include "game/analytics/AdsInternalModel.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace KibanaEvent {

class AdsInternalEventReporter : public std::enable_shared_from_this<AdsInternalEventReporter> {
public:
    using EventList = std::vector<std::shared_ptr<AdsInternalModel>>;

    // Game seconds before the one check after Init.
    static constexpr double CHECK_INTERVAL = 480.0;

    // Loads the stored queue, sends it when it is long enough, and queues the one check.
    void Init();
    // Queues one event, stores the queue and checks it.
    void AddEvent(std::shared_ptr<AdsInternalModel> event);
    void CheckEventList();
    // Waits 480 s and checks the queue once.
    engine::Routine StartCheckTask();
    void ReportToServer();

    EventList videoEventList;
    EventList requestList;
    int reportCount = 12;

private:
    static engine::Routine CheckTask(std::weak_ptr<AdsInternalEventReporter> reporter);
    void OnReportSucceeded();
    void Save() const;
    void Load();

    bool loaded_ = false;
    bool started_ = false;
};

}  // namespace KibanaEvent
