/*
 * A rich-text viewer that answers every <img> request itself through loadResource. sourceOf sorts
 * each source: data URLs and local files inside m_folder are decoded at once, and web pictures are
 * fetched and then decoded off the window thread. Whole pictures are cached in m_pictures under
 * the fully encoded source. The document only ever gets copies narrowed by fitted, which are
 * redone when the width changes. m_pending and m_failed keep a source from being fetched twice or
 * fetched again after a failure. A press and release on the same cached picture emits its whole
 * image.
 */
#include "page/resource/IntroductionBrowser.h"

#include "common/Log.h"
#include "common/ServiceConfig.h"
#include "component/LookColours.h"
#include "service/collection/BackgroundWork.h"
#include "service/files/FileService.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QMouseEvent>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <memory>

namespace {

// Used as the per-request transfer timeout, in milliseconds.
constexpr int kFetchTimeoutMs = 30000;
// Pictures larger than this many pixels are not decoded (a small file can unpack to gigabytes).
constexpr qint64 kMostPixels = 40LL * 1000 * 1000;

QString decoded(const QString& src)
{
    // sourceOf, decodeDataImage, localPicturePath and fetch all work on the percent-decoded text,
    // so for example "%2F" is tested as "/".
    return QUrl::fromPercentEncoding(src.toUtf8());
}

// Decodes picture bytes within the pixel cap; null when they are no picture.
QImage readPicture(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // Applies the orientation stored in the picture's metadata.
    reader.setAutoTransform(true);
    // Only the header is read here. An 8000 x 6000 picture is 48 million pixels, so it is refused
    // before decoding; an unknown size goes on to read().
    const QSize size = reader.size();
    if (size.isValid() && qint64(size.width()) * size.height() > kMostPixels)
        return {};
    return reader.read();
}

} // namespace

IntroductionBrowser::Source IntroductionBrowser::sourceOf(const QString& src)
{
    const QString text = decoded(src).trimmed();
    // "data:image" is tested first. "http" also matches "https". Any other form, relative names
    // included, is refused.
    if (text.startsWith(QLatin1String("data:image"), Qt::CaseInsensitive))
        return Source::Data;
    if (text.startsWith(QLatin1String("http"), Qt::CaseInsensitive))
        return ServiceConfig::isAcceptableAddress(QUrl(text)) ? Source::Web : Source::Refused;
    if (text.startsWith(QLatin1String("file:"), Qt::CaseInsensitive) || text.startsWith(QLatin1Char('/')))
        return Source::LocalFile;
    return Source::Refused;
}

QImage IntroductionBrowser::decodeDataImage(const QString& src)
{
    const QString text = decoded(src);
    // For "data:image/png;base64,AAAA" the payload is "AAAA".
    const qsizetype comma = text.indexOf(QLatin1Char(','));
    const QString payload = comma < 0 ? text : text.mid(comma + 1);
    // Base64 grows the bytes by a third.
    if (payload.size() > kMaxPictureBytes / 3 * 4 + 4)
        return {};
    return readPicture(QByteArray::fromBase64(payload.toLatin1()));
}

std::optional<QString> IntroductionBrowser::localPicturePath(const QString& src, const QString& folder)
{
    QString path = decoded(src).trimmed();
    if (path.startsWith(QLatin1String("file:"), Qt::CaseInsensitive))
        path = QUrl(path).toLocalFile();
    if (path.isEmpty() || folder.isEmpty())
        return std::nullopt;
    // Both sides with their links resolved: a link inside the folder may point anywhere.
    const QString root = QFileInfo(folder).canonicalFilePath();
    const QString file = QFileInfo(path).canonicalFilePath();
    // Adding "/" keeps a sibling such as "/base2/x" from passing for root "/base", and rejects the
    // folder itself.
    if (root.isEmpty() || file.isEmpty() || !file.startsWith(root + QLatin1Char('/')))
        return std::nullopt;
    return file;
}

IntroductionBrowser::IntroductionBrowser(QWidget* parent)
    : QTextBrowser(parent)
    , m_network(new QNetworkAccessManager(this))
    , m_folder(FileService::getUserBasePath())
{
    setOpenLinks(false);
    setOpenExternalLinks(false);
    viewport()->setMouseTracking(true);
}

