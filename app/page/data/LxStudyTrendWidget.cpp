/*
 * Builds the consecutive-study-days leaderboard as a back bar over a scrolling column that rebuild
 * empties and refills from three fields: whether an answer has come, the failure text, and the
 * entries. getUserDataList clears the answered flag and sends one request with the logged-in
 * user's id; both its reply and its error callback set the flag, store entries or a failure
 * message, and rebuild. With no answer yet, a failure, or fewer than three entries, the column
 * shows one state line, plus a retry button after a failure. Otherwise places one to three stand
 * on a podium and every later entry becomes a numbered row.
 */
#include "page/data/LxStudyTrendWidget.h"

#include "common/Global.h"
#include "common/Log.h"
#include "common/Translations.h"
#include "common/net/OfflineMark.h"
#include "common/net/Request.h"
#include "common/LoginSession.h"
#include "component/AppIcons.h"
#include "component/LookColours.h"
#include "component/Navigator.h"
#include "component/OverlayRoute.h"
#include "component/PageBar.h"
#include "page/data/LeaderboardAvatar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// Sets the object name from a Latin-1 C string, which the page's state lines and rows use to tell
// their labels apart.
QLabel* text(const QString& shown, const char* objectName, const QString& style)
{
    auto* label = new QLabel(shown);
    label->setObjectName(QString::fromLatin1(objectName));
    label->setStyleSheet(style);
    return label;
}

// medal names the picture drawn over the column, topColour starts its vertical gradient, and
// height is the column's fixed height in pixels.
struct PodiumLook {
    const char* medal;
    const char* topColour;
    int height;
};

// Places 1, 2 and 3.
const PodiumLook kPodium[] = {
    { "study_trend_first.svg", "#FEF7E0", 130 },
    { "study_trend_second.svg", "#E4F7FF", 114 },
    { "study_trend_third.svg", "#FFE8D1", 114 },
};

} // namespace

LxStudyTrendWidget::LxStudyTrendWidget(QWidget* parent)
    : QWidget(parent)
{
    // The object name matches the style sheet's selector, so the background reaches this widget
    // only and not its children.
    setObjectName("LxStudyTrendWidget");
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet("LxStudyTrendWidget { background: " LOOK_SURFACE "; }");
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 12, 0, 0);
    outer->setSpacing(0);

    // The way back: closes the drawer, or the page where it is one.
    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(16, 0, 16, 0);
    QPushButton* back = PageBar::backButton(this);
    // Drops every connection from the button's signals to this widget, so a click runs only the
    // handler connected below.
    back->disconnect(this);
    connect(back, &QPushButton::clicked, this, [this] {
        // Inside an overlay the overlay is closed; otherwise the page is popped from its
        // navigator; with neither the click does nothing.
        if (OverlayRoute* route = OverlayRoute::of(this))
            route->close();
        else if (Navigator* navigator = Navigator::of(this))
            navigator->pop(this);
    });
    bar->addWidget(back);
    bar->addStretch(1);
    outer->addLayout(bar);

    auto* scroll = new QScrollArea;
    scroll->setObjectName("leaderboardScroll");
    scroll->setFrameShape(QFrame::NoFrame);
    // Lets the content follow the scroll area's width, so the podium's stretches and the rows'
    // bands span the page.
    scroll->setWidgetResizable(true);
    scroll->setStyleSheet("QScrollArea { background: " LOOK_SURFACE "; }");
    outer->addWidget(scroll, 1);
    m_content = new QWidget;
    m_content->setObjectName("leaderboard");
    m_content->setStyleSheet("QWidget#leaderboard { background: " LOOK_SURFACE "; }");
    scroll->setWidget(m_content);
    m_column = new QVBoxLayout(m_content);
    m_column->setContentsMargins(0, 0, 0, 16);
    m_column->setSpacing(0);

    // Built before the request, so the title and loading line show at once, since m_answered
    // starts false.
    rebuild();
    getUserDataList();
}

