/*
 * Runs the cropper. open reads the picture, sizes a dialog to the window and shows it through an
 * OverlayRoute whose Esc action calls cancel. The dialog holds a CropCanvas that keeps the crop
 * region in picture pixels and maps it to the screen through the drawn picture's scale. Confirm
 * writes that region with ImageCrop and cancel writes nothing; both end in finish, which runs the
 * callback at most once.
 */
#include "component/ImageCropDialog.h"

#include "common/UserToast.h"
#include "common/Log.h"
#include "common/Translations.h"
#include "component/ImageCrop.h"
#include "component/LookColours.h"
#include "component/OverlayRoute.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

// Colours only this file uses.
#define IMAGE_CROP_DIALOG_FILL "#1E1E1E"
#define IMAGE_CROP_DIALOG_CROP_CANCEL_PRESSED_FILL "#E6ECFA"

// Shows the picture scaled to fit and the crop frame over it; the frame is moved by dragging
// inside it and resized by dragging its edges or corners.
class CropCanvas : public QWidget {
public:
    // The region starts as the whole picture. Mouse tracking lets the cursor shape follow the
    // frame's edges even when no button is held.
    explicit CropCanvas(const QImage& picture, QWidget* parent = nullptr)
        : QWidget(parent)
        , m_picture(picture)
        , m_region(picture.rect())
    {
        setObjectName("cropCanvas");
        setMouseTracking(true);
        setMinimumSize(160, 160);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }

    QRect region() const { return m_region; }
    void setRegion(const QRect& region)
    {
        // Every change goes through clampRegion, so the region stays inside the picture and is at
        // least 1 x 1.
        m_region = ImageCrop::clampRegion(region, m_picture.size());
        update();
    }

    // Where the picture is drawn, keeping its proportions.
    QRectF pictureArea() const
    {
        // Leaves 12 px free on each side and centres the picture in the rest.
        const QSizeF size
            = QSizeF(m_picture.size()).scaled(QSizeF(rect().size()) - QSizeF(24, 24), Qt::KeepAspectRatio);
        return QRectF(QPointF((width() - size.width()) / 2, (height() - size.height()) / 2), size);
    }

    QRectF frameOnScreen() const
    {
        const QRectF area = pictureArea();
        // One scale serves both axes because the picture keeps its proportions; max(1, ...) keeps
        // the division away from zero.
        const double scale = area.width() / std::max(1, m_picture.width());
        return QRectF(area.left() + m_region.x() * scale, area.top() + m_region.y() * scale,
            m_region.width() * scale, m_region.height() * scale);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(IMAGE_CROP_DIALOG_FILL));
        const QRectF area = pictureArea();
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(area, m_picture);
        const QRectF frame = frameOnScreen();
        // Dim what falls outside the frame.
        QPainterPath outside;
        outside.addRect(area);
        QPainterPath inside;
        inside.addRect(frame);
        painter.fillPath(outside.subtracted(inside), QColor(0, 0, 0, 130));
        painter.setPen(QPen(QColor(255, 255, 255, 150), 1));
        // Two lines each way split the frame into thirds.
        for (int i = 1; i < 3; ++i) {
            const double x = frame.left() + frame.width() * i / 3;
            const double y = frame.top() + frame.height() * i / 3;
            painter.drawLine(QPointF(x, frame.top()), QPointF(x, frame.bottom()));
            painter.drawLine(QPointF(frame.left(), y), QPointF(frame.right(), y));
        }
        painter.setPen(QPen(Qt::white, 2));
        painter.drawRect(frame);
        painter.setBrush(Qt::white);
        painter.setPen(Qt::NoPen);
        // A 10 x 10 handle is centred on each corner.
        for (const QPointF& corner :
            { frame.topLeft(), frame.topRight(), frame.bottomLeft(), frame.bottomRight() })
            painter.drawRect(QRectF(corner - QPointF(5, 5), QSizeF(10, 10)));
    }

    void mousePressEvent(QMouseEvent* event) override
    {
        // The press remembers which edges were grabbed and what the region was, so each move is
        // measured from the press instead of being added up step by step.
        m_grab = edgesAt(event->position());
        m_pressAt = event->position();
        m_regionAtPress = m_region;
    }

    void mouseMoveEvent(QMouseEvent* event) override
    {
        // With no left button held, or nothing grabbed, a move only updates the cursor.
        if (!(event->buttons() & Qt::LeftButton) || m_grab == 0) {
            setCursor(cursorFor(edgesAt(event->position())));
            return;
        }
        const double scale = pictureArea().width() / std::max(1, m_picture.width());
        // Turns screen movement into picture pixels. Example: a 2000 px wide picture drawn 1000 px
        // wide gives a scale of 0.5, so a 10 px drag moves the region by 20 px.
        const int dx = int(std::lround((event->position().x() - m_pressAt.x()) / scale));
        const int dy = int(std::lround((event->position().y() - m_pressAt.y()) / scale));
        QRect r = m_regionAtPress;
        if (m_grab == kMove) {
            r.translate(dx, dy);
            // A moved frame keeps its size; setRegion pushes it back inside the picture when it
            // reaches the borders.
            setRegion(r);
            return;
        }
        // Resizing: an edge never crosses the opposite one and stays inside the picture.
        const QRect bounds = m_picture.rect();
        if (m_grab & kLeft)
            r.setLeft(std::clamp(r.left() + dx, bounds.left(), r.right()));
        if (m_grab & kRight)
            r.setRight(std::clamp(r.right() + dx, r.left(), bounds.right()));
        if (m_grab & kTop)
            r.setTop(std::clamp(r.top() + dy, bounds.top(), r.bottom()));
        if (m_grab & kBottom)
            r.setBottom(std::clamp(r.bottom() + dy, r.top(), bounds.bottom()));
        setRegion(r);
    }

    // Releasing ends the grab, so later moves only change the cursor.
    void mouseReleaseEvent(QMouseEvent*) override { m_grab = 0; }

