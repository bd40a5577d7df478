#include "page/deck/LxDeckDetailWidget.h"

#include "App.h"
#include "common/Translations.h"
#include "page/home/LxDeckDetailSettingWidget.h"
#include "page/study/LxStudyWidget.h"
#include "service/DbService.h"
#include "service/DecksService.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString deckName(qint64 deckId)
{
    if (!app().hasDb())
        return QString();
    const auto deck = DecksService().reDeckMap(deckId);
    return deck ? deck->value("name").toString() : QString();
}

} // namespace

LxDeckDetailWidget::LxDeckDetailWidget(qint64 deckId, QWidget* parent)
    : PlaceholderPage(deckName(deckId), parent)
    , m_deckId(deckId)
    , m_counts(new QLabel)
{
    setObjectName("LxDeckDetailWidget");
    m_counts->setObjectName("deckCounts");
    m_counts->setAlignment(Qt::AlignCenter);
    m_counts->setStyleSheet("font-size: 16px; color: #333333; padding: 24px;");
    body()->addWidget(m_counts);
    auto* start = new QPushButton(changeLangeString("开始学习"));
    start->setObjectName("startStudy");
    start->setCursor(Qt::PointingHandCursor);
    start->setMinimumSize(220, 48);
    start->setStyleSheet("QPushButton { background: #9DFF4A; color: #333333; border: 1px solid #333333;"
                         " border-radius: 24px; font-size: 17px; font-weight: 600; }"
                         "QPushButton:hover { background: #B4FF75; } QPushButton:pressed { background: #8BEA3A; }");
    connect(start, &QPushButton::clicked, this, &LxDeckDetailWidget::startStudy);
    body()->addWidget(start, 0, Qt::AlignHCenter);
    body()->addSpacing(12);
    auto* options = new QPushButton(changeLangeString("记忆库设置"));
    options->setObjectName("deckOptions");
    options->setCursor(Qt::PointingHandCursor);
    options->setMinimumSize(220, 44);
    options->setStyleSheet("QPushButton { background: #FFFFFF; color: #333333; border: 1px solid #C5C5C5;"
                           " border-radius: 22px; font-size: 15px; }"
                           "QPushButton:hover { background: #F3F3F3; } QPushButton:pressed { background: #E8E8E8; }");
    connect(options, &QPushButton::clicked, this, &LxDeckDetailWidget::openOptions);
    body()->addWidget(options, 0, Qt::AlignHCenter);
    body()->addStretch(1);
    refreshDeck();
}

void LxDeckDetailWidget::refreshDeck()
{
    if (!app().hasDb())
        return;
    try {
        DecksService service;
        auto deck = service.reDeckMap(m_deckId);
        if (!deck)
            return;
        m_model = service.todayDeckInfoMap(*deck);
    } catch (const DbError& error) {
        app().e(QStringLiteral("deck page: %1").arg(error.message()));
        app().toast(changeLangeString("数据出错"));
        return;
    }
    m_counts->setText(QStringLiteral("%1：%2    %3：%4")
                          .arg(changeLangeString("今日新卡"))
                          .arg(m_model.todayNwCount)
                          .arg(changeLangeString("待复习"))
                          .arg(m_model.todayRevCout));
}

void LxDeckDetailWidget::openOptions()
{
    // The options screen tells the home list to reload after each change; the counts here
    // are read again when it closes.
    QPointer<LxDeckDetailWidget> self(this);
    app().routerPush(this, new LxDeckDetailSettingWidget(m_deckId), [self](const QVariant&) {
        if (self)
            self->refreshDeck();
    });
}

void LxDeckDetailWidget::startStudy()
{
    if (m_studyPage)
        return;
    refreshDeck();
    if (m_model.totalCount == 0) {
        app().toast(changeLangeString("没有可增加的卡片"));
        return;
    }
    if (m_model.nothingDue()) {
        app().toast(changeLangeString("今日任务已经完成"));
        return;
    }
    QPointer<LxDeckDetailWidget> self(this);
    m_studyPage = new LxStudyWidget(m_model, [self] {
        if (self)
            self->refreshDeck();
    });
    app().routerPush(this, m_studyPage);
}
