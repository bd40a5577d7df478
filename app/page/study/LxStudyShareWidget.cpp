/*
 * Draws a card as a fixed 360×560 picture in one of three looks and exports it. The constructor
 * builds a SharePicture child, makes it the RepaintBoundaryUtils boundary key, and adds three look
 * buttons and an export button; setStyleIndex keeps the picture's styleIndex and the checked
 * button in step. exportPicture captures the boundary widget to a file and passes the path to the
 * process-wide share handler, or to saveAndCopy when none is set. The static fitText is what the
 * picture's paintEvent uses to wrap the answer into the room left between the question and the
 * footer.
 */
#include "page/study/LxStudyShareWidget.h"

#include "App.h"
#include "common/Global.h"
#include "common/TimeUtil.h"
#include "common/Translations.h"
#include "component/AppIcons.h"
#include "component/LookColours.h"
#include "component/RepaintBoundaryUtils.h"
#include "service/account/QrCode.h"
#include "service/cards/ShareCard.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QStandardPaths>
#include <QTextLayout>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

namespace {

// The card sits inset by kFrameSide left and right and kFrameTopBottom top and bottom, so it is
// 300×440, and its area inside kCardPadding is 264×404.
constexpr int kPictureWidth = 360;
constexpr int kPictureHeight = 560;
constexpr int kFrameSide = 30;
constexpr int kFrameTopBottom = 60;
constexpr int kCardPadding = 18;
constexpr int kQrSize = 56;

// One look: the frame colour that fills the whole picture, the card's gradient stops, and whether
// the gradient runs top-left to bottom-right (true) or top-right to bottom-left (false).
struct Look {
    QColor frame;
    QGradientStops stops;
    bool fromTopLeft;
};

const Look& look(int index)
{
    static const Look looks[] = {
        { QColor("#A7E59A"), { { 0, QColor(LOOK_GREEN_LIGHT) }, { 1, QColor(LOOK_SURFACE) } }, true },
        { QColor("#E2FFC3"), { { 0, QColor(LOOK_GREEN_LIGHT) }, { 1, QColor(LOOK_GREEN) } }, false },
        { QColor("#4A68CA"), { { 0, QColor("#C8A5FF") }, { 0.5, QColor("#AEDEFF") }, { 1, QColor("#8BFFF3") } }, false },
    };
    // An index out of range takes the nearest look: -1 gives look 0, and 7 gives look 2.
    return looks[std::clamp(index, 0, 2)];
}

QFont fontOf(double pointSize, int weight = QFont::Normal)
{
    // Starts from the application font, so the picture keeps the program's font family and only
    // the size and weight change.
    QFont font = QGuiApplication::font();
    font.setPointSizeF(pointSize);
    font.setWeight(QFont::Weight(weight));
    return font;
}

LxStudyShareWidget::ShareHandler& shareHandler()
{
    // A function-local static, so the handler exists before its first use. setShareHandler
    // replaces it for every share widget in the process, and an empty function selects
    // saveAndCopy.
    static LxStudyShareWidget::ShareHandler handler;
    return handler;
}

// Saves a copy where the user chooses and puts the picture on the clipboard.
void saveAndCopy(QWidget* context, const QString& path)
{
    // The clipboard is filled before the dialog opens, so a cancelled dialog still leaves the
    // picture copied. A file that cannot be read skips only this step.
    const QImage image(path);
    if (!image.isNull())
        QGuiApplication::clipboard()->setImage(image);
    // When the pictures folder is unknown the home folder is suggested instead. The time stamp in
    // the suggested name keeps repeated exports from proposing the same file.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    const QString suggested = QDir(folder.isEmpty() ? QDir::homePath() : folder)
                                  .filePath(QStringLiteral("Brilo-%1.png").arg(TimeUtil::format("yyyyMMdd-HHmmss")));
    // The modal dialog runs its own event loop, and the context widget can be destroyed while it
    // is open; the guard ends the function in that case.
    QPointer<QWidget> guard(context);
    const QString target = QFileDialog::getSaveFileName(
        context, changeLangeString("保存图片"), suggested, QStringLiteral("PNG (*.png)"));
    if (!guard)
        return;
    // An empty target means the dialog was cancelled: only the clipboard copy happened, and the
    // toast says so.
    if (target.isEmpty()) {
        app().toast(changeLangeString("图片已复制"));
        return;
    }
    // QFile::copy fails when the target already exists, so a file the user chose to overwrite is
    // removed first.
    QFile::remove(target);
    if (QFile::copy(path, target))
        app().toast(changeLangeString("保存成功"));
    else
        app().toast(changeLangeString("保存失败"));
}

// The picture: the frame in the look's colour and the card on its gradient.
class SharePicture : public QWidget
{
public:
    SharePicture(const QString& question, const QString& answer, const QString& deckName, QWidget* parent)
        : QWidget(parent)
        , m_question(question)
        , m_answer(answer)
        , m_deckName(deckName)
        , m_qr(QrCode::encode(ShareCard::qrAddress()))
    {
        // A fixed size means every capture comes out 360×560.
        setFixedSize(kPictureWidth, kPictureHeight);
    }

