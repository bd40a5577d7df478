#pragma once

#include "common/OrderedJson.h"
#include "service/collection/BackgroundWork.h"
#include "service/sync/SyncCache.h"
#include "service/sync/SyncPull.h"
#include "service/sync/SyncReplyFile.h"
#include "service/sync/SyncTransport.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QThread>
#include <QVariantMap>
#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// One run of the collection sync with the maker's server: open a session ("api/sync/getKey"),
// send the local data (the whole collection as a zip, the rows changed since the last sync, or
// nothing), pull the server's changes page by page, apply them in one local transaction, commit
// the session, rewrite the caches and post the verification summary.
//
// The sync dialog shows what the signals say and forwards the user's choices. No database
// transaction is open while a request is on its way: pulled pages are checked and their rows
// staged on disk (SyncPullStage), and written together once the last one is in, in one
// transaction on a worker thread with its own connection, so that the window stays responsive
// however many rows arrive and the memory is that of one page.
//
// The run works on the collection (none: a run fails at once) and preferences store it is
// given; its requests go through the transport it is given, or to the maker's server.
class CollectionSync : public QObject {
    Q_OBJECT
public:
    CollectionSync(QObject* parent, DbService* db, Preferences& preferences,
        std::unique_ptr<SyncTransport> transport = nullptr);
    ~CollectionSync() override;

    // The interface language of the status texts ("zh" by default; any other: English).
    void setLanguageCode(const QString& code) { m_languageCode = code; }

    // Starts a run (step 1); does nothing while one is going on.
    void getSyncKey();
    // The user picked "upload", "download" or "merge" in the chooser: the run asks for a new
    // session with that mode.
    void chooseMode(const QString& mode);
    // The user closed the dialog: pending requests are dropped, a pull being written is rolled
    // back, nothing more is written and the stop is reported (without a failure notice).
    // A run whose pull had already committed keeps it (announced): it reports syncDone instead
    // and true is returned. Nothing happens when no run is going on.
    bool cancel();
    bool isRunning() const { return m_running; }
    // Tests: called on the worker with the connection the pull is written through, before
    // anything is written (a test makes the collection run out of room there).
    static inline std::function<void(DbService&)> applyConnectionOpened;
    // The session key the server gave the current or last run (empty before it answered).
    const QString& sessionKey() const { return m_session.key; }

signals:
    void statusChanged(const QString& text);
    // A short message for the user (failure, full storage, success); the screen toasts it.
    void notice(const QString& text);
    // The server asks which way to sync; modes are "upload", "download", "merge" as offered.
    void modeChoiceRequested(const QString& heading, const QStringList& modes);
    // The user's cloud space is full: the dialog stays open with its close button.
    void storageFull();
    // The run ended on a failure; the message says what failed (syncStopped follows, then
    // closeRequested where the failure closes the dialog).
    void failed(const QString& message);
    // No one is signed in, or the server refused the session: the run ends (failed and
    // syncStopped follow) and only signing in helps.
    void signInNeeded();
    void syncStopped();
    void syncDone();
    // The run was verified, or stopped on a failure that ends it with its dialog: the dialog
    // closes itself.
    void closeRequested();

private:
    struct Reply {
        int code = 0;
        QString info;
        bool hasData = false;
        OJson data;
        // What the request's preparation made of a code-1 reply.
        std::any prepared;
    };
    using ReplyHandler = std::function<void(const Reply&)>;
    // How a large reply is read: its body is written to `file` as it arrives and read from there
    // on a worker thread with a streaming parser. The rows of the `streamed` arrays go to the
    // rows object (staged on `stage`) as they are read; `prepare` then runs with a code-1 reply,
    // whose data holds the rest, and its result arrives in Reply::prepared.
    struct LargeReply {
        QString file;
        std::vector<SyncReplyFile::Streamed> streamed;
        std::shared_ptr<SyncPullStage> stage;
        std::function<std::any(const Reply&, SyncPull::StreamedRows&)> prepare;
    };
    static std::optional<Reply> decodeReply(const QByteArray& body);
    static std::optional<Reply> decodeEnvelope(OJson envelope);
    // Reads and prepares a large reply (its file is removed): nothing when it is no whole JSON
    // object with a result code.
    static std::optional<Reply> readLargeReply(const LargeReply& large, const SyncTransport::Answer& answer);

