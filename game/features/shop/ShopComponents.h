#pragma once
// Registers the template components of the food shop: the window, its rows and the button.
void RegisterShopComponents();
