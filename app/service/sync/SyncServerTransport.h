#pragma once

#include "service/sync/SyncTransport.h"

#include <QObject>
#include <QPointer>

// The sync's requests through the program's network client (DioManager): the common headers,
// time-outs and the server address from the settings. Small replies go through the client's
// JSON post; large ones are read here and handed over whole.
class SyncServerTransport : public QObject, public SyncTransport {
public:
    SyncServerTransport();
    ~SyncServerTransport() override;

    void post(const QString& path, const QVariantMap& params, bool largeReply, Done done) override;
    void upload(const QString& path, const QString& zipPath, const QVariantMap& fields, Progress progress,
        Done done) override;
    void cancel() override;

private:
    // What the requests on their way are tied to: deleting it aborts them.
    QObject* context();
    // The callback, dropped when a cancel came after the request was made.
    Done guarded(Done done);
    void postLarge(const QString& path, const QVariantMap& params, Done done);

    QPointer<QObject> m_context;
    int m_epoch = 0;
};
