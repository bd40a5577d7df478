/*
 * Turns a picked document into question-and-answer pairs through a remote AI service and saves
 * them as cards. start uploads the file, and getFileContent fetches the extracted text and splits
 * it into sections. runSection asks the chat endpoint about one section at a time, afterSection
 * paces the requests, and the parsed pairs are collected. Each run takes a number from m_run, and
 * every reply handler drops its reply once that number has moved on. fail and endRun report the
 * end once, cleanUp deletes the file ids kept in the preferences, and save writes the pairs in one
 * transaction.
 */
#include "service/import/AiCardGenerator.h"

#include "common/Log.h"
#include "common/Preferences.h"
#include "common/ServiceConfig.h"
#include "common/TimeUtil.h"
#include "common/Translations.h"
#include "service/collection/Operation.h"
#include "service/decks/DecksService.h"

#include <QFile>
#include <QFileInfo>
#include <QHttpMultiPart>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>
#include <QUrl>

namespace {

// The model named in both the content request and each chat request.
const QString kModel = QStringLiteral("glm-4-flashx");
// Both paths are appended to ServiceConfig::aiHost(). A file id goes after the files path, both to
// read the file's content and to delete the file.
const QString kFilesPath = QStringLiteral("/api/paas/v4/files");
const QString kChatPath = QStringLiteral("/api/paas/v4/chat/completions");
// Passed to setTransferTimeout: a request that moves no data for two minutes is aborted and ends
// as a failed reply.
constexpr int kTransferTimeoutMs = 120000;
// After every 30th answered section, the next request waits m_pauseMs; see afterSection.
constexpr int kPauseEvery = 30;
// The note model id the saved pairs are written with.
constexpr qint64 kQuestionAnswerModel = 1000000000000;

QByteArray jsonBytes(const QJsonObject& object) { return QJsonDocument(object).toJson(QJsonDocument::Compact); }

// The reply's body as a JSON object, or nothing for a failed request or any other body.
std::optional<QJsonObject> replyObject(QNetworkReply* reply)
{
    if (reply->error() != QNetworkReply::NoError)
        return std::nullopt;
    const QJsonDocument document = QJsonDocument::fromJson(reply->readAll());
    if (!document.isObject())
        return std::nullopt;
    return document.object();
}

// Turns a JSON id into text. A string is kept as it is, a number becomes its integer value (42
// gives "42"), and anything else gives empty, which callers treat as no id.
QString idText(const QJsonValue& value)
{
    if (value.isString())
        return value.toString();
    if (value.isDouble())
        return QString::number(value.toInteger());
    return QString();
}

} // namespace

AiCardGenerator::AiCardGenerator(QObject* parent, Preferences& preferences)
    : QObject(parent)
    , m_preferences(&preferences)
    , m_network(new QNetworkAccessManager(this))
{
}

Preferences& AiCardGenerator::prefs() const
{
    return *m_preferences;
}

AiCardGenerator::~AiCardGenerator()
{
    // Replies still running are aborted with the manager; their handlers are tied to this object.
    m_stopRequested = true;
}

// A positive lifetime signs a fresh token from the configured key and secret at the current time.
// A lifetime of 0 reuses m_runToken, the token signed earlier in the run, so chat requests do not
// each sign their own.
QNetworkRequest AiCardGenerator::request(const QString& path, qint64 tokenLifetimeMs) const
{
    QNetworkRequest request(QUrl(ServiceConfig::aiHost() + path));
    request.setTransferTimeout(kTransferTimeoutMs);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    const QString token = tokenLifetimeMs > 0
        ? AiCardRules::signedToken(ServiceConfig::aiApiKey(), ServiceConfig::aiSigningSecret(),
              TimeUtil::nowMilliseconds(), tokenLifetimeMs)
        : m_runToken;
    request.setRawHeader("Authorization", token.toUtf8());
    return request;
}

