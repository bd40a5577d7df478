#include "App.h"
#include "common/Global.h"
#include "common/Preferences.h"
#include "common/TimeUtil.h"
#include "common/Translations.h"
#include "component/CardView.h"
#include "component/CardViewController.h"
#include "component/Navigator.h"
#include "component/OverlayRoute.h"
#include "core/CollectionFixture.h"
#include "page/data/LxDataRelogWidget.h"
#include "page/data/LxDataReviewBarsWidget.h"
#include "page/data/LxDataStudyInfoWidget.h"
#include "page/data/LxEasyStudyDataWidget.h"
#include "page/data/StatsLook.h"
#include "page/deck/CardBatchController.h"
#include "page/deck/CardGridView.h"
#include "page/deck/LxDeckAnswerTypeWidget.h"
#include "page/deck/LxDeckCardWidget.h"
#include "page/deck/LxDeckDetailCollectionWidget.h"
#include "page/deck/LxDeckDetailMenuWidget.h"
#include "page/deck/LxDeckDetailNoteWidget.h"
#include "page/deck/LxDeckDetailWidget.h"
#include "page/deck/LxDeckSeachWidget.h"
#include "page/deck/LxReviewCardsWidget.h"
#include "page/edit/LxCreatCardsWidget.h"
#include "page/edit/LxSelectDecksWidget.h"
#include "page/edit/LxSelectModelWidget.h"
#include "page/edit/LxTotalSearchCardWidget.h"
#include "page/home/DeckSettingRow.h"
#include "page/home/LxDeckDetailSettingWidget.h"
#include "page/home/LxDeckMoreSettingWidget.h"
#include "page/home/Sarvi_HomeWidget.h"
#include "page/import/ImportTargetRows.h"
#include "page/import/LxPDFImportWidget.h"
#include "page/study/LxSelectedStudyWidget.h"
#include "page/study/LxStudyWidget.h"
#include "page/study/LxStudyeasyAnswerWidget.h"
#include "page/tag/LxTagCardsWidget.h"
#include "page/tag/LxTagListWidget.h"
#include "service/cards/CardListQuery.h"
#include "service/cards/CardRows.h"
#include "service/cards/PracticeFilter.h"
#include "service/collection/CollectionChanges.h"
#include "service/decks/DeckMaintenance.h"
#include "service/decks/DecksService.h"
#include "service/notes/NoteTags.h"
#include "service/study/StudyPreferences.h"
#include "support/LogCapture.h"
#include "support/QtWait.h"

#include <QLabel>
#include <QLineEdit>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <sqlite3.h>

// A storage failure under an open screen (a table gone from the collection) is said on the
// screen; the screen keeps what it showed and the program goes on.
namespace screen_read_failure_test {

namespace {

QString labelText(QWidget* page, const char* name) { return page->findChild<QLabel*>(name)->text(); }

QDate shownToday() { return QDateTime::fromMSecsSinceEpoch(TimeUtil::nowMilliseconds()).date(); }

// The statistics tab's review-log pages as the user sees them: each page's state, and whether a
// figure is in sight.
QString statisticsShown(QWidget* page)
{
    auto* stats = static_cast<LxDataRelogWidget*>(page);
    QStringList shown;
    for (QWidget* tab : { static_cast<QWidget*>(stats->infoPage()), static_cast<QWidget*>(stats->actionPage()),
             static_cast<QWidget*>(stats->countPage()), static_cast<QWidget*>(stats->timePage()) })
        shown << (statslook::showsReadFailure(tab) ? "failed" : "figures");
    shown << (stats->infoPage()->findChild<QLabel*>("headline0")->isVisible() ? "in sight" : "none in sight");
    return shown.join(',');
}

// The overview's figures, or that none are in sight.
QString statisticsFigures(QWidget* page)
{
    auto* stats = static_cast<LxDataRelogWidget*>(page);
    if (stats->isLoading() || statslook::showsReadFailure(stats->infoPage()))
        return QStringLiteral("no figures");
    QStringList shown;
    for (int i = 0; i < 4; ++i)
        shown << labelText(stats->infoPage(), QStringLiteral("headline%1").arg(i).toUtf8().constData());
    shown << stats->countPage()->totalText();
    return shown.join('|');
}

// The study record's day line and what its heat map says of today.
QString studyRecordShown(QWidget* page)
{
    auto* record = static_cast<LxEasyStudyDataWidget*>(page);
    const QString map = record->heatMapFailed() ? QStringLiteral("map says failed")
        : record->heatValues().contains(shownToday()) ? QStringLiteral("today studied")
                                                      : QStringLiteral("no day studied");
    return labelText(page, "dayCardCount") + '|' + map;
}

// The pager's shown place: a card in sight or the failure said there, and the answer button.
QString pagerShown(QWidget* page)
{
    auto* pager = static_cast<LxReviewCardsWidget*>(page);
    CardView* view = pager->shownCardView();
    const bool card = view && view->isVisible() && !view->readFailed();
    const auto* failure = view ? view->findChild<QLabel*>("cardViewReadFailed") : nullptr;
    const bool said = failure && failure->isVisible() && !failure->text().isEmpty();
    const bool answer = pager->findChild<QPushButton*>("showAnswerButton")->isVisible();
    return QStringLiteral("%1,%2,%3")
        .arg(card ? "card" : "no card", said ? "failure said" : "nothing said", answer ? "查看答案" : "no answer button");
}

// The pager over the rows given at the index given, turning and reading without delay.
LxReviewCardsWidget* pagerOver(std::shared_ptr<CardRows> rows, int index = 0)
{
    LxReviewCardsWidget::Options options;
    options.readDelayMs = 0;
    options.turnMs = 0;
    return new LxReviewCardsWidget(std::move(rows), index, {}, options);
}
LxReviewCardsWidget* pagerOver(const QList<QVariantMap>& rows)
{
    return pagerOver(std::make_shared<CardRows>(std::make_shared<QList<QVariantMap>>(rows)));
}

// A one-page PDF with something drawn on it.
QString writePdf(const QString& path)
{
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::A5));
    writer.setResolution(72);
    QPainter painter(&writer);
    painter.drawText(QRect(0, 0, 300, 400), Qt::AlignCenter, QStringLiteral("1"));
    painter.end();
    return path;
}

} // namespace

