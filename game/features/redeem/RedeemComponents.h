#pragma once
// Registers the template components of the cash-out: its window, its option rows and the e-mail window.
void RegisterRedeemComponents();
