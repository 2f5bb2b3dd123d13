// The cash-out window in the booted game against the dev server, through taps: the conditions
// of an option, the redeem request and what its answer does, and the faults of a button that
// does not wait for its answer or a window judged against a stale balance.
#include "Input.h"
#include "ServerGameTest.h"

#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "game/economy/CashDataManager.h"
#include "game/features/redeem/RedeemItem.h"
#include "game/features/redeem/RedeemView.h"
#include "game/persistence/LocalPrefsManager.h"
#include "game/registry/InstanceManager.h"
#include "game/ui/localization/Localization.h"
#include "game/ui/screen/CustomUISprite.h"
#include "game/ui/smallwindows/HintStr.h"
#include "game/ui/smallwindows/HintView.h"

#include <gtest/gtest.h>

namespace {

using testing_support::FindInWindow;

// Served counts requests by this route and AddFault sets a forced status on it, so a wrong path
// here would leave both looking at some other request.
constexpr const char* kRedeemRoute = "/protected/zr_game_acts/zestrix/redeem/verify";

// Three options: a once-only one that needs dish level 10, and two repeatable ones, the last of
// an amount with no attribution event.
constexpr const char* kRedeemTable =
    "redeem_id,redeem_money_num,redeem_coins_num,redeem_food_level_limited,redeem_get_limited\n"
    "int,double,int,int,int\n"
    "1,0.15,1000,10,1\n"
    "2,0.5,500,1,0\n"
    "3,2,300,1,0\n";

// Fixture for the tests below. A test first calls OpenWith, then taps options and the button, lets
// PumpIdle bring in the answer, and compares three sources: the parts of the window, the player's
// stored state, and the server's own count of redemptions.
class RedeemViewTest : public testing_support::ServerGameTest {
protected:
    static void SetUpTestSuite() {
        // The same three options are given twice, to the server and to the client as a table. Id,
        // money, coins and the once flag must agree in both, or the window would judge an option
        // differently from the server. The dish level stands only in the client's table.
        StartSuite({{"RedeemOptions",
                     {{{"id", 1}, {"money", 0.15}, {"coins", 1000}, {"once", true}},
                      {{"id", 2}, {"money", 0.5}, {"coins", 500}, {"once", false}},
                      {{"id", 3}, {"money", 2}, {"coins", 300}, {"once", false}}}}},
                   {{"CSVChart/RedeemConfig.csv", kRedeemTable}});
    }
    static void TearDownTestSuite() { StopSuite(); }

    // A player with `balance` tokens, dish level `level` and (unless empty) a stored e-mail, in
    // the open cash-out window.
    void OpenWith(double balance, int level, const std::string& email = "player@example.com") {
        // Balance, level and e-mail are stored before the boot, so the game starts with them. An
        // empty e-mail is not written at all, which leaves the player without an address.
        auto& prefs = LocalPrefsManager::Instance();
        prefs.SetCurrentCash(balance);
        prefs.SetMaxFoodLevel(level);
        if (!email.empty()) prefs.SetEmailAddress(email);
        // A failed ASSERT returns from OpenWith only; the body of the calling test still runs on.
        ASSERT_TRUE(BootToMainView());
        Open(WindowID::RedeemView);
        ASSERT_TRUE(Shown(WindowID::RedeemView));
    }
    // The option items are made when the window opens, under the option table.
    static engine::GameObject* Item(int id) {
        // Looks the item up by name on each call, and gives null when the table or the item is not
        // there. Since opening the window makes the items, a pointer kept from before a reopening
        // must not be used again.
        auto* table = FindInWindow(WindowID::RedeemView, RedeemView::OPTION_TABLE);
        return table ? table->FindInChildren("RedeemItem" + std::to_string(id)) : nullptr;
    }
    void TapOption(int id) { testing_support::Tap(world, Item(id), kFrame, "option " + std::to_string(id)); }
    void TapRedeem() { TapPart(WindowID::RedeemView, RedeemView::REDEEM_BUTTON); }

