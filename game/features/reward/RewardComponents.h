#pragma once
// Registers the reward dialog, the fly-to-counter window and the cash and coin pieces for
// templates.
void RegisterRewardComponents();
