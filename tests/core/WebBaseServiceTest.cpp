/*
 * Tests how the viewer's bundled files are installed into a user's media folder. The installed
 * version is stored in preferences under a key built from the signed-in user. A bundle is unpacked
 * only when that stored version differs or installed files were emptied. Old page files are
 * removed on install, and user media is kept. A bundle with any unsafe or unreadable entry changes
 * neither the folder nor the stored version. The shipped viewer and editor archives are also read
 * from resources to check that their entry names are reserved, and that they install once per
 * version.
 */
#include "service/collection/AppCore.h"
#include "common/Global.h"
#include "common/Preferences.h"
#include "common/ZipArchive.h"
#include "service/files/FileService.h"
#include "service/files/WebBaseService.h"
#include "support/TestEnvironment.h"
#include "support/TestZip.h"
#include "service/files/MediaFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace web_base_service_test {

namespace {

// Returns "<missing>" for a file that cannot be opened, so an absent file never compares equal to
// expected content, not even to empty content.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Parent folders are made first; a failing ASSERT here returns only from this helper, not from the
// calling test.
void writeFile(const QString& path, const QByteArray& data)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(data);
}

class WebBaseServiceTest : public testing::Test
{
protected:
    // The tests rely on starting with no userId and no stored version, which is why keys begin
    // with "null:" until a test sets a user.
    void SetUp() override
    {
        testenv::resetAppState();
        folder = root.filePath("user");
        QDir().mkpath(folder);
    }

    Preferences& sp() { return AppCore::instance().sp(); }

    QTemporaryDir root;
    QString folder;
    // The "fonts/" entry has no data and stands for a folder, so unpacking must create fonts/
    // before writing a.ttf inside it.
    const QByteArray bundle = testzip::make({ { "qv-extend.js", "js 1" }, { "fonts/", {} }, { "fonts/a.ttf", "font" } });
};

}

TEST_F(WebBaseServiceTest, VersionKeyFollowsTheSignedInUser)
{
    // With no userId stored the key prefix is "null"; after userId 1024 it becomes
    // "1024:currentUseViewerVersion".
    EXPECT_EQ(WebBaseService::viewerVersionPreferenceKey(sp()), "null:currentUseViewerVersion");
    sp().setInt("userId", 1024);
    EXPECT_EQ(WebBaseService::viewerVersionPreferenceKey(sp()), "1024:currentUseViewerVersion");
}

TEST_F(WebBaseServiceTest, InstallsOnlyWhenTheVersionChanges)
{
    // card_template.html and the HTML folder are old page files that the install removes, while
    // media.mp3 is user media that it must leave.
    writeFile(folder + "/card_template.html", "old page");
    writeFile(folder + "/HTML/old.js", "old");
    writeFile(folder + "/media.mp3", "user media");

    ASSERT_TRUE(WebBaseService::installViewer(sp(), folder, bundle, "v1"));
    EXPECT_EQ(readFile(folder + "/qv-extend.js"), "js 1");
    EXPECT_EQ(readFile(folder + "/fonts/a.ttf"), "font");
    EXPECT_EQ(readFile(folder + "/media.mp3"), "user media");
    EXPECT_FALSE(QFile::exists(folder + "/card_template.html"));
    EXPECT_FALSE(QDir(folder + "/HTML").exists());
    EXPECT_EQ(sp().getString("null:currentUseViewerVersion"), "v1");

    // Same version: nothing in the folder is touched.
    writeFile(folder + "/qv-extend.js", "edited");
    writeFile(folder + "/card_template.html", "kept");
    ASSERT_TRUE(WebBaseService::installViewer(sp(), folder, bundle, "v1"));
    EXPECT_EQ(readFile(folder + "/qv-extend.js"), "edited");
    EXPECT_TRUE(QFile::exists(folder + "/card_template.html"));

    // Another user has no installed version yet: reinstalled.
    sp().setInt("userId", 7);
    // The version is stored per user, so user 7 has none and the same "v1" bundle overwrites the
    // "edited" file.
    ASSERT_TRUE(WebBaseService::installViewer(sp(), folder, bundle, "v1"));
    EXPECT_EQ(readFile(folder + "/qv-extend.js"), "js 1");
    EXPECT_EQ(sp().getString("7:currentUseViewerVersion"), "v1");

    // A new shipped version replaces the files.
    const QByteArray next = testzip::make({ { "qv-extend.js", "js 2" } });
    ASSERT_TRUE(WebBaseService::installViewer(sp(), folder, next, "v2"));
    EXPECT_EQ(readFile(folder + "/qv-extend.js"), "js 2");
    EXPECT_EQ(sp().getString("7:currentUseViewerVersion"), "v2");
}

