// The shipped texts in five languages: every label of every window and sub-item template has a
// key with five texts (or is filled by code), the texts the code builds keep their English and
// their slots, and in the booted game a language switch re-texts what is on screen and the
// choice outlives the run.
#include "GuideTestSupport.h"
#include "Input.h"
#include "TestWorld.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/widgets/UIPopupList.h"
#include "game/core/utils/CommonStr.h"
#include "game/features/board/QuickBuyBtn.h"
#include "game/features/checkin/CheckInView.h"
#include "game/features/invest/InvestItem.h"
#include "game/features/milestones/MilestonBtn.h"
#include "game/features/milestones/MilestoneView.h"
#include "game/features/mysterious/MysteriousView.h"
#include "game/features/speedup/SpeedUpView.h"
#include "game/features/unlock/UnlockByLevelBtn.h"
#include "game/features/unlockfood/UnlockFoodView.h"
#include "game/persistence/LocalPrefsManager.h"
#include "game/ui/facade/GameUIUtils.h"
#include "game/ui/localization/Localization.h"
#include "game/ui/localization/TextKey.h"
#include "game/ui/localization/UILocalize.h"
#include "game/ui/mainview/AvatorItem.h"
#include "game/ui/smallwindows/HintHelper.h"
#include "game/ui/smallwindows/HintStr.h"
#include "game/ui/smallwindows/SettingView.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using engine::GameObject;
using nlohmann::json;

