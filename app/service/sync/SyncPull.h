#pragma once

#include "common/OrderedJson.h"
#include "common/Result.h"
#include "service/collection/DbService.h"
#include "service/sync/SyncCache.h"
#include "service/sync/SyncPullStage.h"
#include "service/sync/SyncReplyFile.h"

#include <QList>
#include <QString>
#include <QVariantMap>
#include <atomic>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

// The server's changes of one sync run, checked before anything is written: the first pull
// reply and the further notes pages. The rows of a run's pull are staged on disk as the pages
// come (`stage`); only the collection row, the records and the deleted ids are kept here.
struct SyncPull {
    struct Records {
        std::vector<std::pair<QString, OJson>> replace; // id text -> whole record, in order
        QList<QString> deleted;
    };
    struct Rows {
        QList<QVariantMap> replace; // rows kept in memory; the staged ones follow them
        QList<qint64> deleted;
    };

    std::optional<QVariantMap> col; // only known columns, values checked
    Records decks;
    Records models;
    Records dconf;
    Rows cards;
    Rows notes; // the further pages' notes are appended
    Rows remarks;
    Rows revlog;
    std::optional<qint64> lastId; // of the page read last: another notes page follows
    // Where the pages' rows went, after those of the lists above (nothing: all are in the lists).
    std::shared_ptr<SyncPullStage> stage;

    // The rows of a reply read from its file as a stream (SyncReplyFile): each row is checked as
    // it comes and staged a batch at a time, or kept when there is no stage. The first row
    // refused, or a batch that could not be staged, is remembered and later rows are dropped.
    class StreamedRows {
    public:
        explicit StreamedRows(SyncPullStage* stage)
            : m_stage(stage)
        {
        }
        void add(const QString& table, const OJson& row);
        // Stages the rows still pending; the first failure, when there was one.
        ResultOf<bool> finish();
        QList<QVariantMap> takeKept(const QString& table) { return m_kept.take(table); }

    private:
        bool flush(const QString& table);

        SyncPullStage* m_stage;
        std::map<QString, std::vector<OJson>> m_pending;
        QHash<QString, QList<QVariantMap>> m_kept;
        QString m_failure;
    };
    // The arrays of the first reply and of a further notes page whose rows are read as a stream.
    static std::vector<SyncReplyFile::Streamed> firstReplyRows();
    static std::vector<SyncReplyFile::Streamed> notesPageRows();

    // The first reply's data. A failure (kind Invalid, the reason as its message) when any part
    // is not what the protocol says: a wrong type, a row of the wrong length or with a wrong value.
    // With a stage, the checked rows are appended to it instead of kept. With streamed rows, the
    // data's row lists were read apart (and left empty in it): their failure is the pull's, and
    // their kept rows come first.
    static ResultOf<SyncPull> parseFirst(
        const OJson& data, std::shared_ptr<SyncPullStage> stage = nullptr, StreamedRows* streamed = nullptr);
    // A further notes page: its rows are appended and lastId replaced. A failure (and the
    // reason) when the page is malformed or its "last_id" does not move past the one before.
    ResultOf<bool> addNotesPage(const OJson& data);
    // The two halves of addNotesPage: reading a page (any thread), then taking it in.
    struct NotesPage {
        QList<QVariantMap> rows;
        std::optional<qint64> lastId;
    };
    static ResultOf<NotesPage> parseNotesPage(
        const OJson& data, SyncPullStage* stage = nullptr, StreamedRows* streamed = nullptr);
    ResultOf<bool> addNotesPage(NotesPage page);

    // The pulled data would leave cards without their note (a download) or their deck, or notes
    // without their note type.
    class Incomplete : public DbError {
    public:
        Incomplete(qsizetype cards, qsizetype notes, qsizetype cardsWithoutDeck = 0);
    };

    // What a run knows besides its pull: the cards its session's change set sent (changed since
    // the last sync, or new; in order of id; nothing: everything went up, as in a whole upload),
    // and the sessions that tell whether the collection's record of the server's rows
    // (SyncServerRows) can be trusted.
    struct Session {
        std::optional<std::vector<qint64>> sentCards;
        QString userId;
        QString key; // this session's
        std::optional<QString> lastKey; // the committed session this one started from
    };

    // Writes everything in one transaction and returns the maps of what the server and the
    // collection then share: `sent` (what the server already had from this run) with the pulled
    // records laid over it. Download starts from nothing: local rows and records are removed.
    // A pulled note or card with a local one's id but another guid or note is another row: the
    // local one takes a new id and is left out of the maps, so it goes up next time. So does a
    // note or card of this device's own that the server never had (not in the collection's
    // record of the server's rows) whose id the pull lists as deleted and does not bring again:
    // the deletion was of another device's row. When that record cannot be trusted (no session
    // given, or it describes another state of the server), a pulled deletion applies to the
    // local row of its id, and the log says so. With a session, a card it sent and then moved
    // with its note that the pull brings back as sent, under its old id and note, is this
    // device's own card come back: it is dropped here and stays in the maps, so that its
    // deletion goes up next time.
    // Cards whose deck is gone go to the default deck (made again when it is gone; up next
    // time). Outside a download, a card the pull leaves without its note is dropped (the note's
    // deletion wins) and stays in the maps, so that its deletion goes up next time. With a
    // session, the maps returned are recorded as the server's rows in the same transaction.
    // Throws (and writes nothing) when a row does not fit, the result would have no decks or
    // no note types, or it would hold a card without its deck, a note without its note type
    // or (a download) a card without its note that was not so before (Incomplete), or when
    // cancel is set (checked every few hundred rows). colRow receives the collection row as
    // written.
    SyncMaps apply(DbService& db, bool download, SyncMaps sent, QVariantMap* colRow,
        const std::atomic_bool* cancel = nullptr, const Session* session = nullptr) const;
};
