#pragma once
// Registers the template components of the investments: the window, its rows and the button.
void RegisterInvestComponents();
