// A PostgreSQL URI can carry a password: it never reaches an error text or the log.
#include "TempDir.h"
#include "server/DevServer.h"
#include "server/PostgresDb.h"

#include <gtest/gtest.h>

namespace {

TEST(DatabaseUriTest, APasswordIsLeftOutOfWhatTheServerSays) {
    using devserver::PostgresDb;
    struct Case {
        const char* uri;
        const char* shown;
    };
    const Case cases[] = {
        {"postgresql://cook:hunter2@db.example/plateful", "postgresql://cook:***@db.example/plateful"},
        {"postgres://cook@db.example/plateful?password=hunter2&sslmode=require",
         "postgres://cook@db.example/plateful?password=***&sslmode=require"},
        {"postgresql://cook@/plateful?host=/run/postgresql", "postgresql://cook@/plateful?host=/run/postgresql"},
    };
    for (const auto& c : cases) EXPECT_EQ(PostgresDb::Redacted(c.uri), c.shown) << c.uri;
    EXPECT_TRUE(PostgresDb::IsUri("postgresql://x/y"));
    EXPECT_TRUE(PostgresDb::IsUri("postgres://x/y"));
    EXPECT_FALSE(PostgresDb::IsUri("devserver.db"));
    EXPECT_FALSE(PostgresDb::IsUri("./postgresql://x"));

    // A database that cannot be reached fails the start, naming it without the password.
    testing_support::TempDir temp;
    devserver::DevServerOptions options;
    options.dbPath = "postgresql://cook:hunter2@/plateful?host=" + temp.path() + "&port=1";
    std::string error;
    EXPECT_FALSE(devserver::DevServer::Create(options, error));
    EXPECT_NE(error.find("cook:***@"), std::string::npos) << error;
    EXPECT_EQ(error.find("hunter2"), std::string::npos) << error;
}

}  // namespace
