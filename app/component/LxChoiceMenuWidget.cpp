#include "component/LxChoiceMenuWidget.h"

#include "component/AppIcons.h"
#include "component/OverlayRoute.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

LxChoiceMenuWidget::LxChoiceMenuWidget(QStringList titles, QStringList subTitles, int selectIndex,
    std::function<void(int)> choiceCallBack, QWidget* parent)
    : QWidget(parent)
    , m_titles(std::move(titles))
    , m_selectIndex(selectIndex)
    , m_choiceCallBack(std::move(choiceCallBack))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 20, 16, 16);
    column->setSpacing(10);
    for (int i = 0; i < m_titles.size(); ++i) {
        auto* row = new QPushButton;
        row->setObjectName(QStringLiteral("choice_%1").arg(i));
        row->setCursor(Qt::PointingHandCursor);
        row->setFixedHeight(68);
        row->setStyleSheet("QPushButton { background: white; border: none; border-radius: 12px; }"
                           "QPushButton:hover { background: #F7F8FA; }");
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(16, 8, 16, 8);
        auto* texts = new QVBoxLayout;
        auto* title = new QLabel(m_titles[i]);
        title->setStyleSheet("color: #333333; font-size: 16px; font-weight: 600; background: transparent;");
        auto* sub = new QLabel(subTitles.value(i));
        sub->setStyleSheet("color: #9A9A9A; font-size: 13px; background: transparent;");
        texts->addWidget(title);
        texts->addWidget(sub);
        line->addLayout(texts, 1);
        auto* tick = new QLabel;
        tick->setFixedSize(22, 22);
        tick->setPixmap(AppIcons::icon("check", QColor("#2BA84A")).pixmap(22, 22));
        tick->setStyleSheet("background: transparent;");
        QSizePolicy keepPlace = tick->sizePolicy();
        keepPlace.setRetainSizeWhenHidden(true);
        tick->setSizePolicy(keepPlace);
        line->addWidget(tick);
        for (QLabel* l : { title, sub, tick })
            l->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_ticks.append(tick);
        connect(row, &QPushButton::clicked, this, [this, i] { choose(i); });
        column->addWidget(row);
    }
    column->addStretch(1);
    redraw();
}

LxChoiceMenuWidget* LxChoiceMenuWidget::showMenu(QWidget* context, QStringList titles, QStringList subTitles,
    int selectIndex, std::function<void(int)> choiceCallBack)
{
    auto* menu = new LxChoiceMenuWidget(std::move(titles), std::move(subTitles), selectIndex, std::move(choiceCallBack));
    auto* sheet = new QWidget;
    sheet->setAutoFillBackground(true);
    QPalette palette = sheet->palette();
    palette.setColor(QPalette::Window, QColor("#F3F3F3"));
    sheet->setPalette(palette);
    auto* layout = new QVBoxLayout(sheet);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(menu);
    OverlayRoute::Options options;
    options.placement = OverlayRoute::Placement::Bottom;
    options.barrierDismissible = true;
    options.escapeCloses = true;
    options.draggable = true;
    options.height = 560;
    options.transitionMs = 250;
    new OverlayRoute(context, sheet, options);
    return menu;
}

void LxChoiceMenuWidget::choose(int index)
{
    // One report per menu: a second tap during the pause only moves the tick.
    m_selectIndex = index;
    redraw();
    if (m_reported)
        return;
    m_reported = true;
    QTimer::singleShot(300, this, [self = QPointer<LxChoiceMenuWidget>(this)] {
        if (!self)
            return;
        const auto callback = self->m_choiceCallBack;
        const int chosen = self->m_selectIndex;
        OverlayRoute* route = OverlayRoute::of(self);
        if (callback)
            callback(chosen);
        if (route)
            route->close();
    });
}

void LxChoiceMenuWidget::redraw()
{
    for (int i = 0; i < m_ticks.size(); ++i)
        m_ticks[i]->setVisible(i == m_selectIndex);
}
