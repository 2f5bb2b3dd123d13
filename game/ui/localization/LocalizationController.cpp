/*
 * Connects the language drop-down list, the localization table and the saved preference. On waking
 * it loads the table, fills the list from it and adds a handler that switches the labels and saves
 * the choice. SetLanguage and ChangeLanguage, the latter also reached by bus message, go through
 * the list. Separately, SaveLocalization walks the live labels, gives the English ones keys and
 * collects their rows for the authoring table.
 */
#include "game/ui/localization/LocalizationController.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Templates.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIRoot.h"
#include "game/config/CSVManager.h"
#include "game/core/Debugger.h"
#include "game/persistence/LocalPrefsManager.h"
#include "game/ui/base/WindowBase.h"
#include "game/ui/localization/Localization.h"
#include "game/ui/localization/UILocalize.h"

#include <algorithm>
#include <any>

const std::regex& LocalizationController::regEnglish() {
    // The lookahead rejects a prefix before the letters are matched. Its dot stands for any
    // character, so "Lv.3" and "Lv 3" are both refused, as are "X2" and "X 2", while "Level" and
    // "Xylo" pass. The object is static so the pattern is compiled once.
    static const std::regex pattern("^(?!(Lv.|LV.|X[0-9]|X [0-9]))[a-zA-Z]+");
    return pattern;
}

void LocalizationController::LoadGameTable() {
    if (auto text = CSVManager::Instance().LocalizationDynamicBtyes()) {
        if (!Localization::LoadCSV(*text)) Debugger::LogError("localization table has no header: " + CSVManager::Instance().Localization_Dynamic);
    } else {
        Debugger::LogError("localization table not found: " + CSVManager::Instance().Localization_Dynamic);
    }
}

void LocalizationController::RestoreSavedLanguage() {
    const std::string saved = LocalPrefsManager::Instance().GameLanguage();
    // Has to run after LoadGameTable: SetLanguage refuses a name the table does not hold yet.
    if (!saved.empty()) Localization::SetLanguage(saved);
}

void LocalizationController::OnComponentAwake() {
    if (!popupList) popupList = gameObject().GetComponent<engine::UIPopupList>();
    engine::UIPopupList* list = popupList.get();
    engine::UIPopupList::SetCurrent(list);
    // Loaded before the list is filled, because the items come from the table's languages, and
    // before the null check, because labels need the texts even without a list.
    LoadGameTable();
    if (!list) return;
    if (list->items.empty()) list->items = Localization::knownLanguages();
    if (list->itemTexts.empty()) {
        // One display text per item, in the same order: the item "German" is shown as "Deutsch",
        // while the value remains the table's column name.
        for (const std::string& item : list->items) list->itemTexts.push_back(LanguageOwnName(item));
    }
    // Selected before the handler below is added, so showing the initial language does not save it
    // as the player's choice.
    list->Set(Localization::language(), false);
    list->RefreshLabel();
    // The drop-down list is the language switch of the labels; the choice outlives the run.
    list->onChange.push_back([](const std::string& value) {
        // Only a name the table accepts is saved. The handler captures nothing, so it does not
        // depend on this controller staying alive.
        if (Localization::SetLanguage(value)) LocalPrefsManager::Instance().SetGameLanguage(value);
    });
}

std::string LocalizationController::Language() const {
    if (!language.empty()) return language;
    engine::UIPopupList* list = popupList.get();
    return list ? list->value() : std::string();
}

void LocalizationController::SetLanguage(const std::string& name) {
    language = name;
    if (engine::UIPopupList* list = popupList.get()) list->Set(name, true);
}

void LocalizationController::ChangeLanguage(::Language target) {
    engine::UIPopupList* list = popupList.get();
    const std::string name = LanguageName(target);
    // LanguageName gives an empty name for a value outside the enum, which ends here like a
    // missing list.
    if (!list || name.empty()) return;
    if (std::find(list->items.begin(), list->items.end(), name) == list->items.end()) return;
    list->Set(name, true);
}

std::vector<Message::MessageName>& LocalizationController::AddMessage() {
    messageList.push_back(Message::MessageName::ChangeLanguageAction);
    return messageList;
}

void LocalizationController::HandleMessage(const Message::MessageBody& message) {
    if (message.name != Message::MessageName::ChangeLanguageAction || message.Count() == 0) return;
    try {
        ChangeLanguage(message.Get<::Language>(0));
    } catch (const std::bad_any_cast&) {
        Debugger::LogError("ChangeLanguageAction carries no Language");
    }
}

std::string LocalizationController::GetPrefabPath(const engine::UILabel& label) {
    // Starts at the label's own object and climbs, so the nearest enclosing window gives the name.
    for (engine::GameObject* o = &label.gameObject(); o; o = o->parent()) {
        if (o->GetComponent<WindowBase>()) return "Assets/Resources/Window/" + o->name + ".prefab_";
    }
    return label.gameObject().name;
}

void LocalizationController::SaveLocalization() {
    // Labels are collected first and changed afterwards, so adding or destroying components does
    // not happen while the widget list is being walked.
    std::vector<engine::UILabel*> labels;
    engine::UIRoot* root = engine::UIRoot::Current();
    for (engine::UIWidget* widget : engine::UIWidget::All()) {
        auto* label = dynamic_cast<engine::UILabel*>(widget);
        if (!label || label->isDestroyed()) continue;
        // Without a root the labels are taken from the whole widget list.
        if (root) {
            bool under = false;
            for (engine::GameObject* o = &label->gameObject(); o && !under; o = o->parent()) under = o == &root->gameObject();
            if (!under) continue;
        }
        labels.push_back(label);
    }
    std::string output;
    for (engine::UILabel* label : labels) {
        const std::string& text = label->text;
        if (!std::regex_search(text, regEnglish())) continue;
        auto* localize = label->gameObject().GetComponent<UILocalize>();
        const bool coloured = !(label->color == engine::Color::White());
        // Very short texts get no key and lose an existing one: a single letter in any colour, and
        // up to three bytes when coloured. "Max" is skipped in red but keyed in white.
        if ((coloured && text.size() < 4) || text.size() == 1) {
            if (localize) engine::GameObject::Destroy(*localize);
            continue;
        }
        // The running number keeps labels of one window apart: with LastId 12, a label in ShopView
        // gets "Assets/Resources/Window/ShopView.prefab_12". It is not reset between calls, so a
        // second pass gives new keys.
        const std::string key = GetPrefabPath(*label) + std::to_string(LastId);
        output += "\n" + key + ",\"" + text + "\",\" \"";
        if (!localize) localize = &label->gameObject().AddComponent<UILocalize>();
        localize->key = key;
        ++LastId;
    }
    CSVManager::Instance().SetLocalization(output);
}

void LocalizationController::DestortAllUILocalize() {
    for (UILocalize* localize : engine::World::Current().FindObjectsOfType<UILocalize>()) engine::GameObject::Destroy(*localize);
}

void RegisterLocalizationComponents() {
    engine::Templates::Register<UILocalize>("UILocalize", [](UILocalize& l, engine::MemberReader& p, engine::TemplateContext&) {
        p.Read("key", l.key);
    });
    // Only the language name is read from the template; popupList is left unset by this reader,
    // and OnComponentAwake then looks for it on the same object.
    engine::Templates::Register<LocalizationController>(
        "LocalizationController", [](LocalizationController& c, engine::MemberReader& p, engine::TemplateContext&) {
            p.Read("language", c.language);
        });
}