void AiCardGenerator::start(const QString& filePath)
{
    // Raising m_run makes every handler of an earlier run ignore its reply.
    const quint64 run = ++m_run;
    m_stopRequested = false;
    m_running = true;
    m_filePath = filePath;
    m_failedStep = Step::None;
    m_failure.clear();
    m_unanswered.clear();
    m_fileTitle = AiCardRules::fileTitle(filePath);
    m_uploadText.clear();
    emit changed();

    // The file is owned here until it opens. After that it belongs to the form, and the form to
    // the reply, so deleting the reply frees both.
    auto file = std::make_unique<QFile>(filePath);
    if (!file->open(QIODevice::ReadOnly)) {
        applog::e(QStringLiteral("ai cards: the picked file cannot be read"));
        fail(run, Step::Reading, changeLangeString("文件读取失败，请检查文件后重新尝试～"));
        return;
    }
    auto* form = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    QHttpPart filePart;
    // The name as UTF-8: documents are often named in Chinese.
    const QString name = QFileInfo(filePath).fileName().replace(u'"', u'_').replace(u'\\', u'_');
    filePart.setRawHeader("Content-Disposition", "form-data; name=\"file\"; filename=\"" + name.toUtf8() + '"');
    filePart.setBodyDevice(file.get());
    file.release()->setParent(form);
    form->append(filePart);
    QHttpPart purpose;
    purpose.setHeader(QNetworkRequest::ContentDispositionHeader, QStringLiteral("form-data; name=\"purpose\""));
    purpose.setBody("file-extract");
    form->append(purpose);

    QNetworkRequest upload = request(kFilesPath, kShortTokenMs);
    // The form brings its own content type with the boundary.
    upload.setHeader(QNetworkRequest::ContentTypeHeader, QVariant());
    QNetworkReply* reply = m_network->post(upload, form);
    form->setParent(reply);
    connect(reply, &QNetworkReply::uploadProgress, this, [this, run](qint64 sent, qint64 total) {
        // An unknown total (0 or less) shows no percentage; 512 of 2048 bytes sent shows 25%.
        if (run != m_run || total <= 0)
            return;
        m_uploadText = changeLangeString(QStringLiteral("上传")) + QString::number(qRound(double(sent) / double(total) * 100)) + u'%';
        emit changed();
    });
    connect(reply, &QNetworkReply::finished, this, [this, run, reply] { onUploaded(run, reply); });
}

void AiCardGenerator::onUploaded(quint64 run, QNetworkReply* reply)
{
    reply->deleteLater();
    if (run != m_run)
        return;
    const auto object = replyObject(reply);
    const QString id = object ? idText(object->value(QStringLiteral("id"))) : QString();
    if (id.isEmpty()) {
        applog::e(QStringLiteral("ai cards: upload failed (%1)").arg(reply->error()));
        m_failedStep = Step::Upload;
        // What was sent before the failure is no progress: the line keeps only the file's name.
        m_uploadText.clear();
        m_failure = changeLangeString("文件上传失败，请重新尝试～");
        setStatus(changeLangeString("文件上传失败"));
        // finished is emitted here, before the clean-up. The failed signal follows only once
        // cleanUp has gone through its whole list.
        endRun(run);
        // The failure is told once the clean-up has ended.
        cleanUp(prefs().getStringList(kUploadedFilesKey).value_or(QStringList()));
        return;
    }
    m_fileId = id;
    // The id is kept in the preferences so that cleanUp can later delete the file from the
    // service.
    rememberUpload(id);
    getFileContent(run);
}

void AiCardGenerator::getFileContent(quint64 run)
{
    setStatus(changeLangeString("文件分析中"));
    QNetworkRequest content = request(kFilesPath + u'/' + QString::fromLatin1(QUrl::toPercentEncoding(m_fileId))
            + QStringLiteral("/content"),
        kLongTokenMs);
    // The long-lived token signed for this request becomes the run token for the chat requests
    // that follow.
    m_runToken = QString::fromUtf8(content.rawHeader("Authorization"));
    QJsonObject body { { QStringLiteral("model"), kModel }, { QStringLiteral("stream"), true } };
    // sendCustomRequest is used because it can send a JSON body with a GET.
    QNetworkReply* reply = m_network->sendCustomRequest(content, "GET", jsonBytes(body));
    connect(reply, &QNetworkReply::finished, this, [this, run, reply] {
        reply->deleteLater();
        if (run != m_run)
            return;
        const auto object = replyObject(reply);
        if (!object) {
            applog::e(QStringLiteral("ai cards: the file's text could not be read (%1)").arg(reply->error()));
            setStatus(changeLangeString("文件分析失败"));
            fail(run, Step::Content, changeLangeString("读取文件内容失败，请重新尝试～"));
            return;
        }
        m_fileText = object->value(QStringLiteral("content")).toString();
        // Empty text only raises a notice. The run goes on with whatever sections the split gives,
        // and with none it ends at once in runSection.
        if (m_fileText.isEmpty())
            emit notice(changeLangeString("文本内容为空"));
        setStatus(changeLangeString("内容分析中"));
        m_sections = AiCardRules::splitTextIntoSections(m_fileText);
        m_answered = 0;
        setStatus(changeLangeString("卡片制作中") + QStringLiteral(" 0/") + QString::number(m_sections.size()));
        m_queue.clear();
        // The queue lists every section index in order; a retry replaces it with only the
        // unanswered ones.
        for (int i = 0; i < m_sections.size(); ++i)
            m_queue << i;
        runSection(run, 0);
    });
}

