#pragma once

#include "common/OrderedJson.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <atomic>
#include <functional>
#include <memory>

// The rows of a pull kept on disk while its pages come in, so that a pull holds one page in
// memory whatever the collection's size: a folder of one file per table, each row one line of
// JSON in the server's form, in the order the pages brought them. The folder goes with the
// object; what a killed run left is removed at the next start (removeLeftovers).
class SyncPullStage {
public:
    // A new, empty stage under stagingRoot(); nothing (and the reason) when it cannot be made.
    static std::shared_ptr<SyncPullStage> create(QString* error = nullptr);
    ~SyncPullStage();
    SyncPullStage(const SyncPullStage&) = delete;
    SyncPullStage& operator=(const SyncPullStage&) = delete;

    // Where every stage lives: "syncPull" in the documents folder.
    static QString stagingRoot();
    static void removeLeftovers();

    // Appends checked rows of a table ("cards", "notes", "remarks", "revlog") after those
    // before; false (and the reason) when they could not be written whole.
    bool append(const QString& table, const QList<const OJson*>& rows, QString* error = nullptr);
    // Where a pulled reply is written as it arrives, before its rows are read into the stage.
    QString replyFile() const { return m_folder + "/reply.json"; }
    // Whether an append failed, and whether because the disk had no room left.
    bool writeFailed() const { return m_writeFailed; }
    bool ranOutOfRoom() const { return m_outOfRoom; }
    // Whether the disk that holds the stages is (all but) full: a stage that cannot be made
    // there says so.
    static bool noRoomLeft();
    qint64 count(const QString& table) const { return m_counts.value(table); }
    // The highest id among the staged rows of a table, 0 when there are none.
    qint64 highestId(const QString& table) const { return m_highest.value(table); }
    // The staged rows of a table in order, decoded, `batch` at a time. Throws DbError when the
    // file cannot be read back.
    void forEach(const QString& table, int batch, const std::function<void(const QList<QVariantMap>&)>& each) const;

private:
    explicit SyncPullStage(QString folder);
    QString fileOf(const QString& table) const;

    QString m_folder;
    QHash<QString, qint64> m_counts;
    QHash<QString, qint64> m_highest;
    std::atomic_bool m_writeFailed { false };
    std::atomic_bool m_outOfRoom { false };
};