    // The look paintEvent draws. LxStudyShareWidget::setStyleIndex sets it and then calls update.
    int styleIndex = 0;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const Look& shown = look(styleIndex);
        p.fillRect(rect(), shown.frame);

        // For the 360×560 widget this runs from (30,60) to (330,500); inner then runs from (48,78)
        // to (312,482).
        const QRectF card = QRectF(rect()).adjusted(kFrameSide, kFrameTopBottom, -kFrameSide, -kFrameTopBottom);
        QLinearGradient gradient(shown.fromTopLeft ? card.topLeft() : card.topRight(),
            shown.fromTopLeft ? card.bottomRight() : card.bottomLeft());
        gradient.setStops(shown.stops);
        QPainterPath cardPath;
        cardPath.addRoundedRect(card, 16, 16);
        p.fillPath(cardPath, gradient);

        const QRectF inner = card.adjusted(kCardPadding, kCardPadding, -kCardPadding, -kCardPadding);
        // A running cursor down the inner area: each block is drawn at y and then moves it past
        // its own height plus a gap.
        double y = inner.top();
        // Header: the program's mark and a large quotation mark.
        p.drawPixmap(QRectF(inner.left(), y, 28, 28), AppIcons::picture("luanch_logo.svg", QSize(28, 28)), QRectF());
        p.setPen(QColor(0, 0, 0, 0x30));
        p.setFont(fontOf(30, QFont::Bold));
        p.drawText(QRectF(inner.right() - 40, y - 8, 40, 44), Qt::AlignRight | Qt::AlignTop, QStringLiteral("”"));
        // 28 for the logo plus an 8-pixel gap.
        y += 36;

        p.setPen(QColor(LOOK_TEXT_SECONDARY));
        p.setFont(fontOf(12));
        p.drawText(QRectF(inner.left(), y, inner.width(), 20), Qt::AlignLeft | Qt::AlignVCenter,
            ShareCard::dateText(TimeUtil::nowMilliseconds()));
        y += 26;

        // The question is never cut.
        p.setPen(QColor(LOOK_TEXT));
        p.setFont(fontOf(16, QFont::Medium));
        // Measuring against a box 10000 pixels tall gives the wrapped question's real height, so
        // the question is drawn whole. A very long question can leave the answer no room at all.
        const QRectF questionRect = p.boundingRect(
            QRectF(inner.left(), y, inner.width(), 10000), Qt::TextWordWrap | Qt::AlignLeft, m_question);
        p.drawText(questionRect, Qt::TextWordWrap | Qt::AlignLeft, m_question);
        y = questionRect.bottom() + 12;