class ScreenReadFailureTest : public CollectionTest {
protected:
    void SetUp() override
    {
        CollectionTest::SetUp();
        openCollection();
        app().sp().setBool("enableCardFlip", false);
        StudyPreferences(app().sp()).setFlipAnimation(false);
        window.resize(480, 820);
        navigator = new Navigator(&window);
        navigator->resize(480, 820);
        navigator->push(new QWidget); // the page under the one tested
        window.show();
    }
    void TearDown() override
    {
        restoreTable();
        delete navigator;
        CollectionTest::TearDown();
    }

    // Renames a table as another program would: the program's connection finds it gone at its
    // next statement.
    void renameOnAnotherConnection(const QString& from, const QString& to)
    {
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open(db().path().toUtf8().constData(), &other), SQLITE_OK);
        const QByteArray sql = QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(from, to).toUtf8();
        char* error = nullptr;
        const int rc = sqlite3_exec(other, sql.constData(), nullptr, nullptr, &error);
        const std::string message = error ? error : "";
        sqlite3_free(error);
        sqlite3_close(other);
        ASSERT_EQ(rc, SQLITE_OK) << message;
    }
    void breakTable(const QString& table)
    {
        renameOnAnotherConnection(table, table + "_away");
        m_renamed = table;
    }
    void restoreTable()
    {
        if (m_renamed.isEmpty())
            return;
        renameOnAnotherConnection(m_renamed + "_away", m_renamed);
        m_renamed.clear();
    }
    static ChangeSet cardsChanged()
    {
        ChangeSet change;
        change.cards = true;
        return change;
    }
    static ChangeSet optionsChanged()
    {
        ChangeSet change;
        change.collectionRow = true;
        change.options = true;
        return change;
    }

    template <typename Page> Page* open(Page* page)
    {
        app().routerPush(navigator->top(), page);
        EXPECT_TRUE(testsupport::waitUntil([page] { return page->isVisible(); }));
        return page;
    }
    DecksModel model(qint64 deckId)
    {
        QVariantMap record = *DeckMaintenance::readDeckRecord(db(), deckId).data;
        return DecksService(db()).todayDeckInfoMap(record);
    }

    QWidget window;
    Navigator* navigator = nullptr;

private:
    QString m_renamed;
};

// Every screen that follows the collection's change set reads again when it hears one; a read
// that fails there is said once, and the screen stays with what it showed.
TEST_F(ScreenReadFailureTest, AScreenThatFollowsTheChangesSaysAFailedReadAndStays)
{
    const qint64 deck = createDeck("读取");
    const qint64 first = addCard(deck, 0);
    const qint64 second = addCard(deck, 0);
    for (qint64 id : { first, second })
        ASSERT_TRUE(NoteTags::addTag(db(), card(id).value("nid").toLongLong(), QStringLiteral("读")).ok());
    const QVariantMap record = *DeckMaintenance::readDeckRecord(db(), deck).data;
    const struct {
        const char* screen;
        const char* table;
        ChangeSet change;
        std::function<QWidget*()> make;
        // What the screen shows of the collection, the same before and after the failure.
        std::function<QString(QWidget*)> shown;
    } cases[] = {
        { "study", "cards", cardsChanged(),
            [&]() -> QWidget* {
                LxStudyWidget::Options options;
                options.readDelayMs = 0;
                return new LxStudyWidget(model(deck), [] {}, std::move(options));
            },
            [](QWidget* page) {
                return static_cast<LxStudyWidget*>(page)->currentCard().value("id").toString();
            } },
        { "practice of chosen cards", "cards", cardsChanged(),
            [&]() -> QWidget* {
                LxSelectedStudyWidget::Options options;
                options.readDelayMs = 0;
                return new LxSelectedStudyWidget(QList<QVariantMap> { card(first), card(second) }, options);
            },
            [](QWidget* page) {
                return static_cast<LxSelectedStudyWidget*>(page)->currentCard().value("id").toString();
            } },
        { "pager", "cards", cardsChanged(),
            [&]() -> QWidget* { return pagerOver({ card(first), card(second) }); },
            [](QWidget* page) {
                auto* pager = static_cast<LxReviewCardsWidget*>(page);
                return QStringLiteral("%1 of %2")
                    .arg(pager->currentCardMap().value("id").toString())
                    .arg(pager->cardList()->size());
            } },
        { "deck search", "cards", cardsChanged(),
            [&]() -> QWidget* { return new LxDeckSeachWidget(model(deck)); },
            [](QWidget* page) { return labelText(page, "searchCount"); } },
        { "home search", "cards", cardsChanged(), [&]() -> QWidget* { return new LxDeckSeachWidget(std::nullopt); },
            [](QWidget* page) { return labelText(page, "searchCount"); } },
        { "practice list", "cards", cardsChanged(),
            [&]() -> QWidget* { return new LxDeckAnswerTypeWidget(model(deck), PracticeFilter::ByAnswer); },
            [](QWidget* page) { return page->findChild<QPushButton*>("practiceClass0")->text(); } },
        { "card link search", "cards", cardsChanged(),
            [&]() -> QWidget* { return new LxTotalSearchCardWidget([](const QVariantMap&) {}); },
            [](QWidget* page) { return QString::number(page->findChildren<LxDeckCardWidget*>().size()); } },
        { "tag picker", "notes", cardsChanged(),
            [&]() -> QWidget* { return new LxTagListWidget([](const QString&) {}, [] {}); },
            [](QWidget* page) { return static_cast<LxTagListWidget*>(page)->chipTexts().join(','); } },
        { "tag's cards", "cards", cardsChanged(),
            [&]() -> QWidget* { return new LxTagCardsWidget({ card(first), card(second) }, QStringLiteral("读")); },
            [](QWidget* page) { return labelText(page, "tagCardsSubtitle"); } },
        { "advanced options", "col", optionsChanged(),
            [&]() -> QWidget* { return new LxDeckMoreSettingWidget(record); },
            [](QWidget* page) {
                return static_cast<LxDeckMoreSettingWidget*>(page)->shownValue(DeckOptionsEditor::Member::EasyBonus);
            } },
        { "options", "col", optionsChanged(),
            [&]() -> QWidget* { return new LxDeckDetailSettingWidget(deck); },
            [](QWidget* page) { return page->findChild<DeckSettingRow*>("newLimitRow")->value(); } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen);
        QPointer<QWidget> page = open(c.make());
        const QString before = c.shown(page);
        ASSERT_FALSE(before.isEmpty());

        testsupport::LogCapture log;
        breakTable(c.table);
        emit CollectionChanges::instance().changed(c.change);
        EXPECT_TRUE(testsupport::waitUntil([&] { return log.toasts().contains(changeLangeString("数据出错")); }))
            << log.text().toStdString();
        ASSERT_TRUE(page);
        EXPECT_EQ(c.shown(page), before);

        restoreTable();
        navigator->pop(page);
    }
}

