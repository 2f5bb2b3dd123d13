/*
 * Moves ad events from a persisted list to the server in batches. AddEvent appends, saves and
 * checks; a due check copies the list into requestList and sends it. Success removes exactly that
 * batch from the list, while failure leaves the list as it was. A non-empty requestList also marks
 * a request in flight, so both outcomes must clear it before anything else can be sent.
 */
#include "game/analytics/MonetezationAdsEventReporter.h"

#include "game/analytics/KbMainThreadDispatcher.h"
#include "game/analytics/KbPlayerPrefsUtils.h"
#include "game/analytics/KibanaEventClient.h"
#include "game/analytics/KibanaEventStore.h"
#include "game/core/Debugger.h"

#include <algorithm>

namespace KibanaEvent {

using Store = KibanaEventStore<KibanaMonetezationAdsModel>;

void MonetezationAdsEventReporter::Load() {
    // A second read would replace the list with new objects that no longer match the pointers held
    // in requestList.
    if (loaded_) return;
    loaded_ = true;
    adsEventList = Store::Load(KbPlayerPrefsUtils::MONETEZATION_ADS_EVENT_LIST);
}

void MonetezationAdsEventReporter::Init() {
    Load();
    // Must precede the check, which returns at once while this is false.
    started_ = true;
    CheckMonetezationEventList();
    KbMainThreadDispatcher::Enqueue(StartCheckTask());
}

void MonetezationAdsEventReporter::Save() const { Store::Save(KbPlayerPrefsUtils::MONETEZATION_ADS_EVENT_LIST, adsEventList); }

void MonetezationAdsEventReporter::AddEvent(std::shared_ptr<KibanaMonetezationAdsModel> event) {
    if (!event) return;
    // Without this, the save below would overwrite events left by an earlier run.
    Load();
    adsEventList.push_back(std::move(event));
    Save();
    CheckMonetezationEventList();
}

void MonetezationAdsEventReporter::CheckMonetezationEventList() {
    if (!started_) return;
    // With the threshold at 1, a first event goes out at once. A second one added during that
    // request waits for the next AddEvent or the periodic check, as the outcome handlers do not
    // check again.
    if (static_cast<int>(adsEventList.size()) >= monetezationAdsEventReportCount && requestList.empty()) ReportToServer();
}

engine::Routine MonetezationAdsEventReporter::StartCheckTask() { return CheckTask(weak_from_this()); }

engine::Routine MonetezationAdsEventReporter::CheckTask(std::weak_ptr<MonetezationAdsEventReporter> reporter) {
    co_await engine::WaitForSeconds{CHECK_MONETEZTION_EVENT_INTERVAl};
    // Locked only after the wait, so a sleeping task does not keep the reporter alive; once it is
    // gone, the chain of tasks ends.
    auto self = reporter.lock();
    if (!self) co_return;
    self->CheckMonetezationEventList();
    KbMainThreadDispatcher::Enqueue(self->StartCheckTask());
}

void MonetezationAdsEventReporter::ReportToServer() {
    // Copies pointers, not events, which lets OnReportSucceeded find the sent entries by identity.
    requestList.insert(requestList.end(), adsEventList.begin(), adsEventList.end());
    std::weak_ptr<MonetezationAdsEventReporter> weak = weak_from_this();
    KibanaEventClient::ReportMonetezationAdsEvent(
        requestList,
        [weak](const KibanaMonetezationRequestOutput&) {
            if (auto self = weak.lock()) self->OnReportSucceeded();
        },
        [weak](std::int64_t errorState, const std::string& errorMessage) {
            if (auto self = weak.lock()) self->OnReportFailed(errorState, errorMessage);
        });
}

void MonetezationAdsEventReporter::OnReportSucceeded() {
    // Only what this request carried leaves the queue; events added meanwhile wait for the next send.
    std::erase_if(adsEventList, [this](const auto& event) {
        return std::find(requestList.begin(), requestList.end(), event) != requestList.end();
    });
    // Stores the shortened queue, otherwise the next run would load and send the same events
    // again.
    Save();
    Debugger::Log("ad impressions reported: " + std::to_string(requestList.size()), DebuggerType::Network);
    // Comes last because the removal and the logged count both read the batch.
    requestList.clear();
}

void MonetezationAdsEventReporter::OnReportFailed(std::int64_t errorState, const std::string& errorMessage) {
    Debugger::Log("ad impression report failed (state " + std::to_string(errorState) + ": " + errorMessage + "); " +
                      std::to_string(adsEventList.size()) + " events stay queued",
                  DebuggerType::Network);
    // Frees the way for a later check to send the same events again; there is no immediate retry.
    requestList.clear();
}

}  // namespace KibanaEvent
