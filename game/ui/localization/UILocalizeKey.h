/*
 * Holds compile-time names for localization keys, with no logic of its own. Each constant is a
 * complete key, so nothing has to be put together at run time. Several pairs of constants hold the
 * same string and so share one text. A constant can be renamed together with its uses, but
 * changing its string parts it from the labels and the table entries that carry the old key.
 */
#pragma once
// The localization keys of the windows' labels: "Assets/Resources/Window/" + window name +
// ".prefab_" + a running number or a word naming the text. The labels carry them as data; the
// constants name them for code and tests.

class UILocalizeKey {
public:
    // Example
    static constexpr const char* Example_KEY = "Assets/Resources/Window/Example.prefab_0";
    // Holds the same string as Example_KEY, so either constant leads to the same table entry.
    static constexpr const char* CheckInView_TITLE = "Assets/Resources/Window/Example.prefab_0";
    // MainView
    static constexpr const char* Free_COIN = "Assets/Resources/Window/MainView.prefab_0";
    // The number is a fixed part of the key and not a position in this list: a constant put in
    // between must leave the existing numbers as they are.
    static constexpr const char* NextBuy_FOOD = "Assets/Resources/Window/MainView.prefab_1";
    // TextKey holds MainView keys too, but they end in words such as NextBuyShare, so a new
    // running number here cannot collide with them.
    static constexpr const char* Level_GET = "Assets/Resources/Window/MainView.prefab_2";
    // InvestView
    static constexpr const char* Invest_TITLE = "Assets/Resources/Window/InvestView.prefab_0";
    // TextKey::InvestLeftTimes has the same InvestView prefix. A new ending must differ from those
    // in both classes, or two texts would fall on one key.
    static constexpr const char* InvestItem_NAME = "Assets/Resources/Window/InvestView.prefab_ItemName";
    // The name splits the word as IN_COME while the key has ItemIncome. Lookups see just the
    // string, so the name is no guide to its spelling or capitals.
    static constexpr const char* InvestItem_IN_COME = "Assets/Resources/Window/InvestView.prefab_ItemIncome";
    // Btn belongs to the key; leaving it out to match the constant's name would make a different
    // key.
    static constexpr const char* InvestItem_INVEST = "Assets/Resources/Window/InvestView.prefab_ItemInvestBtn";
    static constexpr const char* InvestItem_VIDEO = "Assets/Resources/Window/InvestView.prefab_ItemVideoBtn";
    // ShopView
    static constexpr const char* Shop_TITLE = "Assets/Resources/Window/ShopView.prefab_0";
    // SpeedUpView_SPEED holds this string too, so a new wording in the table shows in both uses.
    static constexpr const char* Shop_SPEED = "Assets/Resources/Window/ShopView.prefab_Speed";
    static constexpr const char* Shop_PROFIT = "Assets/Resources/Window/ShopView.prefab_Profit";
    // Equal to Shop_SPEED, but written out again instead of referring to it: editing one string
    // leaves the other on the old key. A text of its own for this use needs a new key in the table
    // and in the labels as well as here.
    static constexpr const char* SpeedUpView_SPEED = "Assets/Resources/Window/ShopView.prefab_Speed";
    // TaskView
    static constexpr const char* Task_TITLE = "Assets/Resources/Window/TaskView.prefab_0";
    static constexpr const char* Task_DAILY = "Assets/Resources/Window/TaskView.prefab_Daily";
    static constexpr const char* Task_ACHIEVEMENT = "Assets/Resources/Window/TaskView.prefab_Achievement";
    // MapView_REWARD is the same key, so the wording has to suit both uses.
    static constexpr const char* Task_REWARD = "Assets/Resources/Window/TaskView.prefab_Reward";
    // BallonView_RECEIVE is the same key, and a translation cannot tell the two uses apart.
    static constexpr const char* Task_RECEIVE = "Assets/Resources/Window/TaskView.prefab_Receive";
    // The seven daily keys end in 1 to 7 without leading zeros, and name and string carry the same
    // digit: Daily_DESE3 holds the key ending in DailyChallengeDesc3.
    static constexpr const char* Daily_DESE1 = "Assets/Resources/Window/TaskView.prefab_DailyChallengeDesc1";
    static constexpr const char* Daily_DESE2 = "Assets/Resources/Window/TaskView.prefab_DailyChallengeDesc2";
    static constexpr const char* Daily_DESE3 = "Assets/Resources/Window/TaskView.prefab_DailyChallengeDesc3";
    static constexpr const char* Daily_DESE4 = "Assets/Resources/Window/TaskView.prefab_DailyChallengeDesc4";
    static constexpr const char* Daily_DESE5 = "Assets/Resources/Window/TaskView.prefab_DailyChallengeDesc5";
    static constexpr const char* Daily_DESE6 = "Assets/Resources/Window/TaskView.prefab_DailyChallengeDesc6";
    // The run ends here. A key built for 8 has no constant, and a UILocalize given such a key
    // changes its label only if the table knows it or a fallback is set.
    static constexpr const char* Daily_DESE7 = "Assets/Resources/Window/TaskView.prefab_DailyChallengeDesc7";
    // Achievement keys carry a four-digit number, the same in name and string. They form four runs
    // by first digit: 1001 to 1023, 2001 to 2013, 3001 to 3010 and 4001 to 4009, which makes 55
    // keys.
    static constexpr const char* Achievement_DESE1001 = "Assets/Resources/Window/TaskView.prefab_Achievement1001";
    static constexpr const char* Achievement_DESE1002 = "Assets/Resources/Window/TaskView.prefab_Achievement1002";
    static constexpr const char* Achievement_DESE1003 = "Assets/Resources/Window/TaskView.prefab_Achievement1003";
    static constexpr const char* Achievement_DESE1004 = "Assets/Resources/Window/TaskView.prefab_Achievement1004";
    static constexpr const char* Achievement_DESE1005 = "Assets/Resources/Window/TaskView.prefab_Achievement1005";
    static constexpr const char* Achievement_DESE1006 = "Assets/Resources/Window/TaskView.prefab_Achievement1006";
    static constexpr const char* Achievement_DESE1007 = "Assets/Resources/Window/TaskView.prefab_Achievement1007";
    static constexpr const char* Achievement_DESE1008 = "Assets/Resources/Window/TaskView.prefab_Achievement1008";
    static constexpr const char* Achievement_DESE1009 = "Assets/Resources/Window/TaskView.prefab_Achievement1009";
    static constexpr const char* Achievement_DESE1010 = "Assets/Resources/Window/TaskView.prefab_Achievement1010";
    static constexpr const char* Achievement_DESE1011 = "Assets/Resources/Window/TaskView.prefab_Achievement1011";
    static constexpr const char* Achievement_DESE1012 = "Assets/Resources/Window/TaskView.prefab_Achievement1012";
    static constexpr const char* Achievement_DESE1013 = "Assets/Resources/Window/TaskView.prefab_Achievement1013";
    static constexpr const char* Achievement_DESE1014 = "Assets/Resources/Window/TaskView.prefab_Achievement1014";
    static constexpr const char* Achievement_DESE1015 = "Assets/Resources/Window/TaskView.prefab_Achievement1015";
    static constexpr const char* Achievement_DESE1016 = "Assets/Resources/Window/TaskView.prefab_Achievement1016";
    static constexpr const char* Achievement_DESE1017 = "Assets/Resources/Window/TaskView.prefab_Achievement1017";
    static constexpr const char* Achievement_DESE1018 = "Assets/Resources/Window/TaskView.prefab_Achievement1018";
    static constexpr const char* Achievement_DESE1019 = "Assets/Resources/Window/TaskView.prefab_Achievement1019";
    static constexpr const char* Achievement_DESE1020 = "Assets/Resources/Window/TaskView.prefab_Achievement1020";
    static constexpr const char* Achievement_DESE1021 = "Assets/Resources/Window/TaskView.prefab_Achievement1021";
    static constexpr const char* Achievement_DESE1022 = "Assets/Resources/Window/TaskView.prefab_Achievement1022";
    // The numbers jump from here to 2001, so code that walks the keys cannot just count upward:
    // 1024 has no constant.
    static constexpr const char* Achievement_DESE1023 = "Assets/Resources/Window/TaskView.prefab_Achievement1023";
    // Counting starts again at 001 after the first digit, so a place in the list does not give the
    // number: the 24th achievement key is 2001, not 1024.
    static constexpr const char* Achievement_DESE2001 = "Assets/Resources/Window/TaskView.prefab_Achievement2001";
    static constexpr const char* Achievement_DESE2002 = "Assets/Resources/Window/TaskView.prefab_Achievement2002";
    static constexpr const char* Achievement_DESE2003 = "Assets/Resources/Window/TaskView.prefab_Achievement2003";
    static constexpr const char* Achievement_DESE2004 = "Assets/Resources/Window/TaskView.prefab_Achievement2004";
    static constexpr const char* Achievement_DESE2005 = "Assets/Resources/Window/TaskView.prefab_Achievement2005";
    static constexpr const char* Achievement_DESE2006 = "Assets/Resources/Window/TaskView.prefab_Achievement2006";
    static constexpr const char* Achievement_DESE2007 = "Assets/Resources/Window/TaskView.prefab_Achievement2007";
    static constexpr const char* Achievement_DESE2008 = "Assets/Resources/Window/TaskView.prefab_Achievement2008";
    static constexpr const char* Achievement_DESE2009 = "Assets/Resources/Window/TaskView.prefab_Achievement2009";
    static constexpr const char* Achievement_DESE2010 = "Assets/Resources/Window/TaskView.prefab_Achievement2010";
    static constexpr const char* Achievement_DESE2011 = "Assets/Resources/Window/TaskView.prefab_Achievement2011";
    static constexpr const char* Achievement_DESE2012 = "Assets/Resources/Window/TaskView.prefab_Achievement2012";
    static constexpr const char* Achievement_DESE2013 = "Assets/Resources/Window/TaskView.prefab_Achievement2013";
    // The runs differ in length, so one upper limit cannot serve all four: 1011 and 2011 have
    // constants, while 3011 and 4011 do not.
    static constexpr const char* Achievement_DESE3001 = "Assets/Resources/Window/TaskView.prefab_Achievement3001";
    static constexpr const char* Achievement_DESE3002 = "Assets/Resources/Window/TaskView.prefab_Achievement3002";
    static constexpr const char* Achievement_DESE3003 = "Assets/Resources/Window/TaskView.prefab_Achievement3003";
    static constexpr const char* Achievement_DESE3004 = "Assets/Resources/Window/TaskView.prefab_Achievement3004";
    static constexpr const char* Achievement_DESE3005 = "Assets/Resources/Window/TaskView.prefab_Achievement3005";
    static constexpr const char* Achievement_DESE3006 = "Assets/Resources/Window/TaskView.prefab_Achievement3006";
    static constexpr const char* Achievement_DESE3007 = "Assets/Resources/Window/TaskView.prefab_Achievement3007";
    static constexpr const char* Achievement_DESE3008 = "Assets/Resources/Window/TaskView.prefab_Achievement3008";
    static constexpr const char* Achievement_DESE3009 = "Assets/Resources/Window/TaskView.prefab_Achievement3009";
    static constexpr const char* Achievement_DESE3010 = "Assets/Resources/Window/TaskView.prefab_Achievement3010";
    static constexpr const char* Achievement_DESE4001 = "Assets/Resources/Window/TaskView.prefab_Achievement4001";
    static constexpr const char* Achievement_DESE4002 = "Assets/Resources/Window/TaskView.prefab_Achievement4002";
    static constexpr const char* Achievement_DESE4003 = "Assets/Resources/Window/TaskView.prefab_Achievement4003";
    static constexpr const char* Achievement_DESE4004 = "Assets/Resources/Window/TaskView.prefab_Achievement4004";
    static constexpr const char* Achievement_DESE4005 = "Assets/Resources/Window/TaskView.prefab_Achievement4005";
    static constexpr const char* Achievement_DESE4006 = "Assets/Resources/Window/TaskView.prefab_Achievement4006";
    static constexpr const char* Achievement_DESE4007 = "Assets/Resources/Window/TaskView.prefab_Achievement4007";
    static constexpr const char* Achievement_DESE4008 = "Assets/Resources/Window/TaskView.prefab_Achievement4008";
    // The shortest run stops at nine keys, so 4010 has no constant although 3010 has one.
    static constexpr const char* Achievement_DESE4009 = "Assets/Resources/Window/TaskView.prefab_Achievement4009";
    // Equal to Task_RECEIVE. A search for labels by this key alone can match either use, so it has
    // to be limited to the window that is meant.
    static constexpr const char* BallonView_RECEIVE = "Assets/Resources/Window/TaskView.prefab_Receive";
    // Equal to Task_REWARD, so the window part of the string is TaskView and not the view in the
    // constant's name. Putting MapView there would make a separate key.
    static constexpr const char* MapView_REWARD = "Assets/Resources/Window/TaskView.prefab_Reward";
    // CheckInView
    static constexpr const char* CheckInView_LOGIN = "Assets/Resources/Window/CheckInView.prefab_LoginReward";
    // The string is spelled Recived, and labels and table entries have to agree with it letter for
    // letter. Correcting the spelling here alone would cut the link to them.
    static constexpr const char* CheckInView_RECIVED = "Assets/Resources/Window/CheckInView.prefab_Recived";
    // Not the same key as TextKey::CheckInDayNumber, which ends in DayNumber; the two texts are
    // translated separately.
    static constexpr const char* CheckInView_DAY = "Assets/Resources/Window/CheckInView.prefab_day";
    // TextKey::OnlineTime is a further CheckInView key with a similar ending. A change to its text
    // leaves this one as it is.
    static constexpr const char* CheckInView_ON_REWARD = "Assets/Resources/Window/CheckInView.prefab_OnlineReward";
    static constexpr const char* CheckInView_ON_LINE_MIN = "Assets/Resources/Window/CheckInView.prefab_OnlineMin";
    static constexpr const char* CheckInView_ONLINE_HOUR = "Assets/Resources/Window/CheckInView.prefab_OnlineHour";
    // Holds the string of CheckInView_RECIVED although the names spell the word differently; the
    // key itself must stay equal in both for the text to remain shared.
    static constexpr const char* Congratulation_RECEIVED = "Assets/Resources/Window/CheckInView.prefab_Recived";
    // AccountUpLevelView
    static constexpr const char* AccountUp_TITLE = "Assets/Resources/Window/AccountUpLevelView.prefab_0";
    // Ends in a lower-case level, while TextKey::SettingLevel ends in Level. Capitals follow no
    // single rule across the windows, so copy an ending instead of retyping it from the constant's
    // name.
    static constexpr const char* AccountUp_LEVEL = "Assets/Resources/Window/AccountUpLevelView.prefab_level";
    static constexpr const char* AccountUp_OK = "Assets/Resources/Window/AccountUpLevelView.prefab_Ok";
    // AccountView
    static constexpr const char* AccountView_TITLE = "Assets/Resources/Window/AccountView.prefab_0";
    static constexpr const char* AccountView_NAME = "Assets/Resources/Window/AccountView.prefab_Name";
    static constexpr const char* AccountView_ID = "Assets/Resources/Window/AccountView.prefab_id";
    static constexpr const char* AccountView_COPY = "Assets/Resources/Window/AccountView.prefab_copy";
    // The word has three forms among these keys: tokens here, ToKens in RedeemView_TOKENS and
    // NeedTokens in RedeemView_NEED_TOKENS. A case-sensitive search for one of them misses the
    // others.
    static constexpr const char* AccountView_TOKEN = "Assets/Resources/Window/AccountView.prefab_tokens";
    static constexpr const char* AccountView_REDEEN = "Assets/Resources/Window/AccountView.prefab_Redeem";
    static constexpr const char* AccountView_SHARE = "Assets/Resources/Window/AccountView.prefab_Share";
    static constexpr const char* AccountView_VER = "Assets/Resources/Window/AccountView.prefab_Ver";
    // BallonView
    static constexpr const char* BallonView_TITLE = "Assets/Resources/Window/BallonView.prefab_0";
    // OffLineView_DOUBLE repeats this string, so both uses get their text from the BallonView
    // entry.
    static constexpr const char* BallonView_DOUBLE = "Assets/Resources/Window/BallonView.prefab_Double";
    // To give this use its own wording, add a separate key; editing the shared table entry would
    // change the BallonView text too.
    static constexpr const char* OffLineView_DOUBLE = "Assets/Resources/Window/BallonView.prefab_Double";
    // CongratulationView
    static constexpr const char* Congratulation_TITLE = "Assets/Resources/Window/CongratulationView.prefab_0";
    // FoodFreeLevelView
    static constexpr const char* FoodFreeLevelView_TITLE = "Assets/Resources/Window/FoodFreeLevelView.prefab_0";
    static constexpr const char* FoodFreeLevelView_FREE = "Assets/Resources/Window/FoodFreeLevelView.prefab_free";
    // MapView
    static constexpr const char* MapView_TITLE = "Assets/Resources/Window/MapView.prefab_0";
    static constexpr const char* MapView_CURRENT = "Assets/Resources/Window/MapView.prefab_current";
    // TextKey::UnlockLevel and TextKey::UnlockFoodLevel lie under MainView and UnlockFoodView, so
    // translating this key does not cover them.
    static constexpr const char* MapView_UNLOCK = "Assets/Resources/Window/MapView.prefab_Unlock";
    // OffLineView
    static constexpr const char* OffLineView_TITLE = "Assets/Resources/Window/OffLineView.prefab_0";
    // The key has one capital, Offlinetime, where the constant's name suggests three words.
    static constexpr const char* OffLineView_OFF_LINE_TIME = "Assets/Resources/Window/OffLineView.prefab_Offlinetime";
    // RedeemView
    static constexpr const char* RedeemView_TITLE = "Assets/Resources/Window/RedeemView.prefab_0";
    static constexpr const char* RedeemView_TOKENS = "Assets/Resources/Window/RedeemView.prefab_ToKens";
    static constexpr const char* RedeemView_CONDITION = "Assets/Resources/Window/RedeemView.prefab_Condition";
    static constexpr const char* RedeemView_FOOD_LEVEL = "Assets/Resources/Window/RedeemView.prefab_Foodlevel";
    static constexpr const char* RedeemView_MERGE = "Assets/Resources/Window/RedeemView.prefab_Merge";
    static constexpr const char* RedeemView_NEED_TOKENS = "Assets/Resources/Window/RedeemView.prefab_NeedTokens";
    // SpeedUpView
    static constexpr const char* SpeedUpView_TITLE = "Assets/Resources/Window/SpeedUpView.prefab_0";
    // SpeedUpView_SPEED is missing from this group because its string lies under ShopView, while
    // TextKey::SpeedUpDesc does lie under SpeedUpView.
    static constexpr const char* SpeedUpView_IN = "Assets/Resources/Window/SpeedUpView.prefab_in";
    // TurnTableView
    static constexpr const char* TurnTableView_TITLE = "Assets/Resources/Window/TurnTableView.prefab_0";
    static constexpr const char* TurnTableView_RESET = "Assets/Resources/Window/TurnTableView.prefab_Reset";
    // TextKey::SpeedUpDesc ends in Desc as well. The window part keeps the two apart, so an ending
    // has to be unique just within its window.
    static constexpr const char* TurnTableView_DESC = "Assets/Resources/Window/TurnTableView.prefab_Desc";
    // PromptView
    static constexpr const char* PromptView_INVEST_DESC1 = "Assets/Resources/Window/PromptView.prefab_InvestDesc1";
    // The four PromptView keys differ only in their last digit, 1 to 4, which is the same in name
    // and string.
    static constexpr const char* PromptView_INVEST_DESC2 = "Assets/Resources/Window/PromptView.prefab_InvestDesc2";
    static constexpr const char* PromptView_INVEST_DESC3 = "Assets/Resources/Window/PromptView.prefab_InvestDesc3";
    static constexpr const char* PromptView_INVEST_DESC4 = "Assets/Resources/Window/PromptView.prefab_InvestDesc4";
};
