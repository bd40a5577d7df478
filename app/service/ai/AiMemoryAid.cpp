/*
 * Keeps one AI memory-aid answer per card content on disk and runs the streamed request that
 * produces it. request() makes an object whose answer grows chunk by chunk; the stream's end or
 * error goes through finish(), which saves a complete answer and deletes the object.
 */
#include "service/ai/AiMemoryAid.h"

#include "common/CryptoUtil.h"
#include "common/Log.h"
#include "common/net/AiStudyRequest.h"
#include "service/ai/AiStudyPrompts.h"
#include "service/files/FileService.h"

#include <QCoreApplication>
#include <QFile>
#include <QPointer>
#include <QSaveFile>

QString AiMemoryAid::cachePath(const QString& cardContent)
{
    // Equal contents hash to the same file name, so cards with identical text share one saved
    // answer.
    return FileService::getDocumentsPath() + QLatin1Char('/') + CryptoUtil::generateMd5(cardContent)
        + QStringLiteral(".txt");
}

std::optional<QString> AiMemoryAid::cachedAnswer(const QString& cardContent)
{
    QFile file(cachePath(cardContent));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QString text = QString::fromUtf8(file.readAll());
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

bool AiMemoryAid::saveAnswer(const QString& cardContent, const QString& answer)
{
    if (answer.isEmpty())
        return false;
    QSaveFile file(cachePath(cardContent));
    // QSaveFile writes to a temporary file and replaces the old answer only on commit, so a failed
    // open, write or commit leaves the saved file as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(answer.toUtf8()) < 0 || !file.commit()) {
        applog::e(QStringLiteral("AI answer not saved: %1").arg(file.errorString()));
        return false;
    }
    return true;
}

// Parented to the application rather than to a screen, so closing the sheet that asked does not
// delete a running request.
AiMemoryAid::AiMemoryAid(const QString& cardContent)
    : QObject(QCoreApplication::instance())
    , m_cardContent(cardContent)
{
}

AiMemoryAid* AiMemoryAid::request(const QString& deckName, const QString& cardContent, const QString& uiLanguage)
{
    auto* aid = new AiMemoryAid(cardContent);
    // Each callback checks the QPointer, so a call that comes after the object was deleted does
    // nothing.
    QPointer<AiMemoryAid> self(aid);
    AiStudyRequest::Callbacks callbacks;
    callbacks.onText = [self](const QString& text) {
        if (!self || self->m_finished)
            return;
        self->m_answer += text;
        emit self->answerChanged(self->m_answer);
    };
    callbacks.onEnd = [self] {
        if (self)
            self->finish(true);
    };
    callbacks.onError = [self] {
        if (self)
            self->finish(false);
    };
    AiStudyRequest::send(aid, AiStudyPrompts::memoryAid(deckName, cardContent, uiLanguage), std::move(callbacks));
    return aid;
}

void AiMemoryAid::finish(bool complete)
{
    // An end after an error, or the reverse, is ignored, so the answer is saved and finished is
    // emitted at most once.
    if (m_finished)
        return;
    m_finished = true;
    if (complete)
        saveAnswer(m_cardContent, m_answer);
    emit finished(complete);
    // Deleted later rather than now, so receivers of finished can still read answer().
    deleteLater();
}