namespace {

// PLATEFUL_RESOURCES_DIR has to come from the build as a string. The table and the templates are
// both read below this folder, straight from disk and without booting the game.
const std::string kResources = PLATEFUL_RESOURCES_DIR;
// The order is a contract: entry l names the text at index l of a table row, so index 0 is the
// English reference and 1 to 4 are the translations. The spellings are the column names that
// SetLanguage takes, hence "Italy" and not "Italian".
const std::vector<std::string> kLanguages = {"English", "Italy", "German", "Spanish", "French"};

// The shipped table: key -> the five texts in column order.
const std::map<std::string, std::vector<std::string>>& Table() {
    // The lambda runs once, on the first call, and the tests share the result. A failure of the
    // header check inside it is therefore reported in whichever test asks for the table first.
    static const auto table = [] {
        std::map<std::string, std::vector<std::string>> rows;
        // If the file can't be opened, the first getline leaves the line empty. The header check
        // then fails and the table stays empty, so later lookups fail too instead of passing
        // unnoticed.
        std::ifstream in(kResources + "/CSV/Old/Localization/Localization_Dynamic.csv");
        std::string line;
        std::getline(in, line);
        // The rest relies on column positions alone, so a column added, renamed or moved in the
        // CSV must show up here before texts are compared under the wrong language.
        EXPECT_EQ(Localization::SplitLine(line), (std::vector<std::string>{"KEY", "English", "Italy", "German", "Spanish", "French"}));
        while (std::getline(in, line)) {
            if (line.empty()) continue;
            std::vector<std::string> cells = Localization::SplitLine(line);
            const std::string key = cells.front();
            // With the key cell gone, index 0 is English, in step with kLanguages. The number of
            // texts is not checked here; the tests assert that it is five before they index into a
            // row.
            cells.erase(cells.begin());
            // Plain assignment means that when a key occurs twice, the later line replaces the
            // earlier one.
            rows[key] = cells;
        }
        return rows;
    }();
    return table;
}

// Labels whose text the code sets (numbers, names, times, or formats it hands to UILocalize),
// as "template: object path".
const std::set<std::string>& CodeFilled() {
    // An entry is the folder and file stem, then ": ", then the object names from the root down,
    // joined by "/". The root's name can differ from the file's, as in "SubItems/CoinsItem:
    // Coins/CoinsNum". The template test checks the list both ways: a listed label must exist and
    // carry no key, and an unlisted label without a key may hold nothing but a mark.
    static const std::set<std::string> labels = {
        "SubItems/CashItem: Cash/CashNum",
        "SubItems/ShopFoodItem: ShopFoodItem/LevelPill/LevelLabel",
        "SubItems/ShopFoodItem: ShopFoodItem/BuyBtn/PriceLabel",
        "SubItems/ShopBtn: ShopBtn/LevelBadge/LevelLabel",  // "lv.{0}"
        "SubItems/TaskBtn: TaskBtn/LevelBadge/LevelLabel",  // "lv.{0}"
        "SubItems/MilestonBtn: MilestonBtn/LevelPill/LevelLabel",  // "LV.{0}"
        "SubItems/MilestonBtn: MilestonBtn/RewardLabel",
        "SubItems/TaskItem: TaskItem/ProgressBarBg/ProgressLabel",  // "{0}/{1}"
        "Windows/MilestoneView: MilestoneView/Content/ProgressBarBg/Level1",  // "Lv{0}"
        "Windows/MilestoneView: MilestoneView/Content/ProgressBarBg/Level2",  // "Lv{0}"
        "Windows/MilestoneView: MilestoneView/Content/ProgressBarBg/Level3",  // "Lv{0}"
        "Windows/MilestoneView: MilestoneView/Content/ProgressBarBg/Level4",  // "Lv{0}"
        "Windows/MilestoneView: MilestoneView/Content/ProgressBarBg/Level5",  // "Lv{0}"
        "Windows/MilestoneView: MilestoneView/Content/ProgressBarBg/Level6",  // "Lv{0}"
        "Windows/MilestoneView: MilestoneView/Content/ProgressBarBg/Level7",  // "Lv{0}"
        "Windows/MilestoneView: MilestoneView/Content/ProgressBarBg/Level8",  // "Lv{0}"
        "Windows/MilestoneView: MilestoneView/Content/ProgressBarBg/Level9",  // "Lv{0}"
        "Windows/MilestoneView: MilestoneView/Content/ProgressBarBg/Level10",  // "Lv{0}"
        "Windows/MilestoneView: MilestoneView/Content/Item1/RewardLabel",
        "Windows/MilestoneView: MilestoneView/Content/Item2/RewardLabel",
        "Windows/MilestoneView: MilestoneView/Content/Item3/RewardLabel",
        "Windows/MilestoneView: MilestoneView/Content/Item4/RewardLabel",
        "Windows/MilestoneView: MilestoneView/Content/Item5/RewardLabel",
        "Windows/MilestoneView: MilestoneView/Content/Item6/RewardLabel",
        "Windows/MilestoneView: MilestoneView/Content/Item7/RewardLabel",
        "Windows/MilestoneView: MilestoneView/Content/Item8/RewardLabel",
        "Windows/MilestoneView: MilestoneView/Content/Item9/RewardLabel",
        "Windows/MilestoneView: MilestoneView/Content/Item10/RewardLabel",
        "SubItems/MysteriousItem: MysteriousItem/Num",  // "x{0}"
        "SubItems/RedeemItem: RedeemItem/MoneyLabel",   // "${0}"
        "Windows/MysteriousBoxView: MysteriousBoxView/Content/RemainingLabel",  // "Remaining Times : {0}"
        "Windows/MysteriousBoxView: MysteriousBoxView/Content/ResetLabel",      // "Reset at {0}"
        "Windows/MysteriousRewardView: MysteriousRewardView/Content/RewardNumber",
        "Windows/RedeemView: RedeemView/Content/BalanceBox/CashLabel",
        "SubItems/InvestBtn: InvestBtn/LevelBadge/LevelLabel",  // "lv.{0}"
        "SubItems/InvestItem: InvestItem/LeftTimes",            // "Left times : {0}"
        "SubItems/InvestItem: InvestItem/CountDown/Time",
        "SubItems/SpinBtn: SpinBtn/LevelBadge/LevelLabel",      // "lv.{0}"
        "Windows/TurnTableView: TurnTableView/Content/RemainBg/RemainLabel",  // "Remaining Times : {0}"
        "SubItems/CheckInDayItem: CheckInDayItem/Title",  // "Day {0}"
        "SubItems/CheckInDayItem: CheckInDayItem/Num",
        "SubItems/CheckInOnlineItem: CheckInOnlineItem/Num",
        "SubItems/CheckInOnlineItem: CheckInOnlineItem/Time",  // "{0}min"
        "SubItems/CoinsItem: Coins/CoinsNum",
        "SubItems/Plate: Plate/Food/ProfitPop",
        "SubItems/Plate: Plate/LevelInfo/LevelLabel",
        "SubItems/QuickBuyBtn: QuickBuyBtn/BuyContent/LevelBadge/LevelLabel",
        "SubItems/QuickBuyBtn: QuickBuyBtn/BuyContent/PriceLabel",
        "SubItems/QuickBuyBtn: QuickBuyBtn/BuyContent/NextBuyLabel",  // "Lv{1}: {0}% "
        "SubItems/SpeedUpBtn: SpeedUpBtn/TimeLabel",
        "SubItems/SpeedUpBtn: SpeedUpBtn/LevelBadge/LevelLabel",  // "lv.{0}"
        "SubItems/TrashItem: Trash/TrashMoney",
        // The simulated ad shows the ad network's own texts.
        "Windows/AdOverlay: AdOverlay/Title",
        "Windows/AdOverlay: AdOverlay/NetworkName",
        "Windows/AdOverlay: AdOverlay/CountdownRing/Countdown",
        "Windows/HintView: HintView/Content/HintLabel",  // the hint texts, by key
        "Windows/LevelUpView: LevelUpView/Content/Star/LevelLabel",
        "Windows/MainView: MainView/TopBar/AvatorItem/PlayerLevelLabel",  // "lv.{0}"
        "Windows/MainView: MainView/TopBar/AvatorItem/CashLabel",
        "Windows/MainView: MainView/Money/MoneyText",
        "Windows/MainView: MainView/Money/ProfitText",  // "{0}/s" reads the same everywhere
        "Windows/OfflineView: OfflineView/Content/TimeLabel",
        "Windows/OfflineView: OfflineView/Content/RewardBg/RewardLabel",
        "Windows/RewardView: RewardView/Content/RewardNumber",
        "Windows/RewardView: RewardView/Content/ExtraLabel",
        "Windows/SettingView: SettingView/Content/PlayerCard/IdLabel",     // "ID:{0}"
        "Windows/SettingView: SettingView/Content/PlayerCard/LevelLabel",  // "lv.{0}"
        "Windows/SettingView: SettingView/Content/MusicBtn/MusicLabel",    // "ON" / "OFF"
        "Windows/SettingView: SettingView/Content/SoundBtn/SoundLabel",
        "Windows/SettingView: SettingView/Content/AccessPanel/MusicVolumeLabel",  // "70%"
        "Windows/SettingView: SettingView/Content/AccessPanel/SoundVolumeLabel",
        "Windows/SettingView: SettingView/Content/AccessPanel/ReducedMotionBtn/ReducedMotionLabel",
        "Windows/SettingView: SettingView/Content/AccessPanel/KeepOpenBtn/KeepOpenLabel",
        "Windows/SettingView: SettingView/Content/AccessPanel/TextSizeLabel",  // "125%"
        "Windows/SettingView: SettingView/Content/LanguageList/LanguageLabel",  // the language's own name
        "Windows/SettingView: SettingView/Content/InviteCodeLabel",
        "Windows/SettingView: SettingView/Content/VersionLabel",
        "Windows/SpeedUpView: SpeedUpView/Content/DescLabel",  // "Speed x{0} in {1} mins"
        "Windows/SpeedUpView: SpeedUpView/Content/TimeBarBg/TimeLabel",
        "Windows/UnlockFoodView: UnlockFoodView/Content/LevelLabel",  // "Lv.{0}"
        "Windows/UnlockFoodView: UnlockFoodView/Content/RewardLabel",
    };
    return labels;
}

// Takes the key of the first UILocalize component. An empty result stands both for an object
// without that component and for a component whose key is empty; the template test treats the two
// alike.
std::string KeyOf(const json& object) {
    for (const auto& c : object.value("components", json::array())) {
        if (c.value("type", "") == "UILocalize") return c.value("key", "");
    }
    return {};
}

bool Has(const json& object, const char* type) {
    for (const auto& c : object.value("components", json::array())) {
        if (c.value("type", "") == type) return true;
    }
    return false;
}

// A mark such as "✕" or "▼": no letter and no digit, nothing to translate.
bool IsMark(const std::string& text) {
    // The test goes byte by byte. "✕" is the UTF-8 bytes E2 9C 95, none of them alphanumeric in
    // the default C locale, so it passes, while "OK" or "7" does not. An empty text passes as
    // well. The cast is needed because isalnum is undefined for negative char values.
    return std::none_of(text.begin(), text.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
}

// The slots "{0}", "{1}", ... a text has, and its colour markup, in order.
std::vector<std::string> Slots(const std::string& text) {
    // The three alternatives are a numbered slot, a colour opener of six hex digits and the colour
    // closer "[-]". Something like "{a}" is not a slot and is ignored, which agrees with what Fill
    // leaves untouched.
    static const std::regex slot(R"(\{[0-9]+\}|\[[0-9A-Fa-f]{6}\]|\[-\])");
    std::vector<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), slot); it != std::sregex_iterator(); ++it) found.push_back(it->str());
    // Sorting lets a translation put its slots in another order: "Lv{1}: {0}% " gives {0}, {1},
    // the same as a text that names {0} first. Repeats are kept, so a slot used twice in English
    // has to be used twice in the translation.
    std::sort(found.begin(), found.end());
    return found;
}

