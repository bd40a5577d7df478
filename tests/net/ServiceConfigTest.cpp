/*
 * Checks that each service endpoint setting falls back to a built-in default when its preference
 * is absent, blank or not acceptable, and otherwise reads back the stored value. The server base
 * URL always comes back ending in a slash, while the AI host comes back without one. Application
 * state is reset before and after every test, so overrides written by one test never reach
 * another.
 */
#include "common/ServiceConfig.h"
#include "service/collection/AppCore.h"
#include "common/Preferences.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

class ServiceConfigTest : public ::testing::Test
{
protected:
    // Resetting on both sides keeps each test independent of what earlier tests stored, whatever
    // order gtest runs them in.
    void SetUp() override { testenv::resetAppState(); }
    void TearDown() override { testenv::resetAppState(); }
};

TEST_F(ServiceConfigTest, DefaultsAndUsableOverrides)
{
    // Removing the keys first means the default assertions below cannot be affected by values
    // stored earlier.
    for (const QString& key : { ServiceConfig::kServerBaseUrlKey, ServiceConfig::kAiHostKey,
             ServiceConfig::kAzureTokenUrlKey, ServiceConfig::kAzureTtsHostKey })
        AppCore::instance().sp().remove(key);
    EXPECT_EQ(ServiceConfig::azureTokenUrl(), "https://southeastasia.api.cognitive.microsoft.com/sts/v1.0/issueToken");
    EXPECT_EQ(ServiceConfig::azureTtsHost(), "https://southeastasia.tts.speech.microsoft.com");
    EXPECT_EQ(ServiceConfig::azureKey(), ServiceConfig::kDefaultAzureKey);
    EXPECT_EQ(ServiceConfig::serverBaseUrl(), "https://api.brilo.app/");
    EXPECT_EQ(ServiceConfig::aiHost(), "https://open.bigmodel.cn");

    const struct
    {
        const char* value;
        const char* server; // read back as the server base URL
        const char* ai; // read back as the AI host
    } cases[] = {
        { "https://staging.brilo.app/v2/", "https://staging.brilo.app/v2/", "https://staging.brilo.app/v2" },
        { "https://staging.brilo.app", "https://staging.brilo.app/", "https://staging.brilo.app" },
        { "http://127.0.0.1:8123/", "http://127.0.0.1:8123/", "http://127.0.0.1:8123" },
        { "http://localhost:99", "http://localhost:99/", "http://localhost:99" },
        { "  ", "https://api.brilo.app/", "https://open.bigmodel.cn" },
        // Tokens must not travel in clear text to another machine, nor to odd schemes.
        { "http://api.brilo.app/", "https://api.brilo.app/", "https://open.bigmodel.cn" },
        { "ftp://127.0.0.1/", "https://api.brilo.app/", "https://open.bigmodel.cn" },
        { "https://user:pw@host/", "https://api.brilo.app/", "https://open.bigmodel.cn" },
        { "not a url", "https://api.brilo.app/", "https://open.bigmodel.cn" },
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.value);
        AppCore::instance().sp().setString(ServiceConfig::kServerBaseUrlKey, row.value);
        AppCore::instance().sp().setString(ServiceConfig::kAiHostKey, row.value);
        EXPECT_EQ(ServiceConfig::serverBaseUrl(), row.server);
        EXPECT_EQ(ServiceConfig::aiHost(), row.ai);
    }
}
