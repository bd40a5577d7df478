/*
 * Wraps Qt's open-file dialogs with a memory for each kind of file. Each call starts in the folder
 * the preferences give for that kind and filters by the kind's patterns. The chosen path is then
 * handed back to the preferences.
 */
#include "component/FileChooser.h"

#include "common/AppPreferences.h"

#include <QFileDialog>

namespace FileChooser {

QString openFile(QWidget* parent, const QString& title, filekinds::Kind kind)
{
    Preferences& preferences = appprefs::store();
    const QString path = QFileDialog::getOpenFileName(
        parent, title, filekinds::startFolder(preferences, kind), filekinds::filter(kind));
    filekinds::remember(preferences, kind, path);
    return path;
}

QStringList openFiles(QWidget* parent, const QString& title, filekinds::Kind kind)
{
    Preferences& preferences = appprefs::store();
    const QStringList paths = QFileDialog::getOpenFileNames(
        parent, title, filekinds::startFolder(preferences, kind), filekinds::filter(kind));
    // A cancelled multi-selection records nothing; otherwise the first chosen file stands for the
    // folder.
    if (!paths.isEmpty())
        filekinds::remember(preferences, kind, paths.first());
    return paths;
}

}