// Walks the JSON of each template from its root and sorts each UILabel into one of three groups:
// filled by code, a bare mark, or keyed. Keyed labels are then looked up in the table. The
// templates are read as plain data, so no window has to be opened.
TEST(ShippedLocalizationTest, EveryTemplateLabelHasAKeyInAllFiveLanguagesOrIsFilledByCode) {
    namespace fs = std::filesystem;
    std::set<std::string> codeFilledSeen;
    int keyed = 0;
    for (const char* folder : {"Windows", "SubItems"}) {
        for (const auto& entry : fs::directory_iterator(kResources + "/" + folder)) {
            if (entry.path().extension() != ".json") continue;
            const std::string name = std::string(folder) + "/" + entry.path().stem().string();
            std::ifstream in(entry.path());
            const json root = json::parse(in);
            // std::function gives the lambda a name it can call itself by. It returns void because
            // the ASSERT macros need that; a failed ASSERT leaves just the current call, so the
            // walk skips that object's children and goes on with its siblings.
            std::function<void(const json&, const json*, const std::string&)> walk = [&](const json& o, const json* parent,
                                                                                    const std::string& path) {
                const std::string here = path.empty() ? o.value("name", "?") : path + "/" + o.value("name", "?");
                for (const auto& c : o.value("components", json::array())) {
                    if (c.value("type", "") != "UILabel") continue;
                    const std::string where = name + ": " + here;
                    const std::string text = c.value("text", "");
                    // A text field's placeholder has its key on the field.
                    std::string key = KeyOf(o);
                    // The key is borrowed from the direct parent alone, and only if that parent is
                    // a UIInput. A label nested deeper inside a field would need a key of its own.
                    if (key.empty() && parent && Has(*parent, "UIInput")) key = KeyOf(*parent);
                    if (CodeFilled().count(where)) {
                        codeFilledSeen.insert(where);
                        // Asks for the object's own key and not the borrowed one. If a label had
                        // both a key and code that sets its text, a language switch and that code
                        // would compete for the same label.
                        EXPECT_TRUE(KeyOf(o).empty()) << where << " is filled by code, yet carries a key";
                        continue;
                    }
                    if (key.empty()) {
                        EXPECT_TRUE(IsMark(text)) << where << " (\"" << text << "\") has no key and is not filled by code";
                        continue;
                    }
                    ++keyed;
                    // rfind with start position 0 can match only at the beginning, so a result of
                    // 0 means "starts with". Together with the ".prefab_" check this pins the
                    // shape of keys that belong to templates.
                    EXPECT_EQ(key.rfind("Assets/Resources/Window/", 0), 0u) << where << ": " << key;
                    EXPECT_NE(key.find(".prefab_"), std::string::npos) << where << ": " << key;
                    auto row = Table().find(key);
                    // This must be an ASSERT, since the lines below dereference the row. The size
                    // check after it protects the loop over five columns in the same way.
                    ASSERT_NE(row, Table().end()) << where << ": the table has no row " << key;
                    ASSERT_EQ(row->second.size(), 5u) << key;
                    for (std::size_t l = 0; l < 5; ++l) EXPECT_FALSE(row->second[l].empty()) << key << " in " << kLanguages[l];
                    // The template reads as the game shows it in English.
                    if (!Has(o, "UIInput") && !(parent && Has(*parent, "UIInput"))) {
                        // Compares the text stored in the template with the English column, so an
                        // edit to one without the other fails. Labels on or directly under a text
                        // field are exempt, though their key and its five texts were still checked
                        // above.
                        EXPECT_EQ(text, row->second[0]) << where;
                    }
                }
                // value() returns a copy of the children, which the loop keeps alive until it
                // ends. The parent pointer handed down refers to the object of the current call,
                // so it is good for the nested walk and must not be stored.
                for (const auto& child : o.value("children", json::array())) walk(child, &o, here);
            };
            walk(root, nullptr, "");
        }
    }
    // The opposite direction: an entry whose object was renamed, moved or deleted was never seen
    // during the walk and fails here, so the list can't collect stale paths.
    for (const std::string& listed : CodeFilled()) EXPECT_TRUE(codeFilledSeen.count(listed)) << "no such label: " << listed;
    // A floor against an empty pass: if the folders held no templates or the walk found no keyed
    // labels, the checks above would never run.
    EXPECT_GT(keyed, 50);
}

