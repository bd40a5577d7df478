/*
 * Checks the file dialog settings that filekinds derives for each Kind. These are the filter text
 * with its suffix patterns, whether an "all files" entry comes first, and the folder a dialog
 * opens in. The start folder is the user's standard Pictures or Documents location until
 * remember() records, in a Preferences file, the folder of a file chosen for that kind. Each kind
 * keeps its own remembered folder, and a remembered folder that no longer exists is ignored.
 */
#include "common/FileKinds.h"
#include "common/Preferences.h"
#include "common/Translations.h"

#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using filekinds::Kind;

TEST(FileKindsTest, EachKindOffersOnlyItsOwnSuffixes)
{
    // Each case lists patterns the kind's filter must contain and patterns it must not; "*)"
    // checks that the closing bracket was removed before splitting.
    struct Case {
        Kind kind;
        QStringList offered;
        QStringList notOffered;
    };
    const Case cases[] = {
        { Kind::Pictures, { "*.png", "*.JPG", "*.webp" }, { "*.mp4", "*.pdf", "*)" } },
        { Kind::PicturesAndVideos, { "*.png", "*.mp4", "*.MOV" }, { "*.pdf" } },
        { Kind::Pdf, { "*.pdf", "*.PDF" }, { "*.docx" } },
        { Kind::Word, { "*.docx" }, { "*.pdf" } },
        { Kind::Workbook, { "*.xlsx" }, { "*.txt" } },
        { Kind::Text, { "*.txt" }, { "*.xlsx" } },
        // The package import refuses "x.APKG": only the suffixes it takes, as it takes them.
        { Kind::Package, { "*.apkg", "*.colpkg", "*.1g", "*.bin" }, { "*.zip", "*.APKG", "*.COLPKG" } },
        { Kind::AiDocument, { "*.docx", "*.pdf", "*.png" }, { "*.xlsx" } },
    };
    for (const Case& c : cases) {
        // A filter reads like "Label (*.a *.b)": section('(', 1) keeps the text after the first
        // '(', chopped(1) drops the closing ')', and the split leaves the patterns, so "PDF (*.pdf
        // *.PDF)" gives {"*.pdf", "*.PDF"}.
        const QStringList patterns = filekinds::kindFilter(c.kind).section('(', 1).chopped(1).split(' ');
        for (const QString& p : c.offered)
            EXPECT_TRUE(patterns.contains(p)) << int(c.kind) << " " << p.toStdString();
        for (const QString& p : c.notOffered)
            EXPECT_FALSE(patterns.contains(p)) << int(c.kind) << " " << p.toStdString();
        // No kind filter may carry the bare "*"; taking every file is a separate dialog entry.
        EXPECT_FALSE(patterns.contains("*")) << int(c.kind);
    }
    EXPECT_TRUE(filekinds::kindFilter(Kind::Any).isEmpty());
}

TEST(FileKindsTest, ReadersOfAnyFileOpenTheirDialogOnAllFilesWithTheirKindSecond)
{
    const struct {
        Kind kind;
        bool allFilesFirst;
    } cases[] = {
        { Kind::Package, true },
        { Kind::Text, true },
        { Kind::AiDocument, true },
        { Kind::Pdf, false },
        { Kind::Word, false },
        { Kind::Workbook, false },
        { Kind::Pictures, false },
        { Kind::PicturesAndVideos, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.kind));
        // Qt file dialogs take several filters in one string, separated by ";;".
        const QStringList filters = filekinds::filter(c.kind).split(";;");
        if (c.allFilesFirst) {
            // The all-files label goes through changeLangeString, so the expected text follows
            // whatever language is current.
            EXPECT_EQ(filters, (QStringList { changeLangeString("所有文件") + " (*)", filekinds::kindFilter(c.kind) }));
        } else {
            EXPECT_EQ(filters, QStringList { filekinds::kindFilter(c.kind) });
        }
    }
    // The editor's insertion takes every file and gives the dialog no filter at all.
    EXPECT_TRUE(filekinds::filter(Kind::Any).isEmpty());
}

TEST(FileKindsTest, DialogsOpenInTheUsersFoldersThenWhereTheLastFileWasChosen)
{
    QTemporaryDir dir;
    // Preferences backed by a file in a fresh temporary folder means no folder remembered in
    // another run can change the start folder.
    Preferences preferences(dir.filePath("preferences.json"));
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The standard folders are created so that the expected start folders exist even on a fresh
    // machine.
    QDir().mkpath(pictures);
    QDir().mkpath(documents);
    EXPECT_EQ(filekinds::startFolder(preferences, Kind::Pictures), pictures);
    EXPECT_EQ(filekinds::startFolder(preferences, Kind::Pdf), documents);

    const QString chosen = dir.filePath("books");
    QDir().mkpath(chosen);
    // remember takes a file path and records that file's folder, here "books", for Pdf only.
    filekinds::remember(preferences, Kind::Pdf, chosen + "/one.pdf");
    EXPECT_EQ(filekinds::startFolder(preferences, Kind::Pdf), chosen);
    EXPECT_EQ(filekinds::startFolder(preferences, Kind::Word), documents); // per kind
    // A remembered folder that is gone falls back to the user's folder.
    QDir(chosen).removeRecursively();
    EXPECT_EQ(filekinds::startFolder(preferences, Kind::Pdf), documents);
}