void AiCardGenerator::retry()
{
    if (!canRetry())
        return;
    // A failure at any step other than generation, or one with nothing left unanswered, starts
    // over from the upload.
    if (m_failedStep != Step::Generation || m_unanswered.isEmpty() || m_filePath.isEmpty()) {
        start(m_filePath);
        return;
    }
    // A copy is needed because runSections clears m_unanswered before assigning the queue. A
    // reference to m_unanswered would already be empty by then.
    const QList<int> sections = m_unanswered;
    runSections(sections);
}

void AiCardGenerator::runSections(const QList<int>& sections)
{
    // m_answered and m_pairs are kept, so a retry after 8 of 10 sections goes on from 8/10 and
    // adds to the pairs already found.
    const quint64 run = ++m_run;
    m_stopRequested = false;
    m_running = true;
    m_failedStep = Step::None;
    m_failure.clear();
    m_unanswered.clear();
    m_queue = sections;
    // The token is signed now, so the retried sections do not depend on the age of the earlier run
    // token.
    m_runToken = QString::fromUtf8(request(kChatPath, kLongTokenMs).rawHeader("Authorization"));
    setStatus(changeLangeString("卡片制作中") + u' ' + QString::number(m_answered) + u'/'
        + QString::number(m_sections.size()));
    runSection(run, 0);
}

void AiCardGenerator::runSection(quint64 run, int position)
{
    if (run != m_run)
        return;
    if (m_stopRequested || position >= m_queue.size()) {
        // Sections left unasked by a stop are not failures; unanswered ones are.
        if (!m_stopRequested && !m_unanswered.isEmpty()) {
            fail(run, Step::Generation,
                changeLangeString("有%1段内容生成卡片失败，请重新尝试～").arg(m_unanswered.size()));
            return;
        }
        endRun(run);
        return;
    }
    const int index = m_queue.at(position);
    const QJsonObject message { { QStringLiteral("role"), QStringLiteral("user") },
        { QStringLiteral("content"), AiCardRules::prompt(m_languageCode) + m_sections.at(index) } };
    const QJsonObject body { { QStringLiteral("model"), kModel },
        { QStringLiteral("messages"), QJsonArray { message } }, { QStringLiteral("stream"), false } };
    // A lifetime of 0 means the chat request reuses the run token.
    QNetworkReply* reply = m_network->post(request(kChatPath, 0), jsonBytes(body));
    connect(reply, &QNetworkReply::finished, this, [this, run, position, index, reply] {
        reply->deleteLater();
        if (run != m_run)
            return;
        if (reply->error() != QNetworkReply::NoError) {
            applog::e(QStringLiteral("ai cards: section %1 failed (%2)").arg(index).arg(reply->error()));
            // A failed section re-signs the run token, so a token that ran out during the run is
            // replaced for the sections after it.
            m_runToken = QString::fromUtf8(request(kChatPath, kLongTokenMs).rawHeader("Authorization"));
            m_unanswered << index;
            afterSection(run, position, false);
            return;
        }
        const QJsonDocument document = QJsonDocument::fromJson(reply->readAll());
        const QJsonValue choices = document.object().value(QStringLiteral("choices"));
        // A body without a "choices" array marks the section unanswered, the same as a network
        // error.
        if (!document.isObject() || !choices.isArray()) {
            applog::e(QStringLiteral("ai cards: section %1 got no choices").arg(index));
            m_unanswered << index;
            afterSection(run, position, false);
            return;
        }
        QString text;
        // The contents of all choices are joined before parsing, so pairs may come from any of
        // them.
        for (const QJsonValue& choice : choices.toArray())
            text += choice.toObject().value(QStringLiteral("message")).toObject().value(QStringLiteral("content")).toString();
        const QList<AiCardRules::Pair> found = AiCardRules::parsePairs(text);
        m_pairs.append(found);
        if (!found.isEmpty())
            emit pairsAdded(int(found.size()));
        // Counted only for answered sections; this count drives both the status text and the
        // pause.
        ++m_answered;
        setStatus(changeLangeString("卡片制作中") + u' ' + QString::number(m_answered) + u'/'
            + QString::number(m_sections.size()));
        afterSection(run, position, true);
    });
}

void AiCardGenerator::afterSection(quint64 run, int position, bool answered)
{
    const bool last = position + 1 >= m_queue.size();
    // A pause comes after any unanswered section, or when m_answered reaches a multiple of 30 (for
    // example 30 or 60). With 29 or 31 answered, the next request goes out at once, and the last
    // position never waits.
    const bool pause = !last && (!answered || m_answered % kPauseEvery == 0);
    if (!pause) {
        runSection(run, position + 1);
        return;
    }
    // The timer is tied to this object, and runSection checks the run number, so a restart during
    // the pause ends this chain.
    QTimer::singleShot(m_pauseMs, this, [this, run, position] { runSection(run, position + 1); });
}

