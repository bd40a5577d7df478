/*
 * Checks outside names, and slash-joined paths, against the rules in MediaName.h. A name that
 * breaks them is refused, not repaired.
 */
#include "common/MediaName.h"

#include <QStringList>

namespace MediaName {

bool isSafe(const QString& name)
{
    if (name.isEmpty() || name.size() > kMaxNameLength || name == u"." || name == u"..")
        return false;
    for (QChar c : name) {
        if (c == u'/' || c == u'\\' || c.unicode() < 0x20 || c.unicode() == 0x7f)
            return false;
    }
    // "C:x" is a path relative to a drive's current folder on Windows.
    const bool drivePrefix = name.size() >= 2 && name[1] == u':' && name[0].unicode() < 0x80 && name[0].isLetter();
    return !drivePrefix;
}

bool isSafePath(const QString& path)
{
    if (path.isEmpty() || path.size() > kMaxPathLength)
        return false;
    QStringList parts = path.split(u'/');
    // "a/b/" checks "a" and "b". "/a" and "a//b" leave an empty part, which isSafe refuses.
    if (parts.size() > 1 && parts.last().isEmpty()) // a directory entry
        parts.removeLast();
    for (const QString& part : parts) {
        if (!isSafe(part))
            return false;
    }
    return true;
}

}