// Every screen that reads cards, opened while they cannot be read, says so and stays open; what
// it shows in place of the cards is never an empty or zero result.
TEST_F(ScreenReadFailureTest, AScreenOpenedOverCardsThatCannotBeReadSaysSoAndStays)
{
    const qint64 deck = createDeck("打开");
    const qint64 first = addCard(deck, 0);
    const qint64 second = addCard(deck, 0);
    // Studied today: the study record has cards to show for the day.
    db().insert("revlog",
        { { "id", TimeUtil::nowMilliseconds() }, { "cid", first }, { "usn", 0 }, { "ease", 3 }, { "ivl", 1 },
            { "lastIvl", 0 }, { "factor", 2500 }, { "time", 5000 }, { "type", 1 } });
    const DecksModel deckModel = model(deck);
    const QVariantMap record = deckModel.deckMap;
    const QList<QVariantMap> rows { card(first), card(second) };
    const QString failed = changeLangeString("数据出错");
    const struct {
        const char* screen;
        const char* table;
        std::function<QWidget*()> make;
        // What the screen shows where the cards or their figures would be (none: nothing to check).
        std::function<QString(QWidget*)> shown;
        QString expected;
    } cases[] = {
        { "deck search", "cards", [&]() -> QWidget* { return new LxDeckSeachWidget(deckModel); },
            [](QWidget* page) { return labelText(page, "searchCount"); }, failed },
        { "home search", "cards", [&]() -> QWidget* { return new LxDeckSeachWidget(std::nullopt); },
            [](QWidget* page) { return labelText(page, "searchCount"); }, failed },
        { "deck page", "cards", [&]() -> QWidget* { return new LxDeckDetailWidget(deck); },
            [](QWidget* page) { return labelText(page, "deckMissing") + '|' + labelText(page, "emptyCards"); },
            failed + '|' + failed },
        { "deck page's favourites", "cards", [&]() -> QWidget* { return new LxDeckDetailCollectionWidget(record); },
            [](QWidget* page) { return labelText(page, "favouritesCount"); }, failed },
        { "deck page's remarks", "remarks", [&]() -> QWidget* { return new LxDeckDetailNoteWidget(deckModel); },
            [](QWidget* page) { return labelText(page, "notesCount"); }, failed },
        { "deck page's card list", "cards",
            [&]() -> QWidget* {
                auto* tab = new LxDeckDetailMenuWidget(deckModel);
                tab->setMenuTypeIndex(1);
                return tab;
            },
            [](QWidget* page) { return labelText(page, "menuCount"); }, failed },
        { "回答情况", "cards",
            [&]() -> QWidget* { return new LxDeckAnswerTypeWidget(deckModel, PracticeFilter::ByAnswer); },
            [](QWidget* page) { return page->findChild<QPushButton*>("practiceClass0")->text().section('\n', 1); },
            failed },
        { "pager", "cards",
            [&]() -> QWidget* { return pagerOver(rows); },
            pagerShown, "no card,failure said,no answer button" },
        { "pager, its notes", "notes",
            [&]() -> QWidget* { return pagerOver(rows); },
            pagerShown, "no card,failure said,no answer button" },
        { "study record", "cards", [&]() -> QWidget* { return new LxEasyStudyDataWidget; }, studyRecordShown,
            changeLangeString("学习记录读取失败") + "|today studied" },
        { "study record, its log", "revlog", [&]() -> QWidget* { return new LxEasyStudyDataWidget; },
            studyRecordShown, changeLangeString("学习记录读取失败") + "|map says failed" },
        { "statistics, its log", "revlog", [&]() -> QWidget* { return new LxDataRelogWidget; }, statisticsShown,
            "failed,failed,failed,failed,none in sight" },
        { "statistics, its cards", "cards", [&]() -> QWidget* { return new LxDataRelogWidget; }, statisticsShown,
            "failed,failed,failed,failed,none in sight" },
        { "deck search, its notes", "notes", [&]() -> QWidget* { return new LxDeckSeachWidget(deckModel); },
            [](QWidget* page) { return labelText(page, "searchCount"); }, failed },
        { "home search, its notes", "notes", [&]() -> QWidget* { return new LxDeckSeachWidget(std::nullopt); },
            [](QWidget* page) { return labelText(page, "searchCount"); }, failed },
        { "回答情况, its notes", "notes",
            [&]() -> QWidget* { return new LxDeckAnswerTypeWidget(deckModel, PracticeFilter::ByAnswer); },
            // The class of the card answered 3 (一般): its cards cannot be shown.
            [](QWidget* page) { return page->findChild<QPushButton*>("practiceClass2")->text().section('\n', 1); },
            failed },
        { "tag picker", "notes", [&]() -> QWidget* { return new LxTagListWidget([](const QString&) {}, [] {}); },
            [](QWidget* page) { return static_cast<LxTagListWidget*>(page)->emptyLabel()->text(); }, failed },
        { "card link search", "cards",
            [&]() -> QWidget* { return new LxTotalSearchCardWidget([](const QVariantMap&) {}); }, {}, {} },
        { "home, its decks", "col", [] { return new Sarvi_HomeWidget; },
            [](QWidget* page) {
                return QStringList { labelText(page, "newTotal"), labelText(page, "reviewTotal"),
                    labelText(page, "emptyList") }
                    .join('|');
            },
            "--|--|" + failed },
        // The note's type is unknown, not gone: the page says so in place of its name and the save
        // refuses.
        { "editor, its note types", "col",
            [&]() -> QWidget* { return new LxCreatCardsWidget(record, card(first), [] {}); },
            [](QWidget* page) {
                auto* editor = static_cast<LxCreatCardsWidget*>(page);
                return labelText(page, "editorModelName") + '|' + QString::number(editor->missingModelId());
            },
            failed + "|0" },
        { "note type picker, its types", "col",
            [] { return new LxSelectModelWidget(20, [](const QVariantMap&) {}); },
            [](QWidget* page) { return labelText(page, "otherTypesFailed"); }, failed },
        { "import's deck and type", "col", [] { return new ImportTargetRows; },
            [](QWidget* page) {
                auto* rows = static_cast<ImportTargetRows*>(page);
                rows->openDeckPicker();
                return QStringLiteral("%1 type, %2 pages on top")
                    .arg(rows->modelId())
                    .arg(rows->window()->findChildren<LxSelectDecksWidget*>().size());
            },
            "0 type, 0 pages on top" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen);
        testsupport::LogCapture log;
        breakTable(c.table);
        QPointer<QWidget> page = open(c.make());
        EXPECT_TRUE(testsupport::waitUntil([&] { return log.toasts().contains(failed); }, 60000))
            << log.text().toStdString();
        ASSERT_TRUE(page);
        EXPECT_TRUE(page->isVisible());
        if (c.shown) {
            EXPECT_TRUE(testsupport::waitUntil([&] { return c.shown(page) == c.expected; }))
                << c.shown(page).toStdString();
        }
        restoreTable();
        navigator->pop(page);
    }
}

