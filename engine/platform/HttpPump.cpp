/*
 * Registers the client's poll as an end-of-frame hook on creation and removes it on destruction;
 * id 0 means unhooked.
 */
#include "engine/platform/HttpPump.h"

#include "engine/core/World.h"
#include "engine/platform/HttpClient.h"

namespace engine {

void HttpPump::Awake() { hookId_ = World::Current().AddEndOfFrameHook(&HttpClient::PollInstance); }

void HttpPump::OnDestroy() {
    if (hookId_ != 0) World::Current().RemoveEndOfFrameHook(hookId_);
    hookId_ = 0;
}

}  // namespace engine
