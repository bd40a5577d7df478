/*
 * Factory functions for the widgets the Mine pages share: a top bar, text actions, row boxes,
 * eliding row labels, pill buttons, record rows and a failure line. Apart from rowBox and the back
 * button, each widget is returned without a parent and belongs to whatever layout the caller adds
 * it to. clearRows empties a list built from these parts. fetchRecords wraps one request for the
 * first 200 records and turns the reply into either the done or the failed callback.
 */
#include "page/Mine/MinePageParts.h"

#include "common/Global.h"
#include "common/net/Request.h"
#include "common/LoginSession.h"
#include "component/LookColours.h"
#include "component/PageBar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

// Colours only this file uses.
#define MINE_PAGE_PARTS_HOVER_GRADIENT_START "#BDF25F"
#define MINE_PAGE_PARTS_HOVER_GRADIENT_END "#90F23D"
#define MINE_PAGE_PARTS_PRESSED_FILL "#8EE63A"
#define MINE_PAGE_PARTS_ROW_HOVER_FILL "#D93D42"
#define MINE_PAGE_PARTS_ROW_PRESSED_FILL "#C73237"

namespace MinePageParts {

// The title gets stretch 1, so actions the caller appends sit at the right end.
QHBoxLayout* topBar(QWidget* page, const QString& title)
{
    auto* bar = new QHBoxLayout;
    bar->setSpacing(4);
    bar->addWidget(PageBar::backButton(page));
    auto* heading = PageBar::title(title);
    heading->setStyleSheet("font-size: 20px; font-weight: 600; color: " LOOK_TEXT ";");
    bar->addWidget(heading, 1);
    return bar;
}

QPushButton* action(const QString& text, const QString& objectName)
{
    auto* button = new QPushButton(text);
    button->setObjectName(objectName);
    button->setCursor(Qt::PointingHandCursor);
    // The hover and pressed rules change only the background; the text and padding stay the same.
    button->setStyleSheet("QPushButton { border: none; background: transparent; font-size: 14px; color: " LOOK_TEXT ";"
                          " padding: 6px 8px; border-radius: 6px; }"
                          "QPushButton:hover { background: " LOOK_PAGE_HOVER
                          "; } QPushButton:pressed { background: " LOOK_PAGE_PRESSED "; }");
    return button;
}

QWidget* rowBox(QWidget* parent, const QString& objectName)
{
    auto* box = new QWidget(parent);
    box->setObjectName(objectName);
    box->setAttribute(Qt::WA_StyledBackground);
    // Rows keep one fixed height, whatever their labels or trailing buttons ask for.
    box->setFixedHeight(72);
    // The object-name selector keeps the background and radius on the box, not on its children.
    box->setStyleSheet(QStringLiteral("#%1 { background: " LOOK_SURFACE
                                      "; border-radius: 10px; }").arg(objectName));
    return box;
}

namespace {

// Keeps its whole text (text() and the tool tip) and draws what fits, cut in the middle.
class ElidedLabel : public QLabel {
public:
    using QLabel::QLabel;

protected:
    // The text is painted here instead of by QLabel, so it is drawn as plain text. The elision is
    // recomputed from the current width on every paint.
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setPen(palette().color(QPalette::WindowText));
        const QRect area = contentsRect();
        // Middle elision keeps both ends, so a long file name keeps its start and its extension.
        painter.drawText(area, int(alignment()), fontMetrics().elidedText(text(), Qt::ElideMiddle, area.width()));
    }
};

} // namespace

QLabel* rowText(const QString& text, int size, const QString& objectName)
{
    auto* label = new ElidedLabel(text);
    // The Ignored horizontal policy lets the layout shrink the label below its text width, down to
    // 40. The text is elided instead of widening the row.
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    label->setObjectName(objectName);
    label->setStyleSheet(QStringLiteral("font-size: %1px; color: " LOOK_TEXT ";").arg(size));
    label->setMinimumWidth(40);
    // The tool tip holds the full text, even when the label shows an elided version.
    label->setToolTip(text);
    return label;
}

namespace {

QPushButton* rowButton(const QString& text, const QString& objectName, const QString& style)
{
    auto* button = new QPushButton(text);
    button->setObjectName(objectName);
    button->setCursor(Qt::PointingHandCursor);
    // A height of 30 with the styles' 15px radius gives fully rounded ends.
    button->setFixedHeight(30);
    button->setStyleSheet(style);
    return button;
}

} // namespace

QPushButton* greenButton(const QString& text, const QString& objectName)
{
    return rowButton(text, objectName,
        "QPushButton { border: 1px solid " LOOK_TEXT "; border-radius: 15px; font-size: 13px; color: "
        LOOK_TEXT "; padding: 0 12px;"
        " background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 " LOOK_GREEN_LIGHT ", stop:1 "
        LOOK_GREEN "); }"
        "QPushButton:hover { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 "
        MINE_PAGE_PARTS_HOVER_GRADIENT_START ", stop:1 " MINE_PAGE_PARTS_HOVER_GRADIENT_END "); }"
        "QPushButton:pressed { background: " MINE_PAGE_PARTS_PRESSED_FILL "; }");
}

QPushButton* redButton(const QString& text, const QString& objectName)
{
    return rowButton(text, objectName,
        "QPushButton { border: none; border-radius: 15px; font-size: 13px; color: " LOOK_SURFACE
        "; padding: 0 12px;"
        " background: " LOOK_DANGER "; }"
        "QPushButton:hover { background: " MINE_PAGE_PARTS_ROW_HOVER_FILL
        "; } QPushButton:pressed { background: " MINE_PAGE_PARTS_ROW_PRESSED_FILL "; }");
}

QWidget* recordRow(const QString& objectName, QLabel* title, QLabel* detail, QLabel* amount)
{
    auto* row = new QWidget;
    row->setObjectName(objectName);
    auto* line = new QHBoxLayout(row);
    auto* left = new QVBoxLayout;
    left->addWidget(title);
    left->addWidget(detail);
    // Stretch 1 on the left column pushes the amount to the row's end.
    line->addLayout(left, 1);
    line->addWidget(amount);
    return row;
}

void clearRows(QLayout* rows)
{
    // takeAt(0) returns null once the layout is empty, which ends the loop. Widgets are deleted at
    // once; spacer items have no widget, and deleting null does nothing.
    while (QLayoutItem* item = rows->takeAt(0)) {
        delete item->widget();
        delete item;
    }
}

void fetchRecords(const QObject* owner, const QString& path, EarningsReplies::Records kind,
    std::function<void(QList<QVariantMap>)> done, std::function<void(const QString&)> failed)
{
    // The query always asks for page 1 with a limit of 200, so later records are never requested.
    getRequestResponse(owner, path, { { "user_id", LoginSession::current().userIdText() }, { "page", 1 }, { "limit", 200 } },
        [kind, done = std::move(done), failed = std::move(failed)](const QVariantMap& reply) {
            // The reply's "data" field is parsed according to kind. A parse that is not ok sends
            // its message to failed, and done is not called.
            ResultOf<QList<QVariantMap>> records = EarningsReplies::records(reply.value("data"), kind);
            if (records.ok())
                done(std::move(records.data));
            else
                failed(records.message);
        },
        {});
}

QLabel* failureLine(const QString& objectName)
{
    auto* label = new QLabel;
    label->setObjectName(objectName);
    label->setWordWrap(true);
    label->setStyleSheet("color: " LOOK_ERROR_TEXT "; font-size: 14px; padding: 8px 0;");
    // Hidden until the caller sets a text and shows it.
    label->hide();
    return label;
}

} // namespace MinePageParts