    // Step 1 proper: a new session, with the chosen mode when there is one.
    void requestSyncKey();
    void checkDBFirstSyncData();
    void uploadWholeCollection();
    void uploadFile(const QString& path, const QString& file, const QVariantMap& fields,
        std::function<void(const std::optional<Reply>&, bool unreachable)> done);
    void uploadNotesValue();
    void afterNotesPage();
    void pullDataFromServer();
    void getMoreNotesWithLastNotid(qint64 lastId);
    void applyPull();
    void pullApplied();
    // Stops a worker that writes the pull: it rolls back; waits until it has. True when the
    // pull had committed all the same (announced here).
    bool stopApplying();
    void commitSync();
    void creatSyncCacheData();
    // The rows the pull changed locally go up in a new session before the run is verified.
    void sendRepairedRows();
    void verification();
    // Ends the run on a failure the server or the network caused: told, stopped, and the dialog
    // closes.
    void errrorCall(const QString& message);
    // Ends the run on a failure the dialog keeps showing, with its close button: local work that
    // failed, a reply that cannot be used, a request lost between opening and committing the
    // session, an unaccepted summary.
    void failInDialog(const QString& message);
    // Tells, reports the failure and the stop; false when a receiver deleted this object.
    bool endWithFailure(const QString& message);
    void signInFirst();
    void showStorageFull();
    void showModeChooser(const Reply& reply);

    // The collection (nullptr when none was given) and the preferences store.
    DbService* database() const;
    // Throws std::logic_error when there is no collection.
    DbService& db() const;
    Preferences& prefs() const;

    // POST of a JSON body. A transport failure, an unusable reply or code 401 ends the run.
    // A large reply (pulls) goes to disk and is read and prepared on a worker thread, so that
    // neither the window nor the memory the run takes depends on its size.
    void post(const QString& path, const QVariantMap& params, ReplyHandler handler,
        std::optional<LargeReply> large = std::nullopt);
    void handleReply(
        const QString& path, int generation, const std::optional<Reply>& reply, const ReplyHandler& handler);
    // The deck records with their card counts, as JSON text; secondsOnly turns stamps in
    // milliseconds into seconds.
    QString terminalDecks(bool secondsOnly);
    void setStatus(const QString& text);
    void endRun();
    void removeTempZip();
    bool isCurrent(int generation) const { return m_running && generation == m_generation; }

    // What one run knows of its session with the server: made afresh when a run starts.
    struct Session {
        QString action; // "upload", "download", "merge" as chosen; empty: the server decides
        QString key;
        std::optional<QString> lastKey; // the committed session this one started from
        int pageSize = 100;
        int notesPageIndex = 0;
        QList<qint64> changedNoteIds;
        int pullPageIndex = 0;
    };
    Session m_session;
    bool m_running = false;
    bool m_awaitingChoice = false;
    int m_repairSessions = 0; // sessions this run opened to send what its pulls repaired
    int m_generation = 0;
    DbService* m_db = nullptr;
    Preferences* m_preferences = nullptr;
    std::unique_ptr<SyncTransport> m_transport;
    QPointer<QObject> m_runContext; // the run's reply decoders report to it; dropped with the run
    QString m_userId;
    QString m_languageCode = QStringLiteral("zh");
    QString m_tempZip;
    SyncMaps m_sentMaps;
    // The cards a change set sent, in order of id (nothing: every card went up).
    std::optional<std::vector<qint64>> m_sentCards;
    // The collection right after the pull was written holds rows the server lacks.
    bool m_leftBehind = false;
    bool m_staged = false;
    bool m_pullCommitted = false; // this run's pull is in the collection
    qint64 m_changesBeforeApply = 0;
    std::optional<SyncPull> m_pull;
    struct ApplyJob;
    std::shared_ptr<ApplyJob> m_apply;
    background::Job m_applyJob;
};
