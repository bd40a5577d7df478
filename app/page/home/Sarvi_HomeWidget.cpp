#include "page/home/Sarvi_HomeWidget.h"

#include "App.h"
#include "common/EventBusUtils.h"
#include "common/Translations.h"
#include "page/study/LxStudyWidget.h"
#include "service/DbService.h"
#include "service/DecksService.h"

#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

Sarvi_HomeWidget::Sarvi_HomeWidget(QWidget* parent)
    : QWidget(parent)
    , m_list(new QListWidget)
    , m_notice(new QLabel)
{
    setObjectName("Sarvi_HomeWidget");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 8);
    auto* title = new QLabel(changeLangeString("记忆库"));
    title->setStyleSheet("font-size: 22px; font-weight: 600; color: #333333;");
    column->addWidget(title);
    m_notice->setObjectName("decksNotice");
    m_notice->setWordWrap(true);
    m_notice->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_notice->setStyleSheet("background: #FFF4E5; color: #8A4B00; border-radius: 8px; padding: 10px;"
                            " font-size: 14px;");
    m_notice->hide();
    column->addWidget(m_notice);
    m_list->setObjectName("deckList");
    m_list->setStyleSheet("QListWidget { background: transparent; border: none; font-size: 16px; }"
                          "QListWidget::item { background: white; border-radius: 8px; margin: 4px 0;"
                          " padding: 14px; color: #333333; }");
    // A click, or Enter on the chosen row; a second signal for the same gesture finds the page open.
    connect(m_list, &QListWidget::itemClicked, this,
        [this](QListWidgetItem* item) { openDeck(m_list->row(item)); });
    connect(m_list, &QListWidget::itemActivated, this,
        [this](QListWidgetItem* item) { openDeck(m_list->row(item)); });
    column->addWidget(m_list, 1);

    EventBusUtils::getInstance()->listen(this, [this](const EventFn& event) {
        if (!event.isMap() && event.name() == "refreshDecks")
            loadDecks();
    });
    loadDecks();
}

void Sarvi_HomeWidget::loadDecks()
{
    m_list->clear();
    m_decks.clear();
    if (!app().hasDb())
        return;
    try {
        DecksService::DeckList list = DecksService().loadDeckListWithNotice();
        m_decks = std::move(list.decks);
        // The shell's bar carries the collection's own notices; this one is about the deck list.
        const QString notice = list.notice;
        m_notice->setText(notice);
        m_notice->setVisible(!notice.isEmpty());
    } catch (const DbError& error) {
        app().e(QStringLiteral("deck list: %1").arg(error.message()));
        app().toast(changeLangeString("数据出错"));
        return;
    }
    for (const DecksModel& model : m_decks) {
        const QString name = model.deckMap.value("name").toString();
        const QString counts = QStringLiteral("%1 %2   %3 %4   %5 %6")
                                   .arg(changeLangeString("新"))
                                   .arg(model.dueNew())
                                   .arg(changeLangeString("学"))
                                   .arg(model.dueLearning())
                                   .arg(changeLangeString("复"))
                                   .arg(model.dueReview());
        m_list->addItem(name + "\n" + counts);
    }
}

QString Sarvi_HomeWidget::notice() const { return m_notice->isHidden() ? QString() : m_notice->text(); }

void Sarvi_HomeWidget::openDeck(int index)
{
    if (index < 0 || index >= m_decks.size() || m_studyPage)
        return;
    const DecksModel& model = m_decks[index];
    if (model.nothingDue()) {
        app().toast(changeLangeString("今日任务已经完成"));
        return;
    }
    QPointer<Sarvi_HomeWidget> self(this);
    m_studyPage = new LxStudyWidget(model, [self] {
        if (self)
            self->loadDecks();
    });
    app().routerPush(this, m_studyPage);
}