TEST(ShippedLocalizationTest, TextsTheCodeBuildsKeepTheirEnglishAndEveryTranslationItsSlots) {
    // Each pair ties a table key to the English constant in the code. A changed constant needs the
    // same change in the English column, and a new text built by code needs a pair here to be
    // covered.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {TextKey::PlayerLevel, AvatorItem::LevelStr},
        {TextKey::NextBuyShare, QuickBuyBtn::NEXT_BUY_STRING},
        {TextKey::UnlockLevel, UnlockByLevelBtn::LEVEL_FORMAT},
        {TextKey::SettingUserId, SettingView::userId},
        {TextKey::SettingLevel, SettingView::levelStr},
        {TextKey::SettingOn, SettingView::onStr},
        {TextKey::SettingOff, SettingView::offStr},
        {TextKey::CheckInDayNumber, CheckInView::DAY_TITLE},
        {TextKey::OnlineTime, std::string(CommonStr::OnlineTime)},
        {TextKey::SpeedUpDesc, SpeedUpView::DESC_FORMAT},
        {TextKey::UnlockFoodLevel, UnlockFoodView::LEVEL_FORMAT},
        {TextKey::SpinRemainingTimes, std::string(CommonStr::SpinRemainingTimesStr)},
        {TextKey::InvestLeftTimes, InvestItem::LEFT_TIMES_FORMAT},
        {TextKey::SpinItemMoney, std::string(CommonStr::SpinItemMoneyDes)},
        {TextKey::MysteriousBoxRemainingTimes, MysteriousView::remainingTimesStr},
        {TextKey::MysteriousBoxResetAt, MysteriousView::resetTimeStr},
        {TextKey::MilestoneTopLevel, MilestonBtn::LEVEL_FORMAT},
        {TextKey::MilestoneBarLevel, MilestoneView::LEVEL_FORMAT},
        {HintStr::KeyOf(HintStr::InvestRewardDoneStr), HintStr::InvestRewardDoneStr},
        {HintStr::KeyOf(HintStr::InvestSuccessfullyStr), HintStr::InvestSuccessfullyStr},
        {HintStr::KeyOf(HintStr::InvestDoingStr), HintStr::InvestDoingStr},
        {HintStr::KeyOf(HintStr::InvestAdsStr), HintStr::InvestAdsStr},
        {HintStr::KeyOf(HintStr::NotEmptyPlateStr), HintStr::NotEmptyPlateStr},
        {HintStr::KeyOf(HintStr::HighestLevelStr), HintStr::HighestLevelStr},
        {HintStr::KeyOf(HintStr::NoVideoStr), HintStr::NoVideoStr},
        {HintStr::KeyOf(HintStr::EmailInvalid), HintStr::EmailInvalid},
        {HintStr::KeyOf(HintStr::RedeemLimit), HintStr::RedeemLimit},
        {HintStr::KeyOf(HintStr::RedeemApproved), HintStr::RedeemApproved},
        {HintStr::KeyOf(HintStr::NetworkError), HintStr::NetworkError},
        {HintStr::KeyOf(HintStr::InputInvitationCodeSuccess), HintStr::InputInvitationCodeSuccess},
        {HintStr::KeyOf(HintStr::InputInvitationCodeFail), HintStr::InputInvitationCodeFail},
        {HintStr::KeyOf(HintStr::Quick_Buy_Tips), HintStr::Quick_Buy_Tips},
        {HintStr::KeyOf(HintStr::MuteKeyHint), HintStr::MuteKeyHint},
        {HintStr::KeyOf(HintStr::FullScreenKeyHint), HintStr::FullScreenKeyHint},
    };
    std::set<std::string> keys;
    for (const auto& [key, english] : cases) {
        // insert reports false in its second member when the key is already in the set. Two
        // different texts under one key could not both match the single English cell.
        EXPECT_TRUE(keys.insert(key).second) << "two texts share " << key;
        auto row = Table().find(key);
        ASSERT_NE(row, Table().end()) << "the table has no row for \"" << english << "\" (" << key << ")";
        EXPECT_EQ(row->second.at(0), english) << key;
    }
    // A text that is not one of the known hints yields an empty key rather than an error, so the
    // caller can tell that there is nothing to look up.
    EXPECT_EQ(HintStr::KeyOf("a text of the server"), "");
    // A translation that loses "{0}" or a colour would show the wrong thing; every row keeps them.
    for (const auto& [key, texts] : Table()) {
        ASSERT_EQ(texts.size(), 5u) << key;
        // Starts at 1 because English is the reference. If a translation of "Lv{1}: {0}% " dropped
        // the share, its slots would be {1} against {0}, {1}, and the row would fail with its key
        // and language named.
        for (std::size_t l = 1; l < 5; ++l) EXPECT_EQ(Slots(texts[l]), Slots(texts[0])) << key << " in " << kLanguages[l];
    }
}

