#pragma once
// Registers the template component of the main screen's balloon.
void RegisterBalloonComponents();
