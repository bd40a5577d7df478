/*
 * Puts a file into a media folder under a given name without ever overwriting what is there. place
 * copies, move renames and write streams bytes from a callback. Each writes under a hidden ".part"
 * temporary name (write may instead use an unnamed O_TMPFILE) and then links or renames it into
 * place without replacing. When the name is taken, sameContent chooses between SameContent and
 * OtherContent, and alternativeName builds the fallback name callers retry with. removeLeftovers
 * deletes the temporaries that an interrupted run left.
 */
#include "service/import/MediaPlacement.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace MediaPlacement {

namespace {

const QString kTemporaryPrefix = QStringLiteral(".brilo-media-");
const QString kTemporarySuffix = QStringLiteral(".part");

// rename() without replacing: the kernel's no-replace rename, or a hard link and unlink where
// the file system lacks it. Returns 0 or the errno.
int renameNoReplace(const QByteArray& from, const QByteArray& to)
{
#ifdef RENAME_NOREPLACE
    // With RENAME_NOREPLACE, renameat2 fails with EEXIST instead of replacing the target.
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    // EINVAL and ENOSYS mean the flag is not supported; any other error, EEXIST included, is
    // returned as it is.
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
#endif
    // link also fails with EEXIST when the target exists. The unlink result is ignored, so the
    // source may stay under its old name as well.
    if (::link(from.constData(), to.constData()) != 0)
        return errno;
    ::unlink(from.constData());
    return 0;
}

bool copyInto(const QString& source, QFile& out)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    QByteArray buffer(1 << 16, Qt::Uninitialized);
    for (;;) {
        const qint64 got = in.read(buffer.data(), buffer.size());
        // A read of 0 is the end of the file, and the output is flushed.
        if (got == 0)
            return out.flush();
        if (got < 0 || out.write(buffer.constData(), got) != got)
            return false;
    }
}

} // namespace

bool isTemporaryName(const QString& name)
{
    return name.startsWith(kTemporaryPrefix) && name.endsWith(kTemporarySuffix);
}

Outcome place(const QString& source, const QString& folder, const QString& name, const BeforeRename& beforeRename)
{
    const QDir dir(folder);
    const QString target = dir.filePath(name);
    const QFileInfo existing(target);
    // isSymLink also catches a dangling link, which exists() reports as missing.
    if (existing.exists() || existing.isSymLink())
        return sameContent(source, target) ? Outcome::SameContent : Outcome::OtherContent;

    const QString temporary
        = dir.filePath(kTemporaryPrefix + QUuid::createUuid().toString(QUuid::WithoutBraces) + kTemporarySuffix);
    QFile out(temporary);
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return Outcome::Failed;
    if (!copyInto(source, out)) {
        out.close();
        QFile::remove(temporary);
        return Outcome::Failed;
    }
    out.close();
    // The callback sees the finished temporary before it is renamed.
    if (beforeRename)
        beforeRename(temporary);
    const int error = renameNoReplace(QFile::encodeName(temporary), QFile::encodeName(target));
    if (error == 0)
        return Outcome::Placed;
    QFile::remove(temporary);
    // Another writer took the name between the check above and the rename, so the contents are
    // compared as usual.
    if (error == EEXIST) // appeared meanwhile
        return sameContent(source, target) ? Outcome::SameContent : Outcome::OtherContent;
    return Outcome::Failed;
}

Outcome move(const QString& source, const QString& folder, const QString& name, const BeforeRename& beforeRename)
{
    const QString target = QDir(folder).filePath(name);
    // In move the callback receives the source file itself.
    if (beforeRename)
        beforeRename(source);
    // No check before: the rename never replaces, and says when the name is taken.
    const int error = renameNoReplace(QFile::encodeName(source), QFile::encodeName(target));
    if (error == 0)
        return Outcome::Placed;
    if (error == EEXIST)
        return sameContent(source, target) ? Outcome::SameContent : Outcome::OtherContent;
    // EXDEV means another file system. The fallback copies with place and no callback, and it
    // leaves the source in place.
    if (error == EXDEV) // the callback has had this file already
        return place(source, folder, name);
    return Outcome::Failed;
}

