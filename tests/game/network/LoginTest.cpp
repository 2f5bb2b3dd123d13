// Login and session: decrypting and applying the answer, what is kept across logins, the user
// type and its re-queries, and answers that cannot be read.
#include "NetworkTestSupport.h"
#include "OpensslEnvelope.h"

#include "game/core/crypto/AESUtils.h"
#include "game/network/LoginHelper.h"
#include "game/network/NetworkDataManager.h"
#include "game/network/UserType.h"
#include "game/persistence/LocalPrefsManager.h"

#include <nlohmann/json.hpp>

#include <atomic>
#include <mutex>

namespace network_test {
namespace {

using Reply = testing_support::LocalHttpServer::Reply;
using testing_support::OpensslEncrypt;

// The defaults describe a complete, well-behaved user, so a test changes only the fields it is
// about.
struct LoginAnswerFields {
    std::string token = "token-1";
    std::string uid = "u-100";
    std::string rid = "r-100";
    std::string refCode = "REF100";
    std::string utype = "u_good";
};

// Builds the plain JSON that the server would encrypt as the data part. The doubled braces matter:
// {{"a", "b"}} becomes an object with one member, while {"a", "b"} would become an array of two
// strings.
std::string LoginData(const LoginAnswerFields& fields) {
    nlohmann::json data = {
        {"user", {{"uid", fields.uid}, {"rid", fields.rid}, {"ref_code", fields.refCode}, {"utype", fields.utype}, {"in_app_credits", 0}}},
        {"config",
         {{"video_config", {{"Max_Video_Unit_Id", "video-1"}}},
          {"custom_config", {{"Max_Sdk_Key", "sdk"}, {"IntersAdInterval", 4}}},
          {"switch_config", {{"IsShowIntersAds", true}, {"IsShowRedeem", true}}}}},
    };
    return data.dump();
}

class LoginTest : public NetworkTest {
protected:
    void SetUp() override {
        NetworkTest::SetUp();
        // The test server encrypts with the same configured key that the client decrypts with.
        // Tests wanting an unreadable answer use another one.
        passphrase = NetworkManager::Instance().Config().SecretKey;
        server.SetHandler([this](const testing_support::LocalHttpServer::Received& r) { return Answer(r); });
    }

    // Plays the server. A raw body, when set, replaces the whole login answer; otherwise data and
    // meta are encrypted separately, and the meta text is padded with blanks and newlines that the
    // client has to tolerate. The user type query echoes the uid it was asked for.
    Reply Answer(const testing_support::LocalHttpServer::Received& r) {
        std::lock_guard guard(lock);
        Reply reply;
        if (r.path == "/zr_auth/auth_user") {
            if (rawLoginBody) {
                reply.body = *rawLoginBody;
            } else {
                nlohmann::json envelope = {
                    {"data", OpensslEncrypt(LoginData(answer), passphrase)},
                    {"meta", OpensslEncrypt("\n {\"session_token\":\"" + answer.token + "\"} \n", passphrase)},
                };
                reply.body = envelope.dump();
            }
        } else if (r.path == "/zr_auth/utype") {
            reply.body = nlohmann::json{{"data", {{"uid", r.Query("uid"), }, {"utype", utypeAnswer}}}}.dump();
        }
        return reply;
    }

    // Runs one login and waits for its outcome; true when it succeeded.
    bool Login() {
        // 0 means still waiting, so the loop can tell a failure, -1, from no answer yet.
        int outcome = 0;
        LoginHelper::Instance().LoginRetryAction([&] { outcome = 1; }, [&] { outcome = -1; });
        EXPECT_TRUE(PumpUntil([&] { return outcome != 0; }));
        return outcome == 1;
    }

