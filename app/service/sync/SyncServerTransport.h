#pragma once

#include "service/sync/SyncTransport.h"

#include <QObject>
#include <QPointer>
#include <functional>

class QFile;
class QNetworkReply;

// The sync's requests through the program's network client (DioManager): the common headers,
// time-outs and the server address from the settings. Small replies go through the client's
// JSON post; large ones are read here and handed over whole, or written to a file as they come.
class SyncServerTransport : public QObject, public SyncTransport {
public:
    SyncServerTransport();
    ~SyncServerTransport() override;

    void post(const QString& path, const QVariantMap& params, bool largeReply, Done done) override;
    void postToFile(const QString& path, const QVariantMap& params, const QString& file, Done done) override;
    void upload(const QString& path, const QString& zipPath, const QVariantMap& fields, Progress progress,
        Done done) override;
    void cancel() override;

private:
    // What the requests on their way are tied to: deleting it aborts them.
    QObject* context();
    // The callback, dropped when a cancel came after the request was made.
    Done guarded(Done done);
    void postLarge(const QString& path, const QVariantMap& params, Done done);
    // Sends a post whose reply may run long and past the JSON replies' size, stopped past
    // maxBytes; nothing (done has been told, later) without a server address.
    QNetworkReply* sendLarge(const QString& path, const QVariantMap& params, qint64 maxBytes,
        qint64 readBuffer, const Done& done, std::function<void(QNetworkReply*)> finished);

    // Why a reply's file could not be written, and whether the disk was full.
    struct WriteError {
        QString text;
        bool noRoom = false;
        void take(const QFile& output);
    };
    // Writes what the reply holds now to the file; false (and the reason) when a write failed.
    static bool drainTo(QNetworkReply* reply, QFile* output, WriteError* error);

    // A reply written to a file is read a block at a time.
    static constexpr qint64 kReadChunkBytes = 1024 * 1024;

    QPointer<QObject> m_context;
    int m_epoch = 0;
};