Outcome write(const QString& folder, const QString& name, const Writer& writeBytes, const BeforeRename& beforeRename)
{
    const QString target = QDir(folder).filePath(name);
#ifdef O_TMPFILE
    // O_TMPFILE creates an unnamed file in the folder, and that file disappears if it is never
    // linked.
    const int fd = ::open(QFile::encodeName(folder).constData(), O_WRONLY | O_TMPFILE | O_CLOEXEC, 0666);
    if (fd >= 0) {
        // Closed (and gone, while it has no name) on every way out, a throw of `write` too.
        QFile out;
        // AutoCloseHandle gives the descriptor to QFile; it is closed by hand only when that open
        // fails.
        if (!out.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
            ::close(fd);
            return Outcome::Failed;
        }
        if (!writeBytes(out) || !out.flush())
            return Outcome::Failed;
        // /proc/self/fd/N names the open file, and linkat with AT_SYMLINK_FOLLOW gives that file
        // its real name.
        const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd);
        if (beforeRename)
            beforeRename(QString::fromLatin1(self));
        // A link never replaces a file that is there.
        if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, QFile::encodeName(target).constData(), AT_SYMLINK_FOLLOW) == 0)
            return Outcome::Placed;
        const int error = errno;
        if (error == EEXIST)
            return sameContent(QString::fromLatin1(self), target) ? Outcome::SameContent : Outcome::OtherContent;
        // ENOENT (no /proc), EXDEV and EPERM fall through to the temporary-name path below; the
        // unnamed file is closed and discarded when out leaves this block.
        if (error != ENOENT && error != EXDEV && error != EPERM)
            return Outcome::Failed;
        // No /proc to link from: the temporary name below.
    } else if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
        // Only EOPNOTSUPP, EISDIR and EINVAL fall through to the named temporary; any other error
        // from the open fails.
        return Outcome::Failed;
    }
#endif
    const QString temporary = QDir(folder).filePath(
        kTemporaryPrefix + QUuid::createUuid().toString(QUuid::WithoutBraces) + kTemporarySuffix);
    {
        QFile out(temporary);
        if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return Outcome::Failed;
        bool written = false;
        // If writeBytes throws, the temporary is removed before the exception is rethrown.
        try {
            written = writeBytes(out) && out.flush();
        } catch (...) {
            out.close();
            QFile::remove(temporary);
            throw;
        }
        out.close();
        if (!written) {
            QFile::remove(temporary);
            return Outcome::Failed;
        }
    }
    if (beforeRename)
        beforeRename(temporary);
    const int error = renameNoReplace(QFile::encodeName(temporary), QFile::encodeName(target));
    if (error == 0)
        return Outcome::Placed;
    // The comparison runs before the temporary is removed, because the temporary holds the only
    // copy of the new bytes.
    const bool same = error == EEXIST && sameContent(temporary, target);
    QFile::remove(temporary);
    if (error == EEXIST)
        return same ? Outcome::SameContent : Outcome::OtherContent;
    return Outcome::Failed;
}

bool sameContent(const QString& a, const QString& b)
{
    QFile first(a);
    QFile second(b);
    if (!first.open(QIODevice::ReadOnly) || !second.open(QIODevice::ReadOnly))
        return false;
    // Files of different sizes differ without being read.
    if (first.size() != second.size())
        return false;
    constexpr qint64 kChunk = 1 << 16;
    while (!first.atEnd()) {
        const QByteArray x = first.read(kChunk);
        const QByteArray y = second.read(kChunk);
        // An empty chunk before the end means a read failed, which counts as different.
        if (x.isEmpty() || x != y)
            return false;
    }
    return true;
}

QString alternativeName(const QString& name, const QString& source)
{
    QCryptographicHash hash(QCryptographicHash::Sha1);
    QFile file(source);
    if (file.open(QIODevice::ReadOnly))
        hash.addData(&file);
    // Uses the first 8 hex digits of the source's SHA-1. "photo.jpg" becomes "photo_" plus those 8
    // digits plus ".jpg", while ".hidden" and "README" (dot at 0 or none) get the digest appended
    // at the end.
    const QString digest = QString::fromLatin1(hash.result().toHex().left(8));
    const int dot = name.lastIndexOf(u'.');
    if (dot <= 0)
        return name + u'_' + digest;
    return name.left(dot) + u'_' + digest + name.mid(dot);
}

void removeLeftovers(const QString& folder)
{
    const QDir dir(folder);
    // QDir::Hidden is needed because the temporary names begin with "."; only names matching the
    // prefix and suffix pattern are removed.
    const QStringList names = dir.entryList(
        { kTemporaryPrefix + u'*' + kTemporarySuffix }, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names)
        QFile::remove(dir.filePath(name));
}

}
