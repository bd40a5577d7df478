/*
 * Serves each card view's page and files under the card scheme. registerPage hands out a content
 * slot with a fresh host and keeps only a weak reference to it. requestStarted finds the request's
 * host among the live slots and answers with that slot's html or with a file resolved inside its
 * folder. A slot stops being served as soon as its owner drops the shared pointer, and expired
 * entries are swept out on the next registration.
 */
#include "component/CardSchemeHandler.h"

#include "common/Log.h"
#include "common/LogValues.h"
#include "common/ViewerFileAccess.h"
#include "component/CardWebProfile.h"

#include <QBuffer>
#include <QFile>
#include <QMimeDatabase>
#include <QUrl>
#include <QWebEngineUrlRequestJob>
#include <QtDebug>

std::shared_ptr<CardPageContent> CardSchemeHandler::registerPage()
{
    // Expired slots are swept out here, so the map holds only live views. erase returns the next
    // iterator, which is why that branch skips ++it.
    for (auto it = m_pages.begin(); it != m_pages.end();) {
        if (it->expired())
            it = m_pages.erase(it);
        else
            ++it;
    }
    auto content = std::make_shared<CardPageContent>();
    // Hosts are numbered from m_nextId, so each page gets a distinct origin: view1.<site>, then
    // view2.<site>, and so on. The counter only grows, so a host is never handed out twice.
    content->host = QStringLiteral("view%1.%2").arg(m_nextId++).arg(CardWebProfile::siteDomain());
    m_pages.insert(content->host, content);
    return content;
}

void CardSchemeHandler::requestStarted(QWebEngineUrlRequestJob* job)
{
    const QUrl url = job->requestUrl();
    const auto content = m_pages.value(url.host()).lock();
    // An unknown host, or one whose slot has expired, locks to null and fails as not found, the
    // same as any method other than GET.
    if (!content || job->requestMethod() != "GET") {
        job->fail(QWebEngineUrlRequestJob::UrlNotFound);
        return;
    }
    // Only the view's own page may ask for its files.
    const QUrl initiator = job->initiator();
    // A request with no initiator passes this check. One that has an initiator must match both
    // this slot's scheme and its host.
    if (initiator.isValid() && !initiator.isEmpty()
        && (initiator.scheme() != CardWebProfile::scheme() || initiator.host() != content->host)) {
        applog::w("card page: refused request from another origin for", url.path());
        job->fail(QWebEngineUrlRequestJob::RequestDenied);
        return;
    }

    const QString path = url.path(QUrl::FullyDecoded);
    if (path == pagePath()) {
        // The buffer is parented to the job, so the job frees it. It carries the slot's html as it
        // stands now.
        auto* buffer = new QBuffer(job);
        buffer->setData(content->html);
        buffer->open(QIODevice::ReadOnly);
        job->reply("text/html;charset=utf-8", buffer);
        return;
    }
    // The path loses its leading slash and is resolved inside the slot's folder. A path without
    // that slash, or one that ViewerFileAccess rejects, is denied.
    const auto file = path.startsWith(u'/') ? ViewerFileAccess::resolve(content->folder, path.mid(1)) : std::nullopt;
    if (!file) {
        applog::w("card page: refused file", path);
        job->fail(QWebEngineUrlRequestJob::RequestDenied);
        return;
    }
    auto* device = new QFile(*file, job);
    if (!device->open(QIODevice::ReadOnly)) {
        job->fail(QWebEngineUrlRequestJob::UrlNotFound);
        return;
    }
    // The MIME type comes from the file extension alone. The database is built once and shared by
    // every call.
    static const QMimeDatabase mimeTypes;
    const QByteArray mimeType = mimeTypes.mimeTypeForFile(*file, QMimeDatabase::MatchExtension).name().toUtf8();
    job->reply(mimeType, device);
}
