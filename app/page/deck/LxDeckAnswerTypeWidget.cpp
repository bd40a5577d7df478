/*
 * Builds the filter page: a search bar, one checkable chip per class, a card grid and a practice
 * button, all driven by per-class card lists. The constructor lays out the widgets, then loadData
 * calls readClasses to query every class's count and first page, and searchCardsList to show the
 * chosen class. Every displayed list passes through showList, which sets m_selectTypeCards and the
 * chip check marks; keyword searches build a separate list, while m_classLists keeps the
 * unfiltered ones. pagedList hooks each list to the shared CardListLoader so later pages arrive on
 * demand, and the CollectionFollower calls reloadShown when cards, decks or note types change.
 */
#include "page/deck/LxDeckAnswerTypeWidget.h"

#include "App.h"
#include "common/Translations.h"
#include "component/AppIcons.h"
#include "component/CollectionFollower.h"
#include "component/LookColours.h"
#include "page/deck/CardGridView.h"
#include "page/deck/CardListChrome.h"
#include "page/deck/LxReviewCardsWidget.h"
#include "page/study/LxSelectedStudyWidget.h"
#include "service/cards/CardListLoader.h"
#include "service/cards/PracticeFilter.h"
#include "service/decks/DecksModel.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

// Delegates to the pointer constructor, so a deck passed by reference is always scoped to its
// sub-decks.
LxDeckAnswerTypeWidget::LxDeckAnswerTypeWidget(const DecksModel& deckModel, int type, QWidget* parent)
    : LxDeckAnswerTypeWidget(&deckModel, type, parent)
{
}

LxDeckAnswerTypeWidget::LxDeckAnswerTypeWidget(const DecksModel* deckModel, int type, QWidget* parent)
    : QWidget(parent)
    , m_scope(deckModel ? CardListScope::ofSubIds(deckModel->subIdsStr) : CardListScope::whole())
    , m_type(type >= 0 && type < PracticeFilter::kTypeCount ? type : PracticeFilter::ByAnswer)
    , m_selectTypeCards(std::make_shared<CardRows>())
{
    // Every class list starts empty, not null, so showList and the textChanged pointer comparison
    // work even when readClasses stops early or there is no database.
    for (CardList& list : m_classLists)
        list = std::make_shared<CardRows>();
    setObjectName("LxDeckAnswerTypeWidget");
    // Parented to this widget; pagedList holds it only through a QPointer, so page fetches stop
    // once the page is destroyed.
    m_loader = new CardListLoader(this);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet("LxDeckAnswerTypeWidget { background: " LOOK_PAGE "; }");

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 12, 0, 20);
    column->setSpacing(12);

    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(16, 0, 16, 0);
    bar->setSpacing(8);
    bar->addWidget(CardListChrome::backButton(this));
    bar->addWidget(CardListChrome::pageTitle(changeLangeString("筛选")));
    bar->addSpacing(8);
    m_search = new QLineEdit;
    m_search->setObjectName("practiceSearch");
    m_search->setPlaceholderText(QStringLiteral("请输入关键词"));
    m_search->addAction(AppIcons::icon("search", QColor(LOOK_TEXT_HINT)), QLineEdit::LeadingPosition);
    m_search->setClearButtonEnabled(true);
    m_search->setFixedHeight(36);
    m_search->setStyleSheet("QLineEdit { background: " LOOK_SURFACE "; border: 1px solid " LOOK_PAGE_HOVER
                            "; border-radius: 18px;"
                            " padding: 0 12px 0 4px; font-size: 14px; color: " LOOK_TEXT "; }"
                            "QLineEdit:focus { border: 1px solid " LOOK_TEXT_HINT "; }");
    // Only Return starts a keyword search; typing alone never queries the collection.
    connect(m_search, &QLineEdit::returnPressed, this, [this] { searchWithKeyWord(m_search->text()); });
    // The clear button (or deleting the text) after a keyword brings the whole class back.
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString& text) {
        // The pointer comparison tells whether a keyword list is on screen; when the class list
        // itself is shown, emptying the text does nothing.
        if (text.isEmpty() && m_selectTypeCards != m_classLists[m_typeIndex])
            searchCardsList();
    });
    bar->addWidget(m_search, 1);
    column->addLayout(bar);

    // Must run before the chip row is laid out, since it fills m_chips; the chip texts stay empty
    // until readClasses sets them.
    typeList();
    auto* chips = new QHBoxLayout;
    chips->setContentsMargins(16, 0, 16, 0);
    chips->setSpacing(12);
    for (QPushButton* chip : m_chips)
        chips->addWidget(chip, 1);
    column->addLayout(chips);

    m_grid = new CardGridView;
    connect(m_grid, &CardGridView::cardTapped, this, &LxDeckAnswerTypeWidget::openCard);
    column->addWidget(m_grid, 1);

    m_practice = new QPushButton(changeLangeString("筛选练习"));
    m_practice->setObjectName("practiceButton");
    m_practice->setCursor(Qt::PointingHandCursor);
    m_practice->setFixedHeight(48);
    m_practice->setMinimumWidth(200);
    m_practice->setStyleSheet("QPushButton { background: " LOOK_GREEN "; color: " LOOK_TEXT
                              "; border: 1px solid " LOOK_TEXT ";"
                              " border-radius: 24px; font-size: 16px; font-weight: 600; padding: 0 32px; }"
                              "QPushButton:hover { background: " LOOK_GREEN_HOVER
                              "; } QPushButton:pressed { background: " LOOK_GREEN_PRESSED "; }");
    connect(m_practice, &QPushButton::clicked, this, &LxDeckAnswerTypeWidget::practise);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(m_practice);
    bottom->addStretch(1);
    column->addLayout(bottom);

    // The second lambda filters the change sets, so only changes to cards, decks or note types
    // reach reloadShown.
    m_changes = new CollectionFollower(this, [this](const ChangeSet&) { reloadShown(); },
        [](const ChangeSet& changes) { return changes.cards || changes.decks || changes.noteTypes; });
    // Without a database, loadData returns at once, leaving empty class lists and blank chips.
    loadData();
}