void LxStudyTrendWidget::getUserDataList()
{
    // The callbacks can run after this page is gone; the guard turns them into no-ops then.
    QPointer<LxStudyTrendWidget> self(this);
    // The flag is cleared here, but the column only shows loading once something calls rebuild, as
    // the retry handler does.
    m_answered = false;
    getRequestResponse(
        this, StudyDayLeaderboard::kPath, { { "user_id", LoginSession::current().userIdText() } },
        [self](const QVariantMap& reply) {
            if (!self)
                return;
            self->m_answered = true;
            // parse gives nothing when the reply is not of the expected shape; the page then shows
            // a failure message.
            const std::optional<QList<LeaderboardEntry>> entries = StudyDayLeaderboard::parse(reply);
            if (entries) {
                // On success the list is replaced whole and any earlier failure text cleared;
                // after a failure the old entries stay, but rebuild shows the failure first.
                self->m_leaderboard = *entries;
                self->m_failure.clear();
            } else {
                applog::e(QStringLiteral("%1: the reply has no list").arg(StudyDayLeaderboard::kPath));
                self->m_failure = changeLangeString("服务器返回的数据有误，请稍后重试");
            }
            self->rebuild();
        },
        [self] {
            if (!self)
                return;
            self->m_answered = true;
            // The offline mark picks between the two messages, asking the user to check the
            // network only when the app knows it is offline.
            self->m_failure = OfflineMark::instance()->isOffline() ? changeLangeString("无法连接服务器，请检查网络后重试")
                                                                   : changeLangeString("加载失败，请重试");
            self->rebuild();
        });
}

void LxStudyTrendWidget::rebuild()
{
    // Every item is taken, not only widgets: spacers and stretches are freed by deleting their
    // item, widgets through deleteLater.
    while (QLayoutItem* item = m_column->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            // The retry button may be the sender of the click that rebuilds.
            widget->hide();
            // Unparenting takes the widget out of the content at once, while deleteLater frees it
            // only after the current event returns.
            widget->setParent(nullptr);
            widget->deleteLater();
        }
        delete item;
    }
    auto* title = text(changeLangeString("学习排行榜"), "leaderboardTitle",
        "font-size: 20px; font-weight: 600; color: " LOOK_TEXT "; background: " LOOK_SURFACE ";");
    title->setAlignment(Qt::AlignCenter);
    title->setFixedHeight(25);
    m_column->addWidget(title);
    // Any of the three conditions leads to the state view; for example, an answer with two entries
    // and no failure gives the empty line.
    if (!m_answered || !m_failure.isEmpty() || m_leaderboard.size() < 3) {
        m_column->addSpacing(40);
        // The text and the object name follow the same order of checks: loading before failure,
        // failure before empty.
        auto* state = text(!m_answered ? changeLangeString("加载中")
                : !m_failure.isEmpty()   ? m_failure
                                         : changeLangeString("暂无排行数据"),
            !m_answered ? "leaderboardLoading" : !m_failure.isEmpty() ? "leaderboardFailure" : "leaderboardEmpty",
            "font-size: 15px; color: " LOOK_TEXT_EMPTY ";");
        state->setAlignment(Qt::AlignCenter);
        state->setWordWrap(true);
        m_column->addWidget(state);
        // The retry button appears only after an answer that failed, never while loading or on an
        // empty list.
        if (m_answered && !m_failure.isEmpty()) {
            m_column->addSpacing(14);
            auto* retry = new QPushButton(changeLangeString("重试"));
            retry->setObjectName("leaderboardRetry");
            retry->setCursor(Qt::PointingHandCursor);
            retry->setFixedSize(120, 40);
            retry->setStyleSheet("QPushButton { background: " LOOK_GREEN "; color: " LOOK_TEXT
                                 "; border: 1px solid " LOOK_TEXT ";"
                                 " border-radius: 20px; font-size: 15px; font-weight: 600; }"
                                 "QPushButton:hover { background: " LOOK_GREEN_HOVER
                                 "; } QPushButton:pressed { background: " LOOK_GREEN_PRESSED "; }");
            // Clearing the failure, then sending, then rebuilding makes the column show the
            // loading line until the new answer arrives.
            connect(retry, &QPushButton::clicked, this, [this] {
                m_failure.clear();
                getUserDataList();
                rebuild();
            });
            m_column->addWidget(retry, 0, Qt::AlignHCenter);
        }
        m_column->addStretch(1);
        return;
    }
    // The full-width brackets stay as they are in every language.
    auto* subtitle = text(QStringLiteral("（") + changeLangeString("连续学习天数") + QStringLiteral("）"),
        "leaderboardSubtitle", "font-size: 10px; font-weight: 600; color: " LOOK_FLAG_RED ";");
    subtitle->setAlignment(Qt::AlignCenter);
    subtitle->setFixedHeight(32);
    m_column->addWidget(subtitle);
    auto* prize = text(changeLangeString("年度连续学习天数前三名将在年尾获得精美礼品一份"), "leaderboardPrize",
        "font-size: 10px; font-weight: 600; color: " LOOK_GREY ";");
    prize->setAlignment(Qt::AlignCenter);
    prize->setWordWrap(true);
    m_column->addWidget(prize);

    // Second place at the left, first in the middle, third at the right, standing on one line.
    auto* podium = new QWidget;
    podium->setObjectName("podium");
    auto* podiumRow = new QHBoxLayout(podium);
    podiumRow->setContentsMargins(16, 16, 16, 16);
    podiumRow->setSpacing(12);
    podiumRow->addStretch(1);
    // The order 2, 1, 3 puts first place in the middle; bottom alignment stands the taller first
    // column and the shorter ones on one line.
    for (int place : { 2, 1, 3 })
        podiumRow->addWidget(podiumColumn(place), 0, Qt::AlignBottom);
    podiumRow->addStretch(1);
    m_column->addWidget(podium);

    // Rows start after the podium's three entries, and their shown place is the index plus one, so
    // the first row reads 4.
    for (int i = 3; i < m_leaderboard.size(); ++i) {
        m_column->addWidget(row(i));
        m_column->addSpacing(8);
    }
    m_column->addStretch(1);
}