void IntroductionBrowser::setIntroduction(const QString& html)
{
    // Recording the width before setHtml lets resizeEvent skip refitting until the width really
    // changes.
    m_fittedWidth = qMax(1, viewport()->width());
    setHtml(html);
}

QImage IntroductionBrowser::placeholder() const
{
    QImage box(96, 64, QImage::Format_RGB32);
    box.fill(QColor(LOOK_SURFACE_PRESSED));
    return box;
}

QImage IntroductionBrowser::fitted(const QImage& picture) const
{
    // Room is the text width less both margins and 4 pixels, and never below 48. A text width of
    // 600 with margin 4 gives 588, so a picture 1000 wide is scaled to 588 with its height in
    // proportion.
    const int room = qMax(48, int(document()->textWidth()) - 2 * int(document()->documentMargin()) - 4);
    if (picture.width() <= room)
        return picture;
    return picture.scaledToWidth(room, Qt::SmoothTransformation);
}

QVariant IntroductionBrowser::loadResource(int type, const QUrl& name)
{
    // Anything other than an image, such as a style sheet, is answered with a null image, so
    // nothing is loaded.
    if (type != QTextDocument::ImageResource)
        return QVariant(QImage());
    // The source as written in the HTML: that is the name the document asks for again.
    const QString src = name.toString(QUrl::FullyEncoded);
    if (m_pictures.contains(src))
        return fitted(m_pictures.value(src));
    switch (sourceOf(src)) {
    case Source::Data: {
        const QImage picture = decodeDataImage(src);
        // A data URL that fails is neither cached nor marked failed, so it is decoded again the
        // next time it is asked for.
        if (picture.isNull())
            break;
        m_pictures.insert(src, picture);
        return fitted(picture);
    }
    case Source::LocalFile: {
        const std::optional<QString> path = localPicturePath(src, m_folder);
        // The size is checked on the resolved path before any byte is read.
        if (!path || QFileInfo(*path).size() > kMaxPictureBytes)
            break;
        QFile file(*path);
        if (!file.open(QIODevice::ReadOnly))
            break;
        const QImage picture = readPicture(file.readAll());
        if (picture.isNull())
            break;
        m_pictures.insert(src, picture);
        return fitted(picture);
    }
    case Source::Web:
        // The fetch is asynchronous. The placeholder is shown now, and showPicture later puts the
        // picture under the same name.
        fetch(src);
        break;
    case Source::Refused:
        break;
    }
    // Every answer is a picture: the document must not go looking for the name itself.
    return placeholder();
}

void IntroductionBrowser::fetch(const QString& src)
{
    // One request per source while pending. A failed source is never retried, because nothing here
    // clears m_failed, not even a new introduction.
    if (m_pending.contains(src) || m_failed.contains(src))
        return;
    m_pending.insert(src);
    QNetworkRequest request { QUrl(decoded(src).trimmed()) };
    // Pictures are often on other hosts: no session token, no cookies, and no redirect to a
    // less safe address.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    request.setMaximumRedirectsAllowed(3);
    request.setTransferTimeout(kFetchTimeoutMs);
    QNetworkReply* reply = m_network->get(request);
    // Shared by the three handlers, so finished can tell an abort for size from other errors.
    auto tooLarge = std::make_shared<bool>(false);
    // A declared length over the cap aborts before the body comes. downloadProgress catches bodies
    // whose length header is missing or too small.
    connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, tooLarge] {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > kMaxPictureBytes) {
            *tooLarge = true;
            reply->abort();
        }
    });
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply, tooLarge](qint64 received, qint64) {
        if (received > kMaxPictureBytes && !*tooLarge) {
            *tooLarge = true;
            reply->abort();
        }
    });
    QPointer<IntroductionBrowser> self(this);
    // The reply is freed first, so that happens even when the browser is already gone.
    connect(reply, &QNetworkReply::finished, this, [self, reply, src, tooLarge] {
        reply->deleteLater();
        const bool refused = *tooLarge;
        if (!self)
            return;
        // Only status 200 counts; any other status, even another 2xx, is treated as a failure.
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (refused || reply->error() != QNetworkReply::NoError || status != 200) {
            applog::i(QStringLiteral("introduction picture not shown: %1 (%2)")
                              .arg(reply->url().host(), refused ? QStringLiteral("too large") : reply->errorString()));
            // The source moves from pending to failed, and its placeholder stays on screen.
            self->m_pending.remove(src);
            self->m_failed.insert(src);
            return;
        }
        // Decoding a large picture takes a while: not on the window's thread.
        const QByteArray bytes = reply->readAll();
        // The bytes are copied into the job. The decoded picture comes back to arrived, where a
        // null result is marked failed.
        background::run<QImage>(
            self, { QStringLiteral("introduction picture") },
            [bytes](const std::atomic_bool&) { return readPicture(bytes); },
            [self, src](const ResultOf<QImage>& picture) { self->arrived(src, picture.data); });
    });
}

