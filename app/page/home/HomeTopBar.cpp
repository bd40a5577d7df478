/*
 * Lays out the home tab's top bar from left to right: a leaderboard button, the sync widget passed
 * in, an offline label, a stretch, then search, new deck and import buttons. Each button's click
 * is forwarded as one of the bar's own signals. The offline label follows OfflineMark's state. The
 * sync widget is placed in this bar's layout, which reparents it onto the bar.
 */
#include "page/home/HomeTopBar.h"

#include "common/Translations.h"
#include "common/net/OfflineMark.h"
#include "component/AppIcons.h"
#include "component/LookColours.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

// Colours only this file uses.
#define HOME_TOP_BAR_TEXT "#6B7280"

namespace {

// Makes a borderless 38 px square icon button with a tooltip. The 19 px radius, half the side,
// makes the hover and pressed fills round.
QToolButton* topButton(const char* name, const char* icon, const QString& tip)
{
    auto* button = new QToolButton;
    button->setObjectName(QString::fromLatin1(name));
    button->setIcon(AppIcons::icon(icon));
    button->setIconSize(QSize(22, 22));
    button->setFixedSize(38, 38);
    button->setToolTip(tip);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet("QToolButton { border: none; background: transparent; border-radius: 19px; }"
                          "QToolButton:hover { background: " LOOK_PAGE_HOVER
                          "; } QToolButton:pressed { background: " LOOK_PAGE_PRESSED "; }");
    return button;
}

} // namespace

HomeTopBar::HomeTopBar(QWidget* syncButton, QWidget* parent)
    : QWidget(parent)
{
    auto* bar = new QHBoxLayout(this);
    bar->setContentsMargins(0, 0, 0, 0);
    bar->setSpacing(4);
    auto* trend = topButton("trendButton", "trophy", changeLangeString("学习排行榜"));
    connect(trend, &QToolButton::clicked, this, &HomeTopBar::leaderboardTapped);
    bar->addWidget(trend);
    bar->addWidget(syncButton);
    // The one sign of a server out of reach: what the program fetches by itself toasts nothing.
    auto* offline = new QLabel(changeLangeString("离线"));
    offline->setObjectName("offlineMark");
    offline->setToolTip(changeLangeString("无法连接服务器"));
    offline->setFixedHeight(20);
    offline->setStyleSheet("QLabel { font-size: 12px; color: " HOME_TOP_BAR_TEXT "; background: "
                           LOOK_EMPTY_MARK "; border-radius: 10px;"
                           " padding: 0 8px; }");
    // The label starts in the current state, because the connection below only covers later
    // changes; each changed value is then passed straight to setVisible.
    offline->setVisible(OfflineMark::instance()->isOffline());
    connect(OfflineMark::instance(), &OfflineMark::changed, offline, &QWidget::setVisible);
    bar->addWidget(offline, 0, Qt::AlignVCenter);
    // The stretch takes the spare width, which pushes the last three buttons to the right edge.
    bar->addStretch(1);
    auto* search = topButton("searchButton", "search", changeLangeString("搜索"));
    connect(search, &QToolButton::clicked, this, &HomeTopBar::searchTapped);
    bar->addWidget(search);
    auto* create = topButton("createDeckButton", "plus", changeLangeString("创建记忆库"));
    connect(create, &QToolButton::clicked, this, &HomeTopBar::createDeckTapped);
    bar->addWidget(create);
    auto* import = topButton("importButton", "file-import", changeLangeString("导入"));
    connect(import, &QToolButton::clicked, this, &HomeTopBar::importTapped);
    bar->addWidget(import);
}
