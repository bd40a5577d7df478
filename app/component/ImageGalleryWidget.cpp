/*
 * Shows a card's images one page at a time. Pictures are read lazily from the list's entries and
 * cached by page; paint scales the current picture to fit and then applies the zoom and the drag
 * offset. Page turns go through showPage, which clamps the index and resets zoom and offset, and
 * zoom changes go through setZoom.
 */
#include "component/LookColours.h"

#include "component/ImageGalleryWidget.h"

#include <QImageReader>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QUrl>
#include <QWheelEvent>
#include <algorithm>

namespace {
constexpr int kDragThreshold = 8;
constexpr int kTurnDistance = 60;
constexpr double kMaxZoom = 6.0;
constexpr int kPositionBottom = 50;
}

ImageGalleryWidget::ImageGalleryWidget(const QVariantMap& images, QWidget* parent)
    : QWidget(parent)
    , m_list(images.value("list").toStringList())
    , m_index(startIndex(m_list, images.value("src").toString()))
{
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

ImageGalleryWidget::ImageGalleryWidget(const QImage& picture, QWidget* parent)
    : QWidget(parent)
    , m_list { QString() }
{
    m_images.insert(0, picture);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

int ImageGalleryWidget::startIndex(const QStringList& list, const QString& src)
{
    const qsizetype at = list.indexOf(src);
    return at < 0 ? 0 : int(at);
}

QString ImageGalleryWidget::localPath(const QString& entry)
{
    QString path = QUrl::fromPercentEncoding(entry.toUtf8());
    const qsizetype at = path.indexOf(QStringLiteral("file://"));
    if (at >= 0)
        path.remove(at, 7);
    return path;
}

QString ImageGalleryWidget::positionText(int index, int count)
{
    return count > 1 ? QStringLiteral("%1/%2").arg(index + 1).arg(count) : QString();
}

void ImageGalleryWidget::showPage(int index)
{
    if (m_list.isEmpty())
        return;
    // Turning past either end stays on the first or last page, and each shown page starts unzoomed
    // and centred.
    m_index = std::clamp(index, 0, int(m_list.size()) - 1);
    m_zoom = 1.0;
    m_offset = {};
    update();
}

const QImage& ImageGalleryWidget::image(int index)
{
    auto it = m_images.find(index);
    if (it == m_images.end()) {
        QImageReader reader(localPath(m_list.value(index)));
        reader.setAutoTransform(true);
        // Failed reads are cached too, as null images, so an unreadable file is not read again on
        // every paint.
        it = m_images.insert(index, reader.read());
    }
    return *it;
}

void ImageGalleryWidget::setZoom(double zoom)
{
    // Zoom stays between 1 and 6; back at 1 the drag offset is cleared, so the picture recentres.
    m_zoom = std::clamp(zoom, 1.0, kMaxZoom);
    if (m_zoom == 1.0)
        m_offset = {};
    update();
}

void ImageGalleryWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (!m_list.isEmpty()) {
        const QImage& shown = image(m_index);
        if (shown.isNull()) {
            painter.setPen(QColor(LOOK_TEXT_FAINT));
            painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("?"));
        } else {
            QSizeF size = QSizeF(shown.size()).scaled(QSizeF(this->size()), Qt::KeepAspectRatio);
            // Small pictures are not blown up beyond their own size at the start.
            if (shown.width() < size.width() && shown.height() < size.height())
                size = shown.size();
            // Zoom multiplies the fitted size. Example: a 200 x 100 picture in an 800 x 600 view
            // stays 200 x 100 because it is smaller both ways, and zoom 2 draws it at 400 x 200.
            size *= m_zoom;
            const QPointF topLeft = QPointF((width() - size.width()) / 2, (height() - size.height()) / 2) + m_offset;
            painter.drawImage(QRectF(topLeft, size), shown);
        }
    }
    const QString position = positionText(m_index, count());
    if (!position.isEmpty()) {
        QFont font = painter.font();
        font.setPointSize(14);
        painter.setFont(font);
        painter.setPen(Qt::white);
        const int lineHeight = painter.fontMetrics().height();
        painter.drawText(QRect(0, height() - kPositionBottom - lineHeight, width(), lineHeight), Qt::AlignCenter, position);
    }
}

void ImageGalleryWidget::mousePressEvent(QMouseEvent* event)
{
    m_pressed = true;
    m_dragged = false;
    m_pressPos = event->position().toPoint();
    m_pressOffset = m_offset;
}

void ImageGalleryWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_pressed)
        return;
    const QPoint delta = event->position().toPoint() - m_pressPos;
    // Moves under 8 px (summed over both axes) still count as a tap; once past that, the gesture
    // stays a drag until release.
    if (delta.manhattanLength() >= kDragThreshold)
        m_dragged = true;
    // Only a zoomed picture follows the drag; an unzoomed drag is kept for turning the page on
    // release.
    if (m_dragged && m_zoom > 1.0) {
        m_offset = m_pressOffset + delta;
        update();
    }
}

void ImageGalleryWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_pressed)
        return;
    m_pressed = false;
    const QPoint delta = event->position().toPoint() - m_pressPos;
    if (!m_dragged) {
        emit closeRequested();
        return;
    }
    // A page turn needs no zoom, at least 60 px of sideways movement, and more sideways than
    // vertical movement; dragging left shows the next page.
    if (m_zoom == 1.0 && std::abs(delta.x()) >= kTurnDistance && std::abs(delta.x()) > std::abs(delta.y()))
        showPage(m_index + (delta.x() < 0 ? 1 : -1));
}

void ImageGalleryWidget::wheelEvent(QWheelEvent* event)
{
    const QPoint delta = event->angleDelta();
    // Each sideways wheel event turns one page. Otherwise each vertical step zooms by 1.25 or 0.8,
    // and those two steps undo each other.
    if (std::abs(delta.x()) > std::abs(delta.y())) {
        showPage(m_index + (delta.x() < 0 ? 1 : -1));
        return;
    }
    if (delta.y() != 0)
        setZoom(m_zoom * (delta.y() > 0 ? 1.25 : 0.8));
}

void ImageGalleryWidget::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Left:
        showPage(m_index - 1);
        return;
    case Qt::Key_Right:
        showPage(m_index + 1);
        return;
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        setZoom(m_zoom * 1.25);
        return;
    case Qt::Key_Minus:
        setZoom(m_zoom * 0.8);
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}