void LxDeckAnswerTypeWidget::typeList()
{
    for (int i = 0; i < PracticeFilter::kClassCount; ++i) {
        // Each chip captures its index. Qt toggles a checkable chip on click, even an
        // already-checked one, but selectType ends in showList, which rechecks only the chosen
        // chip.
        auto* chip = CardListChrome::chip(QString(), QStringLiteral("practiceClass%1").arg(i), this, [this, i] { selectType(i); });
        chip->setCheckable(true);
        chip->setMinimumHeight(56);
        chip->setStyleSheet("QPushButton { background: " LOOK_SURFACE "; color: " LOOK_TEXT
                            "; border: 1px solid " LOOK_PAGE_HOVER ";"
                            " border-radius: 12px; font-size: 14px; padding: 6px 4px; }"
                            "QPushButton:hover { background: " LOOK_TILE_HOVER
                            "; } QPushButton:pressed { background: " LOOK_PAGE_HOVER "; }"
                            "QPushButton:checked { background: " LOOK_GREEN "; border: 1px solid " LOOK_TEXT
                            "; font-weight: 600; }"
                            "QPushButton:checked:hover { background: " LOOK_GREEN_HOVER "; }"
                            "QPushButton:checked:pressed { background: " LOOK_GREEN_PRESSED "; }");
        m_chips[i] = chip;
    }
}

QString LxDeckAnswerTypeWidget::chipText(int index) const
{
    // A class whose read has never succeeded shows the fixed failure text instead of a number that
    // could be mistaken for a real count.
    const QString count = m_classRead[index] ? QString::number(m_counts[index]) : changeLangeString("数据出错");
    // Label and count go on two lines, for example the class label followed by "12".
    return PracticeFilter::classLabel(m_type, index) + QLatin1Char('\n') + count;
}

void LxDeckAnswerTypeWidget::loadData()
{
    if (!app().hasDb())
        return;
    readClasses();
    searchCardsList();
}

bool LxDeckAnswerTypeWidget::readClasses()
{
    bool read = true;
    for (int i = 0; i < PracticeFilter::kClassCount; ++i) {
        // The count in full and the first page; the rest as the grid scrolls.
        const CardListSpec spec = PracticeFilter::spec(m_type, i, m_scope);
        const auto start = CardListQuery(app().db()).start(spec, CardRows::kPageSize);
        if (!start.ok()) {
            // The classes read so far keep their rows; the rest stay empty.
            app().e(QStringLiteral("practice list: class %1 of type %2: %3").arg(i).arg(m_type).arg(start.message));
            app().toast(start.shownMessage());
            read = false;
            // Stops at the first failing class, giving one log line and one toast. m_classRead is
            // only ever set, never cleared, so later classes keep the list and count from any
            // earlier successful read.
            break;
        }
        // Replacing the list object does not change the grid; the callers of readClasses call
        // showList afterwards.
        m_classLists[i] = pagedList(spec, start.data);
        m_counts[i] = start.data.count;
        m_classRead[i] = true;
    }
    // Chip texts are refreshed even after a failure, so the classes that were read show their new
    // counts.
    for (int i = 0; i < PracticeFilter::kClassCount; ++i)
        m_chips[i]->setText(chipText(i));
    // Reached on both the success and the failure path.
    m_changes->settled();
    return read;
}

