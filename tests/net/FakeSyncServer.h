#pragma once

#include "common/OrderedJson.h"
#include "support/FakeServer.h"
#include "support/QtWait.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <mutex>

// The signed-in user of the sync tests and the names they use, as the fake server expects them.
namespace syncfixture {
inline const QString kUser = QStringLiteral("42");
inline const QString kToken = QStringLiteral("tok-sync");
using testsupport::FakeReply;
using testsupport::FakeServer;
using testsupport::RecordedRequest;
using testsupport::waitUntil;
}

// The maker's sync server as the tests need it: speaks "api/sync/getKey", "postData" (the zipped
// collection or change sets and notes pages), "pullData" (paged by notes), "commit" and
// "verification", and keeps its own copy of the data, so several clients can sync through it.
// A whole-file upload replaces its copy (newer rows of other devices included) unless the mode
// is "merge"; rows and records of change sets replace the server's only when not older; a
// deleted note's cards are deleted with it.
// Every request is checked (token, user id, session key); what does not fit is noted in
// violations() and refused. The verification summary is compared with the server's copy, and
// one that differs is answered with 1501, the mode question.
class FakeSyncServer {
public:
    explicit FakeSyncServer(
        testsupport::FakeServer& server, QString userId = "42", QString token = "tok-sync");
    ~FakeSyncServer();
    FakeSyncServer(const FakeSyncServer&) = delete;
    FakeSyncServer& operator=(const FakeSyncServer&) = delete;

    // Answers the next request to this path ("api/sync/pullData" ...) with the reply instead.
    void script(const QString& path, testsupport::FakeReply reply);
    void setPageSize(int size);
    // Keeps the next request to this path waiting (recorded, unanswered) until release().
    void holdNext(const QString& path);
    void release();
    // Offers only these modes when the server asks for one (default all three).
    void setOfferedModes(bool upload, bool download, bool merge);
    // Whether a note's deletion takes its cards with it, as the service does (default), also
    // cards of the note that a device sends later; off: a server that keeps such cards.
    void setDeletesCardsOfDeletedNotes(bool deletes);
    // Whether a deletion stands when a device later sends a row of the same id that it made on
    // its own (the others have pulled the deletion): the row is not taken and the device pulls
    // the deletion. Off (default): the row is taken and the deletion forgotten.
    void setKeepsDeletedIds(bool keeps);
    // Whether a pull lists the rows and deletions of the pulling session's own change sets, as a
    // server would that keeps no note of who wrote what. Off (default): a pull lists the changes
    // of the other sessions since its base; a session pulling everything gets everything.
    void setAnswersWithOwnRows(bool answers);
    // Called with each request's path before the server reads it, on the server's thread:
    // another device may change the server's data there (putRow ...) as if it synced between
    // two requests of the device under test. An empty function removes it.
    void setBeforeRequest(std::function<void(const QString& path)> hook);

    QStringList violations() const;
    // The server's rows of a table by id, and its records of a collection-row member.
    std::map<qint64, OJson> rows(const QString& table) const;
    std::map<std::string, OJson> records(const QString& member) const;
    int committedSessions() const;
    OJson lastVerification() const;
    // What differed in each summary the server answered with 1501 (its copy and the device's
    // disagreed after the session).
    QStringList refusedVerifications() const;

    // Media: files the server holds (uploaded ones and those put there), the batches that came
    // up (names of each zip, in order), and files put there as if another device had sent them.
    // Files the device lacks go down in archives of filesPerArchive files each, served by the
    // same server under "media/<n>.zip".
    std::map<QString, QByteArray> media() const;
    QList<QStringList> uploadedBatches() const;
    QStringList listedFiles() const;
    void putMedia(const QString& name, const QByteArray& bytes);
    void setFilesPerArchive(int count);

    // Puts data on the server as if another device had uploaded it.
    void putRow(const QString& table, const OJson& row);
    void putRecord(const QString& member, const std::string& id, const OJson& record);
    void removeRecords(const QString& member);
    // Deletes a record as another device's change set does: the next pull of a device that has
    // it lists it as deleted.
    void deleteRecord(const QString& member, const std::string& id);

    struct State;

private:
    testsupport::FakeReply handle(const testsupport::RecordedRequest& request);

    testsupport::FakeServer& m_server;
    std::shared_ptr<State> d;
};
