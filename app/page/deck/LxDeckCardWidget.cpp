/*
 * Paints one card tile from its row map and the note it reads, and loads the tile's first picture.
 * setCard decides whether a row needs readNotes, which reads the note, derives the content, plain
 * text, image names, status and favourite mark, then calls loadPicture. Pictures come from a data
 * URL, a file or the network, are capped at kMaxPictureBytes and go into one cache shared by all
 * tiles. Network replies carry a ticket, so a reply meant for an earlier card is dropped.
 * paintEvent draws the header, then the footer and tags from the bottom up, then the title and the
 * picture or text in the space left over.
 */
#include "page/deck/LxDeckCardWidget.h"

#include "App.h"

#include "common/Global.h"
#include "common/TimeUtil.h"
#include "common/Translations.h"
#include "component/AppIcons.h"
#include "component/LookColours.h"
#include "page/study/FlagIcons.h"
#include "service/collection/AppCore.h"
#include "service/cards/CardActions.h"
#include "service/cards/CardCellRules.h"
#include "service/collection/DbService.h"
#include "service/notes/NoteTags.h"

#include <QCache>
#include <QFile>
#include <QLinearGradient>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QTextLayout>

// Colours only this file uses.
#define DECK_CARD_STAR_LIT "#FFB300"

namespace {

// 16 MiB, checked against a file's size before reading and against the bytes received in a
// download.
constexpr qint64 kMaxPictureBytes = 16 * 1024 * 1024;

// Pictures already decoded, shared by every cell (grids show the same cards again and again).
QCache<QString, QImage>& pictureCache()
{
    // The cost unit is KiB, so the cache holds about 64 MiB of decoded pixels and QCache drops the
    // least recently used entries beyond that.
    static QCache<QString, QImage> cache(64 * 1024); // in KiB of pixels
    return cache;
}

void remember(const QString& key, const QImage& image)
{
    // Null images are never cached, so a failed load is tried again the next time. Each cost is at
    // least 1; for example, a 100x100 ARGB32 image of 40000 bytes costs 39.
    if (!image.isNull())
        pictureCache().insert(key, new QImage(image), std::max<qsizetype>(1, image.sizeInBytes() / 1024));
}

QNetworkAccessManager& network()
{
    // Created on first use and never deleted, so it lives for the whole run. Its redirect policy
    // refuses redirects from https to http.
    static auto* manager = [] {
        auto* m = new QNetworkAccessManager;
        m->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
        return m;
    }();
    return *manager;
}

// The picture scaled and cropped to fill the box.
void drawCropped(QPainter& p, const QRectF& box, const QImage& image)
{
    // For example, a 200x100 image in a 100x100 box scales to 200x100, giving sx = sy = 1 and
    // source (50, 0, 100, 100), which trims 50px from each side.
    const QSizeF scaled = QSizeF(image.size()).scaled(box.size(), Qt::KeepAspectRatioByExpanding);
    const double sx = image.width() / scaled.width(), sy = image.height() / scaled.height();
    const QRectF source((scaled.width() - box.width()) / 2 * sx, (scaled.height() - box.height()) / 2 * sy,
        box.width() * sx, box.height() * sy);
    p.drawImage(box, image, source);
}

// Draws at most `maxLines` lines of the text wrapped into the box (no limit: as many as fit
// wholly), the last one cut with an ellipsis.
void drawWrapped(QPainter& p, const QRectF& box, const QString& text, const QFont& font, int maxLines)
{
    const QFontMetricsF metrics(font);
    // Only lines whose full spacing fits are counted; for example, a 60px box with 16px spacing
    // holds 3 lines.
    const int fitting = int(box.height() / metrics.lineSpacing());
    const int lines = maxLines > 0 ? std::min(maxLines, fitting) : fitting;
    if (lines <= 0 || text.isEmpty())
        return;
    // simplified turns newlines and runs of whitespace into single spaces, so the text wraps as
    // one paragraph.
    QString simplified = text.simplified();
    QTextLayout layout(simplified, font);
    layout.beginLayout();
    double y = box.top();
    for (int i = 0; i < lines; ++i) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(box.width());
        const bool last = i == lines - 1;
        // When text remains after the last allowed line, everything from that line's start is
        // elided to the box width, so the ellipsis ends the box.
        if (last && line.textStart() + line.textLength() < simplified.size()) {
            const QString rest = simplified.mid(line.textStart());
            p.drawText(QPointF(box.left(), y + metrics.ascent()),
                metrics.elidedText(rest, Qt::ElideRight, box.width()));
            break;
        }
        // QTextLayout supplies only the break points; each line is drawn at its own baseline, one
        // lineSpacing below the previous one.
        p.drawText(QPointF(box.left(), y + metrics.ascent()), simplified.mid(line.textStart(), line.textLength()));
        y += metrics.lineSpacing();
    }
    layout.endLayout();
}

}

