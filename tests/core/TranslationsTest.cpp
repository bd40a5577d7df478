#include "common/Translations.h"
#include "common/TextMeaning.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

class TranslationsTest : public testing::Test
{
protected:
    void TearDown() override { Translations::load("en"); }
};

TEST_F(TranslationsTest, TheTenLanguagesInOrder)
{
    EXPECT_EQ(Translations::supportedLanguages(),
        (QStringList { "en", "zh", "ja", "ar", "de", "es", "fr", "ko", "ru", "th" }));
    for (const QString& language : Translations::supportedLanguages()) {
        EXPECT_EQ(Translations::load(language), language);
        EXPECT_FALSE(changeLangeString("取消").isEmpty()) << language.toStdString();
    }
}

TEST_F(TranslationsTest, LooksUpByChineseWording)
{
    Translations::load("en");
    EXPECT_EQ(changeLangeString("取消"), "Cancel");
    EXPECT_EQ(changeLangeString("首页"), "Home");
    Translations::load("zh");
    EXPECT_EQ(changeLangeString("取消"), "取消");
    Translations::load("ja");
    EXPECT_EQ(changeLangeString("取消"), "キャンセル");
}

TEST_F(TranslationsTest, CountryAndScriptAreIgnoredAndUnknownLanguagesFallBackToEnglish)
{
    const std::pair<const char*, const char*> cases[] = {
        { "zh_CN", "zh" }, { "zh-Hant-TW", "zh" }, { "pt_BR", "en" }, { "it", "en" }, { "C", "en" }, { "", "en" },
    };
    for (const auto& [code, language] : cases)
        EXPECT_EQ(Translations::resolveLanguage(code), QString(language)) << code;
    EXPECT_EQ(Translations::load("it"), "en");
    EXPECT_EQ(changeLangeString("确定"), "OK");
}

TEST_F(TranslationsTest, AWordingWithTwoMeaningsIsTranslatedByTheMeaningItHasWhereItIsShown)
{
    // "确认恢复" confirms resuming a suspended card or deck, and confirms restoring a backup.
    const struct {
        const char* language;
        QString resume;
        QString restore;
    } cases[] = {
        { "en", "Resume", "Restore" },
        { "de", "Fortsetzen", "Wiederherstellen" },
        { "zh", QStringLiteral("确认恢复"), QStringLiteral("确认恢复") },
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.language);
        Translations::load(QString::fromLatin1(row.language));
        EXPECT_EQ(changeLangeString("确认恢复"), row.resume);
        EXPECT_EQ(changeLangeString("确认恢复", textmeaning::kBackup), row.restore);
    }
    // A meaning the files do not know gets the wording's usual translation.
    Translations::load("en");
    EXPECT_EQ(changeLangeString("确认恢复", "elsewhere"), "Resume");
    EXPECT_EQ(changeLangeString("这个文字没有翻译", textmeaning::kBackup), "这个文字没有翻译");
}

TEST_F(TranslationsTest, MissingKeyIsShownAsItself)
{
    Translations::load("de");
    EXPECT_EQ(changeLangeString("这个文字没有翻译"), "这个文字没有翻译");
    EXPECT_EQ(changeLangeString(""), "");
}

TEST_F(TranslationsTest, QtsOwnDialogsSpeakTheLanguageLoaded)
{
    // Qt's own texts (a file dialog's buttons) follow the program's language where the system's
    // Qt has them; "th" has none and keeps Qt's English.
    Translations::load("zh");
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "&Open"), QString::fromUtf8("打开(&O)"));
    Translations::load("de");
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "&Open"), QString::fromUtf8("&Öffnen"));
    Translations::load("th");
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "&Open"), "&Open");
}