// The deck page reads its study record and hard cards when their chip is chosen: a read that
// fails there says so where the cards would be, never an empty list, and the next read shows them.
TEST_F(ScreenReadFailureTest, TheDeckPageSaysAFailedReadOfItsRecentCards)
{
    const qint64 deck = createDeck("近期");
    const qint64 first = addCard(deck, 2, 2);
    db().insert("revlog",
        { { "id", TimeUtil::nowMilliseconds() - 60000 }, { "cid", first }, { "usn", 0 }, { "ease", 1 },
            { "ivl", 1 }, { "lastIvl", 0 }, { "factor", 2500 }, { "time", 5000 }, { "type", 1 } });
    const QString failed = changeLangeString("数据出错");
    auto* page = open(new LxDeckDetailWidget(deck));
    for (const int chip : { int(LxDeckDetailWidget::StudyRecord), int(LxDeckDetailWidget::HardCards) }) {
        SCOPED_TRACE(chip);
        testsupport::LogCapture log;
        breakTable("revlog");
        page->setCardTypeIndex(chip);
        EXPECT_TRUE(testsupport::waitUntil([&] { return log.toasts().contains(failed); }, 60000));
        EXPECT_EQ(labelText(page, "emptyCards"), failed);
        EXPECT_TRUE(page->findChild<QLabel*>("emptyCards")->isVisible());
        EXPECT_EQ(page->cardGrid()->count(), 0);
        restoreTable();
        page->setCardTypeIndex(LxDeckDetailWidget::TodayCards);
        page->setCardTypeIndex(chip);
        EXPECT_EQ(page->cardGrid()->count(), 1);
        EXPECT_FALSE(page->findChild<QLabel*>("emptyCards")->isVisible());
    }
}

// "全选" over a recent list longer than a page reads the list's ids on a worker, the window
// answering meanwhile; a read that fails is said, and selects nothing rather than "已选0" over a
// list that has cards. Once the table is back, every listed card is selected.
TEST_F(ScreenReadFailureTest, TheDeckPageSaysAFailedReadOfTheIdsOfItsRecentCards)
{
    const qint64 deck = createDeck("全选");
    const qint64 nowMs = TimeUtil::nowMilliseconds();
    QList<qint64> reviewed;
    for (qint64 i = 0; i < CardRows::kPageSize + 20; ++i) {
        reviewed << addCard(deck, 2, 2);
        db().insert("revlog",
            { { "id", nowMs - 600000 + i }, { "cid", reviewed.last() }, { "usn", 0 }, { "ease", 3 }, { "ivl", 1 },
                { "lastIvl", 0 }, { "factor", 2500 }, { "time", 5000 }, { "type", 1 } });
    }
    const QString failed = changeLangeString("数据出错");
    auto* page = open(new LxDeckDetailWidget(deck));
    page->setCardTypeIndex(LxDeckDetailWidget::StudyRecord);
    ASSERT_TRUE(testsupport::waitUntil([&] { return page->cardGrid()->count() == reviewed.size(); }, 60000));
    ASSERT_FALSE(page->cardGrid()->cards()->isWhole());
    CardBatchController* batch = page->batch();
    batch->setSelectionMode(true);

    testsupport::LogCapture log;
    breakTable("revlog");
    QTest::mouseClick(page->findChild<QPushButton*>("selectAll"), Qt::LeftButton);
    EXPECT_TRUE(batch->isReadingIds()) << "read on a worker";
    ASSERT_TRUE(testsupport::waitUntil([&] { return !batch->isReadingIds(); }, 60000));
    EXPECT_TRUE(log.toasts().contains(failed)) << log.text().toStdString();
    EXPECT_TRUE(batch->selection().ids().isEmpty());
    EXPECT_EQ(labelText(page, "selectedCount"), changeLangeString("已选") + "0");
    EXPECT_EQ(page->findChild<QPushButton*>("selectAll")->text(), changeLangeString("全选"));

    restoreTable();
    QTest::mouseClick(page->findChild<QPushButton*>("selectAll"), Qt::LeftButton);
    ASSERT_TRUE(testsupport::waitUntil([&] { return !batch->isReadingIds(); }, 60000));
    QList<qint64> selected = batch->selection().ids();
    std::sort(selected.begin(), selected.end());
    std::sort(reviewed.begin(), reviewed.end());
    EXPECT_EQ(selected, reviewed);
    EXPECT_EQ(labelText(page, "selectedCount"), changeLangeString("已选") + QString::number(reviewed.size()));
}