TEST(ShippedLocalizationTest, FormatsFillTheirSlotsAndLeaveTheRestAlone) {
    struct Case {
        std::string format;
        std::vector<std::string> args;
        std::string expected;
    };
    // The number in a slot is an index into the arguments, not a running count: for "Lv{1}: {0}% "
    // with "25" and "4", {1} takes "4" and {0} takes "25". The later rows fix the edge cases,
    // where braces without a valid index and slots beyond the arguments come out unchanged.
    const std::vector<Case> cases = {
        {"lv.{0}", {"7"}, "lv.7"},
        {"Lv{1}: {0}% ", {"25", "4"}, "Lv4: 25% "},
        {"{0} and {0}", {"x"}, "x and x"},
        {"[FFFFFF]Speed x{0} in [-][1DCC4E]{1} mins[-]", {"2", "5"}, "[FFFFFF]Speed x2 in [-][1DCC4E]5 mins[-]"},
        {"{1} missing", {"only"}, "{1} missing"},  // a slot without an argument stays visible
        {"{a} {} {", {"x"}, "{a} {} {"},
        {"ID:{0}", {"{1}"}, "ID:{1}"},  // an argument is not filled again
    };
    for (const auto& c : cases) EXPECT_EQ(Localization::Fill(c.format, c.args), c.expected) << c.format;
    // With a key the table doesn't hold, Format falls back to the English format it was given and
    // still fills the slots, so the player reads "ID:5" and not a bare key.
    EXPECT_EQ(Localization::Format("no such key", "ID:{0}", {"5"}), "ID:5");
}

