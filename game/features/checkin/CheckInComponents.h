#pragma once
// Registers the template components of the daily rewards: the check-in window and the bonus button.
void RegisterCheckInComponents();
