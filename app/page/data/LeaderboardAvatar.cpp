/*
 * Starts one fetch of a user's picture in the constructor and paints it cropped into a 32-pixel
 * circle over a placeholder disc. The reply's callback only stores a decoded image, repaints and
 * signals. paintEvent always draws the disc, and draws the picture over it once m_picture is set.
 */
#include "page/data/LeaderboardAvatar.h"

#include "common/net/DioManager.h"
#include "component/LookColours.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPainter>
#include <QPainterPath>

LeaderboardAvatar::LeaderboardAvatar(const QString& address, QWidget* parent)
    : QWidget(parent)
{
    setFixedSize(32, 32);
    DioManager* dio = DioManager::getInstance();
    // An address without a scheme is a path on the maker's server.
    QUrl url(address);
    if (!address.isEmpty() && url.isRelative())
        url = dio->serverUrl(address);
    // An empty address, or any scheme other than http or https, sends no request and leaves the
    // placeholder in place.
    if (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https"))
        return;
    QNetworkRequest request(url);
    request.setTransferTimeout(dio->apiTimeouts.receiveMs);
    QNetworkReply* reply = dio->networkAccessManager()->get(request);
    DioManager::Timeouts limits = dio->apiTimeouts;
    // The shared API limits are reused, with the picture size cap in place of the usual reply cap.
    limits.maxReplyBytes = DioManager::kMaxPictureBytes;
    dio->watchReply(reply, this, limits, [this](QNetworkReply* reply) {
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        QImage image;
        // A reply that is oversized, failed, outside 2xx or undecodable is dropped without the
        // signal, so the placeholder stays.
        if (DioManager::replyTooLarge(reply) || reply->error() != QNetworkReply::NoError || status < 200 || status > 299
            || !image.loadFromData(reply->readAll()))
            return;
        m_picture = image;
        update();
        emit pictureLoaded();
    });
}

void LeaderboardAvatar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF circle(0, 0, 32, 32);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(LOOK_PICTURE_PLACEHOLDER));
    painter.drawEllipse(circle);
    if (m_picture.isNull())
        return;
    QPainterPath clip;
    clip.addEllipse(circle);
    painter.setClipPath(clip);
    // Cropped to fill: the shorter side fits the circle, the longer one is cut at both ends.
    const QSizeF size = QSizeF(m_picture.size()).scaled(circle.size(), Qt::KeepAspectRatioByExpanding);
    const QRectF target(circle.center().x() - size.width() / 2, circle.center().y() - size.height() / 2,
        size.width(), size.height());
    painter.drawImage(target, m_picture);
}