// The booted game on the main screen.
class LanguageSwitchTest : public ::testing::Test {
protected:
    // 1/64 is exact in binary floating point, so summed frame times pick up no rounding error: 64
    // frames make exactly one second.
    static constexpr double kFrame = 1.0 / 64.0;

    void SetUp() override { BootToMainView(); }
    // Kept apart from SetUp because the restart tests boot a second time within one test. In SetUp
    // a failed ASSERT here keeps the test body from running; called from a test body, it ends just
    // this function.
    void BootToMainView() {
        engine::UIEventSystem::Install();
        testing_support::MarkGuideDone();
        world.Boot();
        world.StepSeconds(3.2, kFrame);
        ASSERT_TRUE(GameUIUtils::HasShowWindow(WindowID::MainView));
    }
    // Gives null when the window has no object of that name or the object has no label. The checks
    // below use the result directly, so the names they pass must match the templates.
    static engine::UILabel* Label(WindowID id, const std::string& name) {
        GameObject* o = testing_support::FindInWindow(id, name);
        return o ? o->GetComponent<engine::UILabel>() : nullptr;
    }
    // The labels a player sees in the window.
    static std::vector<engine::UILabel*> VisibleLabels(WindowID id) {
        std::vector<engine::UILabel*> labels;
        GameObject* root = GameObject::Find(WindowIDName(id));
        std::function<void(GameObject&)> walk = [&](GameObject& o) {
            // An inactive object hides its whole subtree, so the walk stops there. Checking
            // activeSelf is enough, because each object is reached through parents that have
            // already passed the same check.
            if (!o.activeSelf()) return;
            if (auto* l = o.GetComponent<engine::UILabel>(); l && l->enabled && !l->text.empty()) labels.push_back(l);
            for (const auto& child : o.children()) walk(*child);
        };
        // A window that isn't there adds no labels instead of failing; the count asserted in the
        // test below guards against comparing next to nothing.
        if (root) walk(*root);
        return labels;
    }