QWidget* LxStudyTrendWidget::podiumColumn(int place)
{
    // place is one-based; rebuild reaches this only with at least three entries, so indexes 0 to 2
    // exist in both arrays.
    const LeaderboardEntry& entry = m_leaderboard[place - 1];
    const PodiumLook& look = kPodium[place - 1];
    auto* column = new QFrame;
    column->setObjectName(QStringLiteral("podium%1").arg(place));
    column->setFixedSize(70, look.height);
    // The selector carries the place, so the gradient and rounding apply to this frame only and
    // not to the labels inside it.
    column->setStyleSheet(QStringLiteral("QFrame#podium%1 { background: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1,"
                                         " stop: 0 %2, stop: 1 " LOOK_SURFACE "); border-radius: 6px; }")
                              .arg(place)
                              .arg(QLatin1String(look.topColour)));
    auto* lines = new QVBoxLayout(column);
    lines->setContentsMargins(0, 4, 0, 4);
    lines->setSpacing(2);
    auto* medal = new QLabel;
    medal->setObjectName("medal");
    medal->setPixmap(AppIcons::picture(QString::fromLatin1(look.medal), QSize(24, 24)));
    lines->addWidget(medal, 0, Qt::AlignHCenter);
    lines->addWidget(new LeaderboardAvatar(entry.avatar), 0, Qt::AlignHCenter);
    auto* name = text(StudyDayLeaderboard::podiumName(entry.username), "podiumName",
        "font-size: 14px; color: " LOOK_TEXT_SUBTLE "; background: transparent;");
    name->setAlignment(Qt::AlignCenter);
    lines->addWidget(name);
    // studyDays is already text, so the day unit is appended to it; the rows below show it without
    // the unit.
    auto* days = text(entry.studyDays + QStringLiteral("天"), "podiumDays",
        "font-size: 16px; font-weight: bold; color: " LOOK_TEXT "; background: transparent;");
    days->setAlignment(Qt::AlignCenter);
    lines->addWidget(days);
    lines->addStretch(1);
    return column;
}

QWidget* LxStudyTrendWidget::row(int index)
{
    const LeaderboardEntry& entry = m_leaderboard[index];
    auto* holder = new QWidget;
    // The object name numbers rows by place, e.g. the entry at index 3 becomes row 4.
    holder->setObjectName(QStringLiteral("leaderboardRow%1").arg(index + 1));
    auto* inset = new QHBoxLayout(holder);
    inset->setContentsMargins(16, 0, 16, 0);
    auto* band = new QFrame;
    band->setObjectName("rowBand");
    band->setFixedHeight(44);
    band->setStyleSheet("QFrame#rowBand { background: " LOOK_PANEL_TINT "; border-radius: 4px; }");
    inset->addWidget(band);
    auto* line = new QHBoxLayout(band);
    line->setContentsMargins(16, 0, 16, 0);
    line->setSpacing(12);
    line->addWidget(text(QString::number(index + 1), "rowPlace", "font-size: 16px; font-weight: 400; color: " LOOK_TEXT_FAINT ";"));
    line->addWidget(text(entry.username, "rowName", "font-size: 14px; font-weight: 400; color: "
                                                    LOOK_TEXT ";"), 1);
    line->addWidget(text(entry.studyDays, "rowDays", "font-size: 16px; font-weight: 600; color: "
                                                     LOOK_TEXT ";"));
    return holder;
}
