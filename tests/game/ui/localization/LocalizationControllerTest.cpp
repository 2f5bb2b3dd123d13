// The localization controller: loading the game's table, switching language through the
// drop-down list and the bus, and the authoring routine's table.
#include "WindowTestFixture.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/widgets/UIPopupList.h"
#include "game/config/CSVManager.h"
#include "game/core/message/MessageManager.h"
#include "game/ui/localization/Localization.h"
#include "game/ui/localization/LocalizationController.h"
#include "game/ui/localization/UILocalize.h"
#include "game/ui/localization/UILocalizeKey.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using engine::GameObject;
using nlohmann::json;

namespace {

// Builds a small settings screen from JSON, a drop-down list with its controller next to a
// localized label, and then changes the language from several sides: a bus message, the
// controller's setter or Localization itself. The tests read the result from the label's text
// straight after the call, with no frame in between. Build has to run before Post, because the
// controller listens only once a frame has started it. The table and the current language sit
// behind static Localization calls, so the controller, the existing labels and those made later
// share them. The last test leaves this screen out and runs the authoring routine over a UI tree
// of its own.
class LocalizationControllerTest : public ui_test::UiFixture {
protected:
    // A drop-down list with its controller, and a localized label.
    LocalizationController& Build(json items = json::array()) {
        // An empty items argument leaves the field out of the template, and the controller then
        // fills the list from the table. A non-empty one, such as English and German, stays as the
        // list's own narrower choice.
        json popup = {{"type", "UIPopupList"}};
        if (!items.empty()) popup["items"] = items;
        GameObject* root = engine::Templates::InstantiateJson(
            {{"name", "Settings"},
             {"components", {{{"type", "UIPanel"}}}},
             {"children",
              {{{"name", "Languages"}, {"components", {{{"type", "UILabel"}, {"text", "English"}}, popup, {{"type", "LocalizationController"}}}}},
               {{"name", "FreeCoins"},
                {"components", {{{"type", "UILabel"}, {"text", "?"}}, {{"type", "UILocalize"}, {"key", UILocalizeKey::Free_COIN}}}}}}}},
            "test");
        EXPECT_NE(root, nullptr);
        label = root->FindChild("FreeCoins")->GetComponent<engine::UILabel>();
        world.Step(1, 1.0 / 16);  // the controller subscribes when it starts
        return *root->FindChild("Languages")->GetComponent<LocalizationController>();
    }
    // Carries the enum value, not a name; the list and Localization work with names, so
    // Language::Italy has to end up as "Italy".
    void Post(Language language) {
        Message::MessageManager::Instance().SendMessage(Message::MessageName::ChangeLanguageAction, {language});
    }
    engine::UILabel* label = nullptr;
};

TEST_F(LocalizationControllerTest, LoadsTheGameTableAndOffersItsLanguages) {
    LocalizationController& controller = Build();
    engine::UIPopupList* list = controller.popupList.get();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(engine::UIPopupList::current(), list);
    // The order counts as well: it is the column order of the header that SaveLocalization writes
    // in the last test.
    EXPECT_EQ(list->items, (std::vector<std::string>{"English", "Italy", "German", "Spanish", "French"}));
    EXPECT_EQ(controller.Language(), "English");
    EXPECT_EQ(label->text, "Free Coins");
    // Only the texts are compared, so this holds whether the two constants name one key or two.
    EXPECT_EQ(Localization::Get(UILocalizeKey::SpeedUpView_SPEED), Localization::Get(UILocalizeKey::Shop_SPEED));
}

TEST_F(LocalizationControllerTest, ChangeLanguageMessageSwitchesEveryLabel) {
    LocalizationController& controller = Build();
    Post(Language::Italy);
    EXPECT_EQ(label->text, "Monete gratis");
    EXPECT_EQ(controller.Language(), "Italy");
    // The controller's answer and the static language have to agree, or a label made later would
    // start in another language than the list shows.
    EXPECT_EQ(Localization::language(), "Italy");
    Post(Language::French);
    EXPECT_EQ(label->text, "Pièces gratuites");
    // A label made later starts in the current language.
    GameObject& late = GameObject::Create("Late");
    // The key is set only after the component has been added, so OnLocalize is called by hand; no
    // frame runs here that could do it.
    late.AddComponent<engine::UILabel>();
    auto& localize = late.AddComponent<UILocalize>();
    localize.key = UILocalizeKey::NextBuy_FOOD;
    localize.OnLocalize();
    EXPECT_EQ(late.GetComponent<engine::UILabel>()->text, "Plat suivant");
    // The setter stores the name and selects it.
    controller.SetLanguage("German");
    EXPECT_EQ(controller.language, "German");
    EXPECT_EQ(label->text, "Gratis-Münzen");
}

// A greyed button's "Not yet" follows a language switch, and so do its own words once it works
// again, the table's (through its key) and a code-set text's (kept as it was) alike.
TEST_F(LocalizationControllerTest, NotYetFollowsTheLanguageAndGivesBackTheLabelsOwnWords) {
    Build();
    UILocalize::ShowNotYet(*label, true);
    EXPECT_EQ(label->text, "Not yet");
    UILocalize::ShowNotYet(*label, true);  // said twice: its own words are still known
    // While the label is greyed, the switch must translate "Not yet" and leave the label's own key
    // out of it.
    Post(Language::German);
    EXPECT_EQ(label->text, "Noch nicht");
    UILocalize::ShowNotYet(*label, false);
    // The words come back through the key in the language of now, not as the "Free Coins" that
    // stood there when the button was greyed in English.
    EXPECT_EQ(label->text, "Gratis-Münzen");
    Post(Language::English);
    EXPECT_EQ(label->text, "Free Coins");

    // This label has no UILocalize and so no key; its text can only come back from a copy taken
    // when it was greyed.
    GameObject& plain = GameObject::Create("Plain");
    auto& text = plain.AddComponent<engine::UILabel>();
    text.text = "x3";
    UILocalize::ShowNotYet(text, true);
    EXPECT_EQ(text.text, "Not yet");
    UILocalize::ShowNotYet(text, false);
    EXPECT_EQ(text.text, "x3");
    Post(Language::German);
    EXPECT_EQ(text.text, "x3") << "a code-set text is no key of the table";
}

TEST_F(LocalizationControllerTest, ALanguageTheListDoesNotOfferChangesNothing) {
    // The list decides what can be chosen: Spanish has a column in the game's table, but this list
    // lacks it, so the message for it is dropped.
    LocalizationController& controller = Build({"English", "German"});
    Post(Language::Spanish);
    EXPECT_EQ(controller.Language(), "English");
    EXPECT_EQ(label->text, "Free Coins");
    Post(Language::German);
    EXPECT_EQ(label->text, "Gratis-Münzen");
    // A message without a Language is logged and ignored.
    Message::MessageManager::Instance().SendMessage(Message::MessageName::ChangeLanguageAction, {42});
    EXPECT_TRUE(world.log().Contains("ChangeLanguageAction carries no Language"));
    EXPECT_EQ(label->text, "Gratis-Münzen");
}

TEST_F(LocalizationControllerTest, TablesMergeKeyByKey) {
    Build();
    // The quotes keep "One, two" in one cell despite its comma. The header names two of the five
    // languages, and French stands second here but last in the game's table, so columns are
    // matched by name, not by position.
    ASSERT_TRUE(Localization::LoadCSV("KEY,English,French\nExtra,\"One, two\",\"Un, deux\"\n" +
                                      std::string(UILocalizeKey::Free_COIN) + ",Coins for free,\n"));
    EXPECT_EQ(Localization::Get("Extra"), "One, two");
    // The label changed without any language switch, so loading a table also refreshes the labels
    // already on screen.
    EXPECT_EQ(label->text, "Coins for free");
    EXPECT_EQ(Localization::Get(UILocalizeKey::NextBuy_FOOD), "Next Dish");
    Localization::SetLanguage("French");
    EXPECT_EQ(Localization::Get("Extra"), "Un, deux");
    // An empty cell keeps the text the key already had.
    EXPECT_EQ(label->text, "Pièces gratuites");
    // The language is French by now and this new key has no French text, neither here nor from an
    // earlier table, so the English one is returned.
    ASSERT_TRUE(Localization::LoadCSV("KEY,English,French\nOnlyEnglish,Hello,\n"));
    EXPECT_EQ(Localization::Get("OnlyEnglish"), "Hello");
    EXPECT_FALSE(Localization::LoadCSV("not a table"));
    EXPECT_FALSE(Localization::SetLanguage("Klingon"));
    // Neither the rejected table nor the unknown name may disturb the current language.
    EXPECT_EQ(Localization::language(), "French");
}

TEST_F(LocalizationControllerTest, AuthoringGivesEnglishLabelsKeysAndWritesTheTable) {
    testing_support::TempDir out;
    // Has to be set before SaveLocalization, which writes to this path; the temporary folder keeps
    // the output away from the game's own table.
    CSVManager::Instance().rootLocalizationPath = out.File("Localization.csv");
    GameObject& uiRoot = GameObject::Create("UIRoot");
    uiRoot.AddComponent<engine::UIRoot>();
    GameObject& window = GameObject::Create("TestView", &uiRoot);
    window.AddComponent<ui_test::ProbeWindow>();
    auto addLabel = [](GameObject& parent, const std::string& name, const std::string& text, engine::Color color) {
        GameObject& o = GameObject::Create(name, &parent);
        auto& l = o.AddComponent<engine::UILabel>();
        l.text = text;
        l.color = color;
        return &o;
    };
    // Of the seven labels only Title and Play receive keys. Far hangs outside the UIRoot and is
    // not visited; the others are visited but passed over.
    addLabel(window, "Title", "Daily Bonus", engine::Color::White());
    GameObject* single = addLabel(window, "Single", "A", engine::Color::White());
    // A key left from an earlier run: a label that is passed over must lose its UILocalize, not
    // keep the old one.
    single->AddComponent<UILocalize>().key = "old";
    addLabel(window, "Short", "Go", engine::Color(1, 0, 0));
    addLabel(window, "Level", "Lv.5", engine::Color::White());
    addLabel(window, "Times", "X2", engine::Color::White());
    addLabel(uiRoot, "Play", "Play", engine::Color::White());
    GameObject& outside = GameObject::Create("Elsewhere");
    addLabel(outside, "Far", "Faraway", engine::Color::White());

    LocalizationController& controller = GameObject::Create("Controller").AddComponent<LocalizationController>();
    controller.SaveLocalization();
    std::ifstream in(out.File("Localization.csv"));
    std::stringstream text;
    text << in.rdbuf();
    // The header ends in a line break and each row begins with one, so a blank line follows the
    // header and none ends the file. A row has the key, the quoted English text and a quoted space
    // for Italy; the remaining columns are left out.
    EXPECT_EQ(text.str(),
              "KEY,English,Italy,German,Spanish,French\n"
              "\nAssets/Resources/Window/TestView.prefab_0,\"Daily Bonus\",\" \""
              "\nPlay1,\"Play\",\" \"");
    // One running number serves all keys: Title took 0, Play took 1, and 2 is the next free one.
    EXPECT_EQ(controller.LastId, 2);
    EXPECT_EQ(window.FindChild("Title")->GetComponent<UILocalize>()->key, "Assets/Resources/Window/TestView.prefab_0");
    EXPECT_EQ(single->GetComponent<UILocalize>(), nullptr);
    EXPECT_EQ(window.FindChild("Level")->GetComponent<UILocalize>(), nullptr);

    LocalizationController::DestortAllUILocalize();
    EXPECT_TRUE(engine::World::Current().FindObjectsOfType<UILocalize>().empty());
}

}  // namespace