private:
    // The edge bits combine, so a corner grab sets two of them; kMove is only ever used alone.
    static constexpr int kLeft = 1, kRight = 2, kTop = 4, kBottom = 8, kMove = 16;

    int edgesAt(const QPointF& p) const
    {
        const QRectF f = frameOnScreen();
        const double reach = 12;
        // A grab reaches 12 screen pixels beyond the frame; outside that band nothing is grabbed.
        if (!f.adjusted(-reach, -reach, reach, reach).contains(p))
            return 0;
        int edges = 0;
        // When the frame is narrower than the reach, left wins over right, and top wins over
        // bottom in the same way.
        if (std::abs(p.x() - f.left()) <= reach)
            edges |= kLeft;
        else if (std::abs(p.x() - f.right()) <= reach)
            edges |= kRight;
        if (std::abs(p.y() - f.top()) <= reach)
            edges |= kTop;
        else if (std::abs(p.y() - f.bottom()) <= reach)
            edges |= kBottom;
        // A press inside the frame but near no edge moves the whole frame.
        return edges ? edges : (f.contains(p) ? kMove : 0);
    }

    static Qt::CursorShape cursorFor(int edges)
    {
        if (edges == kMove)
            return Qt::SizeAllCursor;
        // Corners get diagonal cursors and single edges get straight ones.
        if (edges == (kLeft | kTop) || edges == (kRight | kBottom))
            return Qt::SizeFDiagCursor;
        if (edges == (kRight | kTop) || edges == (kLeft | kBottom))
            return Qt::SizeBDiagCursor;
        if (edges & (kLeft | kRight))
            return Qt::SizeHorCursor;
        if (edges & (kTop | kBottom))
            return Qt::SizeVerCursor;
        return Qt::ArrowCursor;
    }

    QImage m_picture;
    QRect m_region;
    int m_grab = 0;
    QPointF m_pressAt;
    QRect m_regionAtPress;
};

