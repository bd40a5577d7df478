#pragma once

#include "service/cards/CardListQuery.h"

#include <QObject>
#include <functional>

// Reads the start of a card list (its count and first rows) on a worker thread with its own
// read-only connection, and hands it over on this object's thread. Only the latest request is
// answered: when the list asked for changed meanwhile, the older answer is dropped.
class CardListLoader : public QObject
{
    Q_OBJECT
public:
    using Done = std::function<void(const ResultOf<CardListStart>&)>;

    explicit CardListLoader(QObject* parent = nullptr);
    ~CardListLoader() override;

    // `path`: the collection file. Without a file (an in-memory collection) the list is read on
    // this thread through `db`, still answered after this call returns.
    void load(const QString& path, DbService* db, const CardListSpec& spec, qint64 pageSize, qint64 wholeUpTo, Done done);
    // The pending answer, if any, is dropped.
    void cancel();

    // Other reads of the collection on the same workers: `work` runs with a worker's connection
    // (null when the file cannot be opened) and returns what to do with its outcome, which runs on
    // this object's thread unless this object is gone by then. Without a file `work` runs on this
    // thread through `db`; what it returns still runs after this call returns.
    using Work = std::function<std::function<void()>(DbService* reader)>;
    void read(const QString& path, DbService* db, Work work);
    // A page of `spec`'s list read on a worker (CardListQuery::page), handed to `done`.
    void readPage(const QString& path, DbService* db, const CardListSpec& spec, const CardListPage& page,
        const QVariantList& after, std::function<void(const ResultOf<CardPageRows>&)> done);
    // Every card id of `spec`'s list read on a worker (CardListQuery::ids), handed to `done`.
    void readIds(const QString& path, DbService* db, const CardListSpec& spec,
        std::function<void(const ResultOf<QList<qint64>>&)> done);
    // Ends the workers and closes their connections to the collection (before it is closed).
    static void releaseReaders();
    bool isLoading() const { return m_pending > 0; }
    // Runs on the worker before each read there (a test holds a read to answer it late).
    static void setWorkerHookForTesting(std::function<void()> hook);

signals:
    void loadingChanged(bool loading);

private:
    quint64 m_generation = 0;
    int m_pending = 0;
};
