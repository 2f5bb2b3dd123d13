#include "game/features/offline/OfflineFeature.h"

#include "game/features/Feature.h"
#include "game/features/offline/OfflineView.h"

void RegisterOfflineFeature(FeatureRegistrar& r) { r.Window<OfflineView>(WindowID::OfflineView, "OfflineView", "Windows/OfflineView"); }