ImageCropDialog* ImageCropDialog::open(
    QWidget* context, const QString& path, PhotoPlatform::PathCallback done)
{
    QImage picture = ImageCrop::load(path);
    if (picture.isNull()) {
        // An unreadable picture opens nothing: the user sees the read-failure message, open
        // returns null, and the caller is answered with nothing.
        usertoast::show(changeLangeString("图片读取失败"));
        // Answer after the caller's step ends, as a dialog would.
        QTimer::singleShot(0, [done = std::move(done)] { done(std::nullopt); });
        return nullptr;
    }
    QWidget* window = context ? context->window() : nullptr;
    // Without a window, the dialog sizes itself as if for an 800 x 600 window.
    const QSize available = window ? window->size() : QSize(800, 600);
    auto* dialog = new ImageCropDialog(std::move(picture), std::move(done), available);
    OverlayRoute::Options options;
    options.escapeAction = [dialog] { dialog->cancel(); };
    new OverlayRoute(context, dialog, options);
    return dialog;
}

ImageCropDialog::ImageCropDialog(QImage picture, PhotoPlatform::PathCallback done, QSize available)
    : m_picture(std::move(picture))
    , m_done(std::move(done))
{
    setObjectName("imageCropDialog");
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(
        "#imageCropDialog { background: white; border-radius: 12px; }"
        "QPushButton { min-height: 36px; min-width: 96px; border-radius: 18px; font-size: 15px; }"
        "#cropCancel { background: " LOOK_PANEL_TINT "; color: " LOOK_TEXT "; border: 1px solid "
        LOOK_INK_UNSELECTED "; }"
        "#cropCancel:hover, #cropCancel:pressed { background: "
        IMAGE_CROP_DIALOG_CROP_CANCEL_PRESSED_FILL "; }"
        "#cropConfirm { background: " LOOK_GREEN "; color: " LOOK_TEXT "; border: 1px solid " LOOK_TEXT ";"
        " font-weight: 600; }"
        "#cropConfirm:hover { background: " LOOK_GREEN_HOVER "; } #cropConfirm:pressed { background: "
        LOOK_GREEN_PRESSED "; }");
    // The dialog is the available size less 80 px each way, never below 320 x 320; an 800 x 600
    // window gives 720 x 520.
    setFixedSize(std::max(320, available.width() - 80), std::max(320, available.height() - 80));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(12);
    m_canvas = new CropCanvas(m_picture);
    // A stretch of 1 gives the canvas all the height the buttons leave.
    column->addWidget(m_canvas, 1);

    auto* buttons = new QHBoxLayout;
    // Stretches on both sides centre the two buttons, with 16 px between them.
    buttons->addStretch(1);
    auto* cancelButton = new QPushButton(changeLangeString("取消"));
    cancelButton->setObjectName("cropCancel");
    auto* confirmButton = new QPushButton(changeLangeString("确定"));
    confirmButton->setObjectName("cropConfirm");
    buttons->addWidget(cancelButton);
    buttons->addSpacing(16);
    buttons->addWidget(confirmButton);
    buttons->addStretch(1);
    column->addLayout(buttons);
    connect(cancelButton, &QPushButton::clicked, this, &ImageCropDialog::cancel);
    connect(confirmButton, &QPushButton::clicked, this, &ImageCropDialog::confirm);
}

QRect ImageCropDialog::cropRegion() const
{
    return m_canvas->region();
}

void ImageCropDialog::setCropRegion(const QRect& region)
{
    m_canvas->setRegion(region);
}

void ImageCropDialog::confirm()
{
    const ResultOf<QString> written
        = ImageCrop::writeJpeg(m_picture, cropRegion(), ImageCrop::outputFolder());
    // A failed write still ends the cropper: its message is shown and nothing is passed back.
    if (!written.ok()) {
        usertoast::show(written.shownMessage());
        finish(std::nullopt);
        return;
    }
    finish(written.data);
}

void ImageCropDialog::cancel()
{
    finish(std::nullopt);
}

void ImageCropDialog::finish(const std::optional<QString>& path)
{
    // Confirm, cancel and Esc can all arrive; only the first one counts.
    if (m_finished)
        return;
    m_finished = true;
    // The callback is taken out before the route closes, so it runs only after close() returns,
    // and any later call finds m_done empty.
    auto done = std::move(m_done);
    if (OverlayRoute* route = OverlayRoute::of(this))
        route->close();
    if (done)
        done(path);
}
