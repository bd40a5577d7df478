#include "service/sync/CollectionSync.h"
#include "service/sync/SyncActivity.h"

#include "common/JobSteps.h"
#include "common/Log.h"
#include "common/LoginSession.h"
#include "common/Preferences.h"
#include "common/TimeUtil.h"
#include "common/Translations.h"
#include "service/collection/BackgroundWork.h"
#include "service/collection/BackupService.h"
#include "service/collection/ColSnapshot.h"
#include "service/collection/CollectionChanges.h"
#include "service/collection/DbService.h"
#include "service/collection/Operation.h"
#include "service/files/FileService.h"
#include "service/files/FileZip.h"
#include "service/sync/SyncChangeSet.h"
#include "service/sync/SyncServerRows.h"
#include "service/sync/SyncServerTransport.h"

#include <QFile>
#include <QTemporaryDir>
#include <sqlite3.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

constexpr int kStorageFull = 10001;
constexpr int kChooseMode = 1501;
const QString kFailed = QStringLiteral("同步失败");
const QString kSignInNeeded = QStringLiteral("请先登录，再进行云同步");
const QString kUnreachable = QStringLiteral("无法连接同步服务器，请检查网络后重试");
const QString kNetworkError = QStringLiteral("网络错误～");
const QString kTooSlow = QStringLiteral("下载过慢，已停止，请检查网络后重试");
const QString kLocalWriteFailed = QStringLiteral("同步失败：云端数据未能写入本地");
const QString kDiskFull = QStringLiteral("同步失败：磁盘空间不足，云端数据未能写入本地");
const QString kPullIncomplete = QStringLiteral("同步失败：云端数据不完整，本地数据没有改动，请稍后重试");
const QString kAccountChanged = QStringLiteral("同步失败：同步中切换了账号，请重新同步");
const QString kKeptChanging = QStringLiteral("同步未完成：同步期间云端数据多次变化，请稍后再同步一次");
// Sessions a run opens after its first to send what its pulls repaired: each one's pull can
// repair again when another device syncs in between, so the run gives up after these.
constexpr int kMaxRepairSessions = 3;

// What failed, named by the request that did not get a usable answer.
QString stepFailure(const QString& path)
{
    if (path == QLatin1String("api/sync/getKey"))
        return QStringLiteral("同步失败：服务器没有开始同步，请稍后重试");
    if (path == QLatin1String("api/sync/postData"))
        return QStringLiteral("同步失败：上传本地数据时出错");
    if (path == QLatin1String("api/sync/pullData"))
        return QStringLiteral("同步失败：下载云端数据时出错");
    if (path == QLatin1String("api/sync/commit"))
        return QStringLiteral("同步失败：提交同步时出错");
    if (path == QLatin1String("api/sync/verification"))
        return QStringLiteral("同步失败：核对数据时出错");
    return kFailed;
}

// A pulled page that was refused: the disk it was staged on, or the page itself.
QString pullRefusal(const SyncPullStage* stage)
{
    if (stage && stage->ranOutOfRoom())
        return kDiskFull;
    if (stage && stage->writeFailed())
        return kLocalWriteFailed;
    return stepFailure("api/sync/pullData");
}

bool allStamped(const StampMap& map)
{
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        if (!it.value())
            return false;
    }
    return true;
}

// The record's map with the stamps it lacks (ids an earlier version recorded alone) taken from
// the cache file's map; a row neither knows the stamp of counts as changed.
StampMap stampsFilledFrom(StampMap held, const StampMap& cached)
{
    QList<QString> unstamped;
    for (auto it = held.cbegin(); it != held.cend(); ++it) {
        if (!it.value())
            unstamped.append(it.key());
    }
    for (const QString& key : std::as_const(unstamped))
        held.insert(key, cached.value(key));
    return held;
}