// Over many notes the deck page reads its counts on a worker. A read there that fails is said, and
// each figure says "--", never 0: on opening and on a refresh after a change. Once the table is
// back a change brings the counts.
TEST_F(ScreenReadFailureTest, TheDeckPageSaysAFailedReadOfItsCountsOnAWorker)
{
    const qint64 deck = createDeck("多");
    addCard(deck, 0);
    addCard(deck, 0);
    // Notes without cards, more than the page reads on the window's thread.
    db().execute(numberSeries(20001).add(
        "INSERT INTO notes (id, guid, mid, mod, usn, tags, flds, sfld, csum, flags, data)"
        " SELECT 1800000000000 + i, 'h' || i, 1000000000000, 0, 0, '', 'other ' || i, 'other ' || i, 0, 0, "
        "'' FROM n"));
    const QString failed = changeLangeString("数据出错");
    auto figures = [](QWidget* page) {
        QStringList shown;
        for (const char* name : { "todayNew", "todayReview", "todayMinutes" })
            shown << labelText(page, name);
        return shown;
    };
    const QStringList unknown { "--", "--", "--" };
    const QStringList counted { "2", "0", "0" };

    testsupport::LogCapture log;
    breakTable("cards");
    auto* opened = new LxDeckDetailWidget(deck);
    EXPECT_TRUE(opened->isReadingCounts());
    QPointer<LxDeckDetailWidget> page = open(opened);
    ASSERT_TRUE(testsupport::waitUntil([&] { return !page->isReadingCounts(); }, 60000));
    EXPECT_TRUE(log.toasts().contains(failed)) << log.text().toStdString();
    EXPECT_EQ(figures(page), unknown);
    EXPECT_TRUE(page->findChild<QWidget*>("deckSummary")->isVisible());
    EXPECT_EQ(labelText(page, "deckMissing"), failed);
    EXPECT_TRUE(page->findChild<QWidget*>("deckMissing")->isVisible());
    EXPECT_EQ(labelText(page, "emptyCards"), failed);

    restoreTable();
    emit CollectionChanges::instance().changed(cardsChanged());
    EXPECT_TRUE(testsupport::waitUntil([&] { return !page->isLoading() && figures(page) == counted; }, 60000))
        << figures(page).join(',').toStdString();
    EXPECT_FALSE(page->findChild<QWidget*>("deckMissing")->isVisible());

    log.clear();
    breakTable("cards");
    emit CollectionChanges::instance().changed(cardsChanged());
    EXPECT_TRUE(testsupport::waitUntil(
        [&] { return log.toasts().contains(failed) && !page->isReadingCounts(); }, 60000))
        << log.text().toStdString();
    ASSERT_TRUE(page);
    EXPECT_EQ(figures(page), unknown);
    EXPECT_EQ(labelText(page, "emptyCards"), failed);
    restoreTable();
    navigator->pop(page);
}

// A screen that follows the collection, opened while a table it reads cannot be read, shows the
// figures and cards it would have shown once the table is back and a change is heard; until then
// it shows none of them.
TEST_F(ScreenReadFailureTest, AScreenOpenedOverATableThatCannotBeReadShowsItsFiguresOnceItCanBe)
{
    const qint64 deck = createDeck("恢复");
    const qint64 first = addCard(deck, 0);
    addCard(deck, 0);
    db().insert("revlog",
        { { "id", TimeUtil::nowMilliseconds() }, { "cid", first }, { "usn", 0 }, { "ease", 3 }, { "ivl", 1 },
            { "lastIvl", 0 }, { "factor", 2500 }, { "time", 65000 }, { "type", 1 } });
    const DecksModel deckModel = model(deck);
    const struct {
        const char* screen;
        const char* table;
        std::function<QWidget*()> make;
        std::function<bool(QWidget*)> loading;
        // The figures, cards or count the screen shows of the collection.
        std::function<QString(QWidget*)> shown;
    } cases[] = {
        { "statistics, its log", "revlog", [] { return new LxDataRelogWidget; },
            [](QWidget* page) { return static_cast<LxDataRelogWidget*>(page)->isLoading(); }, statisticsFigures },
        { "statistics, its cards", "cards", [] { return new LxDataRelogWidget; },
            [](QWidget* page) { return static_cast<LxDataRelogWidget*>(page)->isLoading(); }, statisticsFigures },
        { "study record, its log", "revlog", [] { return new LxEasyStudyDataWidget; },
            [](QWidget* page) { return static_cast<LxEasyStudyDataWidget*>(page)->isLoading(); }, studyRecordShown },
        { "study record, its cards", "cards", [] { return new LxEasyStudyDataWidget; },
            [](QWidget* page) { return static_cast<LxEasyStudyDataWidget*>(page)->isLoading(); }, studyRecordShown },
        { "deck search, its notes", "notes", [&]() -> QWidget* { return new LxDeckSeachWidget(deckModel); },
            [](QWidget* page) { return static_cast<LxDeckSeachWidget*>(page)->isSearching(); },
            [](QWidget* page) { return labelText(page, "searchCount"); } },
        { "回答情况, its notes", "notes",
            [&]() -> QWidget* { return new LxDeckAnswerTypeWidget(deckModel, PracticeFilter::ByAnswer); },
            [](QWidget*) { return false; },
            [](QWidget* page) { return page->findChild<QPushButton*>("practiceClass2")->text(); } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen);
        QString readable;
        {
            QPointer<QWidget> page = open(c.make());
            ASSERT_TRUE(testsupport::waitUntil([&] { return !c.loading(page); }, 60000));
            readable = c.shown(page);
            navigator->pop(page);
        }

        testsupport::LogCapture log;
        breakTable(c.table);
        QPointer<QWidget> page = open(c.make());
        EXPECT_TRUE(testsupport::waitUntil([&] { return log.toasts().contains(changeLangeString("数据出错")); }, 60000))
            << log.text().toStdString();
        ASSERT_TRUE(testsupport::waitUntil([&] { return !c.loading(page); }, 60000));
        EXPECT_NE(c.shown(page), readable);

        restoreTable();
        emit CollectionChanges::instance().changed(cardsChanged());
        EXPECT_TRUE(testsupport::waitUntil([&] { return !c.loading(page) && c.shown(page) == readable; }, 60000))
            << c.shown(page).toStdString() << " in place of " << readable.toStdString();
        navigator->pop(page);
    }
}

