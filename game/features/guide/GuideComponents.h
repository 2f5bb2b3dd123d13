#pragma once
// Registers the guide window's template type.
void RegisterGuideComponents();
