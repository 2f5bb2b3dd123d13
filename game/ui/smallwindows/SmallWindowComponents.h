#pragma once
// Registers the small windows with the template factory: LoadingView (extra member
// "loadingTime", seconds), HintView, WaitingView, WarningView, NetLoadingView, SettingView and
// RateUsView. Their templates live in resources/Windows/.
void RegisterSmallWindowComponents();
