#pragma once

#include "service/sync/StampMap.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <optional>

class DbService;
class Preferences;

// The seven id-to-stamp maps the change detection compares: what the server holds as of the
// last committed sync.
struct SyncMaps {
    StampMap decks;
    StampMap dconf;
    StampMap models;
    StampMap cards;
    StampMap notes;
    StampMap revlog;
    StampMap remarks;

    // The maps of a collection as it is now; the deck, options and note-type maps come from
    // the given collection row.
    static SyncMaps fromCollection(DbService& db, const QVariantMap& colRow);
    // Whether these are the maps of the collection as it is now (fromCollection's, compared
    // row by row as they are read rather than built).
    bool matchCollection(DbService& db, const QVariantMap& colRow) const;
    // How the collection's rows differ from the maps of the row tables (becomeCollection).
    struct RowDifferences {
        StampMap::Difference cards;
        StampMap::Difference notes;
        StampMap::Difference revlog;
        StampMap::Difference remarks;
    };
    // Makes these maps the collection's maps as it is now (as fromCollection's), reading its
    // rows one at a time, and says how its rows differed from them.
    RowDifferences becomeCollection(DbService& db, const QVariantMap& colRow);
    // The map of the records of one JSON member of the collection row (decks, dconf, models).
    static StampMap recordStamps(const QString& memberText);

    bool operator==(const SyncMaps& other) const = default;
};

// The seven cache files in the documents folder ("kMRSync…DicKey.txt"), each one JSON object of
// id text to stamp. They belong to the user whose session wrote them, together with the
// preference "lastSyncKey"; the functions that read or write preferences are given the store.
class SyncCache {
public:
    static inline const QString kLastSyncKey = QStringLiteral("lastSyncKey");
    // Whose caches and last sync key these are (the session's user id).
    static inline const QString kOwnerKey = QStringLiteral("lastSyncUserId");
    static inline const QString kSyncStatesKey = QStringLiteral("syncStates");

    // The seven files' names (without ".txt"), in the order a sync checks them.
    static inline const QString kDecksKey = QStringLiteral("kMRSyncDecksDicKey");
    static inline const QString kDconfKey = QStringLiteral("kMRSyncDconfDicKey");
    static inline const QString kModelsKey = QStringLiteral("kMRSyncModelsDicKey");
    static inline const QString kCardsKey = QStringLiteral("kMRSyncCardsDicKey");
    static inline const QString kNotesKey = QStringLiteral("kMRSyncNotesDicKey");
    static inline const QString kRevlogKey = QStringLiteral("kMRSyncRevlogDicKey");
    static inline const QString kRemarksKey = QStringLiteral("kMRSyncRemarksDicKey");
    static inline const QStringList kFileKeys { kDecksKey, kDconfKey, kModelsKey, kCardsKey, kNotesKey,
        kRevlogKey, kRemarksKey };

    static QString filePath(const QString& key);

    // All seven maps, or nothing when any file is missing, unreadable or not a map of stamps.
    static std::optional<SyncMaps> read();
    // The seven maps the change set is built against: a file that is missing, empty or not a
    // map of stamps stands for an empty map (logged), so its records are all sent as new and
    // the server keeps the newer of each row. Lost caches never turn an ordinary run into an
    // upload of the whole collection, which would replace other devices' newer changes.
    // Without notesAndCards those two maps are left empty (their files are not read).
    static SyncMaps readForChanges(bool notesAndCards = true);
    // Writes each file whole through a temporary file renamed into place, in the order decks,
    // dconf, models, review log, remarks, cards, notes. False when one could not be written.
    static bool write(const SyncMaps& maps);

    // Replaces the caches, the last sync key and its owner as one step: the new files are
    // written beside the old ones, a pending mark in the preferences is the point of no return,
    // then the files are moved into place and the key and owner set. A stop at any point leaves
    // the old set, or a pending mark that recover() completes into the new one.
    static bool commit(
        Preferences& preferences, const SyncMaps& maps, const QString& userId, const QString& sessionKey);
    // The two halves of commit: stage writes the new files beside the old ones (any thread;
    // nothing is replaced, and recover() removes them until publish has set its mark); publish
    // makes them the caches and sets the key and owner (UI thread, preferences).
    static bool stage(const SyncMaps& maps);
    static bool publish(Preferences& preferences, const QString& userId, const QString& sessionKey);
    // Completes a commit that was cut short after its pending mark, or removes the new files of
    // one cut short before it. Run before the caches or the key are read.
    static void recover(Preferences& preferences);
    // Tests stop a commit here: called after each write with its number, from 1 (the staged
    // files are writes 1 to 7, on the thread that stages them).
    static inline std::function<void(int)> afterCommitWrite;
    static inline const QString kPendingKey = QStringLiteral("syncCachePending");

    // The last committed session key of the user signed in now; nothing when there is none or
    // it belongs to someone else (their caches are not this user's either).
    static std::optional<QString> lastSyncKey(const Preferences& preferences, const QString& userId);
    // Forgets whose state the caches hold, so that a run cut short by a crash while they are
    // rewritten sends the whole collection next time.
    static void disown(Preferences& preferences);
    static void own(Preferences& preferences, const QString& userId, const QString& sessionKey);
};
