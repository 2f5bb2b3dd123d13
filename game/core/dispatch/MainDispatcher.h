#pragma once
// Runs queued work on the main thread. Plain managers use it to run timed routines (box
// delivery, speed-up countdown), background threads use it to get back onto the main thread.
// Everything queued runs in the next frame's update, with what that work queues meanwhile.
#include "game/core/dispatch/MainThreadDispatcher.h"

class MainDispatcher : public MainThreadDispatcher<MainDispatcher, DispatchFrame::All> {};
