/*
 * Puts a resource cover into a square label. The bundled cover picture shows at once; when the
 * address is an http or https URL, the fetched picture replaces it once it decodes. Both go
 * through the same rounding step.
 */
#include "page/resource/ResourceCover.h"

#include "common/net/DioManager.h"
#include "component/AppIcons.h"
#include "component/LookColours.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

namespace ResourceCover {

namespace {

QPixmap rounded(const QPixmap& source, int size, int radius)
{
    // The pixmap is drawn at twice the size with a device ratio of 2: a 60-pixel cover becomes a
    // 120-pixel pixmap shown at 60 logical pixels.
    const qreal ratio = 2;
    QPixmap out(QSize(size, size) * ratio);
    out.setDevicePixelRatio(ratio);
    out.fill(Qt::transparent);
    QPainter painter(&out);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(0, 0, size, size), radius, radius);
    painter.setClipPath(clip);
    if (source.isNull()) {
        painter.fillRect(QRectF(0, 0, size, size), QColor(LOOK_PAGE_HOVER));
        return out;
    }
    // Cropped to fill the square.
    const QSize scaled = source.size().scaled(QSize(size, size) * ratio, Qt::KeepAspectRatioByExpanding);
    // Example for size 60: a 200x100 source is scaled to 240x120, and its middle 120x120, starting
    // at x 60, is drawn.
    const QPixmap fitted = source.scaled(scaled, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QRect middle((fitted.width() - size * ratio) / 2, (fitted.height() - size * ratio) / 2, size * ratio,
        size * ratio);
    painter.drawPixmap(QRectF(0, 0, size, size), fitted, middle);
    return out;
}

} // namespace

void show(QLabel* label, const QString& address, int size, int radius)
{
    label->setFixedSize(size, size);
    label->setPixmap(rounded(AppIcons::picture("home_coverImage.svg", QSize(size, size)), size, radius));
    const QUrl url(address);
    if (address.isEmpty() || !url.isValid() || (url.scheme() != u"http" && url.scheme() != u"https"))
        return;
    DioManager::getInstance()->fetchBytes(
        label, url, DioManager::kMaxPictureBytes, [label, size, radius](const std::optional<QByteArray>& bytes) {
            QPixmap loaded;
            // A failed fetch or bytes that do not decode leave the bundled cover in place.
            if (bytes && loaded.loadFromData(*bytes))
                label->setPixmap(rounded(loaded, size, radius));
        });
}

}