        // The answer takes what is left above the deck name, separator and footer.
        const double footerHeight = 24 + 20 + kQrSize;
        // Clamped at zero, so fitText then gets no room, returns no lines and marks the text as
        // cut.
        const double answerHeight = std::max(0.0, inner.bottom() - footerHeight - y);
        const QFont answerFont = fontOf(14);
        // A line height of 1.4 times the font size.
        const double lineHeight = QFontInfo(answerFont).pixelSize() * 1.4;
        const auto fitted = LxStudyShareWidget::fitText(m_answer, answerFont, inner.width(), answerHeight, lineHeight);
        p.setFont(answerFont);
        p.setPen(QColor(LOOK_TEXT));
        for (const QString& line : fitted.lines) {
            p.drawText(QRectF(inner.left(), y, inner.width(), lineHeight), Qt::AlignLeft | Qt::AlignVCenter, line);
            y += lineHeight;
        }

        // The top of the QR row, 426 for the default sizes. The deck name sits at 382–402 and the
        // separator at 414, which is the room footerHeight kept.
        double bottom = inner.bottom() - kQrSize;
        // The deck name with its arrow, then the dotted separator.
        p.setFont(fontOf(12));
        p.setPen(QColor(LOOK_TEXT_DIM));
        // 20 pixels are left over for the arrow appended after the elided name.
        const QString deck = QFontMetricsF(p.font()).elidedText(m_deckName, Qt::ElideRight, inner.width() - 20);
        p.drawText(QRectF(inner.left(), bottom - 44, inner.width(), 20), Qt::AlignLeft | Qt::AlignVCenter,
            deck + QStringLiteral("  ›"));
        QPen dotted(QColor(0, 0, 0, 0x40), 1, Qt::DotLine);
        p.setPen(dotted);
        p.drawLine(QPointF(inner.left(), bottom - 12), QPointF(inner.right(), bottom - 12));

        // Footer: logo and name on the left, the hint and the QR code on the right.
        const QRectF qrRect(inner.right() - kQrSize, bottom, kQrSize, kQrSize);
        p.fillRect(qrRect, Qt::white);
        if (m_qr) {
            // A 2-pixel white margin is kept on each side: a 25-module code gets modules of 52 /
            // 25 = 2.08 pixels.
            const double module = (kQrSize - 4.0) / m_qr->size();
            p.setPen(Qt::NoPen);
            p.setBrush(Qt::black);
            // With antialiasing off, neighbouring modules meet without grey seams; it is turned
            // back on for the text that follows.
            p.setRenderHint(QPainter::Antialiasing, false);
            for (int row = 0; row < m_qr->size(); ++row)
                for (int column = 0; column < m_qr->size(); ++column)
                    if (m_qr->dark(column, row))
                        p.drawRect(QRectF(qrRect.left() + 2 + column * module, qrRect.top() + 2 + row * module, module, module));
            p.setRenderHint(QPainter::Antialiasing);
        }
        p.setFont(fontOf(10));
        p.setPen(QColor(LOOK_TEXT_FAINT));
        // The hint is right-aligned in the room left of the QR code, 8 pixels away from it.
        p.drawText(QRectF(inner.left(), bottom, qrRect.left() - inner.left() - 8, kQrSize),
            Qt::AlignRight | Qt::AlignBottom, changeLangeString("扫描二维码"));
        p.drawPixmap(QRectF(inner.left(), bottom + 6, 22, 22), AppIcons::picture("luanch_logo.svg", QSize(22, 22)), QRectF());
        p.setFont(fontOf(12, QFont::Medium));
        p.setPen(QColor(LOOK_TEXT));
        p.drawText(QRectF(inner.left() + 28, bottom + 6, 120, 22), Qt::AlignLeft | Qt::AlignVCenter,
            ShareCard::appName(globals::uiLanguageCode));
    }

private:
    QString m_question;
    QString m_answer;
    QString m_deckName;
    std::optional<QrCode> m_qr;
};

