/*
 * Builds the name filters and start folders for the program's file dialogs. kindFilter turns each
 * kind's suffix list into a translated "Label (patterns)" filter, and filter puts an all-files
 * choice in front of it for some kinds. startFolder and remember read and write one preference per
 * kind that holds the last folder used. remember takes the chosen file so that the next
 * startFolder of that kind finds its folder.
 */
#include "common/FileKinds.h"

#include "common/Preferences.h"
#include "common/Translations.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>

namespace filekinds {
namespace {

// One key per kind, numbered by the enum's position: Kind::Pdf gives "fileDialog.lastFolder.2".
// Reordering Kind therefore ties remembered folders to other kinds.
QString key(Kind kind) { return QStringLiteral("fileDialog.lastFolder.%1").arg(int(kind)); }

QString patterns(const QStringList& suffixes)
{
    QStringList out;
    for (const QString& suffix : suffixes)
        out << QStringLiteral("*.") + suffix;
    for (const QString& suffix : suffixes)
        out << QStringLiteral("*.") + suffix.toUpper();
    return out.join(QLatin1Char(' '));
}

const QStringList kPictures { "jpg", "jpeg", "png", "gif", "bmp", "webp" };
const QStringList kVideos { "mp4", "mov", "wmv", "avi", "webm", "mkv", "m4v" };

}

QString kindFilter(Kind kind)
{
    switch (kind) {
    case Kind::Pictures:
        return QStringLiteral("%1 (%2)").arg(changeLangeString("图片"), patterns(kPictures));
    case Kind::PicturesAndVideos:
        return QStringLiteral("%1 (%2)").arg(changeLangeString("图片/视频"), patterns(kPictures + kVideos));
    case Kind::Pdf:
        return QStringLiteral("PDF (%1)").arg(patterns({ "pdf" }));
    case Kind::Word:
        return QStringLiteral("Word (%1)").arg(patterns({ "docx" }));
    case Kind::Workbook:
        return QStringLiteral("Excel (%1)").arg(patterns({ "xlsx" }));
    case Kind::Text:
        return QStringLiteral("%1 (%2)").arg(changeLangeString("文本"), patterns({ "txt" }));
    case Kind::Package:
        // The import takes these suffixes as written, in lower case only.
        return QStringLiteral("Anki (*.apkg *.colpkg *.1g *.bin)");
    case Kind::AiDocument:
        return QStringLiteral("%1 (%2)").arg(changeLangeString("文档"), patterns(QStringList { "docx", "pdf" } + kPictures));
    case Kind::Any:
        break;
    }
    // Any has no filter of its own and gets an empty text.
    return QString();
}

QString filter(Kind kind)
{
    switch (kind) {
    case Kind::Package:
    case Kind::Text:
    case Kind::AiDocument:
        // These readers take a file of any name: the dialog opens on all of them, and the kind's
        // own suffixes are the second choice.
        return QStringLiteral("%1 (*);;%2").arg(changeLangeString("所有文件"), kindFilter(kind));
    default:
        return kindFilter(kind);
    }
}

QString startFolder(Preferences& preferences, Kind kind)
{
    // A remembered folder that has since been deleted or moved is passed over.
    const QString remembered = preferences.getString(key(kind)).value_or(QString());
    if (!remembered.isEmpty() && QFileInfo(remembered).isDir())
        return remembered;
    const auto location = (kind == Kind::Pictures || kind == Kind::PicturesAndVideos)
        ? QStandardPaths::PicturesLocation
        : QStandardPaths::DocumentsLocation;
    const QString folder = QStandardPaths::writableLocation(location);
    if (!folder.isEmpty() && QFileInfo(folder).isDir())
        return folder;
    return QDir::homePath();
}

void remember(Preferences& preferences, Kind kind, const QString& chosenFile)
{
    // An empty choice, as from a cancelled dialog, keeps the remembered folder.
    if (chosenFile.isEmpty())
        return;
    preferences.setString(key(kind), QFileInfo(chosenFile).absolutePath());
}

}
