#pragma once
// Where one milestone row stands.
enum class MilestoneItemStatus : int { UnComplete = 0, WaitReceive = 1, Received = 2 };
