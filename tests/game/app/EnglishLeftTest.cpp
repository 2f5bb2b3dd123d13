// No English left in the other four languages: every shipped window is shown in English, then in
// each other language, and a label that still reads as its English text is a finding unless the
// word is the same in that language (the list below, each with its reason).
#include "GuideTestSupport.h"
#include "TestWorld.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UILabel.h"
#include "game/app/preview/WindowPreview.h"
#include "game/ui/base/UIWindowBase.h"
#include "game/ui/facade/GameUIUtils.h"
#include "game/ui/manager/UICenterMasterManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

using engine::GameObject;

namespace {

// Collects the text of each visible label once in English and once per other language, every time
// in a fresh world, as a map from window and path to text. The test then looks each translated
// label up under the same key and reports those whose text has not changed, unless they hold no
// words or SameInLanguage excuses them. The keys have to come out alike in all runs, so they are
// built from object names and never from the shown text. This constant is the time step of those
// worlds, thirty frames a second.
constexpr double kEnglishFrame = 1.0 / 30.0;

// Texts that are the same word in a language, and why.
struct SameWord {
    // Must be spelled as in the test's language list, so Italian rows say Italy; a row with
    // another spelling would match nothing.
    const char* language;  // empty: every language
    // Compared with the whole label, case included: the row for Bonus does not excuse BONUS.
    const char* text;
    // Not read by the code; it tells the reader why the row may stand.
    const char* reason;
};
// A row excuses one text in one language. Spaghetti is listed for Italy and German only, so a
// Spanish label that still reads Spaghetti is reported.
const SameWord kSameWords[] = {
    {"", "Plateful", "the game's name"},
    {"", "OK", "said so in every one of the four"},
    {"", "Amazon", "a brand name on the gift card"},
    {"", "PayPal", "a brand name"},
    {"", "ID:", "the same abbreviation in every one of the four"},
    {"Italy", "Bonus", "the Italian word"},
    {"German", "Bonus", "the German word"},
    {"French", "Bonus", "the French word"},
    {"Italy", "x2 Video", "\"video\" is the Italian word"},
    {"German", "x2 Video", "\"Video\" is the German word"},
    {"Italy", "ON", "what Italian switches say"},
    {"Italy", "E-mail", "the Italian word"},
    {"French", "E-mail", "the French word"},
    {"German", "Version", "the German word"},
    {"French", "Version", "the French word"},
    {"German", "Chance", "the German word"},
    {"French", "Chance", "the French word"},
    {"French", "Condition", "the French word"},
    {"German", "Toast", "the German word"},
    {"German", "Bagel", "the German word"},
    {"German", "Croissant", "the German word"},
    {"German", "Pancakes", "used as such in German"},
    {"German", "Taco", "the German word"},
    {"German", "Burrito", "the German word"},
    {"German", "Cheeseburger", "the German word"},
    {"German", "Pizza", "the German word"},
    {"German", "Falafel", "the German word"},
    {"German", "Onigiri", "a Japanese dish by its own name"},
    {"German", "Oden", "a Japanese dish by its own name"},
    {"German", "Ramen", "a Japanese dish by its own name"},
    {"German", "Spaghetti", "the German word"},
    {"German", "Paella", "a Spanish dish by its own name"},
    {"German", "Cupcake", "used as such in German"},
    {"German", "Pizzeria", "the German word"},
    {"Italy", "Croissant", "used as such in Italian"},
    {"Italy", "Bagel", "used as such in Italian"},
    {"Italy", "Pancakes", "used as such in Italian"},
    {"Italy", "Taco", "a Mexican dish by its own name"},
    {"Italy", "Burrito", "a Mexican dish by its own name"},
    {"Italy", "Cheeseburger", "used as such in Italian"},
    {"Italy", "Pizza", "the Italian word"},
    {"Italy", "Falafel", "used as such in Italian"},
    {"Italy", "Onigiri", "a Japanese dish by its own name"},
    {"Italy", "Oden", "a Japanese dish by its own name"},
    {"Italy", "Ramen", "a Japanese dish by its own name"},
    {"Italy", "Spaghetti", "the Italian word"},
    {"Italy", "Paella", "a Spanish dish by its own name"},
    {"Italy", "Cupcake", "used as such in Italian"},
    {"Italy", "Pizzeria", "the Italian word"},
    {"Spanish", "Croissant", "used as such in Spanish"},
    {"Spanish", "Bagel", "used as such in Spanish"},
    {"Spanish", "Taco", "the Spanish word"},
    {"Spanish", "Burrito", "the Spanish word"},
    {"Spanish", "Pizza", "the Spanish word"},
    {"Spanish", "Falafel", "used as such in Spanish"},
    {"Spanish", "Onigiri", "a Japanese dish by its own name"},
    {"Spanish", "Oden", "a Japanese dish by its own name"},
    {"Spanish", "Ramen", "a Japanese dish by its own name"},
    {"Spanish", "Paella", "the Spanish word"},
    {"Spanish", "Cupcake", "used as such in Spanish"},
    {"Spanish", "Pizzeria", "the Spanish word"},
    {"French", "Croissant", "the French word"},
    {"French", "Bagel", "used as such in French"},
    {"French", "Pancakes", "used as such in French"},
    {"French", "Taco", "a Mexican dish by its own name"},
    {"French", "Burrito", "a Mexican dish by its own name"},
    {"French", "Cheeseburger", "used as such in French"},
    {"French", "Pizza", "the French word"},
    {"French", "Falafel", "used as such in French"},
    {"French", "Onigiri", "a Japanese dish by its own name"},
    {"French", "Oden", "a Japanese dish by its own name"},
    {"French", "Ramen", "a Japanese dish by its own name"},
    {"French", "Paella", "a Spanish dish by its own name"},
    {"French", "Cupcake", "used as such in French"},
    {"French", "Pizzeria", "the French word"},
};

// "Lv12", "LV.40": the level abbreviation games use in all five; "x5 min": "min" is minutes in all five.
bool Abbreviation(const std::string& text) {
    // Static, so the patterns are compiled once and not for each label.
    static const std::regex kLevel("(Lv|LV)\\.?[0-9]+");
    static const std::regex kMinutes("x[0-9]+ min");
    // regex_match needs the pattern to cover the whole text: Lv12 passes, while a sentence that
    // merely contains Lv12 does not.
    return std::regex_match(text, kLevel) || std::regex_match(text, kMinutes);
}

// Abbreviations pass in any language; everything else needs a row for this language or one with an
// empty language.
bool SameInLanguage(const std::string& language, const std::string& text) {
    if (Abbreviation(text)) return true;
    return std::any_of(std::begin(kSameWords), std::end(kSameWords), [&](const SameWord& w) {
        return (w.language[0] == '\0' || language == w.language) && text == w.text;
    });
}

// A text with two letters in a row is words; numbers, amounts, times and "x2" are not.
bool HasWords(const std::string& text) {
    // Writing i + 1 < size, not i < size - 1, keeps an empty text from wrapping the unsigned size
    // around. The casts are needed because isalpha is undefined for negative char values, which
    // bytes of accented letters can be.
    for (std::size_t i = 0; i + 1 < text.size(); ++i)
        if (std::isalpha(static_cast<unsigned char>(text[i])) && std::isalpha(static_cast<unsigned char>(text[i + 1])))
            return true;
    return false;
}

// Names from just below root down to the object, joined by slashes; root is left out, since the
// caller puts the window's name in front.
std::string LabelPath(const GameObject& object, const GameObject* root) {
    std::string path = object.name;
    for (const GameObject* o = object.parent(); o && o != root; o = o->parent()) path = o->name + "/" + path;
    return path;
}

using Texts = std::map<std::string, std::string>;  // window/path -> shown text

// Every visible label's text of every shipped window, in `language`.
Texts ShownTexts(const std::string& language) {
    Texts texts;
    // Local to the call, so windows opened and state changed in one language do not carry over
    // into the next.
    testing_support::TestWorld world;
    testing_support::MarkGuideDone();
    world.Boot();
    std::string error;
    // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns one. After a failure the labels are still read.
    EXPECT_TRUE(WindowPreview::ApplyLanguage(language, error)) << error;
    world.StepSeconds(3.5, kEnglishFrame);
    for (WindowID id : WindowPreview::ShippedWindows()) {
        WindowPreview::Show(id);
        world.StepSeconds(0.5, kEnglishFrame);
        auto* window = UICenterMasterManager::Instance().GetGameWindowScript<UIWindowBase>(id);
        // A window without a script adds no keys, and the comparison then has nothing to look up
        // for it.
        if (!window) continue;
        std::vector<GameObject*> stack{&window->gameObject()};
        while (!stack.empty()) {
            GameObject* object = stack.back();
            stack.pop_back();
            // Children are pushed only after this check, so an inactive object hides its whole
            // subtree from the walk.
            if (!object->activeInHierarchy()) continue;
            for (const auto& child : object->children()) stack.push_back(child.get());
            if (auto* label = object->GetComponent<engine::UILabel>())
                texts[std::string(WindowIDName(id)) + " " + LabelPath(*object, &window->gameObject())] = label->StrippedText();
        }
        // The main view stays open for the whole run; the other windows are closed before the next
        // is shown, and one that is no longer showing is not closed again.
        if (id != WindowID::MainView && GameUIUtils::HasShowWindow(id)) GameUIUtils::CloseWindow(id);
        world.StepSeconds(0.4, kEnglishFrame);
    }
    return texts;
}

TEST(EnglishLeftTest, NoLabelOfAnyWindowStaysEnglishInTheOtherFourLanguages) {
    const Texts english = ShownTexts("English");
    // With an empty English map every lookup below would miss and the test would pass without
    // comparing anything, so too few labels stop it here.
    ASSERT_GT(english.size(), 200u) << "the windows showed their labels";
    std::vector<std::string> findings;
    for (const char* language : {"Italy", "German", "Spanish", "French"}) {
        const Texts shown = ShownTexts(language);
        for (const auto& [where, text] : shown) {
            const auto it = english.find(where);
            // The end check comes first because it guards the use of it->second. A French label
            // reading Version equals the English but has a row, so it is skipped; one still
            // reading Settings would be a finding.
            if (it == english.end() || it->second != text || !HasWords(text) || SameInLanguage(language, text)) continue;
            findings.push_back(std::string(language) + " " + where + ": \"" + text + "\"");
        }
    }
    // Findings of all four languages are gathered before the single check, so one run lists every
    // label left to translate.
    std::string report;
    for (const auto& f : findings) report += "  " + f + "\n";
    EXPECT_TRUE(findings.empty()) << findings.size() << " label(s) still English:\n" << report;
}

}  // namespace
