/*
 * Builds the shared pieces of the account pages: a white, tappable row widget and labels that show
 * a picture downloaded over HTTP(S). The helper `fitted` renders every picture, including the grey
 * placeholder shown before a download finishes or when it fails. It draws at twice the logical
 * size, so the result stays sharp on high-density screens, and can clip to a circle.
 * `showRemoteImage` sets the placeholder at once, then swaps in the fetched picture only if the
 * label still exists and the bytes decode.
 */
#include "page/Mine/MineStyle.h"

#include "common/net/DioManager.h"
#include "component/AppIcons.h"
#include "component/LookColours.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>

// Colours only this file uses.
#define MINE_STYLE_AVATAR_FILL "#D9DDE3"

namespace {

// Returns a pixmap of `size` logical pixels that the source fills completely, centre-cropped, with
// no letterboxing. A null source gives a plain grey fill. When `round` is set, the output is
// clipped to the ellipse inscribed in `size`, and the area outside it stays transparent.
QPixmap fitted(const QPixmap& source, const QSize& size, bool round)
{
    // The backing pixmap is twice the logical size, with a device pixel ratio of 2, so painter
    // coordinates below stay in logical units.
    const qreal ratio = 2.0;
    QPixmap out(size * ratio);
    out.setDevicePixelRatio(ratio);
    out.fill(Qt::transparent);
    QPainter painter(&out);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (round) {
        QPainterPath clip;
        clip.addEllipse(QRectF(QPointF(0, 0), QSizeF(size)));
        painter.setClipPath(clip);
    }
    if (source.isNull()) {
        painter.fillRect(QRect(QPoint(0, 0), size), QColor(MINE_STYLE_AVATAR_FILL));
    } else {
        // Expanding scale plus a centred crop fills the square. For example, a 300×200 source for
        // a 40×40 size is scaled to 120×80 (the target is 80×80 backing pixels). The crop then
        // starts at x = (120−80)/2 = 20, y = 0 and is 80×80.
        const QPixmap scaled
            = source.scaled(size * ratio, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
        const QRect crop((scaled.width() - size.width() * ratio) / 2,
            (scaled.height() - size.height() * ratio) / 2, size.width() * ratio, size.height() * ratio);
        painter.drawPixmap(QRect(QPoint(0, 0), size), scaled, crop);
    }
    return out;
}

} // namespace

// The caller owns the returned button. Every child label ignores the mouse, so a press anywhere on
// the row reaches the button and triggers its pressed style.
QPushButton* MineStyle::row(
    const QString& objectName, const QString& label, const QString& value, const QString& icon, bool arrow)
{
    auto* button = new QPushButton;
    button->setObjectName(objectName);
    button->setCursor(Qt::PointingHandCursor);
    button->setMinimumHeight(54);
    // The selector is keyed by the object name, so the white background and the pressed colour
    // apply to this button only and not to its child labels.
    button->setStyleSheet(
        QStringLiteral("QPushButton#%1 { background: white; border: none; border-radius: 12px; }"
                       "QPushButton#%1:pressed { background: " LOOK_SURFACE_PRESSED "; }")
            .arg(objectName));
    auto* line = new QHBoxLayout(button);
    line->setContentsMargins(16, 0, 12, 0);
    line->setSpacing(10);
    if (!icon.isEmpty()) {
        auto* picture = new QLabel;
        picture->setObjectName("rowIcon");
        picture->setPixmap(AppIcons::icon(icon).pixmap(24, 24));
        picture->setAttribute(Qt::WA_TransparentForMouseEvents);
        line->addWidget(picture);
    }
    auto* text = new QLabel(label);
    text->setObjectName("rowLabel");
    text->setStyleSheet("color: " LOOK_TEXT "; font-size: 15px; background: transparent;");
    text->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Stretch factor 1 lets the label take the spare width, which pushes the value and the chevron
    // to the right edge.
    line->addWidget(text, 1);
    auto* trailing = new QLabel(value);
    trailing->setObjectName("rowValue");
    trailing->setStyleSheet("color: " LOOK_TEXT_TERTIARY "; font-size: 14px; background: transparent;");
    trailing->setAttribute(Qt::WA_TransparentForMouseEvents);
    line->addWidget(trailing);
    if (arrow) {
        auto* chevron = new QLabel;
        chevron->setPixmap(AppIcons::icon("chevron-right", QColor(LOOK_TEXT_TERTIARY)).pixmap(18, 18));
        chevron->setAttribute(Qt::WA_TransparentForMouseEvents);
        line->addWidget(chevron);
    }
    return button;
}

void MineStyle::showRemoteImage(QLabel* target, const QString& address, const QSize& size, bool round)
{
    target->setFixedSize(size);
    // The placeholder goes in first, so the label has its final size and a grey (or round grey)
    // picture even when nothing is fetched.
    target->setPixmap(fitted(QPixmap(), size, round));
    const QUrl url(address);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return;
    // The reply can arrive after the label is destroyed; the `QPointer` turns null then, and the
    // callback does nothing.
    QPointer<QLabel> label(target);
    DioManager::getInstance()->fetchBytes(
        target, url, DioManager::kMaxPictureBytes, [label, size, round](const std::optional<QByteArray>& bytes) {
            QPixmap picture;
            // A missing reply or bytes that do not decode leave the placeholder in place.
            if (label && bytes && picture.loadFromData(*bytes))
                label->setPixmap(fitted(picture, size, round));
        });
}

QString MineStyle::supportEmail()
{
    return QStringLiteral("support@brilo.app");
}

QString MineStyle::supportWeChat()
{
    return QStringLiteral("brilo_service");
}
