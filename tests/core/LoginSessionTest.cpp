/*
 * Covers the login input rules and LoginSession. The checks cover digit-only text, eleven-digit
 * phone numbers, trimming of twelve-character codes, which reply data forms a session, and storing
 * a session into globals and a preferences file with private permissions. The store test resets
 * the shared app state before and after, so its globals and files do not reach other tests.
 */
#include "service/account/LoginSession.h"
#include "service/collection/AppCore.h"
#include "common/Global.h"
#include "common/Preferences.h"
#include "support/TestEnvironment.h"

#include <QFile>
#include <gtest/gtest.h>
#include <sys/stat.h>

// Only ASCII 0 to 9 count, every character must be one, and empty text is not numeric.
TEST(LoginRules, IsNumericTakesOnlyAsciiDigits)
{
    const struct {
        QString text;
        bool numeric;
    } cases[] = {
        { "0", true }, { "13800138000", true }, { "", false }, { " 1", false }, { "1 ", false },
        { "12a", false }, { "-1", false }, { "1.5", false },
        { "123\n", false }, // a final line break is not a digit
        { QString::fromUtf8("١٢٣"), false }, // digits of other scripts
        { QString::fromUtf8("１２３"), false }, // full-width digits
    };
    for (const auto& c : cases)
        EXPECT_EQ(LoginRules::isNumeric(c.text), c.numeric) << c.text.toStdString();
}

// Exactly eleven characters, all ASCII digits; a leading "+" or any letter fails.
TEST(LoginRules, PhoneNumberIsElevenDigits)
{
    EXPECT_TRUE(LoginRules::isPhoneNumber("13800138000"));
    EXPECT_FALSE(LoginRules::isPhoneNumber("1380013800")); // 10 digits
    EXPECT_FALSE(LoginRules::isPhoneNumber("1380013800a")); // 10 digits and a letter
    EXPECT_FALSE(LoginRules::isPhoneNumber("138001380001")); // 12 digits
    EXPECT_FALSE(LoginRules::isPhoneNumber("+8613800138"));
}

// Only a code of exactly twelve characters is cut to its first six; any other length, empty
// included, is sent unchanged.
TEST(LoginRules, TwelveCharacterCodeSendsItsFirstSix)
{
    EXPECT_EQ(LoginRules::captchaToSend("123456123456"), "123456");
    EXPECT_EQ(LoginRules::captchaToSend("abcdefghijkl"), "abcdef");
    EXPECT_EQ(LoginRules::captchaToSend("1234561234567"), "1234561234567");
    EXPECT_EQ(LoginRules::captchaToSend("12345612345"), "12345612345");
    EXPECT_EQ(LoginRules::captchaToSend("123456"), "123456");
    EXPECT_EQ(LoginRules::captchaToSend(""), "");
}

// A session needs a non-empty text token and an integer user id, either int or 64-bit. Text,
// fractional or null ids, non-text tokens and data that is not a map are refused; extra members
// are ignored.
TEST(LoginSession, OnlyATextTokenAndAnIntegerUserIdMakeASession)
{
    const struct {
        const char* name;
        QVariant data;
        bool valid;
    } cases[] = {
        { "int id", QVariantMap { { "token", "t" }, { "user_id", 7 } }, true },
        { "64-bit id", QVariantMap { { "token", "t" }, { "user_id", qint64(9000000000) } }, true },
        { "extra members", QVariantMap { { "token", "t" }, { "user_id", 7 }, { "nick", "n" } }, true },
        { "no token", QVariantMap { { "user_id", 7 } }, false },
        { "empty token", QVariantMap { { "token", "" }, { "user_id", 7 } }, false },
        { "numeric token", QVariantMap { { "token", 12345 }, { "user_id", 7 } }, false },
        { "no user id", QVariantMap { { "token", "t" } }, false },
        { "text user id", QVariantMap { { "token", "t" }, { "user_id", "7" } }, false },
        { "decimal user id", QVariantMap { { "token", "t" }, { "user_id", 7.5 } }, false },
        { "null user id", QVariantMap { { "token", "t" }, { "user_id", QVariant() } }, false },
        { "not a map", QVariant("token"), false },
        { "null", QVariant(), false },
        { "list", QVariantList { "t", 7 }, false },
    };
    for (const auto& c : cases) {
        const std::optional<LoginSession> session = LoginSession::fromData(c.data);
        EXPECT_EQ(session.has_value(), c.valid) << c.name;
        // The check on session keeps an unexpectedly missing session from being dereferenced; that
        // case has already failed on the line above.
        if (session && c.valid) {
            EXPECT_EQ(session->token, "t") << c.name;
        }
    }
}

class LoginSessionStoreTest : public testing::Test {
protected:
    // Resetting on both sides keeps the globals and the preferences file from leaking across
    // tests.
    void SetUp() override { testenv::resetAppState(); }
    void TearDown() override { testenv::resetAppState(); }
};

TEST_F(LoginSessionStoreTest, StoresGlobalsAndPreferencesInAPrivateFile)
{
    AppCore::instance().init();
    const LoginSession session { "tok-abc", 1001 };
    // store must both update LoginSession::current() and write the preferences file.
    ASSERT_TRUE(session.store(AppCore::instance().sp()));
    EXPECT_EQ(LoginSession::current().token, "tok-abc");
    EXPECT_EQ(LoginSession::current().userIdText(), "1001");

    // A fresh Preferences object reads from disk, so these values prove the file was written, not
    // just held in memory.
    Preferences reread(AppCore::preferencesPath());
    EXPECT_EQ(reread.getString("authToken"), "tok-abc");
    EXPECT_EQ(reread.getInt("userId"), 1001);
    struct stat info { };
    ASSERT_EQ(stat(QFile::encodeName(AppCore::preferencesPath()).constData(), &info), 0);
    // Mode 0600 gives the owner read and write and no one else any access.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}