// The pager over cards that cannot be read shows no blank card and offers no answer: Space shows
// none. Once the card can be read and a change is heard, it is shown and turns again.
TEST_F(ScreenReadFailureTest, ThePagerOverACardThatCannotBeReadShowsNoCardAndNoAnswer)
{
    const qint64 deck = createDeck("翻页");
    const QList<QVariantMap> rows { card(addCard(deck, 0)), card(addCard(deck, 0)) };
    for (const char* table : { "cards", "notes" }) {
        SCOPED_TRACE(table);
        testsupport::LogCapture log;
        breakTable(table);
        auto* pager = open(pagerOver(rows));
        QPointer<QWidget> page(pager);
        EXPECT_TRUE(testsupport::waitUntil([&] { return log.toasts().contains(changeLangeString("数据出错")); }, 60000))
            << log.text().toStdString();
        EXPECT_TRUE(testsupport::waitUntil([&] { return pagerShown(pager) == "no card,failure said,no answer button"; }))
            << pagerShown(pager).toStdString();
        QTest::keyClick(pager, Qt::Key_Space);
        EXPECT_FALSE(pager->backShown()) << "no answer of a card not read";
        EXPECT_EQ(pagerShown(pager), "no card,failure said,no answer button");

        restoreTable();
        emit CollectionChanges::instance().changed(cardsChanged());
        EXPECT_TRUE(testsupport::waitUntil([&] { return pagerShown(pager) == "card,nothing said,查看答案"; }, 60000))
            << pagerShown(pager).toStdString();
        EXPECT_EQ(pager->shownCardView()->viewCard().value_or(QVariantMap()).value("note").toMap().value("id"),
            rows.first().value("nid"));
        QTest::keyClick(pager, Qt::Key_Space);
        EXPECT_TRUE(pager->backShown());
        ASSERT_TRUE(page);
        navigator->pop(page);
    }
}

// The pager paged away from a card it could not read and back to it reads the card again: once
// the table is back, the card is shown with its answer button, with no change announced.
TEST_F(ScreenReadFailureTest, ThePagerReadsACardThatFailedAgainWhenPagedBackTo)
{
    const qint64 deck = createDeck("翻回");
    const QList<QVariantMap> rows { card(addCard(deck, 0)), card(addCard(deck, 0)), card(addCard(deck, 0)) };
    testsupport::LogCapture log;
    breakTable("notes");
    auto* pager = open(pagerOver(rows));
    EXPECT_TRUE(testsupport::waitUntil(
        [&] { return pagerShown(pager) == "no card,failure said,no answer button"; }, 60000))
        << pagerShown(pager).toStdString();

    restoreTable();
    pager->animateToPage(1);
    EXPECT_TRUE(
        testsupport::waitUntil([&] { return pagerShown(pager) == "card,nothing said,查看答案"; }, 60000))
        << "on the next card: " << pagerShown(pager).toStdString();
    pager->animateToPage(0);
    EXPECT_TRUE(
        testsupport::waitUntil([&] { return pagerShown(pager) == "card,nothing said,查看答案"; }, 60000))
        << "back on the first card: " << pagerShown(pager).toStdString();
    EXPECT_EQ(pager->shownCardView()->viewCard().value_or(QVariantMap()).value("note").toMap().value("id"),
        rows.first().value("nid"));
}

// The practice of chosen cards over a card whose note cannot be read says so in the card's
// place and offers no answer: nothing is counted. Once the note can be read and a change is
// heard, the card is shown and answered again.
TEST_F(ScreenReadFailureTest, ThePracticeOverACardThatCannotBeReadOffersNoAnswer)
{
    const qint64 deck = createDeck("练习");
    const QList<QVariantMap> rows { card(addCard(deck, 0)), card(addCard(deck, 0)) };
    testsupport::LogCapture log;
    breakTable("notes");
    LxSelectedStudyWidget::Options options;
    options.readDelayMs = 0;
    auto* practice = open(new LxSelectedStudyWidget(rows, options));
    auto* answerButton = practice->findChild<QPushButton*>("showAnswerButton");
    const auto shown = [&] {
        auto* failure = practice->cardView()->findChild<QLabel*>("cardViewReadFailed");
        const bool said = failure && failure->isVisible() && !failure->text().isEmpty();
        return QStringLiteral("%1,%2,%3")
            .arg(said ? "failure said" : "nothing said",
                answerButton->isVisible() ? "查看答案" : "no answer button",
                practice->answerBar()->isVisible() ? "answers" : "no answers");
    };
    EXPECT_TRUE(
        testsupport::waitUntil([&] { return log.toasts().contains(changeLangeString("数据出错")); }, 60000))
        << log.text().toStdString();
    EXPECT_TRUE(testsupport::waitUntil([&] { return shown() == "failure said,no answer button,no answers"; }))
        << shown().toStdString();
    const QString progress = practice->progressText();
    practice->onTapShowAnswer();
    practice->onAnswer(1);
    EXPECT_FALSE(practice->isAnswerShown());
    EXPECT_EQ(shown(), "failure said,no answer button,no answers");
    EXPECT_EQ(practice->progressText(), progress) << "nothing counted";
    EXPECT_EQ(practice->currentCard().value("id"), rows.first().value("id"));

    restoreTable();
    emit CollectionChanges::instance().changed(cardsChanged());
    EXPECT_TRUE(testsupport::waitUntil([&] { return shown() == "nothing said,查看答案,no answers"; }, 60000))
        << shown().toStdString();
    practice->onTapShowAnswer();
    EXPECT_TRUE(practice->isAnswerShown());
    EXPECT_EQ(shown(), "nothing said,no answer button,answers");
}

