#pragma once
// Registers the template components of the lucky wheel: its window, its help window and its button.
void RegisterTurnTableComponents();