LxDeckCardWidget::LxDeckCardWidget(
    const QVariantMap& cardMap, bool selectionMode, bool isSelected, double cellWidth, QWidget* parent)
    : QWidget(parent)
{
    setObjectName("LxDeckCardWidget");
    setCard(cardMap, selectionMode, isSelected, cellWidth);
}

void LxDeckCardWidget::setCard(const QVariantMap& cardMap, bool selectionMode, bool isSelected, double cellWidth)
{
    m_selectionMode = selectionMode;
    m_isSelected = isSelected;
    m_cellWidth = cellWidth;
    // The height is the width times 155/136, truncated: 136 gives 155, and 120 gives 136.76, which
    // becomes 136.
    setFixedSize(int(cellWidth), int(cellWidth * 155 / 136));
    // A note that could not be read is read again with the row.
    const bool other = m_card.isEmpty() || m_noteFailed || m_card.value("id") != cardMap.value("id")
        || m_card.value("mod") != cardMap.value("mod");
    // The same id and mod are treated as unchanged content, so reusing the cell for the same row
    // does not read the note again; the favourite mark is recomputed from the note already held.
    if (other) {
        m_card = cardMap;
        readNotes();
    } else {
        m_card = cardMap;
        if (m_note)
            m_isCollected = NoteTags::isFavourite(m_note->value("tags").toString());
    }
    update();
}

void LxDeckCardWidget::readNotes()
{
    m_contentText.clear();
    m_note.reset();
    m_noteFailed = false;
    // Without a database, the note stays empty and m_noteFailed stays false, so the tile paints no
    // failure text.
    if (app().hasDb()) {
        const auto note = CardActions(app().db()).readNote(m_card.value("nid").toLongLong());
        m_noteFailed = !note.ok();
        m_note = note.data;
    }
    if (m_note)
        m_contentText = CardCellRules::contentText(m_note->value("flds").toString());
    // These are derived even without a note, from the empty content and the row.
    m_plainText = CardCellRules::readerText(m_contentText);
    m_imageNames = CardCellRules::imageNames(m_contentText);
    m_cardStatus = CardCellRules::cardStatus(m_card);
    m_isCollected = m_note && NoteTags::isFavourite(m_note->value("tags").toString());
    loadPicture();
    update();
}

void LxDeckCardWidget::loadPicture()
{
    m_picture = QImage();
    m_pictureFailed = false;
    // Raising the ticket makes any pending network reply for the previous picture discard its
    // result.
    ++m_pictureRequest;
    if (m_imageNames.isEmpty())
        return;
    const CardCellRules::ImageSource source
        = CardCellRules::imageSource(m_imageNames.first(), globals::userFilePath);
    // The cache is checked before the source kind, so a cached picture serves data, file and
    // remote sources alike; a None source never uses the cache.
    if (QImage* cached = pictureCache().object(source.value); cached && source.kind != CardCellRules::ImageSource::None) {
        m_picture = *cached;
        return;
    }
    switch (source.kind) {
    case CardCellRules::ImageSource::None:
        m_pictureFailed = true;
        return;
    case CardCellRules::ImageSource::Data:
        m_picture = base64Image(source.value);
        break;
    case CardCellRules::ImageSource::File: {
        QFile file(source.value);
        // The size is checked first, so oversized files are never read; if opening fails, the
        // picture stays null.
        if (file.size() <= kMaxPictureBytes && file.open(QIODevice::ReadOnly))
            m_picture = QImage::fromData(file.readAll());
        break;
    }
    case CardCellRules::ImageSource::Remote: {
        QNetworkRequest request { QUrl(source.value) };
        // The request is aborted after 20 seconds without any data transfer.
        request.setTransferTimeout(20000);
        QNetworkReply* reply = network().get(request);
        QPointer<LxDeckCardWidget> self(this);
        const quint64 ticket = m_pictureRequest;
        const QString key = source.value;
        // Once the received bytes pass the cap, the abort makes finished report an error, which
        // yields a null image.
        connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64) {
            if (received > kMaxPictureBytes)
                reply->abort();
        });
        // The reply, not the tile, is the context, so this handler also runs after the tile is
        // gone and still caches the image; self and the ticket decide whether the tile still wants
        // it.
        connect(reply, &QNetworkReply::finished, reply, [reply, self, ticket, key] {
            reply->deleteLater();
            QImage image;
            if (reply->error() == QNetworkReply::NoError)
                image = QImage::fromData(reply->readAll());
            remember(key, image);
            if (!self || self->m_pictureRequest != ticket)
                return;
            self->m_picture = image;
            self->m_pictureFailed = image.isNull();
            self->update();
        });
        // Returns before the shared tail because the result arrives later; meanwhile
        // m_pictureFailed stays false and the grey box is shown.
        return;
    }
    }
    // Shared tail for the data and file sources only.
    m_pictureFailed = m_picture.isNull();
    remember(source.value, m_picture);
}