TEST_F(WebBaseServiceTest, ABadBundleChangesNothingAndStoresNoVersion)
{
    writeFile(folder + "/card_template.html", "old page");
    // Bad bundles are: not a zip, entries climbing out with .., an absolute path, .. nested under
    // HTML/, a Windows drive path, and a zip cut in half. The sound qv-extend.js in the same
    // archive must not be written either, so entries are checked before any is unpacked.
    const QList<QByteArray> bad {
        "not a zip at all",
        testzip::make({ { "qv-extend.js", "ok" }, { "../escaped.js", "x" } }),
        testzip::make({ { "qv-extend.js", "ok" }, { "/tmp/absolute.js", "x" } }),
        testzip::make({ { "qv-extend.js", "ok" }, { "HTML/../../up.js", "x" } }),
        testzip::make({ { "qv-extend.js", "ok" }, { "C:\\win.js", "x" } }),
        bundle.left(bundle.size() / 2),
    };
    for (const QByteArray& zip : bad) {
        EXPECT_FALSE(WebBaseService::installViewer(sp(), folder, zip, "v1"));
        EXPECT_FALSE(sp().containsKey("null:currentUseViewerVersion"));
        EXPECT_FALSE(QFile::exists(folder + "/qv-extend.js"));
        // escaped.js would land in root, one level above the folder, if the ../ entry had been
        // followed.
        EXPECT_FALSE(QFile::exists(root.filePath("escaped.js")));
        EXPECT_TRUE(QFile::exists(folder + "/card_template.html"));
    }
    // The next call tries again and succeeds with a sound bundle.
    EXPECT_TRUE(WebBaseService::installViewer(sp(), folder, bundle, "v1"));
    EXPECT_EQ(sp().getString("null:currentUseViewerVersion"), "v1");
}

// A disk that filled up while the files were written leaves them empty: the installed version
// does not keep them so, and a write that fails again leaves no version, so the next call
// unpacks again once there is room.
TEST_F(WebBaseServiceTest, EmptiedFilesOfTheInstalledVersionAreWrittenAgain)
{
    // Pretends v1 is installed, but its qv-extend.js was left empty.
    sp().setString("null:currentUseViewerVersion", "v1");
    writeFile(folder + "/qv-extend.js", "");
    // The font cannot be written (a folder stands in its place) until the test removes that.
    ASSERT_TRUE(QDir().mkpath(folder + "/fonts/a.ttf/inside"));
    // The stored version matches, yet the empty file makes the install unpack again, and the
    // blocked font write makes it fail and drop the stored version.
    EXPECT_FALSE(WebBaseService::installViewer(sp(), folder, bundle, "v1"));
    EXPECT_FALSE(sp().containsKey("null:currentUseViewerVersion"));

    ASSERT_TRUE(QDir(folder + "/fonts/a.ttf").removeRecursively());
    ASSERT_TRUE(WebBaseService::installViewer(sp(), folder, bundle, "v1"));
    EXPECT_EQ(readFile(folder + "/qv-extend.js"), "js 1");
    EXPECT_EQ(readFile(folder + "/fonts/a.ttf"), "font");
    EXPECT_EQ(sp().getString("null:currentUseViewerVersion"), "v1");
}

