#pragma once
// Registers the template components of the mysterious box: its window, the reward window and the reel.
void RegisterMysteriousComponents();
