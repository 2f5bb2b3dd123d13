#pragma once
// placeholder, replaced below
void RegisterLocalizationComponents();