    testing_support::TestWorld world;
};

// Records the English texts of three windows, then switches through the other languages and
// compares each visible label with the table. No frame is stepped after a switch, so the new text
// has to be in place when SetLanguage returns, and running numbers such as the money can't change
// in between.
TEST_F(LanguageSwitchTest, EveryVisibleLabelOfTheMainViewAndAnOpenDialogFollowsTheSwitch) {
    GameUIUtils::ShowWindow(WindowID::SpeedUpView);
    HintHelper::ShowHintView(HintStr::NotEmptyPlateStr);
    world.Step(2, kFrame);
    const std::vector<WindowID> windows = {WindowID::MainView, WindowID::SpeedUpView, WindowID::HintView};
    // The labels themselves are the keys, which works because the windows stay open for the whole
    // test. Closing or rebuilding one in the loop would leave dangling pointers here.
    std::map<engine::UILabel*, std::string> english;
    for (WindowID id : windows) {
        for (engine::UILabel* l : VisibleLabels(id)) english[l] = l->text;
    }
    ASSERT_GT(english.size(), 10u);

    for (std::size_t language = 1; language < kLanguages.size(); ++language) {
        ASSERT_TRUE(Localization::SetLanguage(kLanguages[language]));
        int changed = 0;
        for (WindowID id : windows) {
            for (engine::UILabel* l : VisibleLabels(id)) {
                const std::string& name = l->gameObject().name;
                auto* localize = l->gameObject().GetComponent<UILocalize>();
                // Two Latin letters in a row count as a word. "3/s" or "1.5K" may do without a
                // key, while "5min" would fail and needs a UILocalize so that it can follow the
                // language.
                if (!localize || localize->key.empty()) {
                    // Numbers, amounts and times: nothing that reads as a word.
                    EXPECT_FALSE(std::regex_search(l->text, std::regex("[A-Za-z]{2}"))) << name << " \"" << l->text << "\" has no key";
                    continue;
                }
                auto row = Table().find(localize->key);
                ASSERT_NE(row, Table().end()) << localize->key;
                // The component keeps its arguments beside the key, so a switch can refill the new
                // format with the same values. The expected text is built the same way from the
                // table row, not from what the label showed before.
                EXPECT_EQ(l->text, Localization::Fill(row->second[language], localize->args)) << name << " in " << kLanguages[language];
                // Some words are the same in two languages, so a change is demanded only where the
                // table's texts differ. The count then makes sure that enough labels really
                // changed in each language.
                if (row->second[language] != row->second[0]) {
                    EXPECT_NE(l->text, english[l]) << name << " in " << kLanguages[language];
                    ++changed;
                }
            }
        }
        EXPECT_GE(changed, 6) << kLanguages[language];
    }
    // Spot checks a player would read in French.
    EXPECT_EQ(Label(WindowID::MainView, "MapBtnLabel")->text, "Carte");
    // A filled slot: "lv.{0}" with argument 1 becomes "niv.1", so the word is translated and the
    // number survives.
    EXPECT_EQ(Label(WindowID::MainView, "PlayerLevelLabel")->text, "niv.1");
    EXPECT_EQ(Label(WindowID::SpeedUpView, "Title")->text, "Accélérer");
    // French puts a no-break space before the exclamation mark. The comparison is exact, so an
    // ordinary space in the table would fail here.
    EXPECT_EQ(Label(WindowID::HintView, "HintLabel")->text, "Plus aucune assiette libre\u00a0!");
    ASSERT_TRUE(Localization::SetLanguage("English"));
    // Going back must restore the recorded texts exactly, which also shows that four switches in a
    // row lost no arguments.
    for (const auto& [label, text] : english) EXPECT_EQ(label->text, text) << label->gameObject().name;
}

