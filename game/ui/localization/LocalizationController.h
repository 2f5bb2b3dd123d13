#pragma once
// Sits beside the language drop-down list: loads the game's localization table into the labels'
// table when it wakes, keeps the drop-down list and the language in step (each language shown in
// its own name), saves the player's choice, and switches language on the bus message
// ChangeLanguageAction (with a Language). SaveLocalization is the authoring
// routine that gives the windows' English labels keys and writes the authoring table.
#include "engine/core/Lifetime.h"
#include "engine/ui/widgets/UIPopupList.h"
#include "game/core/ComponentBase.h"
#include "game/ui/localization/Language.h"

#include <regex>
#include <string>

namespace engine {
class UILabel;
}

class LocalizationController : public ComponentBase {
public:
    // The language drop-down list (taken from this object when not set).
    engine::WeakRef<engine::UIPopupList> popupList;
    // The chosen language name.
    std::string language;
    // Next running number of the authoring routine.
    int LastId = 0;
    // A text that starts with letters and not with a level or multiplier prefix.
    static const std::regex& regEnglish();

    // The chosen name, else the drop-down list's value.
    std::string Language() const;
    // Stores the name and selects it in the drop-down list (which switches the labels).
    void SetLanguage(const std::string& name);
    // Selects the language when the drop-down list offers it; otherwise nothing changes.
    void ChangeLanguage(::Language target);

    // Authoring: keys for the English labels under the UI root, written to the authoring table.
    void SaveLocalization();
    // "Assets/Resources/Window/<window>.prefab_" for a label inside a window, else its object name.
    static std::string GetPrefabPath(const engine::UILabel& label);
    // Removes every localization component of the scene.
    static void DestortAllUILocalize();

    // Start-up: merges the game's table into the labels' table and switches to the language
    // the player chose last time (kept when the table no longer offers it).
    static void LoadGameTable();
    static void RestoreSavedLanguage();

    std::vector<Message::MessageName>& AddMessage() override;
    void HandleMessage(const Message::MessageBody& message) override;

protected:
    void OnComponentAwake() override;
};

// Registers LocalizationController and UILocalize with the template factory.
void RegisterLocalizationComponents();
