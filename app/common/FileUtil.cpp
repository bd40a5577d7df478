#include "common/FileUtil.h"

QString FileUtil::getFileExtension(const QString& fileName)
{
    // Only the last path component counts: "notes.d/readme" has no extension.
    const qsizetype slash = std::max(fileName.lastIndexOf(u'/'), fileName.lastIndexOf(u'\\'));
    const QString name = fileName.mid(slash + 1);
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot < 0 || dot == name.size() - 1)
        return QString("");
    return name.mid(dot + 1);
}
