/*
 * Hands out and replaces the attribution service through one slot type; Install moves the pointer
 * on, giving up ownership.
 */
#include "engine/sdk/AttributionSdk.h"

#include "engine/sdk/LocalAttributionSdk.h"
#include "engine/sdk/SdkSlot.h"

namespace engine {

using AttributionSlot = SdkSlot<AttributionSdk, LocalAttributionSdk>;

AttributionSdk& AttributionSdk::Current() { return AttributionSlot::Get(); }
void AttributionSdk::Install(std::unique_ptr<AttributionSdk> sdk) { AttributionSlot::Set(std::move(sdk)); }

}  // namespace engine
