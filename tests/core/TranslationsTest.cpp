/*
 * Tests the language layer: which languages exist, how a language code is resolved and loaded, and
 * how changeLangeString looks up a translation keyed by the Chinese wording. A lookup may add a
 * meaning that separates two uses of the same wording. TearDown loads English after each test, so
 * that a language set in one test does not carry into the next. One test parses each translation
 * source file to check that every message pairs one text with one translation, and that all
 * languages share the same texts.
 */
#include "common/Translations.h"
#include "common/TextMeaning.h"
#include "service/import/BulkCardWriter.h"

#include "TestPrograms.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QXmlStreamReader>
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
        // load returns the language it settled on, which for each supported code is the code
        // itself.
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
    // load resolves the same way, so Italian loads English and lookups answer in English.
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
        // With the backup meaning, the same wording gets its restore translation; under zh both
        // stay Chinese.
        EXPECT_EQ(changeLangeString("确认恢复", textmeaning::kBackup), row.restore);
    }
    // A meaning the files do not know gets the wording's usual translation.
    Translations::load("en");
    // An unknown meaning falls back to the usual translation, and a wording with no entry comes
    // back unchanged even with a known meaning.
    EXPECT_EQ(changeLangeString("确认恢复", "elsewhere"), "Resume");
    EXPECT_EQ(changeLangeString("这个文字没有翻译", textmeaning::kBackup), "这个文字没有翻译");
}

TEST_F(TranslationsTest, MissingKeyIsShownAsItself)
{
    Translations::load("de");
    EXPECT_EQ(changeLangeString("这个文字没有翻译"), "这个文字没有翻译");
    // An empty wording comes back empty.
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

// Each message of a translation file holds one text and its translation: a message holding more
// (two entries merged by a careless merge) gives every text after the first no translation.
TEST_F(TranslationsTest, EveryMessageOfEveryFileHoldsOneTextAndItsTranslation)
{
    QSet<QString> texts;
    for (const QString& language : Translations::supportedLanguages()) {
        SCOPED_TRACE(language.toStdString());
        // Reads the .ts source file of each supported language from the TRANSLATION_SOURCES
        // directory.
        QFile file(QDir(TRANSLATION_SOURCES).filePath(QStringLiteral("brilo_%1.ts").arg(language)));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QXmlStreamReader xml(&file);
        QSet<QString> inFile;
        int sources = 0, translations = 0;
        QString source;
        while (!xml.atEnd()) {
            xml.readNext();
            // Both counters reset at each message start. The message is checked when it ends and
            // is recorded by its last source text.
            if (xml.isStartElement() && xml.name() == QLatin1String("message"))
                sources = translations = 0;
            else if (xml.isStartElement() && xml.name() == QLatin1String("source"))
                ++sources, source = xml.readElementText();
            else if (xml.isStartElement() && xml.name() == QLatin1String("translation"))
                ++translations;
            else if (xml.isEndElement() && xml.name() == QLatin1String("message")) {
                EXPECT_EQ(sources, 1) << source.toStdString();
                EXPECT_EQ(translations, 1) << source.toStdString();
                inFile.insert(source);
            }
        }
        ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
        // The first language's set of texts becomes the reference that every later file must
        // equal.
        if (texts.isEmpty())
            texts = inFile;
        EXPECT_EQ(inFile, texts) << "every language has the same texts";
    }
}

// Texts shown by the card imports, the backup restore and the media sync, under a language other
// than Chinese.
TEST_F(TranslationsTest, ImportRestoreAndMediaSyncTextsSpeakTheLanguageLoaded)
{
    Translations::load("en");
    // A default Outcome's message is already translated under English.
    EXPECT_EQ(BulkCardWriter::Outcome {}.message(), "Cards created");
    const std::pair<const char*, const char*> cases[] = {
        { "正在恢复备份", "Restoring backup" },
        { "媒体同步失败：云端媒体包过大", "Media sync failed: a media package from the cloud is too large" },
        { "服务器回复超过%1，已停止接收", "The server's reply passed %1 and was stopped" },
    };
    for (const auto& [chinese, english] : cases)
        EXPECT_EQ(changeLangeString(QString::fromUtf8(chinese)), QString::fromUtf8(english)) << chinese;
}