// A small picture of a look for its button.
QIcon lookIcon(int index)
{
    // Drawn at twice the 48×64 icon size with a device pixel ratio of 2, so the icon stays sharp
    // on dense screens. The card inside follows the same gradient direction as the full picture.
    QPixmap pixmap(QSize(48, 64) * 2);
    pixmap.setDevicePixelRatio(2);
    pixmap.fill(look(index).frame);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF card(6, 10, 36, 44);
    QLinearGradient gradient(look(index).fromTopLeft ? card.topLeft() : card.topRight(),
        look(index).fromTopLeft ? card.bottomRight() : card.bottomLeft());
    gradient.setStops(look(index).stops);
    QPainterPath path;
    path.addRoundedRect(card, 4, 4);
    p.fillPath(path, gradient);
    return QIcon(pixmap);
}

}

void LxStudyShareWidget::setShareHandler(ShareHandler handler) { shareHandler() = std::move(handler); }

LxStudyShareWidget::LxStudyShareWidget(const QString& sfld, const QString& flds, const QString& deckName, QWidget* parent)
    : QWidget(parent)
    , m_sfld(sfld)
    , m_flds(flds)
    , m_deckName(deckName)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(14);
    m_picture = new SharePicture(ShareCard::question(sfld), contentString(), deckName, this);
    layout->addWidget(m_picture, 0, Qt::AlignHCenter);
    // exportPicture captures whatever this global key points at, so the share widget built last is
    // the one captured. The destructor clears the key only while it still points at this picture.
    RepaintBoundaryUtils::boundaryKey() = m_picture;

    auto* controls = new QHBoxLayout;
    controls->setSpacing(12);
    controls->addStretch(1);
    // One button per entry of look(): button i selects look i and carries that look's icon.
    for (int i = 0; i < 3; ++i) {
        auto* button = new QToolButton;
        button->setIcon(lookIcon(i));
        button->setIconSize(QSize(48, 64));
        button->setCheckable(true);
        button->setCursor(Qt::PointingHandCursor);
        button->setStyleSheet("QToolButton { border: 2px solid transparent; border-radius: 6px; background: " LOOK_SHEET ";"
                              " padding: 2px; }"
                              "QToolButton:hover { background: " LOOK_LINE "; }"
                              "QToolButton:checked { border-color: " LOOK_GREEN_DARK "; }");
        connect(button, &QToolButton::clicked, this, [this, i] { setStyleIndex(i); });
        controls->addWidget(button);
        m_styleButtons.append(button);
    }
    controls->addSpacing(12);
    m_export = new QPushButton(AppIcons::icon("file-export"), changeLangeString("导出"));
    m_export->setCursor(Qt::PointingHandCursor);
    m_export->setIconSize(QSize(20, 20));
    m_export->setMinimumHeight(48);
    m_export->setStyleSheet(
        "QPushButton { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 " LOOK_GREEN_LIGHT
        ", stop:1 " LOOK_GREEN ");"
        " border: 1px solid " LOOK_TEXT "; border-radius: 24px; color: " LOOK_TEXT
        "; font-size: 16px; padding: 0 22px; }"
        "QPushButton:hover { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 "
        LOOK_GRADIENT_HOVER_START ", stop:1 " LOOK_GRADIENT_HOVER_END "); }"
        "QPushButton:pressed { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 "
        LOOK_GRADIENT_PRESSED_START ", stop:1 " LOOK_GRADIENT_PRESSED_END "); }");
    connect(m_export, &QPushButton::clicked, this, [this] { exportPicture(); });
    controls->addWidget(m_export);
    controls->addStretch(1);
    layout->addLayout(controls);
    layout->addStretch(1);
    // Before this call no button is checked; it checks the first one and sets the picture's look.
    setStyleIndex(0);
}