// The home that could not read its figures or its list reads them again when it is shown again
// (a page over it closed): once the table is back, the figures are shown with no change announced.
TEST_F(ScreenReadFailureTest, TheHomeReadsAgainWhenShownAgainAfterAFailedRead)
{
    const qint64 deck = createDeck("首页");
    addCard(deck, 0);
    const struct {
        const char* figures;
        const char* table;
        const char* label;
    } cases[] = {
        { "its log", "revlog", "dayTotal" },
        { "its decks", "col", "newTotal" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.figures);
        breakTable(c.table);
        QPointer<Sarvi_HomeWidget> home = open(new Sarvi_HomeWidget);
        EXPECT_TRUE(testsupport::waitUntil(
            [&] { return !home->readsFigures() && labelText(home, c.label) == "--"; }, 60000))
            << labelText(home, c.label).toStdString();

        QPointer<QWidget> over = open(new QWidget);
        ASSERT_TRUE(testsupport::waitUntil([&] { return !home->isVisible(); }));
        restoreTable();
        navigator->pop(over);
        ASSERT_TRUE(testsupport::waitUntil([&] { return over.isNull() && home->isVisible(); }));
        EXPECT_TRUE(testsupport::waitUntil([&] { return labelText(home, c.label) != "--"; }, 60000))
            << labelText(home, c.label).toStdString();
        navigator->pop(home);
        ASSERT_TRUE(testsupport::waitUntil([&] { return home.isNull(); }));
    }
}

// The pager over a list read a page at a time, moved onto a row whose page cannot be read: the
// card's place says the read failed (never a blank card), and the pager moves back to the
// cards it read and on to the row once it can be read.
TEST_F(ScreenReadFailureTest, ThePagerOverAPagedListSaysARowThatCannotBeReadAndMovesOn)
{
    const qint64 deck = createDeck("分页");
    QList<qint64> ids;
    for (qint64 i = 0; i < CardRows::kPageSize + 3; ++i)
        ids << addCard(deck, 0);
    const CardListSpec spec = CardListSpec::listing(
        CardListQuery::All, CardListQuery::ByCreated, false, CardListScope::decks({ deck }));
    const auto start = CardListQuery(db()).start(spec, CardRows::kPageSize);
    ASSERT_TRUE(start.ok()) << start.message.toStdString();
    const auto rows = CardRows::ofQuery(db(), spec, start.data);
    ASSERT_FALSE(rows->isWhole());

    // Opened on the row before the first page's last: it and its neighbours came with the list.
    const int lastOfFirstPage = int(CardRows::kPageSize) - 1;
    auto* pager = open(pagerOver(rows, lastOfFirstPage - 1));
    const QString failed = changeLangeString("数据出错");
    const auto cardsInSight = [pager] {
        int shown = 0;
        for (CardView* view : pager->findChildren<CardView*>())
            shown += view->isVisible() ? 1 : 0;
        return shown;
    };
    const auto failureShown = [pager, &failed] {
        for (QLabel* label : pager->findChildren<QLabel*>())
            if (label->isVisible() && label->text() == failed)
                return true;
        return false;
    };
    const auto showsCard = [&](int index) {
        SCOPED_TRACE(index);
        ASSERT_TRUE(testsupport::waitUntil([&] { return pager->currentIndex() == index && !pager->isTurning(); }));
        EXPECT_EQ(pager->currentCardMap().value("id").toLongLong(), ids.at(index));
        EXPECT_EQ(cardsInSight(), 1);
        ASSERT_NE(pager->shownCardView(), nullptr);
        EXPECT_TRUE(pager->shownCardView()->isVisible());
        EXPECT_EQ(pager->controllerAt(index)->cardId(), ids.at(index));
        EXPECT_FALSE(failureShown());
    };

    // The card views have read the cards they show before the table goes: a card view that
    // could not read its card would say so in its place.
    ASSERT_TRUE(testsupport::waitUntil([&] {
        for (int index : { lastOfFirstPage - 2, lastOfFirstPage - 1, lastOfFirstPage }) {
            CardViewController* controller = pager->controllerAt(index);
            if (!controller || !controller->view() || !controller->view()->viewCard())
                return false;
        }
        return true;
    }));
    breakTable("cards");
    pager->animateToPage(lastOfFirstPage);
    showsCard(lastOfFirstPage);

    testsupport::LogCapture log;
    pager->animateToPage(lastOfFirstPage + 1);
    ASSERT_TRUE(testsupport::waitUntil([&] { return pager->currentIndex() == lastOfFirstPage + 1; }));
    EXPECT_TRUE(testsupport::waitUntil([&] { return log.toasts().contains(failed); })) << log.text().toStdString();
    EXPECT_TRUE(failureShown());
    EXPECT_EQ(cardsInSight(), 0) << "no blank card";
    EXPECT_TRUE(pager->currentCardMap().isEmpty());
    EXPECT_EQ(pager->positionText(), QStringLiteral("%1/%2").arg(lastOfFirstPage + 2).arg(ids.size()));
    EXPECT_FALSE(pager->findChild<QPushButton*>("showAnswerButton")->isVisible());
    // The keys act on the list, not on a card that is not there.
    QTest::keyClick(pager, Qt::Key_Space);
    EXPECT_FALSE(pager->backShown());
    // A change of the cards heard meanwhile has the row read again, and said again.
    log.clear();
    emit CollectionChanges::instance().changed(cardsChanged());
    EXPECT_TRUE(testsupport::waitUntil([&] { return log.toasts().contains(failed); })) << log.text().toStdString();
    EXPECT_TRUE(failureShown());
    EXPECT_EQ(cardsInSight(), 0);

    QTest::keyClick(pager, Qt::Key_Left);
    showsCard(lastOfFirstPage);

    restoreTable();
    QTest::keyClick(pager, Qt::Key_Right);
    showsCard(lastOfFirstPage + 1);
    ASSERT_TRUE(pager->isVisible());
}

