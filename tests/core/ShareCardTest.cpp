/*
 * Exercises ShareCard's text helpers, the QR code of its app-store address, and CaptureFile's PNG
 * writing. The helpers pull answer text out of a note's fields, choose the app name by language
 * and format a date. The QR test resets app state and sets the server base URL preference, then
 * removes it to reach the built-in address. CaptureFile runs inside a QTemporaryDir, so its
 * folders and files go away when the test ends.
 */
#include "common/AppPreferences.h"
#include "common/Preferences.h"
#include "common/ServiceConfig.h"
#include "service/files/CaptureFile.h"
#include "service/account/QrCode.h"
#include "service/cards/ShareCard.h"
#include "support/TestEnvironment.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Fields are split on \x1f. The first field is dropped only when, with markup stripped from both,
// it equals sfld. The remaining fields are joined by newlines with tags and script bodies removed
// and &nbsp; turned into a space.
TEST(ShareCard, AnswerTextDropsTheQuestionAndTheMarkup)
{
    struct Case {
        const char* name;
        QString sfld;
        QString flds;
        QString answer;
    };
    const Case cases[] = {
        { "TwoFields", "apple", "apple\x1f<b>苹果</b>", "苹果" },
        { "ThreeFields", "apple", "apple\x1f苹果\x1f<i>fruit</i>&nbsp;!", "苹果\nfruit !" },
        { "SingleField", "apple", "apple", "" },
        { "MarkupInTheFirstField", "apple", "<div>apple</div>\x1f苹果", "苹果" },
        { "MarkupInTheSortFieldToo", "<b>apple</b>", "<b>apple</b>\x1f苹果", "苹果" },
        { "FirstFieldIsNotTheSortField", "pear", "apple\x1f苹果", "apple\n苹果" },
        { "OnlyTheFirstOccurrenceGoes", "a", "a\x1f" "a", "a" },
        { "EmptyFirstField", "", "\x1f答", "答" },
        { "ScriptsAreNotText", "q", "q\x1f<script>alert(1)</script>答", "答" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShareCard::contentString(c.sfld, c.flds), c.answer) << c.name;
    EXPECT_EQ(ShareCard::question("<b>apple</b>"), "apple");
}

TEST(ShareCard, NameAndDate)
{
    // Chinese gets its own name; English and an empty code fall back to the other one.
    EXPECT_EQ(ShareCard::appName("zh"), "Brilo");
    EXPECT_EQ(ShareCard::appName("en"), "Tolvane");
    EXPECT_EQ(ShareCard::appName(""), "Tolvane");
    // The moment is one minute before local midnight and must still format as that same day.
    EXPECT_EQ(ShareCard::dateText(QDateTime(QDate(2024, 3, 7), QTime(23, 59)).toMSecsSinceEpoch()), "2024年03月07日");
}

// Matches the standard 7x7 QR finder pattern at (left, top): a dark outer ring, a light ring
// inside it and a dark 3x3 centre.
bool finderAt(const QrCode& code, int left, int top)
{
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 7; ++x) {
            const bool ring = x == 0 || y == 0 || x == 6 || y == 6;
            const bool core = x >= 2 && x <= 4 && y >= 2 && y <= 4;
            if (code.dark(left + x, top + y) != (ring || core))
                return false;
        }
    return true;
}

TEST(ShareCard, QrCodeHoldsTheStoreRedirectAddressOfTheServer)
{
    // Resetting first keeps a base URL stored by another test from changing the address.
    testenv::resetAppState();
    appprefs::store().setString(ServiceConfig::kServerBaseUrlKey, "http://127.0.0.1:9/base");
    EXPECT_EQ(ShareCard::qrAddress(), "http://127.0.0.1:9/base/api/home/redirectToAppStore");
    appprefs::store().remove(ServiceConfig::kServerBaseUrlKey);
    EXPECT_EQ(ShareCard::qrAddress(), "https://api.brilo.app/api/home/redirectToAppStore");

    const auto code = QrCode::encode(ShareCard::qrAddress());
    ASSERT_TRUE(code);
    // Byte mode at level M: 49 bytes need version 4 (33 modules) at least.
    EXPECT_GE(code->size(), 33);
    // A QR symbol's side is 17 + 4 * version modules, so the size minus 17 must divide by 4.
    EXPECT_EQ((code->size() - 17) % 4, 0);
    const int far = code->size() - 7;
    EXPECT_TRUE(finderAt(*code, 0, 0));
    EXPECT_TRUE(finderAt(*code, far, 0));
    EXPECT_TRUE(finderAt(*code, 0, far));
    // Finder patterns sit in only three corners, so the bottom-right block must not match one.
    EXPECT_FALSE(finderAt(*code, far, far));

    // Another address is another symbol; a text beyond the largest symbol gives none.
    const auto other = QrCode::encode("https://api.brilo.app/api/home/redirectToAppStorf");
    ASSERT_TRUE(other);
    // Different sizes already differ; comparing modules only when sizes match keeps the loop
    // inside both symbols.
    bool differs = other->size() != code->size();
    for (int y = 0; !differs && y < code->size(); ++y)
        for (int x = 0; !differs && x < code->size(); ++x)
            differs = other->dark(x, y) != code->dark(x, y);
    EXPECT_TRUE(differs);
    EXPECT_FALSE(QrCode::encode(QString(4000, u'x')));
}

TEST(CaptureFile, WritesANewPngFileNamedAfterTheTime)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.filePath("made/here");
    // The time carries 250 milliseconds, which appear in the file name.
    const qint64 at = QDateTime(QDate(2024, 5, 10), QTime(9, 30, 1, 250)).toMSecsSinceEpoch();

    const auto first = CaptureFile::write("first", folder, at);
    ASSERT_TRUE(first.ok()) << first.message.toStdString();
    EXPECT_EQ(first.data, folder + "/2024-05-10T09:30:01.250.png");
    // The same moment again: a new name, the first picture kept.
    const auto second = CaptureFile::write("second", folder, at);
    ASSERT_TRUE(second.ok());
    EXPECT_EQ(second.data, folder + "/2024-05-10T09:30:01.250-1.png");
    QFile file(first.data);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "first");

    // A folder that cannot be made fails and writes nothing.
    QFile blocker(dir.filePath("blocker"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // A plain file named blocker stands where a folder must be made, so creating blocker/sub
    // fails.
    EXPECT_FALSE(CaptureFile::write("x", dir.filePath("blocker/sub"), at).ok());
}

}