LxStudyShareWidget::~LxStudyShareWidget()
{
    // A share widget built later may already own the key, and clearing it here would take that one
    // away.
    if (RepaintBoundaryUtils::boundaryKey() == m_picture)
        RepaintBoundaryUtils::boundaryKey() = nullptr;
}

void LxStudyShareWidget::setStyleIndex(int index)
{
    m_styleIndex = std::clamp(index, 0, 2);
    // The cast holds because m_picture is only ever the SharePicture built in the constructor.
    // update() then schedules the repaint in the new look.
    static_cast<SharePicture*>(m_picture)->styleIndex = m_styleIndex;
    for (int i = 0; i < m_styleButtons.size(); ++i)
        m_styleButtons.at(i)->setChecked(i == m_styleIndex);
    m_picture->update();
}

QString LxStudyShareWidget::contentString() const { return ShareCard::contentString(m_sfld, m_flds); }

QString LxStudyShareWidget::exportPicture()
{
    const ResultOf<QString> written = RepaintBoundaryUtils::captureImage();
    // On a failed capture the message is logged and "" is returned; no handler runs.
    if (!written.ok()) {
        // Nothing to share.
        app().e(QStringLiteral("share: capture failed: %1").arg(written.message));
        return {};
    }
    // An empty std::function tests false, so the default save-and-copy runs when no handler was
    // set.
    if (shareHandler())
        shareHandler()(this, written.data);
    else
        saveAndCopy(this, written.data);
    return written.data;
}

// Wraps the text at the given width with QTextLayout, breaking at word boundaries, or inside a
// word that is wider than a line, and keeps as many lines as the height holds.
LxStudyShareWidget::FittedText LxStudyShareWidget::fitText(
    const QString& text, const QFont& font, double width, double height, double lineHeight)
{
    FittedText fitted;
    // Empty text or a width or line height of zero or less gives no lines and cut stays false.
    if (text.isEmpty() || width <= 0 || lineHeight <= 0)
        return fitted;
    // Whole lines only: a height of 100 with lines of 26.6 holds 3.
    const int maxLines = int(std::floor(height / lineHeight));
    QStringList all;
    QString laid = text;
    // QTextLayout does not break at '\n', but it does break at U+2028. Each line's text has the
    // separator removed again later.
    laid.replace(u'\n', QChar::LineSeparator);
    QTextLayout layout(laid, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    QList<QPair<int, int>> ranges;
    // Only each line's start and length in laid are kept; the painter places the lines itself,
    // lineHeight apart.
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        ranges.append({ line.textStart(), line.textLength() });
    }
    layout.endLayout();
    const auto lineText = [&](int start, int length) {
        QString segment = laid.mid(start, length);
        segment.remove(QChar::LineSeparator);
        return segment;
    };
    // Everything fits: all lines are returned and cut stays false.
    if (ranges.size() <= maxLines) {
        for (const auto& [start, length] : ranges)
            fitted.lines.append(lineText(start, length));
        return fitted;
    }
    fitted.cut = true;
    for (int i = 0; i + 1 < maxLines; ++i)
        fitted.lines.append(lineText(ranges.at(i).first, ranges.at(i).second));
    // With maxLines 0 the result has no lines but is still marked as cut.
    if (maxLines > 0) {
        // The last line that fits shows what it can of the rest and ends with an ellipsis.
        QString rest = laid.mid(ranges.at(maxLines - 1).first);
        // The separators become spaces, so the elided remainder reads as one line.
        rest.replace(QChar::LineSeparator, u' ');
        QString last = QFontMetricsF(font).elidedText(rest, Qt::ElideRight, width);
        // elidedText leaves text that already fits unchanged, which can happen when the cut came
        // from line breaks; the ellipsis is added so a cut always shows.
        if (!last.endsWith(QChar(0x2026)))
            last += QChar(0x2026);
        fitted.lines.append(last);
    }
    return fitted;
}
