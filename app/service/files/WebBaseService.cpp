/*
 * Unpacks the card viewer and card editor bundles from the program's resources into the user
 * folder, and records each installed version in the preferences under a per-user key. initViewer
 * and initEditor read a bundle and its version text and pass them to installViewer or
 * installEditor, which compare them with the stored version. The editor is skipped whenever the
 * stored version matches. The viewer also rechecks, once per run, for files left empty, removes
 * files of earlier bundles, and forgets the stored version when unpacking fails, so the next call
 * tries again.
 */
#include "service/files/WebBaseService.h"

#include "common/Log.h"
#include "common/Preferences.h"
#include "common/ZipArchive.h"
#include "service/files/FileService.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>

namespace {

// The preference names (behind the user id) of the installed bundles' versions.
const QString kViewerVersionKey = QStringLiteral("currentUseViewerVersion");
const QString kEditorVersionKey = QStringLiteral("currentUseEditorVersion");

// User id 42 gives "42:currentUseViewerVersion", and with no stored id the prefix is "null"; an id
// of 0 is present, so it gives "0:".
QString userVersionKey(const Preferences& preferences, const QString& name)
{
    const auto userId = preferences.getInt("userId");
    const QString user = userId ? QString::number(*userId) : QStringLiteral("null");
    return user + u':' + name;
}

}

QString WebBaseService::viewerVersionPreferenceKey(const Preferences& preferences)
{
    return userVersionKey(preferences, kViewerVersionKey);
}

QString WebBaseService::editorVersionPreferenceKey(const Preferences& preferences)
{
    return userVersionKey(preferences, kEditorVersionKey);
}

QString WebBaseService::shippedEditorVersion()
{
    // Empty when the resource cannot be read; trimming keeps a trailing newline from making the
    // versions differ.
    return QString::fromUtf8(ZipArchive::readFile(QStringLiteral(":/assets/ve_version.txt")).value_or(QByteArray()))
        .trimmed();
}

std::optional<QString> WebBaseService::initEditor(Preferences& preferences)
{
    const QString folder = FileService::getUserFilePath();
    const QString version = shippedEditorVersion();
    const auto zip = ZipArchive::readFile(QStringLiteral(":/assets/editor.zip"));
    // An empty version is refused along with a missing bundle, so nothing is ever stored under an
    // empty version.
    if (version.isEmpty() || !zip) {
        applog::e(QStringLiteral("editor bundle missing"));
        return std::nullopt;
    }
    if (!installEditor(preferences, folder, *zip, version))
        return std::nullopt;
    return folder;
}

bool WebBaseService::installEditor(
    Preferences& preferences, const QString& userFolder, const QByteArray& zip, const QString& version)
{
    const QString key = editorVersionPreferenceKey(preferences);
    // An equal stored version ends the work without reading the zip; for the editor there is no
    // empty-file check and no removal of old files.
    if (preferences.getString(key).value_or(QString()) == version)
        return true;
    // The bundle is parsed before the folder is created or written, and a missing user folder is
    // then made with its parents.
    const auto entries = ZipArchive::read(zip);
    if (!entries.ok()) {
        applog::e(QStringLiteral("editor bundle refused: %1").arg(entries.message));
        return false;
    }
    const QDir folder(userFolder);
    if (!folder.exists() && !QDir().mkpath(userFolder))
        return false;
    QString failed;
    if (!ZipArchive::writeTo(userFolder, entries.data, &failed)) {
        applog::e(QStringLiteral("editor bundle: cannot write %1").arg(failed));
        return false;
    }
    // A version that cannot be saved is only logged; the files are in place, and the next call
    // unpacks them again.
    if (!preferences.setString(key, version))
        applog::e(QStringLiteral("editor bundle: version not saved"));
    return true;
}

QString WebBaseService::shippedViewerVersion()
{
    return QString::fromUtf8(ZipArchive::readFile(QStringLiteral(":/assets/vw_version.txt")).value_or(QByteArray()))
        .trimmed();
}

std::optional<QString> WebBaseService::initViewer(Preferences& preferences)
{
    const QString folder = FileService::getUserFilePath();
    const QString version = shippedViewerVersion();
    if (version.isEmpty()) {
        applog::e(QStringLiteral("viewer bundle version missing"));
        return std::nullopt;
    }
    const auto zip = ZipArchive::readFile(QStringLiteral(":/assets/new_viewwer.zip"));
    if (!zip) {
        applog::e(QStringLiteral("viewer bundle missing"));
        return std::nullopt;
    }
    if (!installViewer(preferences, folder, *zip, version))
        return std::nullopt;
    return folder;
}

bool WebBaseService::installViewer(
    Preferences& preferences, const QString& userFolder, const QByteArray& zip, const QString& version)
{
    const QString key = viewerVersionPreferenceKey(preferences);
    const QString installed = preferences.getString(key).value_or(QString());
    // Checked once a run for each folder and version: the files a version wrote stay as they are.
    static QSet<QString> checked;
    // The newline separates folder and version, so each pair gets its own key.
    const QString checkedKey = userFolder + u'\n' + version;
    // Only later calls of a run for the same folder and version return here; the first call of a
    // run still reads the zip to look for emptied files.
    if (installed == version && checked.contains(checkedKey)) {
        applog::i(QStringLiteral("版本一致无需更新"));
        return true;
    }

    // Everything is checked before the folder is touched: a bad bundle changes nothing.
    const auto entries = ZipArchive::read(zip);
    if (!entries.ok()) {
        applog::e(QStringLiteral("viewer bundle refused: %1").arg(entries.message));
        return false;
    }
    if (installed == version) {
        // A disk that filled up while the files were written may have left them empty: the
        // pages would show blank cards. Such files are written again.
        const QDir folder(userFolder);
        const bool emptied
            = std::any_of(entries.data.begin(), entries.data.end(), [&](const ZipArchive::Entry& entry) {
                  const QFileInfo file(folder.filePath(entry.name));
                  // A file counts as emptied only when the bundle has bytes for it and the disk
                  // holds a zero-byte regular file; a missing file does not trigger a rewrite.
                  return !entry.isDirectory && !entry.data.isEmpty() && file.isFile() && file.size() == 0;
              });
        if (!emptied) {
            checked.insert(checkedKey);
            applog::i(QStringLiteral("版本一致无需更新"));
            return true;
        }
        applog::e(
            QStringLiteral("viewer bundle: files of version \"%1\" are empty, unpacked again").arg(version));
    } else {
        applog::i(QStringLiteral("viewer bundle: installed \"%1\", shipped \"%2\"").arg(installed, version));
    }

    const QDir folder(userFolder);
    if (!folder.exists() && !QDir().mkpath(userFolder))
        return false;
    // Files of earlier bundles that the current one no longer has.
    QFile::remove(folder.filePath(QStringLiteral("card_template.html")));
    const QString oldPages = folder.filePath(QStringLiteral("HTML"));
    if (QFileInfo(oldPages).isSymLink())
        QFile::remove(oldPages); // the link only, never what it points to
    else
        QDir(oldPages).removeRecursively();

    QString failed;
    if (!ZipArchive::writeTo(userFolder, entries.data, &failed)) {
        applog::e(QStringLiteral("viewer bundle: cannot write %1").arg(failed));
        // Not whole: the next call unpacks again, whatever version is stored.
        preferences.remove(key);
        checked.remove(checkedKey);
        return false;
    }
    if (!preferences.setString(key, version))
        applog::e(QStringLiteral("viewer bundle: version not saved"));
    // Marked only after a whole write, so later calls in this run return at the first test.
    checked.insert(checkedKey);
    return true;
}
