/*
 * Keeps a stored queue of ad-stage events and sends it in batches. An added event is saved first
 * and then checked against the batch size; before Init, events are only stored. While a report is
 * out, requestList holds its events, and being non-empty it blocks the next check from sending.
 * Success removes those events from the queue, while failure keeps them for a later check.
 */
#include "game/analytics/AdsInternalEventReporter.h"

#include "game/analytics/KbMainThreadDispatcher.h"
#include "game/analytics/KbPlayerPrefsUtils.h"
#include "game/analytics/KibanaEventClient.h"
#include "game/analytics/KibanaEventStore.h"
#include "game/core/Debugger.h"

#include <algorithm>

namespace KibanaEvent {

using Store = KibanaEventStore<AdsInternalModel>;

void AdsInternalEventReporter::Load() {
    if (loaded_) return;
    loaded_ = true;
    videoEventList = Store::Load(KbPlayerPrefsUtils::ADS_INTERNAL_MODEL_LIST);
}

void AdsInternalEventReporter::Init() {
    Load();
    started_ = true;
    CheckEventList();
    KbMainThreadDispatcher::Enqueue(StartCheckTask());
}

void AdsInternalEventReporter::Save() const { Store::Save(KbPlayerPrefsUtils::ADS_INTERNAL_MODEL_LIST, videoEventList); }

void AdsInternalEventReporter::AddEvent(std::shared_ptr<AdsInternalModel> event) {
    if (!event) return;
    // Load must come before the push: otherwise Save would overwrite the stored queue with just
    // this event.
    Load();
    videoEventList.push_back(std::move(event));
    Save();
    CheckEventList();
}

void AdsInternalEventReporter::CheckEventList() {
    if (!started_) return;
    if (static_cast<int>(videoEventList.size()) >= reportCount && requestList.empty()) ReportToServer();
}

engine::Routine AdsInternalEventReporter::StartCheckTask() { return CheckTask(weak_from_this()); }

// Holds only a weak pointer during the wait, so the pending check does not keep the reporter
// alive.
engine::Routine AdsInternalEventReporter::CheckTask(std::weak_ptr<AdsInternalEventReporter> reporter) {
    co_await engine::WaitForSeconds{CHECK_INTERVAL};
    if (auto self = reporter.lock()) self->CheckEventList();
}

void AdsInternalEventReporter::ReportToServer() {
    requestList.insert(requestList.end(), videoEventList.begin(), videoEventList.end());
    // Needs the reporter to be owned by a shared_ptr; otherwise this pointer is empty and neither
    // handler would clear requestList.
    std::weak_ptr<AdsInternalEventReporter> weak = weak_from_this();
    KibanaEventClient::ReportAdsInternalEvent(
        requestList,
        [weak](const KibanaAdsInternalRequestOutput&) {
            if (auto self = weak.lock()) self->OnReportSucceeded();
        },
        [weak](std::int64_t errorState, const std::string& errorMessage) {
            auto self = weak.lock();
            if (!self) return;
            Debugger::Log("internal ad event report failed (state " + std::to_string(errorState) + ": " + errorMessage + ")",
                          DebuggerType::Network);
            // Unblocks sending; the events are still in videoEventList.
            self->requestList.clear();
        });
}

void AdsInternalEventReporter::OnReportSucceeded() {
    // Compares pointers, not contents. If 12 events were sent and 2 arrived meanwhile, those 2
    // stay queued.
    std::erase_if(videoEventList, [this](const auto& event) {
        return std::find(requestList.begin(), requestList.end(), event) != requestList.end();
    });
    Save();
    requestList.clear();
}

}  // namespace KibanaEvent