// The PDF page's "make this page a card" when the decks cannot be read to find its deck: said,
// and the page stays.
TEST_F(ScreenReadFailureTest, ThePdfPagesCardButtonSaysAFailedReadAndStays)
{
    QTemporaryDir files;
    ASSERT_TRUE(files.isValid());
    auto* pdfPage = new LxPDFImportWidget([] {});
    QPointer<QWidget> page = open(pdfPage);
    pdfPage->loadPdf(writePdf(files.filePath("page.pdf")));
    testsupport::LogCapture log;
    breakTable("col");
    pdfPage->makeCurrentPageCard();
    EXPECT_TRUE(log.toasts().contains(changeLangeString("数据出错"))) << log.text().toStdString();
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->isVisible());
    EXPECT_FALSE(pdfPage->isBusy());
    EXPECT_FALSE(pdfPage->targetDeck());
}

// A screen that reads the collection for an action (a picker reloading, a delete asking first,
// the practice opener reading its cards) says a read that fails and stays.
TEST_F(ScreenReadFailureTest, AnActionWhoseReadFailsIsSaidAndTheScreenStays)
{
    const qint64 deck = createDeck("动作");
    const qint64 first = addCard(deck, 0);
    const struct {
        const char* screen;
        const char* table;
        std::function<QWidget*()> make;
        // Acts on the open screen; returns what the screen opened in answer (nothing expected).
        std::function<QWidget*(QWidget*)> act;
    } cases[] = {
        { "deck picker, a sub-deck created", "col",
            [&]() -> QWidget* {
                const QVariantMap record = *DeckMaintenance::readDeckRecord(db(), deck).data;
                return new LxSelectDecksWidget(QVariantList { record }, 0, record, [](const QVariantMap&) {});
            },
            [](QWidget* page) -> QWidget* {
                QPointer<OverlayRoute> route = static_cast<LxSelectDecksWidget*>(page)->creatSubDecks();
                if (!route)
                    return page;
                route->findChild<QLineEdit*>("subDeckName")->setText(QStringLiteral("子"));
                QTest::mouseClick(route->findChild<QPushButton*>("confirmOk"), Qt::LeftButton);
                return nullptr;
            } },
        { "note type picker, a type deleted", "notes",
            [&]() -> QWidget* { return new LxSelectModelWidget(20, [](const QVariantMap&) {}); },
            [](QWidget* page) -> QWidget* {
                return static_cast<LxSelectModelWidget*>(page)->deleteType(
                    { { "id", 20 }, { "name", QStringLiteral("Vocabulary") } });
            } },
        { "deck options, the deck deleted", "col",
            [&]() -> QWidget* { return new LxDeckDetailSettingWidget(deck); },
            [](QWidget* page) -> QWidget* {
                static_cast<LxDeckDetailSettingWidget*>(page)->confirmDelete();
                return nullptr;
            } },
        { "practice of chosen cards, its cards read", "cards",
            [&]() -> QWidget* { return new QWidget; },
            [first](QWidget*) -> QWidget* {
                const QList<QVariantMap> rows = LxSelectedStudyWidget::cardRows({ first });
                return rows.isEmpty() ? nullptr : new QWidget;
            } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen);
        QPointer<QWidget> page = open(c.make());
        testsupport::LogCapture log;
        breakTable(c.table);
        EXPECT_EQ(c.act(page), nullptr);
        ASSERT_TRUE(testsupport::waitUntil([&] { return log.toasts().contains(changeLangeString("数据出错")); }))
            << log.text().toStdString();
        ASSERT_TRUE(page);
        EXPECT_TRUE(page->isVisible());
        restoreTable();
        navigator->pop(page);
    }
    EXPECT_EQ(card(first).value("id").toLongLong(), first) << "nothing was deleted";
    EXPECT_TRUE(DeckMaintenance::readDeckRecord(db(), deck).data.has_value());
}

// The editor of a card whose note cannot be read says so and saves nothing over the note: the
// page holds none of its fields.
TEST_F(ScreenReadFailureTest, TheEditorOfANoteThatCannotBeReadSavesNothingOverIt)
{
    const qint64 deck = createDeck("编辑");
    const qint64 cardId = addCard(deck, 0);
    const QVariantMap noteBefore = *db().queryOne("notes", "id = ?", { card(cardId).value("nid") });
    const QVariantMap record = *DeckMaintenance::readDeckRecord(db(), deck).data;

    testsupport::LogCapture log;
    breakTable("notes");
    auto* editor = new LxCreatCardsWidget(record, card(cardId), [] {});
    QSignalSpy infoSent(editor, &LxCreatCardsWidget::editorInfoSent);
    QSignalSpy saved(editor, &LxCreatCardsWidget::saveFinished);
    QPointer<LxCreatCardsWidget> page = open(editor);
    ASSERT_TRUE(testsupport::waitUntil([&] { return infoSent.count() >= 1; }, 60000));
    EXPECT_TRUE(log.toasts().contains(changeLangeString("数据出错"))) << log.text().toStdString();

    // Readable again, but the page never got the note's fields: a save would write blanks.
    restoreTable();
    editor->saveBtnDidClicked();
    ASSERT_TRUE(testsupport::waitUntil([&] { return saved.count() == 1; }, 60000));
    EXPECT_FALSE(saved.first().first().toBool());
    EXPECT_TRUE(log.toasts().contains(changeLangeString("保存失败"))) << log.text().toStdString();
    ASSERT_TRUE(page);
    EXPECT_EQ(*db().queryOne("notes", "id = ?", { card(cardId).value("nid") }), noteBefore);
}

} // namespace screen_read_failure_test

