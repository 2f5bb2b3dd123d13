/*
 * Current and Install go through the same slot type, which pairs the interface with
 * LocalAnalyticsSdk as its substitute.
 */
#include "engine/sdk/AnalyticsSdk.h"

#include "engine/sdk/LocalAnalyticsSdk.h"
#include "engine/sdk/SdkSlot.h"

namespace engine {

using AnalyticsSlot = SdkSlot<AnalyticsSdk, LocalAnalyticsSdk>;

AnalyticsSdk& AnalyticsSdk::Current() { return AnalyticsSlot::Get(); }
void AnalyticsSdk::Install(std::unique_ptr<AnalyticsSdk> sdk) { AnalyticsSlot::Set(std::move(sdk)); }

}  // namespace engine
