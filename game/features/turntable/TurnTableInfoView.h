#pragma once
// The lucky wheel's help window: every slot with its reward and its chance, computed from the
// table's weights by the same code the wheel picks with (a slot of weight 0 or less shows 0%;
// the chances add up to 100% with one decimal), and the refill hours and spins per refill of
// the base configuration. OK closes it.
//
// Objects in the template: "Rows" (a grid the rows are made under, from "SubItems/TurnTableInfoItem",
// each with "Icon", "Desc" and "Chance"), "RefillLabel", "SpinsLabel", "OkBtn".
#include "engine/core/Lifetime.h"
#include "game/ui/base/WindowBase.h"

#include <string>
#include <vector>

class TurnTableInfoView : public WindowBase {
public:
    static constexpr const char* ROW_TEMPLATE = "SubItems/TurnTableInfoItem";
    static constexpr const char* REFILL_FORMAT = "Free spins refill at {0}";
    static constexpr const char* SPINS_FORMAT = "Each refill sets your spins to {0}";
    static constexpr const char* ROWS = "Rows";
    static constexpr const char* REFILL_LABEL = "RefillLabel";
    static constexpr const char* SPINS_LABEL = "SpinsLabel";
    static constexpr const char* OK_BUTTON = "OkBtn";

    // "00:00, 12:00" of the configured hours, in configured order.
    static std::string HoursText(const std::vector<int>& hours);

    void OnShowWindow(ContextPtr baseWindowContextData) override;

    // The row objects, in table order.
    const std::vector<engine::WeakRef<engine::GameObject>>& RowObjects() const { return rows; }

private:
    void FillRows();
    void FillConfig();

    std::vector<engine::WeakRef<engine::GameObject>> rows;
};