std::optional<OJson> parseBody(const QByteArray& body)
{
    try {
        OJson parsed = OJson::parse(body.constData(), body.constData() + body.size());
        if (parsed.is_object())
            return parsed;
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

QString infoText(const OJson& envelope)
{
    const auto info = envelope.find("result_info");
    if (info == envelope.end() || info->is_null())
        return {};
    if (info->is_string())
        return QString::fromStdString(info->get<std::string>());
    return QString::fromStdString(info->dump());
}

QString textOf(const OJson& value)
{
    if (value.is_string())
        return QString::fromStdString(value.get<std::string>());
    if (value.is_null())
        return {};
    return OrderedJson::keyText(value);
}

} // namespace

CollectionSync::CollectionSync(
    QObject* parent, DbService* db, Preferences& preferences, std::unique_ptr<SyncTransport> transport)
    : QObject(parent)
    , m_db(db)
    , m_preferences(&preferences)
    , m_transport(transport ? std::move(transport) : std::make_unique<SyncServerTransport>())
{
    SyncActivity::follow(this, [this] { return m_running; });
}

DbService* CollectionSync::database() const
{
    return m_db;
}

DbService& CollectionSync::db() const
{
    DbService* db = database();
    if (!db)
        throw std::logic_error("the collection database is not open");
    return *db;
}

Preferences& CollectionSync::prefs() const
{
    return *m_preferences;
}

struct CollectionSync::ApplyJob {
    std::unique_ptr<SyncPull> pull;
    QString databasePath;
    bool download = false;
    SyncMaps sent;
    SyncPull::Session session;
    // Results, read once the thread has finished.
    bool ok = false;
    bool incomplete = false; // the pulled data would have left cards or notes without what they need
    bool diskFull = false; // the collection could not take the pulled data for want of room
    bool staged = false;
    SyncMaps maps; // until the caches are staged
    // The collection as the pull left it is not what the maps say (rows the server lacks).
    bool leftBehind = false;
    QVariantMap colRow;
    QString error;
};

CollectionSync::~CollectionSync()
{
    stopApplying();
    // Requests on their way are aborted with the transport; none of their callbacks runs.
    m_transport.reset();
    delete m_runContext.data();
    removeTempZip();
}

void CollectionSync::setStatus(const QString& text)
{
    emit statusChanged(text);
}

void CollectionSync::getSyncKey()
{
    if (m_running) {
        applog::i(QStringLiteral("sync already running"));
        return;
    }
    SyncCache::recover(prefs());
    m_running = true;
    m_pullCommitted = false;
    ++m_generation;
    m_runContext = new QObject(this);
    m_userId = LoginSession::current().userIdText();
    m_session = Session {};
    m_repairSessions = 0;
    requestSyncKey();
}

void CollectionSync::requestSyncKey()
{
    m_awaitingChoice = false;
    // A mode chosen part-way starts a new session: nothing of the one before is carried over.
    m_session.notesPageIndex = 0;
    m_session.pullPageIndex = 0;
    m_session.changedNoteIds.clear();
    m_pull.reset();
    m_sentMaps = SyncMaps();
    m_sentCards.reset();
    removeTempZip();
    setStatus(
        m_languageCode == QLatin1String("zh") ? QStringLiteral("检查数据中") : QStringLiteral("Check Data"));
    // A guest has no cloud copy to sync with: the run says so instead of asking the server.
    if (m_userId.isEmpty() || LoginSession::current().token.isEmpty()) {
        signInFirst();
        return;
    }
    if (m_userId != LoginSession::current().userIdText()) {
        failInDialog(kAccountChanged);
        return;
    }
    // Read here, outside any reply's handler: a storage error is this run's failure, not the
    // program's end.
    std::optional<QVariantMap> col;
    QString decks;
    try {
        col = database() ? db().queryOne("col", "id = 1") : std::nullopt;
        if (col)
            decks = terminalDecks(false);
    } catch (const std::exception& thrown) {
        applog::e(QStringLiteral("sync: reading the collection row: %1").arg(thrown.what()));
        col.reset();
    }
    if (!col) {
        failInDialog(QStringLiteral("同步失败：读取本地数据时出错"));
        return;
    }
    CollectionChanges::keep(*col);

    QVariantMap params;
    params["user_id"] = m_userId;
    m_session.lastKey = SyncCache::lastSyncKey(prefs(), m_userId);
    params["last_session_key"] = m_session.lastKey.value_or(QStringLiteral("0"));
    params["terminal_time"] = TimeUtil::nowSecond();
    params["terminal_crt"] = col->value("crt");
    params["terminal_decks"] = decks;
    if (!m_session.action.isEmpty())
        params["action"] = m_session.action;
    post("api/sync/getKey", params, [this](const Reply& reply) {
        if (reply.code == 1) {
            // The page size, 0 when the reply has none (a plain value: GCC's optimiser takes an
            // empty optional here for an uninitialised one).
            const qint64 size = reply.hasData && reply.data.is_object() && reply.data.contains("page_size")
                ? OrderedJson::toInt(reply.data["page_size"]).value_or(0)
                : 0;
            if (!reply.hasData) {
                errrorCall(reply.info);
                return;
            }
            const QString key = reply.data.is_object() && reply.data.contains("session_key")
                ? textOf(reply.data["session_key"])
                : QString();
            // Pages of no notes, or no session to name, would never finish the run.
            if (size <= 0 || key.isEmpty()) {
                applog::e(QStringLiteral("sync: unusable session reply"));
                failInDialog(stepFailure("api/sync/getKey"));
                return;
            }
            m_session.pageSize = int(qMin<qint64>(size, 100000));
            m_session.key = key;
            checkDBFirstSyncData();
        } else if (reply.code == kChooseMode) {
            showModeChooser(reply);
        } else if (reply.code == kStorageFull) {
            showStorageFull();
        } else {
            errrorCall(reply.info);
        }
    });
}

void CollectionSync::chooseMode(const QString& mode)
{
    if (!m_running || !m_awaitingChoice
        || (mode != QLatin1String("upload") && mode != QLatin1String("download")
            && mode != QLatin1String("merge")))
        return;
    m_session.action = mode;
    requestSyncKey();
}

bool CollectionSync::cancel()
{
    if (!m_running)
        return false;
    applog::i(QStringLiteral("sync cancelled"));
    stopApplying();
    const bool pulled = m_pullCommitted;
    endRun();
    // The pull committed before the stop reached it: the collection holds the server's
    // changes, so the run is over as a done one (when the server's session is left open, the
    // next run sends and pulls the same rows again).
    if (pulled) {
        applog::i(QStringLiteral("sync: the pull had committed when the run was cancelled"));
        emit syncDone();
    } else {
        emit syncStopped();
    }
    return pulled;
}

bool CollectionSync::stopApplying()
{
    if (!m_apply)
        return false;
    // Its finished call is dropped: it no longer matches m_apply.
    m_applyJob.stop();
    m_applyJob.wait();
    m_applyJob = background::Job();
    const std::shared_ptr<ApplyJob> job = std::move(m_apply);
    if (!job->ok)
        return false;
    // Too late to stop: the pull is in the collection, and the screens follow it.
    m_pullCommitted = true;
    if (database() && database()->isOpen())
        CollectionChanges::announceAll(*database());
    return true;
}

void CollectionSync::showModeChooser(const Reply& reply)
{
    m_session.action.clear();
    QStringList modes;
    for (const char* mode : { "upload", "download", "merge" }) {
        if (reply.data.is_object() && reply.data.contains(mode) && reply.data[mode].is_boolean()
            && reply.data[mode].get<bool>())
            modes << QString::fromLatin1(mode);
    }
    m_awaitingChoice = true;
    emit modeChoiceRequested(reply.info, modes);
}

void CollectionSync::showStorageFull()
{
    endRun();
    const QPointer<CollectionSync> guard(this);
    emit notice(QStringLiteral("云空间不足～"));
    if (!guard)
        return;
    // A receiver may delete this object once it learns that the run is over.
    const QPointer<CollectionSync> self(this);
    emit storageFull();
    if (self)
        emit syncStopped();
}

void CollectionSync::signInFirst()
{
    applog::i(QStringLiteral("sync: not signed in"));
    endRun();
    const QPointer<CollectionSync> self(this);
    emit signInNeeded();
    if (self)
        emit notice(kSignInNeeded);
    if (self)
        emit failed(kSignInNeeded);
    if (self)
        emit syncStopped();
}

void CollectionSync::errrorCall(const QString& message)
{
    if (endWithFailure(message))
        emit closeRequested();
}

void CollectionSync::failInDialog(const QString& message)
{
    endWithFailure(message);
}

bool CollectionSync::endWithFailure(const QString& message)
{
    endRun();
    const QString shown = message.isEmpty() ? kFailed : message;
    const QPointer<CollectionSync> self(this);
    emit notice(shown);
    if (self)
        emit failed(shown);
    if (self)
        emit syncStopped();
    // A receiver may delete this object once it learns that the run is over.
    return bool(self);
}

void CollectionSync::endRun()
{
    m_running = false;
    ++m_generation;
    m_transport->cancel();
    if (m_runContext)
        m_runContext->deleteLater();
    m_runContext = nullptr;
    m_pull.reset();
    stopApplying();
    removeTempZip();
#ifdef __GLIBC__
    // A run over a large collection frees maps of millions of ids; the allocator would keep
    // the freed pages, and the program hold the run's peak until it ends.
    malloc_trim(0);
#endif
}

void CollectionSync::removeTempZip()
{
    if (!m_tempZip.isEmpty())
        QFile::remove(m_tempZip);
    m_tempZip.clear();
}

QString CollectionSync::terminalDecks(bool secondsOnly)
{
    DbService& db = this->db();
    const auto col = ColSnapshot::current(db);
    const OJson decks = OrderedJson::parseObject(col ? col->row.value("decks").toString() : QString())
                            .value_or(OJson::object());
    OJson summary = OJson::object();
    for (const auto& [key, record] : decks.items()) {
        if (!record.is_object())
            continue;
        OJson entry = record;
        const auto id = record.find("id");
        const QString idText = id != record.end() ? OrderedJson::keyText(*id) : QString::fromStdString(key);
        if (secondsOnly && entry.contains("mod")) {
            const auto mod = OrderedJson::toInt(entry["mod"]);
            if (mod && *mod > 1000000000000LL) {
                applog::i(QStringLiteral("deck %1 mod in milliseconds").arg(idText));
                entry["mod"] = *mod / 1000;
            }
        }
        entry["card_count"] = db.count("cards", "did = ?", { idText.toLongLong() });
        summary[idText.toStdString()] = entry;
    }
    return OrderedJson::dump(summary);
}

std::optional<CollectionSync::Reply> CollectionSync::decodeReply(const QByteArray& body)
{
    auto envelope = parseBody(body);
    return envelope ? decodeEnvelope(std::move(*envelope)) : std::nullopt;
}

std::optional<CollectionSync::Reply> CollectionSync::decodeEnvelope(OJson envelope)
{
    const auto code = envelope.is_object() && envelope.contains("result_code")
        ? OrderedJson::toInt(envelope["result_code"])
        : std::nullopt;
    if (!code)
        return std::nullopt;
    Reply reply;
    reply.code = int(*code);
    reply.info = infoText(envelope);
    const auto data = envelope.find("data");
    reply.hasData = data != envelope.end() && !data->is_null();
    if (reply.hasData)
        reply.data = std::move(*data);
    return reply;
}

std::optional<CollectionSync::Reply> CollectionSync::readLargeReply(
    const LargeReply& large, const SyncTransport::Answer& answer)
{
    SyncPull::StreamedRows rows(large.stage.get());
    std::optional<Reply> reply;
    if (answer.bodyFile.isEmpty()) {
        reply = decodeReply(answer.body.value_or(QByteArray()));
    } else {
        auto read = SyncReplyFile::read(answer.bodyFile, large.streamed,
            [&rows](const QString& table, const OJson& row) { rows.add(table, row); });
        QFile::remove(answer.bodyFile);
        if (read.ok())
            reply = decodeEnvelope(std::move(read.data));
        else
            applog::i(QStringLiteral("sync: %1").arg(read.message));
    }
    if (reply && reply->code == 1) {
        try {
            reply->prepared = large.prepare(*reply, rows);
        } catch (const std::exception&) {
            reply->prepared.reset();
        }
        // Freed here, not on the UI thread: the prepared form is what is used.
        reply->data = OJson();
    }
    return reply;
}

void CollectionSync::handleReply(
    const QString& path, int generation, const std::optional<Reply>& reply, const ReplyHandler& handler)
{
    if (!isCurrent(generation))
        return;
    if (!reply) {
        applog::i(QStringLiteral("%1: reply without a result code").arg(path));
        failInDialog(stepFailure(path));
        return;
    }
    // The session was refused: only signing in again helps.
    if (reply->code == 401) {
        applog::i(QStringLiteral("%1: session refused").arg(path));
        signInFirst();
        return;
    }
    try {
        handler(*reply);
    } catch (const std::exception& thrown) {
        applog::e(QStringLiteral("sync step failed: %1").arg(thrown.what()));
        if (isCurrent(generation))
            failInDialog(stepFailure(path));
    }
}

void CollectionSync::post(
    const QString& path, const QVariantMap& params, ReplyHandler handler, std::optional<LargeReply> large)
{
    const int generation = m_generation;
    const QString file = large ? large->file : QString();
    SyncTransport::Done answered = [this, generation, path, handler = std::move(handler),
                                       large = std::move(large)](const SyncTransport::Answer& answer) {
        // A transport may still answer a request of a run that has ended: dropped here.
        if (!isCurrent(generation))
            return;
        if (!answer.body && answer.status == 401) {
            applog::i(QStringLiteral("%1: session refused (HTTP 401)").arg(path));
            signInFirst();
            return;
        }
        if (!answer.body) {
            applog::i(QStringLiteral("%1 failed: %2").arg(path, answer.error));
            // Opening and committing the session end the run with the dialog: the network's
            // failure is said first, as for every request to the server, then the run's. The
            // other steps leave the dialog open with their failure and its close button.
            if (path == QLatin1String("api/sync/getKey") || path == QLatin1String("api/sync/commit")) {
                const QPointer<CollectionSync> self(this);
                emit notice(kNetworkError);
                if (self)
                    errrorCall(kFailed);
                return;
            }
            failInDialog(answer.noRoom   ? kDiskFull
                    : answer.tooSlow     ? kTooSlow
                    : answer.unreachable ? kUnreachable
                                         : stepFailure(path));
            return;
        }
        if (!large) {
            handleReply(path, generation, decodeReply(*answer.body), handler);
            return;
        }
        auto result = std::make_shared<std::optional<Reply>>();
        // Followed like every background job, so that closing the collection or the program
        // waits for it; its outcome is dropped with the run's context when the run ends first.
        background::start(
            m_runContext, { QStringLiteral("sync reply"), QThread::InheritPriority },
            [result, answer, large](const std::atomic_bool&) { *result = readLargeReply(*large, answer); },
            [this, generation, path, handler, result] { handleReply(path, generation, *result, handler); });
    };
    if (file.isEmpty())
        m_transport->post(path, params, false, std::move(answered));
    else
        m_transport->postToFile(path, params, file, std::move(answered));
}

void CollectionSync::checkDBFirstSyncData()
{
    if (m_session.action == QLatin1String("download")) {
        m_sentMaps = SyncMaps();
        pullDataFromServer();
        return;
    }
    // The whole file goes up only on a device's first sync and in the modes the user chose;
    // otherwise the change set, against empty maps where caches were lost.
    if (!SyncCache::lastSyncKey(prefs(), m_userId) || !m_session.action.isEmpty()) {
        uploadWholeCollection();
        return;
    }
    DbService& db = this->db();
    const auto col = ColSnapshot::current(db);
    if (!col)
        throw DbError(QStringLiteral("the collection row is missing"));
    // The collection's own record of the notes and cards the server holds, written with the pull
    // of the session the last key names, stands for those cache files (lost or left from an
    // earlier run, they would differ): a row the server has and this device has not changed since
    // is not sent again, so it never undoes a deletion made elsewhere meanwhile, whatever the
    // server's rule. The files are read only for stamps the record lacks.
    std::optional<SyncMaps> held = SyncServerRows::heldAt(db, m_userId, m_session.lastKey);
    const bool heldWhole = held && allStamped(held->notes) && allStamped(held->cards);
    SyncMaps cached = SyncCache::readForChanges(!heldWhole);
    if (held) {
        cached.notes = stampsFilledFrom(std::move(held->notes), cached.notes);
        cached.cards = stampsFilledFrom(std::move(held->cards), cached.cards);
        held.reset();
    }
    SyncChangeSet set = SyncChangeSet::build(db, col->row, std::move(cached), m_session.pageSize);
    // The pull tells the cards this session sent by them.
    m_sentCards = std::move(set.sentCards);
    m_session.changedNoteIds = set.changedNoteIds;
    m_sentMaps = std::move(set.sentMaps);
    setStatus(changeLangeString("上传数据中"));
    post("api/sync/postData",
        { { "user_id", m_userId }, { "session_key", m_session.key }, { "data", set.json } },
        [this](const Reply& reply) {
            ++m_session.notesPageIndex;
            if (reply.code == 1) {
                setStatus(changeLangeString("上传数据中") + " " + QString::number(m_session.notesPageIndex));
                afterNotesPage();
            } else if (reply.code == kStorageFull) {
                showStorageFull();
            } else {
                errrorCall(reply.info);
            }
        });
}

void CollectionSync::afterNotesPage()
{
    if (m_session.changedNoteIds.size() > qint64(m_session.pageSize) * m_session.notesPageIndex)
        uploadNotesValue();
    else
        pullDataFromServer();
}

void CollectionSync::uploadNotesValue()
{
    const int start = m_session.pageSize * m_session.notesPageIndex;
    const QString page
        = SyncChangeSet::notesPage(db(), m_session.changedNoteIds.mid(start, m_session.pageSize));
    post("api/sync/postData", { { "user_id", m_userId }, { "session_key", m_session.key }, { "data", page } },
        [this](const Reply& reply) {
            if (reply.code == kStorageFull) {
                showStorageFull();
                return;
            }
            // A page the server did not take must not be counted as sent: the run stops with
            // the caches as they were, so the next run finds these notes again.
            if (reply.code != 1) {
                errrorCall(reply.info);
                return;
            }
            ++m_session.notesPageIndex;
            if (m_session.changedNoteIds.size() > qint64(m_session.pageSize) * m_session.notesPageIndex)
                setStatus(changeLangeString("上传数据中") + " " + QString::number(m_session.notesPageIndex));
            afterNotesPage();
        });
}

void CollectionSync::uploadWholeCollection()
{
    DbService& db = this->db();
    const QString documents = FileService::getDocumentsPath();
    QTemporaryDir work(documents + "/sync-XXXXXX");
    const QString snapshot = work.path() + "/collection.anki2";
    QString error;
    bool copied = false;
    // The maps are read in the same read transaction as the copy, so they describe exactly the
    // file the server gets even if another connection writes meanwhile.
    try {
        db.execute("BEGIN DEFERRED");
        try {
            const auto col = db.queryOne("col", "id = 1");
            if (!col)
                throw DbError(QStringLiteral("the collection row is missing"));
            CollectionChanges::keep(*col);
            m_sentMaps = SyncMaps::fromCollection(db, *col);
            const ResultOf<bool> backedUp = db.backupTo(snapshot);
            copied = backedUp.ok();
            error = backedUp.message;
        } catch (...) {
            db.execute("ROLLBACK");
            throw;
        }
        db.execute("COMMIT");
    } catch (const std::exception& thrown) {
        error = QString::fromUtf8(thrown.what());
        copied = false;
    }
    m_tempZip = documents + "/tempMedia.zip";
    // The program's record of the server's rows stays on this device.
    if (copied)
        copied = SyncServerRows::removeFromCopy(snapshot, &error);
    if (copied) {
        const ResultOf<bool> zipped = writeSingleFileZip(m_tempZip, snapshot, "collection.anki2");
        copied = zipped.ok();
        error = zipped.message;
    }
    if (!copied) {
        applog::e(QStringLiteral("sync: collection zip not made: %1").arg(error));
        failInDialog(QStringLiteral("同步失败：打包本地数据时出错"));
        return;
    }
    setStatus(changeLangeString("上传数据中"));
    uploadFile("api/sync/postData", m_tempZip, { { "user_id", m_userId }, { "session_key", m_session.key } },
        [this](const std::optional<Reply>& reply, bool unreachable) {
            removeTempZip();
            if (!reply) {
                failInDialog(unreachable ? kUnreachable : stepFailure("api/sync/postData"));
            } else if (reply->code == 401) {
                applog::i(QStringLiteral("api/sync/postData: session refused"));
                signInFirst();
            } else if (reply->code == 1) {
                pullDataFromServer();
            } else if (reply->code == kChooseMode) {
                showModeChooser(*reply);
            } else if (reply->code == kStorageFull) {
                showStorageFull();
            } else {
                errrorCall(QStringLiteral("文件上传出错～"));
            }
        });
}

void CollectionSync::uploadFile(const QString& path, const QString& file, const QVariantMap& fields,
    std::function<void(const std::optional<Reply>&, bool unreachable)> done)
{
    const int generation = m_generation;
    m_transport->upload(
        path, file, fields,
        [this, generation](qint64 sent, qint64 total) {
            if (isCurrent(generation) && total > 0)
                setStatus(changeLangeString("上传") + QString::number(sent * 100 / total) + "%");
        },
        [this, generation, done](const SyncTransport::Answer& answer) {
            if (!isCurrent(generation))
                return;
            done(answer.body ? decodeReply(*answer.body) : std::nullopt, answer.unreachable);
        });
}

void CollectionSync::pullDataFromServer()
{
    m_session.pullPageIndex = 0;
    m_pull.reset();
    // The pulled rows go to disk as the pages come; the pages are written together at the end.
    QString stageError;
    std::shared_ptr<SyncPullStage> stage = SyncPullStage::create(&stageError);
    if (!stage) {
        applog::e(QStringLiteral("sync: no room for the pulled rows: %1").arg(stageError));
        failInDialog(SyncPullStage::noRoomLeft() ? kDiskFull : kLocalWriteFailed);
        return;
    }
    setStatus(changeLangeString("下载数据中"));
    post(
        "api/sync/pullData",
        { { "user_id", m_userId }, { "session_key", m_session.key }, { "last_id", "0" } },
        [this, stage](const Reply& reply) {
            if (reply.code == kChooseMode) {
                showModeChooser(reply);
                return;
            }
            if (reply.code != 1) {
                errrorCall(reply.info);
                return;
            }
            const auto* parsed = std::any_cast<ResultOf<SyncPull>>(&reply.prepared);
            const QString error = parsed ? parsed->message : QStringLiteral("not read");
            m_pull = parsed && parsed->ok() ? std::optional<SyncPull>(parsed->data) : std::nullopt;
            if (!m_pull) {
                applog::e(QStringLiteral("sync: pulled data refused: %1").arg(error));
                failInDialog(pullRefusal(stage.get()));
                return;
            }
            if (m_pull->lastId)
                getMoreNotesWithLastNotid(*m_pull->lastId);
            else
                applyPull();
        },
        LargeReply { stage->replyFile(), SyncPull::firstReplyRows(), stage,
            [stage](const Reply& reply, SyncPull::StreamedRows& rows) -> std::any {
                return SyncPull::parseFirst(reply.hasData ? reply.data : OJson::object(), stage, &rows);
            } });
}

void CollectionSync::getMoreNotesWithLastNotid(qint64 lastId)
{
    const std::shared_ptr<SyncPullStage> stage = m_pull ? m_pull->stage : nullptr;
    if (!stage) {
        failInDialog(stepFailure("api/sync/pullData"));
        return;
    }
    setStatus(changeLangeString("下载数据中") + QString::number(m_session.pullPageIndex + 1));
    post(
        "api/sync/pullData",
        { { "user_id", m_userId }, { "session_key", m_session.key }, { "last_id", lastId } },
        [this, stage](const Reply& reply) {
            if (reply.code == kChooseMode) {
                m_pull.reset();
                showModeChooser(reply);
                return;
            }
            if (reply.code != 1) {
                errrorCall(reply.info);
                return;
            }
            const auto* parsed = std::any_cast<ResultOf<SyncPull::NotesPage>>(&reply.prepared);
            const ResultOf<bool> added = !parsed ? ResultOf<bool>::error(QStringLiteral("not read"))
                : !parsed->ok()                  ? parsed->with(false)
                : m_pull                         ? m_pull->addNotesPage(parsed->data)
                                                 : ResultOf<bool>::error(QString());
            if (!added.ok()) {
                applog::e(QStringLiteral("sync: pulled notes page refused: %1").arg(added.message));
                failInDialog(pullRefusal(stage.get()));
                return;
            }
            ++m_session.pullPageIndex;
            if (m_pull->lastId)
                getMoreNotesWithLastNotid(*m_pull->lastId);
            else
                applyPull();
        },
        LargeReply { stage->replyFile(), SyncPull::notesPageRows(), stage,
            [stage](const Reply& reply, SyncPull::StreamedRows& rows) -> std::any {
                return SyncPull::parseNotesPage(
                    reply.hasData ? reply.data : OJson::object(), stage.get(), &rows);
            } });
}

void CollectionSync::applyPull()
{
    DbService& db = this->db();
    const bool download = m_session.action == QLatin1String("download");
    // The collection as it was before the server's version replaced or merged into it.
    if ((download || m_session.action == QLatin1String("merge")) && BackupService::backUpData(db).isEmpty()) {
        failInDialog(QStringLiteral("同步失败：合并前备份本地数据时出错"));
        return;
    }
    // Every write of the program goes through this connection: one made from here on has not
    // been sent and must leave the pending mark set.
    m_changesBeforeApply = sqlite3_total_changes64(db.handle());
    auto job = std::make_shared<ApplyJob>();
    job->pull = std::make_unique<SyncPull>(std::move(*m_pull));
    m_pull.reset();
    job->databasePath = db.path();
    job->download = download;
    // The job's from here on: the maps of a large collection are not held twice.
    job->sent = std::move(m_sentMaps);
    m_sentMaps = SyncMaps();
    job->session.sentCards = std::move(m_sentCards);
    m_sentCards.reset();
    job->session.userId = m_userId;
    job->session.key = m_session.key;
    job->session.lastKey = m_session.lastKey;
    m_apply = job;
    // A job like every other that writes in the background: closing the collection (or the
    // program) stops it, rolled back, and waits until its connection is closed.
    m_applyJob = background::start(
        this, { QStringLiteral("sync apply"), QThread::InheritPriority },
        [job](const std::atomic_bool& stop) {
            ResultOf<std::unique_ptr<DbService>> opened = DbService::open(job->databasePath);
            if (!opened.ok()) {
                job->error = opened.message;
                return;
            }
            std::unique_ptr<DbService> connection = std::move(opened.data);
            if (applyConnectionOpened)
                applyConnectionOpened(*connection);
            try {
                connection->transaction([&](DbService& tx) {
                    try {
                        job->maps = job->pull->apply(
                            tx, job->download, std::move(job->sent), &job->colRow, &stop, &job->session);
                    } catch (const SyncPull::Incomplete&) {
                        job->incomplete = true;
                        throw;
                    }
                    jobsteps::reached("sync: pulled data written");
                    // Read here rather than on the UI thread: the collection as the pull left it, and
                    // the new cache files ready beside the old ones for the moment the server commits.
                    job->leftBehind = !job->maps.matchCollection(tx, job->colRow);
                    job->staged = SyncCache::stage(job->maps);
                    // Written to the staged files: not kept for the rest of the run.
                    job->maps = SyncMaps();
                    jobsteps::reached("sync: caches staged");
                    // The last step before the commit: a stop from here on comes too late, and the run
                    // keeps what was committed (stopApplying).
                    if (stop)
                        throw DbError(QStringLiteral("sync stopped before its commit"));
                });
                job->ok = true;
            } catch (const std::exception& thrown) {
                applog::e(QStringLiteral("sync: applying the pulled data failed: %1").arg(thrown.what()));
                // SQLite says so when a write, the journal or the commit found the disk full.
                const auto* failed = dynamic_cast<const DbError*>(&thrown);
                job->diskFull = failed && (failed->code() & 0xff) == SQLITE_FULL;
            }
            if (job->ok)
                jobsteps::reached("sync: pulled data committed");
            job->pull.reset();
        },
        [this, job] {
            if (m_apply == job)
                pullApplied();
        });
}

void CollectionSync::pullApplied()
{
    if (!m_apply)
        return;
    m_applyJob.wait();
    m_applyJob = background::Job();
    const std::shared_ptr<ApplyJob> job = std::move(m_apply);
    if (!m_running)
        return;
    if (!job->ok) {
        if (!job->error.isEmpty())
            applog::e(QStringLiteral("sync: pulled data not applied: %1").arg(job->error));
        failInDialog(job->incomplete ? kPullIncomplete : job->diskFull ? kDiskFull : kLocalWriteFailed);
        return;
    }
    m_pullCommitted = true;
    m_leftBehind = job->leftBehind;
    m_staged = job->staged;
    // The collection was closed after the pull committed (the program is ending): the server's
    // session is left uncommitted, and the next run sends and pulls the same rows again.
    if (!db().isOpen()) {
        applog::e(QStringLiteral("sync: the collection was closed during the run"));
        errrorCall(kFailed);
        return;
    }
    // The pull committed on the worker's connection: the cached row and every screen follow.
    CollectionChanges::announceAll(db());
    commitSync();
}

void CollectionSync::commitSync()
{
    setStatus(changeLangeString("提交数据中～"));
    post("api/sync/commit", { { "user_id", m_userId }, { "session_key", m_session.key } },
        [this](const Reply& reply) {
            if (reply.code == 1)
                creatSyncCacheData();
            else if (reply.code == kStorageFull)
                showStorageFull();
            else
                errrorCall(reply.info);
        });
}

void CollectionSync::creatSyncCacheData()
{
    if (LoginSession::current().userIdText() != m_userId) {
        failInDialog(kAccountChanged);
        return;
    }
    // The caches hold what was sent and pulled in this run, not the collection as it is now:
    // a change made while the requests were on their way has not been sent and stays a change.
    // Caches that could not be replaced stay the old set with the old key: the next run sends
    // this run's changes again, which the server takes twice without harm.
    if (m_staged)
        SyncCache::publish(prefs(), m_userId, m_session.key);
    const bool leftBehind = m_leftBehind;
    const bool pending = leftBehind || sqlite3_total_changes64(db().handle()) != m_changesBeforeApply;
    prefs().setBool(SyncCache::kSyncStatesKey, pending);
    if (!leftBehind) {
        verification();
        return;
    }
    if (m_repairSessions < kMaxRepairSessions) {
        sendRepairedRows();
        return;
    }
    // Posting the summary now would find the server's copy different and ask the user to pick
    // a mode, which can lose data: the rows stay marked and go up with the next run.
    applog::e(QStringLiteral("sync: the pulls still left rows the server lacks after %1 further sessions")
                  .arg(m_repairSessions));
    failInDialog(kKeptChanging);
}

void CollectionSync::sendRepairedRows()
{
    // The pull kept rows the server does not hold (local rows moved off ids the server's took,
    // cards moved out of a deck that is gone): the summary would not match the server's copy.
    // A further session sends them as changes since the one just committed, and the run is
    // verified after the first session whose pull leaves nothing behind (another device may
    // have synced in between, so that pull can repair again).
    ++m_repairSessions;
    applog::i(QStringLiteral("sync: the pull left rows the server lacks; sending them in further session %1")
                  .arg(m_repairSessions));
    m_session = Session {};
    requestSyncKey();
}

void CollectionSync::verification()
{
    DbService& db = this->db();
    const auto col = db.queryOne("col", "id = 1");
    if (col)
        CollectionChanges::keep(*col);
    QVariantMap params;
    params["user_id"] = m_userId;
    params["terminal_crt"] = col.value_or(QVariantMap()).value("crt");
    params["terminal_decks"] = terminalDecks(true);
    params["terminal_note_count"] = db.count("notes");
    params["terminal_remarks_count"] = db.count("remarks");
    post("api/sync/verification", params, [this](const Reply& reply) {
        if (reply.code == 1) {
            endRun();
            const QPointer<CollectionSync> self(this);
            emit syncDone();
            if (self)
                emit notice(QStringLiteral("数据库同步成功！"));
            if (self)
                emit closeRequested();
        } else if (reply.code == kChooseMode) {
            showModeChooser(reply);
        } else {
            // The session is committed; the summary not being taken leaves the dialog open.
            failInDialog(reply.info);
        }
    });
}
