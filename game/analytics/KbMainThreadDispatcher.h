#pragma once
// The event client's own main-thread queue: a persistent component that runs queued actions
// once per frame and carries the reporters' periodic routines. Only what was queued before a
// frame runs in it.
#include "game/core/dispatch/MainThreadDispatcher.h"

namespace KibanaEvent {

class KbMainThreadDispatcher : public MainThreadDispatcher<KbMainThreadDispatcher, DispatchFrame::QueuedBefore> {};

}  // namespace KibanaEvent
