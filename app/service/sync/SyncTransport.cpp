/*
 * Gives SyncTransport a default postToFile that asks post() for the whole large reply in memory
 * and then writes it to the named file. A transport therefore needs only post() to support writing
 * a reply to a file.
 */
#include "service/sync/SyncTransport.h"

#include <QFile>

void SyncTransport::postToFile(const QString& path, const QVariantMap& params, const QString& file, Done done)
{
    post(path, params, true, [file, done = std::move(done)](const Answer& answer) {
        // No body means the post failed: the file is removed and that answer is passed on
        // unchanged.
        if (!answer.body) {
            QFile::remove(file);
            done(answer);
            return;
        }
        QFile output(file);
        if (!output.open(QIODevice::WriteOnly | QIODevice::Truncate)
            || output.write(*answer.body) != answer.body->size() || !output.flush()) {
            const QString error = output.errorString();
            // Qt files a write refused for want of room (ENOSPC) as a resource error.
            const bool noRoom = output.error() == QFileDevice::ResourceError;
            output.close();
            QFile::remove(file);
            Answer failed { std::nullopt, QStringLiteral("reply not written: %1").arg(error) };
            failed.noRoom = noRoom;
            done(failed);
            return;
        }
        output.close();
        done({ QByteArray(), {}, false, answer.status, file });
    });
}