    // Reads the manager and not the window's label, so a test can check the real balance and the
    // shown one separately.
    static double Balance() { return InstanceManager::Instance().CashDataManager()->CurrentOwnedCash(); }
    // Takes the label of the object itself, or of its child `part` when one is named. A missing
    // object or label gives a placeholder text, so the comparison fails with a readable message
    // instead of a null access.
    static std::string Text(engine::GameObject* object, const char* part = nullptr) {
        if (object && part) object = object->FindInChildren(part);
        auto* label = object ? object->GetComponent<engine::UILabel>() : nullptr;
        return label ? label->text : "(no label)";
    }
    static std::string Text(const char* part) {
        auto* object = FindInWindow(WindowID::RedeemView, part);
        auto* label = object ? object->GetComponent<engine::UILabel>() : nullptr;
        return label ? label->text : "(no label " + std::string(part) + ")";
    }
    // Asks for activeInHierarchy, so a part under a hidden parent counts as hidden too. A part
    // that is not found also gives false.
    static bool Active(const std::string& part) {
        auto* object = FindInWindow(WindowID::RedeemView, part);
        return object && object->activeInHierarchy();
    }
    // Grey is read from the shader the button's sprite draws with. A missing button or sprite
    // gives false, the same as a coloured one.
    static bool RedeemButtonGrey() {
        auto* object = FindInWindow(WindowID::RedeemView, RedeemView::REDEEM_BUTTON);
        auto* sprite = object ? object->GetComponent<CustomUISprite>() : nullptr;
        return sprite && sprite->DrawMaterial().shader == CustomUISprite::GRAY_SHADER;
    }
    // The option item's mark (`Chosen` or `Disabled`).
    static bool Mark(int id, const char* mark) {
        // Uses the mark's own switch, activeSelf, whatever the state of its parents; a missing
        // item or mark gives false.
        auto* item = Item(id);
        auto* object = item ? item->FindInChildren(mark) : nullptr;
        return object && object->activeSelf();
    }
    static std::string HintText() {
        auto* object = FindInWindow(WindowID::HintView, HintView::LABEL);
        return object ? object->GetComponent<engine::UILabel>()->text : "(no hint)";
    }
    // Asks the server how many redemptions it holds for the current user. The default of -1 keeps
    // a user record without that field apart from a true count of 0.
    std::int64_t Redemptions() const {
        return server->User(LocalPrefsManager::Instance().UserId()).value("redemptions", std::int64_t{-1});
    }
};

TEST_F(RedeemViewTest, OptionsShowTheirAmountsInTableOrderAndNothingIsChosenAtFirst) {
    OpenWith(1200, 10);
    EXPECT_EQ(Text("CashLabel"), "1200");
    // In table order, so the amount of option id is at id - 1. The text carries no padding zeros:
    // 0.5 gives $0.5 and 2 gives $2.
    const char* amounts[] = {"$0.15", "$0.5", "$2"};
    for (int id = 1; id <= 3; ++id) {
        auto* item = Item(id);
        ASSERT_NE(item, nullptr) << id;
        EXPECT_EQ(item->FindInChildren("MoneyLabel")->GetComponent<engine::UILabel>()->text, amounts[id - 1]);
        EXPECT_FALSE(Mark(id, "Chosen"));
        EXPECT_FALSE(Mark(id, "Disabled"));
    }
    // With 1200 tokens and dish level 10 the player meets all three options, so the button is grey
    // only because none is chosen.
    EXPECT_TRUE(RedeemButtonGrey());
    EXPECT_FALSE(Active("TokenCostLabel"));
    EXPECT_FALSE(Active("FoodCondition"));
}

TEST_F(RedeemViewTest, TooFewTokensShowTheCostInRedAndTheButtonSendsNothing) {
    // Level 10 meets option 1, and 900 tokens against a cost of 1000 is the one condition that
    // fails.
    OpenWith(900, 10);
    TapOption(1);
    EXPECT_TRUE(Mark(1, "Chosen"));
    // The number has its own colour tag when the balance is too small. When it is enough, the
    // whole line sits in one tag, as the next test expects.
    EXPECT_EQ(Text("TokenCostLabel"), "[5A3A22]Tokens Required : [-][B3261E]1000[-]");
    EXPECT_FALSE(Active("FoodCondition"));
    EXPECT_TRUE(RedeemButtonGrey());
    // Approved and refused answers are added up, since either would prove that a request went out.
    // The server runs for the whole suite, so the count is compared with its earlier value and not
    // with 0.
    const auto before = server->Served("POST", kRedeemRoute, 200) + server->Served("POST", kRedeemRoute, 409);
    TapRedeem();
    // Without this wait a request sent by mistake might still be under way when the counts are
    // read.
    ASSERT_TRUE(PumpIdle());
    EXPECT_EQ(server->Served("POST", kRedeemRoute, 200) + server->Served("POST", kRedeemRoute, 409), before);
    EXPECT_EQ(Redemptions(), 0);
    EXPECT_DOUBLE_EQ(Balance(), 900);
    EXPECT_FALSE(world.log().Contains("CASH_OUT"));
}

TEST_F(RedeemViewTest, ALowDishLevelShowsTheConditionTheLevelAndTheBar) {
    // 1200 tokens cover the cost of 1000, so only the level fails: 7 of the 10 needed, which fills
    // the bar to 0.7.
    OpenWith(1200, 7);
    TapOption(1);
    EXPECT_EQ(Text("TokenCostLabel"), "[5A3A22]Tokens Required : 1000[-]");
    EXPECT_TRUE(Active("FoodCondition"));
    EXPECT_EQ(Text("ConditionLabel"), "Food level should reach 10");
    EXPECT_EQ(Text("LevelLabel"), "7/10");
    EXPECT_FLOAT_EQ(FindInWindow(WindowID::RedeemView, "LevelBar")->GetComponent<engine::UISprite>()->fillAmount, 0.7f);
    EXPECT_TRUE(RedeemButtonGrey());
    // An option the player meets hides the condition line again and allows the redeem.
    TapOption(2);
    EXPECT_FALSE(Mark(1, "Chosen"));
    EXPECT_TRUE(Mark(2, "Chosen"));
    EXPECT_FALSE(Active("FoodCondition"));
    EXPECT_FALSE(RedeemButtonGrey());
}

TEST_F(RedeemViewTest, AnApprovedOnceOnlyOptionIsDisabledAtOnceAndInTheNextOpening) {
    OpenWith(1500, 10);
    TapOption(1);
    ASSERT_FALSE(RedeemButtonGrey());
    TapRedeem();
    ASSERT_TRUE(PumpIdle());
    // 1500 less the 1000 of option 1.
    EXPECT_DOUBLE_EQ(Balance(), 500);
    EXPECT_EQ(Text("CashLabel"), "500") << "the window shows what is left";
    EXPECT_EQ(LocalPrefsManager::Instance().RedeemRecord(), local_prefs::IdList{1});
    EXPECT_TRUE(Mark(1, "Disabled"));
    EXPECT_FALSE(Mark(1, "Chosen"));
    EXPECT_TRUE(RedeemButtonGrey()) << "nothing is chosen after a redeem";
    EXPECT_EQ(Redemptions(), 1);
    EXPECT_EQ(world.log().Count("EventTrace CASH_OUT_015"), 1u);
    ASSERT_TRUE(Shown(WindowID::HintView)) << "the tokens do not just drop";
    EXPECT_EQ(HintText(), HintStr::RedeemApproved);

    GameUIUtils::CloseWindow(WindowID::RedeemView);
    // Gives the closing window time to go, so the next Open builds its items anew and the disabled
    // mark has to come from the stored record.
    world.StepSeconds(0.5, kFrame);
    Open(WindowID::RedeemView);
    EXPECT_TRUE(Mark(1, "Disabled"));
    TapOption(1);
    ASSERT_TRUE(Shown(WindowID::HintView));
    // The approval used this same hint window, so the text is what tells the limit hint from the
    // earlier one.
    EXPECT_EQ(FindInWindow(WindowID::HintView, HintView::LABEL)->GetComponent<engine::UILabel>()->text, HintStr::RedeemLimit);
    EXPECT_FALSE(Mark(1, "Chosen"));
    EXPECT_FALSE(Active("TokenCostLabel")) << "a disabled option is not chosen";
}

TEST_F(RedeemViewTest, EachApprovedAmountReportsItsAttributionEventAndTwoReportsNone) {
    struct Case {
        int option;
        const char* event;  // null: none
    };
    OpenWith(5000, 10);
    for (const Case c : {Case{2, "EventTrace CASH_OUT_05"}, Case{3, nullptr}}) {
        // Cleared in each round, so a count of 1 belongs to this option alone.
        world.log().Clear();
        // A redeem leaves nothing chosen, so each round has to choose its option again.
        TapOption(c.option);
        TapRedeem();
        ASSERT_TRUE(PumpIdle());
        if (c.event) EXPECT_EQ(world.log().Count(c.event), 1u) << c.option;
        else EXPECT_FALSE(world.log().Contains("EventTrace CASH_OUT")) << c.option;
    }
    EXPECT_DOUBLE_EQ(Balance(), 5000 - 500 - 300);
    EXPECT_TRUE(LocalPrefsManager::Instance().RedeemRecord().empty()) << "repeatable options are not recorded";
}

TEST_F(RedeemViewTest, AnApprovalIsConfirmedInThePlayersLanguage) {
    struct Case {
        const char* language;
        const char* hint;
    };
    const Case cases[] = {
        {"German", "Auszahlung genehmigt! Sie geht an deine E-Mail-Adresse."},
        {"French", "Encaissement approuv\u00e9\u00a0! Il sera envoy\u00e9 \u00e0 ton adresse e-mail."},
        {"Italy", "Incasso approvato! Arriver\u00e0 alla tua e-mail."},
        {"Spanish", "\u00a1Cobro aprobado! Ir\u00e1 a tu correo."},
    };
    OpenWith(5000, 10);
    // Option 2 is repeatable, so one window serves all four rounds. Each language has its own
    // text, so a hint left over from the round before would not match.
    for (const Case& c : cases) {
        ASSERT_TRUE(Localization::SetLanguage(c.language));
        TapOption(2);
        TapRedeem();
        ASSERT_TRUE(PumpIdle());
        ASSERT_TRUE(Shown(WindowID::HintView)) << c.language;
        EXPECT_EQ(HintText(), c.hint) << c.language;
    }
    // Other tests compare English texts, so the language is set back before this one ends.
    ASSERT_TRUE(Localization::SetLanguage("English"));
    EXPECT_DOUBLE_EQ(Balance(), 5000 - 4 * 500);
}

TEST_F(RedeemViewTest, ARefusedRedeemChangesNothing) {
    OpenWith(1500, 10);
    // The balance and level meet option 1, so the refusal comes from this forced 409 alone.
    server->AddFault(kRedeemRoute, "status", 409);
    TapOption(1);
    TapRedeem();
    ASSERT_TRUE(PumpIdle());
    EXPECT_DOUBLE_EQ(Balance(), 1500);
    EXPECT_TRUE(LocalPrefsManager::Instance().RedeemRecord().empty());
    EXPECT_FALSE(Mark(1, "Disabled"));
    EXPECT_TRUE(Mark(1, "Chosen"));
    EXPECT_FALSE(RedeemButtonGrey()) << "the choice stands; the player may try again";
    EXPECT_FALSE(Shown(WindowID::HintView)) << "a refusal shows nothing";
    EXPECT_EQ(world.log().Count("EventTrace CASH_OUT_015"), 1u) << "reported when sent, whatever the answer";
}

// Each option says in words where it stands: the colours of the cost are not all a player sees.
TEST_F(RedeemViewTest, EveryOptionSaysWhereItStandsInWords) {
    struct Case {
        double balance;
        int level;
        const char* words[3];  // options 1, 2, 3
    };
    // Boots once with no tokens; the loop then sets the balance and level of each case in the
    // running game.
    OpenWith(0, 10);
    // The words follow from the table. Level 5 fails only option 1, which needs 10. With 400
    // tokens the costs of 1000 and 500 are out of reach, while 300 is not.
    for (const Case& c : {Case{1200, 10, {"Ready", "Ready", "Ready"}}, Case{1200, 5, {"Dish level too low", "Ready", "Ready"}},
                          Case{400, 10, {"Not enough tokens", "Not enough tokens", "Ready"}}}) {
        GameUIUtils::CloseWindow(WindowID::RedeemView);
        world.StepSeconds(0.4, kFrame);
        auto* cash = InstanceManager::Instance().CashDataManager();
        // Taking away the whole current balance first brings it to 0, so the amount added next is
        // exactly the balance of the case.
        cash->MinusOwnedCash(cash->CurrentOwnedCash());
        cash->AddOwnedCash(c.balance, "test");
        LocalPrefsManager::Instance().SetMaxFoodLevel(c.level);
        Open(WindowID::RedeemView);
        for (int id = 1; id <= 3; ++id) {
            EXPECT_EQ(Text(Item(id), RedeemItem::STATE_LABEL), c.words[id - 1]) << c.balance << " tokens, dish " << c.level << ", option " << id;
        }
    }
}

// While the request waits the chosen option says so; approved, a once-only option says it is
// redeemed and the others are judged against what is left; refused, it is ready again.
TEST_F(RedeemViewTest, AnOptionSaysPendingUntilTheAnswerThenRedeemedOrReadyAgain) {
    OpenWith(1200, 10);
    // Holds the answer back, so the pending state can be read before PumpIdle lets it in.
    server->SetDelayMs(300);
    TapOption(1);
    TapRedeem();
    EXPECT_EQ(Text(Item(1), RedeemItem::STATE_LABEL), "Pending");
    // Nothing is deducted while the request waits: option 2 is still judged against 1200 tokens,
    // not the 200 that will be left.
    EXPECT_EQ(Text(Item(2), RedeemItem::STATE_LABEL), "Ready");
    ASSERT_TRUE(PumpIdle());
    EXPECT_FALSE(Item(1)->FindInChildren(RedeemItem::STATE_LABEL)->activeSelf()) << "the disabled mark says it instead";
    EXPECT_TRUE(Mark(1, "Disabled"));
    EXPECT_EQ(Text(Item(1)->FindInChildren("DoneLabel")), "Redeemed");
    EXPECT_EQ(Text(Item(2), RedeemItem::STATE_LABEL), "Not enough tokens") << "200 tokens are left";
    EXPECT_EQ(Text(Item(3), RedeemItem::STATE_LABEL), "Not enough tokens");

    server->SetDelayMs(0);
    server->AddFault(kRedeemRoute, "status", 409);
    // 200 left plus 1000 makes 1200, enough for option 2 at 500. The window is then reopened so
    // that its options are judged against the new balance.
    InstanceManager::Instance().CashDataManager()->AddOwnedCash(1000, "test");
    GameUIUtils::CloseWindow(WindowID::RedeemView);
    world.StepSeconds(0.4, kFrame);
    Open(WindowID::RedeemView);
    TapOption(2);
    TapRedeem();
    EXPECT_EQ(Text(Item(2), RedeemItem::STATE_LABEL), "Pending");
    ASSERT_TRUE(PumpIdle());
    world.Step(2, kFrame);
    EXPECT_EQ(Text(Item(2), RedeemItem::STATE_LABEL), "Ready") << "refused: nothing changed";
}

TEST_F(RedeemViewTest, TwoTapsBeforeTheAnswerSendOneRequest) {
    // 1200 tokens would pay for option 2 twice, so the balance cannot be what stops the second
    // tap. Two requests would leave 200 and count 2 redemptions.
    OpenWith(1200, 10);
    server->SetDelayMs(300);
    TapOption(2);
    TapRedeem();
    TapRedeem();
    ASSERT_TRUE(PumpIdle());
    EXPECT_EQ(Redemptions(), 1);
    EXPECT_DOUBLE_EQ(Balance(), 700);
}

TEST_F(RedeemViewTest, TheNextChoiceIsJudgedAgainstTheBalanceLeftAfterARedeem) {
    // 800 covers option 2 once and leaves 300. Judged against the old 800, a second redeem of 500
    // would be let through.
    OpenWith(800, 10);
    TapOption(2);
    TapRedeem();
    ASSERT_TRUE(PumpIdle());
    ASSERT_DOUBLE_EQ(Balance(), 300);
    TapOption(2);
    EXPECT_EQ(Text("TokenCostLabel"), "[5A3A22]Tokens Required : [-][B3261E]500[-]");
    EXPECT_TRUE(RedeemButtonGrey());
    TapRedeem();
    ASSERT_TRUE(PumpIdle());
    EXPECT_EQ(Redemptions(), 1);
    EXPECT_DOUBLE_EQ(Balance(), 300) << "never below what is left";
}

TEST_F(RedeemViewTest, AnApprovalAfterTheWindowClosedIsStillDeductedAndRecorded) {
    OpenWith(1500, 10);
    server->SetDelayMs(300);
    TapOption(1);
    TapRedeem();
    // Closed while the delayed answer is still out, so the deduction, the record and the hint must
    // not depend on the window being there.
    GameUIUtils::CloseWindow(WindowID::RedeemView);
    world.StepSeconds(0.5, kFrame);  // the window is gone before the answer
    ASSERT_FALSE(Shown(WindowID::RedeemView));
    ASSERT_TRUE(PumpIdle());
    EXPECT_DOUBLE_EQ(Balance(), 500);
    EXPECT_EQ(LocalPrefsManager::Instance().RedeemRecord(), local_prefs::IdList{1});
    ASSERT_TRUE(Shown(WindowID::HintView)) << "confirmed though the window is gone";
    EXPECT_EQ(HintText(), HintStr::RedeemApproved);
    Open(WindowID::RedeemView);
    EXPECT_TRUE(Mark(1, "Disabled"));
    EXPECT_EQ(Text("CashLabel"), "500");
}

TEST_F(RedeemViewTest, WithoutAnEmailTheButtonOpensTheEmailWindowAndSendsNothing) {
    // 1500 tokens and level 10 meet option 2, so the missing address is the only thing that holds
    // the redeem back.
    OpenWith(1500, 10, "");
    TapOption(2);
    TapRedeem();
    world.StepSeconds(0.4, kFrame);
    EXPECT_TRUE(Shown(WindowID::EmailView));
    // Lets any request finish before the server's count is read, so the 0 means that none was
    // made.
    ASSERT_TRUE(PumpIdle());
    EXPECT_EQ(Redemptions(), 0);
    EXPECT_DOUBLE_EQ(Balance(), 1500);
}

}  // namespace