    // The setters take the same lock as Answer, so a request being served sees either the old
    // fields or the new ones, not a mixture.
    void SetAnswer(const LoginAnswerFields& fields) {
        std::lock_guard guard(lock);
        answer = fields;
    }
    void SetRawLoginBody(std::optional<std::string> body) {
        std::lock_guard guard(lock);
        rawLoginBody = std::move(body);
    }
    void SetUserTypeAnswer(const std::string& utype) {
        std::lock_guard guard(lock);
        utypeAnswer = utype;
    }

    std::string passphrase;
    std::mutex lock;
    LoginAnswerFields answer;
    std::optional<std::string> rawLoginBody;
    std::string utypeAnswer = "u_good";
};

TEST_F(LoginTest, TheFirstLoginStoresTheUserAndALaterOneOnlyReplacesTheToken) {
    // Counting starts before the login, so its message cannot be missed.
    auto loginPosts = CountMessages(Message::MessageName::LoginSuccessAction);
    ASSERT_TRUE(Login());
    auto& prefs = LocalPrefsManager::Instance();
    EXPECT_EQ(prefs.SessionToken(), "token-1");
    EXPECT_EQ(prefs.UserId(), "u-100");
    EXPECT_EQ(prefs.Rid(), "r-100");
    EXPECT_EQ(prefs.InviteCode(), "REF100");
    EXPECT_EQ(prefs.CurrentUserType(), static_cast<int>(UserType::GoodUser));
    EXPECT_TRUE(LoginHelper::Instance().isLoginSuccess);
    EXPECT_FALSE(LoginHelper::Instance().isLogining);
    EXPECT_EQ(*loginPosts, 1);
    const auto& model = NetworkDataManager::Instance().loginModel;
    ASSERT_TRUE(model);
    // Both checks are ASSERTs because the next line dereferences the optional part.
    ASSERT_TRUE(model->config.switch_config);
    EXPECT_TRUE(model->config.switch_config->IsShowRedeem);
    EXPECT_FALSE(world.log().Contains("token-1"));

    // The next run: a different answer. The ids stay, the token is replaced, and the second login
    // says who it is.
    world.Restart(false);
    // The new run starts without the test server's address and an active dispatcher, so both are
    // set up again before the login.
    NetworkManager::SetServerOverride(server.authority());
    MainDispatcher::Instance().Active();
    LoginAnswerFields later;
    later.token = "token-2";
    later.uid = "u-999";
    later.rid = "r-999";
    later.refCode = "REF999";
    later.utype = "u_money";
    SetAnswer(later);
    ASSERT_TRUE(Login());
    auto& again = LocalPrefsManager::Instance();
    EXPECT_EQ(again.SessionToken(), "token-2");
    EXPECT_EQ(again.UserId(), "u-100");
    EXPECT_EQ(again.Rid(), "r-100");
    EXPECT_EQ(again.InviteCode(), "REF100");
    // The user type follows the new answer, just like the token; only the uid, the rid and the
    // invite code keep their first values.
    EXPECT_EQ(again.CurrentUserType(), static_cast<int>(UserType::MoneyUser));
    // The login is the last request because u_money is a known type, so no user type query follows
    // it.
    const auto loginBody = nlohmann::json::parse(server.requests().back().body);
    EXPECT_EQ(loginBody["uid"], "u-100");
}

TEST_F(LoginTest, AnUnknownUserTypeIsAskedForFiveMoreTimesFiveSecondsApartThenStoredAsUnknown) {
    LoginAnswerFields fields;
    fields.utype = "u_unknown";
    SetAnswer(fields);
    SetUserTypeAnswer("u_unknown");
    // Counts the posted changes. None is expected while the type is still being asked for; the
    // single one comes with the fifth answer.
    auto typePosts = CountMessages(Message::MessageName::UserTypeChanged);
    ASSERT_TRUE(Login());
    EXPECT_EQ(*typePosts, 0);
    for (std::size_t query = 1; query <= 5; ++query) {
        SCOPED_TRACE(query);
        // Steps simulated time until the next query is out and returns how long that took. Each
        // unknown answer schedules the next query, so the delay is measured anew in each round.
        const double waited = StepUntilSent(10.0, [&] { return server.Count("/zr_auth/utype") >= query; });
        EXPECT_GE(waited, NetworkDataManager::kUserTypeDelaySeconds - 1e-6);
        EXPECT_LE(waited, NetworkDataManager::kUserTypeDelaySeconds + 0.05);
        ASSERT_TRUE(PumpUntilIdle());
        EXPECT_EQ(server.Count("/zr_auth/utype"), query);
        EXPECT_EQ(server.requests().back().Header("authorization"), "Bearer token-1");
        EXPECT_EQ(*typePosts, query == 5 ? 1 : 0);
    }
    EXPECT_EQ(LocalPrefsManager::Instance().CurrentUserType(), static_cast<int>(UserType::Unknown));
    // -1 means that nothing was sent in 20 simulated seconds, several times the delay between
    // queries, so the asking has really stopped.
    EXPECT_EQ(StepUntilSent(20.0), -1);
    EXPECT_EQ(server.Count("/zr_auth/utype"), 5u);
    EXPECT_EQ(*typePosts, 1);
}

TEST_F(LoginTest, AnUnrecognisedTypeKeepsAKnownStoredTypeAndStillPostsTheChange) {
    auto& data = NetworkDataManager::Instance();
    auto typePosts = CountMessages(Message::MessageName::UserTypeChanged);
    // With a known type stored, an unrecognised or empty string changes nothing and starts no
    // query, but it still posts the message, hence two posts.
    LocalPrefsManager::Instance().SetCurrentUserType(static_cast<int>(UserType::MoneyUser));
    data.UpdateUserType("u_whatever");
    data.UpdateUserType("");
    EXPECT_EQ(LocalPrefsManager::Instance().CurrentUserType(), static_cast<int>(UserType::MoneyUser));
    EXPECT_EQ(*typePosts, 2);
    EXPECT_EQ(data.requestUTypeTimes, 0);
    // Unknown stored: an unrecognised string asks again instead of storing.
    LocalPrefsManager::Instance().SetCurrentUserType(static_cast<int>(UserType::Unknown));
    data.UpdateUserType("u_whatever");
    // One query is now scheduled and nothing is posted yet, so the post count stays at 2.
    EXPECT_EQ(data.requestUTypeTimes, 1);
    EXPECT_EQ(*typePosts, 2);
    // A recognised string is stored at once, even while a query is pending.
    data.UpdateUserType("u_lady");
    EXPECT_EQ(LocalPrefsManager::Instance().CurrentUserType(), static_cast<int>(UserType::LadyUser));
}

TEST_F(LoginTest, AnAnswerThatCannotBeReadFailsTheLoginButKeepsAReadableSessionToken) {
    auto& prefs = LocalPrefsManager::Instance();
    prefs.SetUserId("old-uid");
    prefs.SetCurrentUserType(static_cast<int>(UserType::DevUser));
    const std::string goodMeta = OpensslEncrypt(R"({"session_token":"new-token"})", passphrase);
    const std::string goodData = OpensslEncrypt(LoginData({}), passphrase);
    // Six characters from the end is clear of any '=' signs, which can only stand in the last two
    // places.
    std::string badPadding = goodData;
    // Flip a bit of the last ciphertext block: the padding no longer checks out.
    badPadding[badPadding.size() - 6] = badPadding[badPadding.size() - 6] == 'A' ? 'B' : 'A';
    nlohmann::json wrongTypes = nlohmann::json::parse(LoginData({}));
    // A number where a boolean belongs, so the text is valid JSON but does not fit the model.
    wrongTypes["config"]["switch_config"]["IsShowRedeem"] = 1;
    // Numbers no int holds: refused by name rather than cast (which is undefined behaviour).
    auto withNumber = [](const char* part, const char* record, const char* key, const nlohmann::json& value) {
        nlohmann::json data = nlohmann::json::parse(LoginData({}));
        // A null record means that the key sits directly in the part, as in_app_credits does in
        // user. holder must be a reference, or the change would be lost before the dump.
        nlohmann::json& holder = record ? data[part][record] : data[part];
        holder[key] = value;
        return data.dump();
    };
    auto envelope = [](const std::string& data, const std::string& meta) {
        return nlohmann::json{{"data", data}, {"meta", meta}}.dump();
    };
    // The server made the meta's token current when it answered, so a readable meta is kept
    // whatever became of the data; nothing else of the answer is stored.
    struct Case {
        const char* name;
        std::string body;
        // Decides which token is expected afterwards: new-token when meta could be read, otherwise
        // old-token.
        bool metaReadable;
    };
    // Cutting the whole envelope at 60 characters breaks the outer JSON, so meta is lost too,
    // while cutting 8 characters from data alone leaves meta intact. The number rows lie outside
    // int, whose range ends at 2147483647 and -2147483648; 18446744073709551615 is 2^64 - 1 and
    // exceeds even a signed 64-bit integer.
    const Case cases[] = {
        {"not JSON", "<html>gateway</html>", false},
        {"JSON of the wrong shape", R"({"data":5,"meta":[1]})", false},
        {"an array", R"(["data","meta"])", false},
        {"meta not Base64", envelope(goodData, "%%%"), false},
        {"meta with the wrong passphrase", envelope(goodData, OpensslEncrypt(R"({"session_token":"new-token"})", "other")), false},
        {"truncated envelope", envelope(goodData, goodMeta).substr(0, 60), false},
        {"data not Base64", envelope("!!!not base64!!!", goodMeta), true},
        {"data with bad padding", envelope(badPadding, goodMeta), true},
        {"data with the wrong passphrase", envelope(OpensslEncrypt(LoginData({}), "other"), goodMeta), true},
        {"data that is not JSON", envelope(OpensslEncrypt("plain words", passphrase), goodMeta), true},
        {"data with a member of another type", envelope(OpensslEncrypt(wrongTypes.dump(), passphrase), goodMeta), true},
        {"data cut short", envelope(goodData.substr(0, goodData.size() - 8), goodMeta), true},
        {"an interval of 1e10", envelope(OpensslEncrypt(withNumber("config", "custom_config", "IntersAdInterval", 1e10), passphrase), goodMeta), true},
        {"an interval below the int range", envelope(OpensslEncrypt(withNumber("config", "custom_config", "IntersAdInterval", -3000000000LL), passphrase), goodMeta), true},
        {"credits of 1e300", envelope(OpensslEncrypt(withNumber("user", nullptr, "in_app_credits", 1e300), passphrase), goodMeta), true},
        {"credits past 64 bits", envelope(OpensslEncrypt(withNumber("user", nullptr, "in_app_credits", 18446744073709551615ULL), passphrase), goodMeta), true},
    };
    // Registered once for all rows, so the zeros at the end cover each failed login.
    auto loginPosts = CountMessages(Message::MessageName::LoginSuccessAction);
    auto typePosts = CountMessages(Message::MessageName::UserTypeChanged);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Reset for each row, because a row with a readable meta leaves new-token behind and would
        // hide a later row that stores nothing.
        prefs.SetSessionToken("old-token");
        SetRawLoginBody(c.body);
        world.log().Clear();
        EXPECT_FALSE(Login());
        EXPECT_FALSE(LoginHelper::Instance().isLoginSuccess);
        EXPECT_FALSE(LoginHelper::Instance().isLogining);
        EXPECT_EQ(prefs.SessionToken(), c.metaReadable ? "new-token" : "old-token");
        EXPECT_EQ(prefs.UserId(), "old-uid");
        EXPECT_EQ(prefs.CurrentUserType(), static_cast<int>(UserType::DevUser));
        // The model must stay unset, so no other code can pick up a half-read configuration.
        EXPECT_FALSE(NetworkDataManager::Instance().loginModel);
        EXPECT_EQ(world.log().Count("HandleFailRequest"), 1u);
        // The token is stored in some rows but must not appear in the log in any of them.
        EXPECT_FALSE(world.log().Contains("new-token"));
    }
    EXPECT_EQ(*loginPosts, 0);
    EXPECT_EQ(*typePosts, 0);
}

TEST_F(LoginTest, AFailedLoginLeavesEverythingAsItWasAndIsNotRetried) {
    server.SetHandler([](const auto&) {
        Reply reply;
        reply.status = 500;
        return reply;
    });
    LocalPrefsManager::Instance().SetSessionToken("old-token");
    EXPECT_FALSE(Login());
    EXPECT_FALSE(LoginHelper::Instance().isLogining);
    EXPECT_FALSE(LoginHelper::Instance().isLoginSuccess);
    EXPECT_EQ(LocalPrefsManager::Instance().SessionToken(), "old-token");
    // Leaves room for a delayed second attempt; the count of one shows that none was made.
    world.StepSeconds(10);
    PumpFor(30ms);
    EXPECT_EQ(server.Count(), 1u);
}

TEST_F(LoginTest, ALoginInFlightAnswersAFailureCallbackAtOnce) {
    // Nothing is pumped between the two calls, so the first login is still running when the second
    // one starts. Null callbacks are accepted.
    LoginHelper::Instance().LoginRetryAction(nullptr, nullptr);
    bool failed = false;
    LoginHelper::Instance().LoginRetryAction(nullptr, [&] { failed = true; });
    // Checked without pumping, so the callback has to run inside the second call and not through
    // the dispatcher.
    EXPECT_TRUE(failed);
    // The refused call must not disturb the first login, which still succeeds with a single
    // request to the server.
    ASSERT_TRUE(PumpUntil([] { return LoginHelper::Instance().isLoginSuccess; }));
    EXPECT_EQ(server.Count("/zr_auth/auth_user"), 1u);
}

// DecodeResponse has two results: it stores the token from meta and returns the data part as
// decrypted text, still unparsed, so it can be compared character by character.
TEST_F(LoginTest, DecodeResponseStoresTheTokenAndReturnsTheDataText) {
    const std::string data = LoginData({});
    const std::string body = nlohmann::json{{"data", OpensslEncrypt(data, passphrase)},
                                            {"meta", OpensslEncrypt(R"( {"session_token":"tok-d"} )", passphrase)}}
                                 .dump();
    EXPECT_EQ(NetworkDataManager::Instance().DecodeResponse(body), data);
    EXPECT_EQ(LocalPrefsManager::Instance().SessionToken(), "tok-d");
}

// Checks the test's own encryption with an independent tool. Without this, a mistake shared by
// OpensslEncrypt and AESUtils could let the login tests pass.
TEST_F(LoginTest, TheTestEnvelopeIsWhatTheOpensslToolDecrypts) {
    const std::string plain = R"({"session_token":"abc"})";
    const std::string encrypted = OpensslEncrypt(plain, passphrase);
    // The Base64 text and the passphrase are pasted into a shell command, so the passphrase must
    // not contain characters that the shell treats specially.
    const std::string command = "printf '%s' '" + encrypted + "' | openssl enc -d -aes-256-cbc -md md5 -base64 -A -pass pass:" +
                                passphrase + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[256];
    while (std::size_t n = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
    // pclose is evaluated first, so the pipe is closed whether or not the test is skipped.
    if (pclose(pipe) != 0 || output.empty()) GTEST_SKIP() << "openssl command-line tool not available";
    EXPECT_EQ(output, plain);
    EXPECT_EQ(AESUtils::DecryptDataFromNet(encrypted, passphrase), plain);
}

}  // namespace
}  // namespace network_test
