#pragma once

#include <QMap>
#include <QString>
#include <QVariantMap>
#include <optional>

class DbService;

// Record id (as text) to modification stamp; a record without a readable stamp maps to nothing
// and always counts as changed.
using StampMap = QMap<QString, std::optional<qint64>>;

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
    // The map of the records of one JSON member of the collection row (decks, dconf, models).
    static StampMap recordStamps(const QString& memberText);

    bool operator==(const SyncMaps& other) const = default;
};

// The seven cache files in the documents folder ("kMRSync…DicKey.txt"), each one JSON object of
// id text to stamp. They belong to the user whose session wrote them, together with the
// preference "lastSyncKey".
class SyncCache {
public:
    static inline const QString kLastSyncKey = QStringLiteral("lastSyncKey");
    // Whose caches and last sync key these are (the session's user id).
    static inline const QString kOwnerKey = QStringLiteral("lastSyncUserId");
    static inline const QString kSyncStatesKey = QStringLiteral("syncStates");

    static QString filePath(const QString& key);

    // All seven maps, or nothing when any file is missing, unreadable or not a map of stamps:
    // the caller then cannot tell local deletions and sends the whole collection instead.
    static std::optional<SyncMaps> read();
    // Writes each file whole through a temporary file renamed into place, in the order decks,
    // dconf, models, review log, remarks, cards, notes. False when one could not be written.
    static bool write(const SyncMaps& maps);

    // The last committed session key of the user signed in now; nothing when there is none or
    // it belongs to someone else (their caches are not this user's either).
    static std::optional<QString> lastSyncKey(const QString& userId);
    // Forgets whose state the caches hold, so that a run cut short by a crash while they are
    // rewritten sends the whole collection next time.
    static void disown();
    static void own(const QString& userId, const QString& sessionKey);
};