void LxDeckAnswerTypeWidget::reloadShown()
{
    // A failed reread leaves the grid on the list it was already showing.
    if (!app().hasDb() || !readClasses())
        return;
    // With a keyword, the search is run again against the changed collection instead of falling
    // back to the class list; if that search fails, the old keyword list stays on screen.
    if (m_keyword.isEmpty()) {
        showList(m_classLists[m_typeIndex], true);
    } else if (CardList list = keywordList(m_keyword)) {
        showList(list, true);
    }
}

void LxDeckAnswerTypeWidget::selectType(int index)
{
    // The index must lie in 0..kClassCount-1; anything else is ignored, because it also indexes
    // m_chips and m_classLists.
    if (index < 0 || index >= PracticeFilter::kClassCount)
        return;
    m_typeIndex = index;
    // Choosing a class drops any keyword and shows that class's stored list without querying.
    searchCardsList();
}

void LxDeckAnswerTypeWidget::searchCardsList()
{
    m_keyword.clear();
    showList(m_classLists[m_typeIndex]);
}

void LxDeckAnswerTypeWidget::searchWithKeyWord(const QString& keyword)
{
    if (!app().hasDb())
        return;
    // The list shown stays when the read fails.
    if (CardList list = keywordList(keyword)) {
        m_keyword = keyword;
        showList(list);
    }
}

LxDeckAnswerTypeWidget::CardList LxDeckAnswerTypeWidget::keywordList(const QString& keyword)
{
    // Built from the current type and class, so a keyword narrows only the chosen class.
    const CardListSpec spec = PracticeFilter::spec(m_type, m_typeIndex, m_scope, keyword);
    const auto start = CardListQuery(app().db()).start(spec, CardRows::kPageSize);
    if (!start.ok()) {
        app().e(QStringLiteral("practice list: keyword search: %1").arg(start.message));
        app().toast(start.shownMessage());
        return nullptr;
    }
    return pagedList(spec, start.data);
}

LxDeckAnswerTypeWidget::CardList LxDeckAnswerTypeWidget::pagedList(
    const CardListSpec& spec, const CardListStart& start)
{
    // The list holds the first page from the start query; setFetch supplies every later page.
    CardList list = CardRows::ofQuery(app().db(), spec, start);
    // The grid asks for the rows after the first page as it comes to them, read on a worker.
    QPointer<CardListLoader> loader(m_loader);
    // The spec is captured by value, so later pages use the same filter and keyword as the first
    // page; offset, limit and after come from the list itself.
    list->setFetch([loader, spec](qint64 offset, qint64 limit, const QVariantList& after,
                       const CardRows::PageDone& done) {
        if (loader && app().hasDb())
            loader->readPage(app().db().path(), &app().db(), spec, { offset, limit }, after, done);
    });
    return list;
}

void LxDeckAnswerTypeWidget::showList(CardList list, bool keepScroll)
{
    // The grid and m_selectTypeCards share this one CardRows object.
    m_selectTypeCards = std::move(list);
    for (int i = 0; i < PracticeFilter::kClassCount; ++i)
        m_chips[i]->setChecked(i == m_typeIndex);
    if (keepScroll)
        m_grid->replaceCards(m_selectTypeCards);
    else
        m_grid->setCards(m_selectTypeCards);
}

void LxDeckAnswerTypeWidget::openCard(int index)
{
    // The index is a position in the list on screen; taps outside it are ignored.
    if (index < 0 || index >= m_selectTypeCards->size())
        return;
    QPointer<LxDeckAnswerTypeWidget> self(this);
    // The pager works on the shown list itself; what it changes in the collection is read again
    // when the page is shown.
    app().routerPush(this, new LxReviewCardsWidget(m_selectTypeCards, index));
}

void LxDeckAnswerTypeWidget::practise()
{
    // A keyword list exists only after a successful read, so only an unfiltered class needs the
    // m_classRead check.
    if (m_keyword.isEmpty() && !m_classRead[m_typeIndex]) {
        app().toast(changeLangeString("数据出错"));
        return;
    }
    if (m_selectTypeCards->isEmpty()) {
        app().toast(QStringLiteral("当前无可练习卡片"));
        return;
    }
    // Passed as a pointer to const: the study page shares the same rows but is not given write
    // access through this pointer.
    app().routerPush(this, new LxSelectedStudyWidget(std::shared_ptr<const CardRows>(m_selectTypeCards)));
}
