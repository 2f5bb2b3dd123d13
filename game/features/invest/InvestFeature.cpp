/*
 * Hands the investment window, its two template components and the bot skill to the registrar it
 * is given. The window is registered under its id together with a name and a path, and InvestBtn
 * gets a reader that copies its members from the template.
 */
#include "game/features/invest/InvestFeature.h"

#include "game/features/Feature.h"
#include "game/features/invest/InvestBtn.h"
#include "game/features/invest/InvestItem.h"
#include "game/features/invest/InvestSkill.h"
#include "game/features/invest/InvestView.h"

using engine::MemberReader;
using engine::TemplateContext;

void RegisterInvestFeature(FeatureRegistrar& r) {
    r.Window<InvestView>(WindowID::InvestView, "InvestView", "Windows/InvestView");
    // The reader is empty because a row takes no members from its template: InvestItem::Init finds
    // its parts by fixed object names.
    r.Component<InvestItem>("InvestItem", [](InvestItem&, MemberReader&, TemplateContext&) {});
    r.Component<InvestBtn>("InvestBtn", [](InvestBtn& btn, MemberReader& p, TemplateContext&) {
        p.Read("_Icon", btn._Icon);
        p.Read("_LevelBadge", btn._LevelBadge);
        p.Read("_LevelLabel", btn._LevelLabel);
        p.Read("_InvestorLabel", btn._InvestorLabel);
        p.Read("_RedPoint", btn._RedPoint);
    });
    r.Skill<InvestSkill>();
}