void IntroductionBrowser::arrived(const QString& src, const QImage& picture)
{
    m_pending.remove(src);
    if (picture.isNull()) {
        m_failed.insert(src);
        return;
    }
    // The whole picture is cached for taps and refits, and the document gets only the fitted copy.
    m_pictures.insert(src, picture);
    showPicture(src);
    emit picturesChanged();
}

void IntroductionBrowser::showPicture(const QString& src)
{
    document()->addResource(QTextDocument::ImageResource, QUrl(src), fitted(m_pictures.value(src)));
    // The whole document is laid out again so the picture takes its real size in place of the
    // placeholder's.
    document()->markContentsDirty(0, document()->characterCount());
    viewport()->update();
}

void IntroductionBrowser::resizeEvent(QResizeEvent* event)
{
    QTextBrowser::resizeEvent(event);
    // The pictures follow the width of the text.
    const int width = viewport()->width();
    // m_fittedWidth is only updated when there are pictures to refit.
    if (width == m_fittedWidth || m_pictures.isEmpty())
        return;
    m_fittedWidth = width;
    // Every cached picture is registered again at the new width under its own source name.
    for (auto it = m_pictures.cbegin(); it != m_pictures.cend(); ++it)
        document()->addResource(QTextDocument::ImageResource, QUrl(it.key()), fitted(it.value()));
    document()->markContentsDirty(0, document()->characterCount());
    emit picturesChanged();
}

QString IntroductionBrowser::pictureAt(const QPoint& viewportPos) const
{
    // Viewport point to document point: the scroll offsets are added.
    const QPointF inDocument(viewportPos.x() + horizontalScrollBar()->value(), viewportPos.y() + verticalScrollBar()->value());
    // With ExactHit, a point off the text gives -1.
    const int position = document()->documentLayout()->hitTest(inDocument, Qt::ExactHit);
    if (position < 0)
        return {};
    // The hit may fall before or after the picture's character: look at both.
    for (int at : { position, position - 1 }) {
        if (at < 0)
            continue;
        // QTextCursor needs a non-const document; the cursor only reads from it.
        QTextCursor cursor(const_cast<QTextDocument*>(document()));
        cursor.setPosition(at);
        // charFormat reports the character before the cursor, so moving one on makes it describe
        // the character at `at`.
        cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
        const QTextCharFormat format = cursor.charFormat();
        if (!format.isImageFormat())
            continue;
        // Only a point on the picture itself counts.
        const QRectF line = document()->documentLayout()->blockBoundingRect(cursor.block());
        if (!line.contains(inDocument))
            continue;
        // Named as the document asks for it.
        return QUrl(format.toImageFormat().name()).toString(QUrl::FullyEncoded);
    }
    return {};
}

void IntroductionBrowser::mousePressEvent(QMouseEvent* event)
{
    // A press with any other button clears the recorded picture.
    m_pressedPicture = event->button() == Qt::LeftButton ? pictureAt(event->position().toPoint()) : QString();
    QTextBrowser::mousePressEvent(event);
}

void IntroductionBrowser::mouseReleaseEvent(QMouseEvent* event)
{
    QTextBrowser::mouseReleaseEvent(event);
    // A tap is a left press and release on the same picture. Releasing elsewhere gives up the tap,
    // and every release clears the recorded press.
    if (event->button() != Qt::LeftButton || m_pressedPicture.isEmpty())
        return;
    const QString src = pictureAt(event->position().toPoint());
    const QString pressed = m_pressedPicture;
    m_pressedPicture.clear();
    if (src != pressed)
        return;
    // Only a cached picture is handed over, whole and unscaled; a placeholder never is.
    const QImage whole = m_pictures.value(src);
    if (!whole.isNull())
        emit pictureTapped(src, whole);
}
