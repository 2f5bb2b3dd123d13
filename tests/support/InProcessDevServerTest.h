#pragma once
// A dev server running in-process (the server library on threads of the test process) on a free
// loopback port with a fresh database, test control on, and a plain HTTP client pointed at it.
// Only suites that link plateful_devserver can use it; DevServerProcess runs the real program.
#include "TempDir.h"
#include "server/DevServer.h"
#include "server/SaltedCipher.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>

namespace server_test {

using nlohmann::json;

inline const std::string kApplicationId = "plateful";
inline const std::string kPassphrase = "plateful-dev-login-passphrase";

// What a login answer carried, decrypted.
struct Session {
    std::string token;
    json user;
    json config;
};

class InProcessDevServerTest : public ::testing::Test {
protected:
    void SetUp() override { StartServer(devserver::DevServerOptions{}); }
    void TearDown() override {
        if (server) server->Stop();
    }

    // (Re)starts the server with these options on top of the fixture's defaults.
    void StartServer(devserver::DevServerOptions options) {
        if (server) server->Stop();
        server.reset();
        options.bind = "127.0.0.1";
        options.port = 0;
        if (options.dbPath == "devserver.db") options.dbPath = temp.File("devserver.db");
        options.testControl = true;
        options.logRequests = false;
        std::string error;
        server = devserver::DevServer::Create(options, error);
        ASSERT_TRUE(server) << error;
        ASSERT_TRUE(server->Start(error)) << error;
    }

    std::unique_ptr<httplib::Client> NewClient() const {
        auto client = std::make_unique<httplib::Client>("127.0.0.1", server->Port());
        client->set_connection_timeout(5);
        client->set_read_timeout(5);
        return client;
    }

    httplib::Result Post(const std::string& path, const json& body, const std::string& token = "") const {
        httplib::Headers headers;
        if (!token.empty()) headers.emplace("Authorization", "Bearer " + token);
        return NewClient()->Post(path, headers, body.dump(), "application/json");
    }

    httplib::Result Get(const std::string& path, const std::string& token = "") const {
        httplib::Headers headers;
        if (!token.empty()) headers.emplace("Authorization", "Bearer " + token);
        return NewClient()->Get(path, headers);
    }

    static json LoginBody(const std::string& uid) {
        return {{"app_pkg", "com.plateful.game"}, {"app_id", kApplicationId}, {"app_version", "1.0.0"},
                {"idfa", "device-1"}, {"idfv", "device-1"}, {"country", "US"}, {"platform", "Android"},
                {"language", "English"}, {"timezone", 0}, {"mcc_mnc", ""}, {"carrier", ""},
                {"os_version", "Linux"}, {"device_model", "pc"}, {"device_name", "pc"},
                {"resolution", "1080*1920"}, {"uid", uid}, {"gaid", ""}, {"android_id", ""},
                {"timestamp_milli", "1700000000000"}};
    }

    // Logs in and decrypts the answer; fails the test when anything is off.
    Session Login(const std::string& uid = "") const {
        Session s;
        auto res = Post("/zr_auth/auth_user", LoginBody(uid));
        EXPECT_TRUE(res);
        if (!res) return s;
        EXPECT_EQ(res->status, 200) << res->body;
        auto envelope = json::parse(res->body, nullptr, false);
        EXPECT_TRUE(envelope.is_object()) << res->body;
        if (!envelope.is_object()) return s;
        auto data = devserver::SaltedCipher::Decrypt(kPassphrase, envelope.value("data", ""));
        auto meta = devserver::SaltedCipher::Decrypt(kPassphrase, envelope.value("meta", ""));
        EXPECT_TRUE(data && meta);
        if (!data || !meta) return s;
        auto model = json::parse(*data);
        s.token = json::parse(*meta).at("session_token").get<std::string>();
        s.user = model.at("user");
        s.config = model.at("config");
        return s;
    }

    testing_support::TempDir temp;
    std::unique_ptr<devserver::DevServer> server;
};

// The JSON body of an answer (null when it is not JSON).
inline json BodyOf(const httplib::Result& res) {
    return res ? json::parse(res->body, nullptr, false) : json();
}

}  // namespace server_test
