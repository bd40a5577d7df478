/*
 * A pill button shows the home list's current colour filter and opens the colour menu below itself
 * in a pop-up frame. The icon comes from the label index held in the app's screen state. Clicking
 * builds a new frame holding an LxDeckColorMenuWidget. That menu's callback emits filterChosen and
 * then closes the frame. The frame deletes itself on close, which clears m_popover, so only one
 * pop-over exists at a time.
 */
#include "page/home/LxDeckColorsPopWidget.h"

#include "App.h"
#include "common/Translations.h"
#include "component/AppIcons.h"
#include "component/LookColours.h"
#include "page/home/LxDeckColorMenuWidget.h"
#include "service/home/DeckSetStore.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <QVBoxLayout>

LxDeckColorsPopWidget::LxDeckColorsPopWidget(QWidget* parent)
    : QPushButton(parent)
{
    setObjectName("LxDeckColorsPopWidget");
    setCursor(Qt::PointingHandCursor);
    setText(changeLangeString("颜色标签") + QStringLiteral("  ▾"));
    setStyleSheet("QPushButton { border: 1px solid " LOOK_TEXT "; border-radius: 12px; background: white;"
                  " padding: 3px 10px; font-size: 13px; color: " LOOK_TEXT "; }"
                  "QPushButton:hover { background: " LOOK_PAGE "; } QPushButton:pressed { background: "
                  LOOK_PAGE_HOVER "; }");
    // The icon is drawn once here from the filter held now; nothing in this class draws it again
    // after a choice.
    showIndicator();
    connect(this, &QPushButton::clicked, this, &LxDeckColorsPopWidget::openMenu);
}

void LxDeckColorsPopWidget::showIndicator()
{
    const int index = app().screenState().selectedDeckColorIndex;
    // Any index that is not a label, such as the "all decks" entry, shows a crossed-out circle
    // instead of a colour square.
    if (!DeckSetStore::isLabel(index)) {
        setIcon(AppIcons::icon("circle-off", QColor(LOOK_TEXT_HINT)));
    } else {
        // A 28×28 pixmap at device pixel ratio 2 is 14×14 logical pixels, matching the icon size
        // set below. The 12×12 square drawn at offset 1 leaves room for its 1-pixel border.
        QPixmap square(QSize(28, 28));
        square.setDevicePixelRatio(2.0);
        square.fill(Qt::transparent);
        QPainter painter(&square);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(QColor(DeckSetStore::fillColor(index)));
        painter.setPen(QColor(DeckSetStore::borderColor(index)));
        painter.drawRoundedRect(QRectF(1, 1, 12, 12), 3, 3);
        setIcon(QIcon(square));
    }
    setIconSize(QSize(14, 14));
}

void LxDeckColorsPopWidget::openMenu()
{
    // m_popover is a QPointer, so it turns null once the closed pop-over has deleted itself; a
    // click while the pop-over is open does nothing.
    if (m_popover)
        return;
    // An opaque pop-up window: no compositor is needed for it to look right.
    auto* popover = new QFrame(this, Qt::Popup | Qt::FramelessWindowHint);
    popover->setObjectName("colorPopover");
    popover->setAttribute(Qt::WA_DeleteOnClose);
    popover->setStyleSheet("#colorPopover { background: white; }");
    auto* layout = new QVBoxLayout(popover);
    layout->setContentsMargins(0, 0, 0, 0);
    // The menu's callback may run after either the pop-over or this button is gone, so it reaches
    // both through guarded pointers.
    QPointer<QFrame> guard(popover);
    QPointer<LxDeckColorsPopWidget> self(this);
    layout->addWidget(new LxDeckColorMenuWidget([guard, self] {
        if (self)
            emit self->filterChosen();
        if (guard)
            guard->close();
    }));
    m_popover = popover;
    // The frame must take its final size before rect() is read for the rounded mask.
    popover->adjustSize();
    QPainterPath outline;
    outline.addRoundedRect(QRectF(popover->rect()), 10, 10);
    // The mask gives the rounded corners by clipping whole pixels, so no translucent window is
    // needed.
    popover->setMask(QRegion(outline.toFillPolygon().toPolygon()));
    // This lines the pop-over's right edge up with the button's right edge and places it 4 pixels
    // below the button.
    const QPoint below = mapToGlobal(QPoint(width() - popover->width(), height() + 4));
    popover->move(below);
    popover->show();
}