QImage LxDeckCardWidget::base64Image(const QString& url)
{
    return QImage::fromData(CardCellRules::dataUrlBytes(url));
}

QString LxDeckCardWidget::cardInfoString() const
{
    // Without a database, study day index 0 is passed.
    return CardCellRules::dueText(
        m_card, TimeUtil::nowSecond(), app().hasDb() ? app().db().studyDay().index : 0);
}

QString LxDeckCardWidget::tagsStr() const
{
    return m_note ? CardCellRules::tagsText(m_note->value("tags").toString()) : QString();
}

QString LxDeckCardWidget::titleText() const
{
    return m_note ? CardCellRules::readerText(m_note->value("sfld").toString()) : QString();
}

void LxDeckCardWidget::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF cell = QRectF(rect());
    QPainterPath shape;
    shape.addRoundedRect(cell, 10, 10);
    p.fillPath(shape, QColor(LOOK_SURFACE));
    if (m_selectionMode && m_isSelected) {
        p.setPen(QPen(QColor(LOOK_ACCENT_BLUE), 2));
        p.drawPath(shape);
    }

    const double pad = 8;
    const QRectF inner = cell.adjusted(pad, pad, -pad, -pad);
    double y = inner.top();

    // Header: flag and favourite at the left; badge and tick box at the right.
    const int icon = 16;
    FlagIcons::icon(m_card.value("flags").toInt()).paint(&p, QRect(int(inner.left()), int(y) + 2, icon, icon));
    AppIcons::icon(QStringLiteral("star"), m_isCollected ? QColor(DECK_CARD_STAR_LIT) : QColor(LOOK_INK_UNSELECTED),
        m_isCollected ? AppIcons::Style::Filled : AppIcons::Style::Outline)
        .paint(&p, QRect(int(inner.left()) + icon + 4, int(y) + 2, icon, icon));
    double right = inner.right();
    // In selection mode, the tick box takes the rightmost 18px plus a 4px gap, so the badge moves
    // 22px to the left.
    if (m_selectionMode) {
        const QRect tick(int(right) - 18, int(y) + 1, 18, 18);
        if (m_isSelected)
            AppIcons::icon(QStringLiteral("square-check"), QColor(LOOK_ACCENT_BLUE), AppIcons::Style::Filled).paint(&p, tick);
        else
            AppIcons::icon(QStringLiteral("square"), QColor(LOOK_INK_UNSELECTED)).paint(&p, tick);
        right -= 22;
    }
    const CardCellRules::Badge badge = CardCellRules::badge(m_cardStatus);
    QFont badgeFont = font();
    badgeFont.setPixelSize(10);
    badgeFont.setWeight(QFont::DemiBold);
    // The badge width follows its label: the text width plus 6px of padding on each side.
    const double badgeWidth = QFontMetricsF(badgeFont).horizontalAdvance(badge.label) + 12;
    const QRectF badgeBox(right - badgeWidth, y + 1, badgeWidth, 18);
    QLinearGradient gradient(badgeBox.topLeft(), badgeBox.bottomRight());
    gradient.setColorAt(0, QColor(badge.from));
    gradient.setColorAt(1, QColor(badge.to));
    QPainterPath badgePath;
    // The half-pixel inset keeps the 1px outline inside the box so it is not cut off.
    badgePath.addRoundedRect(badgeBox.adjusted(0.5, 0.5, -0.5, -0.5), 9, 9);
    p.fillPath(badgePath, gradient);
    p.setPen(QPen(QColor(LOOK_TEXT), 1));
    p.drawPath(badgePath);
    p.setFont(badgeFont);
    p.drawText(badgeBox, Qt::AlignCenter, badge.label);
    // The header row is 24px high: the 18px badge plus its gaps.
    y += 24;

    // Footer and tag line, from the bottom up.
    QFont footFont = font();
    footFont.setPixelSize(10);
    const double footHeight = QFontMetricsF(footFont).height();
    const QRectF footer(inner.left(), inner.bottom() - footHeight, inner.width(), footHeight);
    // A card in queue 0 shows 0 reviews and 0 lapses, whatever its reps and lapses fields hold.
    const bool isNew = m_card.value("queue").toInt() == 0;
    const QString counts = changeLangeString("复习") + " " + QString::number(isNew ? 0 : m_card.value("reps").toInt())
        + "  " + changeLangeString("忘记") + " " + QString::number(isNew ? 0 : m_card.value("lapses").toInt());
    p.setFont(footFont);
    p.setPen(QColor(LOOK_TEXT_TERTIARY));
    const QString due = cardInfoString();
    const double dueWidth = QFontMetricsF(footFont).horizontalAdvance(due);
    p.drawText(footer, Qt::AlignRight | Qt::AlignVCenter, due);
    // The counts get the width the due text leaves, minus a 4px gap, and are elided when they do
    // not fit.
    p.drawText(footer.adjusted(0, 0, -(dueWidth + 4), 0), Qt::AlignLeft | Qt::AlignVCenter,
        QFontMetricsF(footFont).elidedText(counts, Qt::ElideRight, footer.width() - dueWidth - 4));
    // bottom marks the lowest y free for content; it moves up past the footer and then past the
    // tag line.
    double bottom = footer.top() - 3;

    const QString tags = tagsStr();
    if (!tags.isEmpty()) {
        QFont tagFont = font();
        tagFont.setPixelSize(11);
        const double h = QFontMetricsF(tagFont).height();
        const QRectF line(inner.left(), bottom - h, inner.width(), h);
        p.setFont(tagFont);
        p.setPen(QColor(LOOK_WARNING));
        p.drawText(line, Qt::AlignLeft | Qt::AlignVCenter,
            QFontMetricsF(tagFont).elidedText(tags, Qt::ElideRight, line.width()));
        bottom = line.top() - 2;
    }

    // Without a note, nothing is drawn between the header and the tags except the failure text
    // after a failed read.
    if (!m_note) {
        // A note that could not be read is said where its content would be, not left blank.
        if (m_noteFailed) {
            QFont failureFont = font();
            failureFont.setPixelSize(13);
            p.setFont(failureFont);
            p.setPen(QColor(LOOK_TEXT_SECONDARY));
            p.drawText(QRectF(inner.left(), y, inner.width(), bottom - y), Qt::AlignCenter, changeLangeString("数据出错"));
        }
        return;
    }
    QFont titleFont = font();
    titleFont.setPixelSize(14);
    titleFont.setWeight(QFont::DemiBold);
    const double titleHeight = QFontMetricsF(titleFont).height();
    p.setFont(titleFont);
    p.setPen(QColor(LOOK_TEXT));
    p.drawText(QRectF(inner.left(), y, inner.width(), titleHeight), Qt::AlignLeft | Qt::AlignVCenter,
        QFontMetricsF(titleFont).elidedText(titleText(), Qt::ElideRight, inner.width()));
    y += titleHeight + 4;

    QFont textFont = font();
    textFont.setPixelSize(12);
    const double lineHeight = QFontMetricsF(textFont).lineSpacing();
    p.setFont(textFont);
    // Without images, the text fills all the space down to bottom, with as many lines as fit.
    if (m_imageNames.isEmpty()) {
        p.setPen(QColor(LOOK_TEXT_SECONDARY));
        drawWrapped(p, QRectF(inner.left(), y, inner.width(), bottom - y), m_plainText, textFont, 0);
        return;
    }
    // With an image, the text reserves at most two lines, or none when it is blank, and the
    // picture gets the rest minus a 4px gap.
    const double textHeight = m_plainText.trimmed().isEmpty() ? 0 : std::min(2 * lineHeight, bottom - y);
    const QRectF pictureBox(inner.left(), y, inner.width(), std::max(0.0, bottom - y - textHeight - 4));
    // A picture box 4px high or less is not drawn at all.
    if (pictureBox.height() > 4) {
        QPainterPath clip;
        clip.addRoundedRect(pictureBox, 6, 6);
        p.save();
        p.setClipPath(clip);
        // The grey fill shows both while a picture is loading and after it has failed.
        if (!m_picture.isNull())
            drawCropped(p, pictureBox, m_picture);
        else
            p.fillRect(pictureBox, QColor(LOOK_LINE_DARK));
        p.restore();
    }
    p.setPen(QColor(LOOK_TEXT_SECONDARY));
    // The text under a picture is limited to two lines.
    drawWrapped(p, QRectF(inner.left(), pictureBox.bottom() + 4, inner.width(), textHeight), m_plainText, textFont, 2);
}
