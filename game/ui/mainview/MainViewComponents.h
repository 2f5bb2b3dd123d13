#pragma once
// Registers the main screen's template types (the window and the player panel).
void RegisterMainViewComponents();
