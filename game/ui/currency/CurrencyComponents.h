#pragma once
// Registers the fly-to-counter window and its collect component for templates.
void RegisterCurrencyComponents();
