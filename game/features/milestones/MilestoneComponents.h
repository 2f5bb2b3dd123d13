#pragma once
// Registers the template components of the milestones: the window, its rows and the button.
void RegisterMilestoneComponents();