// Makes the choice by tapping, as a player would, then follows it through three places: the labels
// on screen, the saved preference and the next boot.
TEST_F(LanguageSwitchTest, TheDropDownShowsOwnNamesAndTheChoiceOutlivesTheRun) {
    EXPECT_EQ(Label(WindowID::MainView, "MapBtnLabel")->text, "Map");
    GameUIUtils::ShowWindow(WindowID::SettingView);
    world.Step(20, kFrame);
    auto* list = testing_support::FindInWindow(WindowID::SettingView, "LanguageList")->GetComponent<engine::UIPopupList>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(Label(WindowID::SettingView, "LanguageLabel")->text, "English");
    testing_support::Tap(world, &list->gameObject(), kFrame);
    ASSERT_TRUE(list->isOpen());
    std::vector<std::string> shown;
    for (std::size_t i = 0; i < list->items.size(); ++i) {
        // The open list names its rows "Item 0", "Item 1" and so on, in the order of items, so the
        // index found here is also the language's index in kLanguages.
        shown.push_back(list->listObject()->FindChild("Item " + std::to_string(i))->GetComponent<engine::UILabel>()->text);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"English", "Italiano", "Deutsch", "Español", "Français"}));
    // Index 2 is German in kLanguages, and its row reads "Deutsch".
    GameObject* german = list->listObject()->FindChild("Item 2");
    testing_support::Tap(world, german, kFrame, "Deutsch");

    // The list's value is the column name "German", which is also what gets saved, while the label
    // shows the language's own name. Saving the shown name instead would store a language the
    // table has no column for.
    EXPECT_EQ(list->value(), "German");
    EXPECT_EQ(Label(WindowID::SettingView, "LanguageLabel")->text, "Deutsch");
    EXPECT_EQ(Label(WindowID::SettingView, "Title")->text, "Einstellungen");
    EXPECT_EQ(Label(WindowID::SettingView, SettingView::MUSIC_LABEL)->text, "AN");
    // The main view lies under the open dialog and must change as well, without being reopened.
    EXPECT_EQ(Label(WindowID::MainView, "MapBtnLabel")->text, "Karte");
    EXPECT_EQ(LocalPrefsManager::Instance().GameLanguage(), "German");

    // The restart has to keep the saved preferences, as the next checks depend on them. The list
    // and row pointers from before belong to the old run, so labels are looked up afresh from here
    // on.
    world.Restart(false);
    BootToMainView();
    EXPECT_EQ(Localization::language(), "German");
    EXPECT_EQ(Label(WindowID::MainView, "MapBtnLabel")->text, "Karte");
    GameUIUtils::ShowWindow(WindowID::SettingView);
    world.Step(20, kFrame);
    EXPECT_EQ(Label(WindowID::SettingView, "LanguageLabel")->text, "Deutsch");
    EXPECT_EQ(Label(WindowID::SettingView, "EmailCaption")->text, "E-Mail");
}

// Writes the name straight into the preferences, past SetLanguage, so that the next boot meets a
// language without a column. It must still come up with readable texts, those of the first column.
TEST_F(LanguageSwitchTest, ASavedLanguageTheTableNoLongerOffersLeavesTheFirstColumn) {
    LocalPrefsManager::Instance().SetGameLanguage("Klingon");
    world.Restart(false);
    BootToMainView();
    EXPECT_EQ(Localization::language(), "English");
    EXPECT_EQ(Label(WindowID::MainView, "MapBtnLabel")->text, "Map");
}

}  // namespace