TEST_F(WebBaseServiceTest, OldPagesFolderThatIsALinkLosesOnlyTheLink)
{
    // HTML is a symbolic link to a folder outside; the install deletes the link itself without
    // following it, so precious.txt survives.
    writeFile(root.filePath("elsewhere/precious.txt"), "keep");
    ASSERT_TRUE(QFile::link(root.filePath("elsewhere"), folder + "/HTML"));
    ASSERT_TRUE(WebBaseService::installViewer(sp(), folder, bundle, "v1"));
    EXPECT_FALSE(QFileInfo::exists(folder + "/HTML"));
    EXPECT_EQ(readFile(root.filePath("elsewhere/precious.txt")), "keep");
}

TEST_F(WebBaseServiceTest, ShippedBundleHoldsOnlyProgramFilesAndInstalls)
{
    // The shipped archive is read from the Qt resource path exactly as spelled, and each of its
    // entry names must be in MediaFolder::kViewerFiles.
    const QString version = WebBaseService::shippedViewerVersion();
    ASSERT_FALSE(version.isEmpty());
    QFile zipFile(":/assets/new_viewwer.zip");
    ASSERT_TRUE(zipFile.open(QIODevice::ReadOnly));
    const auto entries = ZipArchive::read(zipFile.readAll());
    ASSERT_TRUE(entries.ok());
    ASSERT_FALSE(entries.data.isEmpty());
    for (const ZipArchive::Entry& entry : entries.data)
        EXPECT_TRUE(MediaFolder::kViewerFiles.contains(entry.name)) << entry.name.toStdString();

    // initViewer unpacks into FileService::getUserFilePath() and stores the shipped version under
    // the current user's key.
    const auto installed = WebBaseService::initViewer(sp());
    ASSERT_TRUE(installed);
    EXPECT_EQ(*installed, FileService::getUserFilePath());
    for (const ZipArchive::Entry& entry : entries.data)
        EXPECT_TRUE(QFile::exists(*installed + "/" + entry.name)) << entry.name.toStdString();
    EXPECT_EQ(sp().getString(WebBaseService::viewerVersionPreferenceKey(sp())), version);
}

TEST_F(WebBaseServiceTest, EditorBundleHoldsReservedNamesAndInstallsOncePerVersion)
{
    QFile zipFile(":/assets/editor.zip");
    ASSERT_TRUE(zipFile.open(QIODevice::ReadOnly));
    const auto entries = ZipArchive::read(zipFile.readAll());
    ASSERT_TRUE(entries.ok());
    QStringList names;
    for (const ZipArchive::Entry& entry : entries.data) {
        names << entry.name;
        // Media writers never write over these.
        EXPECT_TRUE(MediaFolder::kViewerFiles.contains(entry.name)) << entry.name.toStdString();
    }
    EXPECT_TRUE(names.contains("index.html"));
    // The editor's key follows the same user prefix as the viewer's.
    EXPECT_EQ(WebBaseService::editorVersionPreferenceKey(sp()), "null:currentUseEditorVersion");

    // A store of its own: the version is kept there, never in the program's.
    Preferences store(root.filePath("editor-preferences.json"));
    const QString key = WebBaseService::editorVersionPreferenceKey(store);
    // initEditor is given its own store, so the key is written there and the check below finds it
    // absent from the program's preferences.
    const auto installed = WebBaseService::initEditor(store);
    ASSERT_TRUE(installed);
    const QString page = *installed + "/index.html";
    ASSERT_TRUE(QFile::exists(page));
    EXPECT_EQ(store.getString(key), WebBaseService::shippedEditorVersion());
    EXPECT_FALSE(sp().containsKey(key));
    writeFile(page, "changed");
    ASSERT_TRUE(WebBaseService::initEditor(store));
    EXPECT_EQ(readFile(page), "changed"); // same version: nothing written
    // Any stored version other than the shipped one makes initEditor unpack again, replacing
    // "changed".
    store.setString(key, "0-old");
    ASSERT_TRUE(WebBaseService::initEditor(store));
    EXPECT_NE(readFile(page), "changed");
}

} // namespace web_base_service_test