void AiCardGenerator::cleanUp(QStringList ids)
{
    emit cleanupStarted();
    // Ids are deleted one at a time through this recursion, each call taking the first. The
    // failure is told only when none is left.
    if (ids.isEmpty()) {
        emit cleanupFinished();
        const QString message = m_failure.isEmpty() ? changeLangeString("请重新尝试～") : m_failure;
        // A slot on notice may destroy this object; the guard keeps failed from being emitted on a
        // deleted one.
        const QPointer<AiCardGenerator> self(this);
        emit notice(message);
        if (self && m_failedStep != Step::None)
            emit failed(message);
        return;
    }
    const QString id = ids.takeFirst();
    QNetworkReply* reply = m_network->deleteResource(
        request(kFilesPath + u'/' + QString::fromLatin1(QUrl::toPercentEncoding(id)), kShortTokenMs));
    connect(reply, &QNetworkReply::finished, this, [this, reply, id, ids] {
        reply->deleteLater();
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // Deleted, or already gone: either way the service no longer holds it.
        if (reply->error() == QNetworkReply::NoError || status == 404)
            forgetUpload(id);
        // An id whose delete failed stays in the preferences for a later clean-up, and the chain
        // moves on either way.
        cleanUp(ids);
    });
}

void AiCardGenerator::endRun(quint64 run)
{
    // Returns for a stale run or for one already ended, so finished is emitted at most once per
    // run.
    if (run != m_run || !m_running)
        return;
    m_running = false;
    emit finished();
}

void AiCardGenerator::fail(quint64 run, Step step, const QString& message)
{
    if (run != m_run || !m_running)
        return;
    // The step and message are recorded before endRun, so slots on finished already see the
    // failure.
    m_failedStep = step;
    m_failure = message;
    const QPointer<AiCardGenerator> self(this);
    endRun(run);
    if (self)
        emit notice(message);
    if (self)
        emit failed(message);
}

void AiCardGenerator::setStatus(const QString& text)
{
    m_statusText = text;
    emit changed();
}

void AiCardGenerator::rememberUpload(const QString& id)
{
    Preferences& preferences = prefs();
    QStringList ids = preferences.getStringList(kUploadedFilesKey).value_or(QStringList());
    // Duplicates are skipped, and the preference is written only when the list changes.
    if (!ids.contains(id)) {
        ids.append(id);
        preferences.setStringList(kUploadedFilesKey, ids);
    }
}

void AiCardGenerator::forgetUpload(const QString& id)
{
    Preferences& preferences = prefs();
    QStringList ids = preferences.getStringList(kUploadedFilesKey).value_or(QStringList());
    // The preference is written back only when the id was present.
    if (ids.removeAll(id) > 0)
        preferences.setStringList(kUploadedFilesKey, ids);
}

ResultOf<BulkCardWriter::Outcome> AiCardGenerator::save(DbService& db, const std::optional<QVariantMap>& deck)
{
    using Saved = ResultOf<BulkCardWriter::Outcome>;
    // Stops the chain before its next section. A section already asked may still add pairs
    // afterwards, but this save writes only the snapshot taken here.
    m_stopRequested = true;
    const QList<AiCardRules::Pair> pairs = m_pairs;
    if (pairs.isEmpty())
        return Saved::error(changeLangeString("暂无卡片可保存"));
    // The deck made for the save commits with its cards: a failed or killed write leaves no
    // empty deck behind.
    return Operation::run<BulkCardWriter::Outcome>(db, { "saving AI cards", "制卡失败，没有写入任何卡片" }, [&](DbService& tx) {
        qint64 deckId = 0;
        if (deck) {
            deckId = deck->value(QStringLiteral("id")).toLongLong();
        } else {
            DecksService decks(tx);
            // If the file title cannot be used, the current seconds count is appended to it. A
            // second failure ends the transaction with the deck service's message.
            ResultOf<QVariantMap> created = decks.createDecks(m_fileTitle, QString());
            if (!created.ok())
                created = decks.createDecks(m_fileTitle + QString::number(TimeUtil::nowSecond()), QString());
            if (!created.ok())
                return Saved::error(created.shownMessage(), created.kind);
            deckId = created.data.value(QStringLiteral("id")).toLongLong();
        }
        Saved written = BulkCardWriter::write(
            tx, AiCardRules::noteFields(pairs), kQuestionAnswerModel, deckId, AiCardRules::sortFields(pairs));
        // Every pair refused: nothing was saved, and a deck made for it goes too.
        if (written.ok() && written.data.written == 0)
            return Saved::error(changeLangeString("制卡失败，没有写入任何卡片"), ErrorKind::Storage);
        return written;
    });
}
