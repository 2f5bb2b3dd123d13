/*
 * Registers the offline window with its template and a sample model to fill it.
 */
#include "game/features/offline/OfflineFeature.h"

#include "game/economy/OfflineModel.h"
#include "game/features/Feature.h"
#include "game/features/offline/OfflineView.h"

#include <memory>

void RegisterOfflineFeature(FeatureRegistrar& r) {
    r.Window<OfflineView>(WindowID::OfflineView, "OfflineView", "Windows/OfflineView");
    r.Sample(WindowID::OfflineView, []() -> std::shared_ptr<BaseWindowContextData> {
        auto model = std::make_shared<OfflineModel>();
        // The interval is in seconds: 10800 + 1500 + 7 = 12307, for 3 hours, 25 minutes and 7
        // seconds.
        model->TimeInterval = 3 * 3600 + 25 * 60 + 7;
        model->OfflineReward.SetNumber(123456789.0);
        return model;
    });
}
