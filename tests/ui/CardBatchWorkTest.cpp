#include "CardListFixture.h"

#include "common/Translations.h"
#include "page/deck/CardBatchController.h"
#include "service/cards/CardBatchJob.h"
#include "service/cards/CardRows.h"
#include "support/HookHold.h"
#include "support/ScreenPopups.h"

#include <QMap>
#include <QTimer>
#include <chrono>

namespace card_batch_work_test {

namespace {

// Holds each batch change on its worker, its connection open and nothing written, until let
// go. The hold gives up after a while, so that a change made on the window's thread shows as a
// failed check rather than a test that never ends.
class ChangeHold : public testsupport::HookHold {
public:
    ChangeHold()
        : HookHold(CardBatchJob::setWorkHookForTesting, std::chrono::minutes(2))
    {
    }
    bool waitHeld() { return HookHold::waitHeld(1, 180000); }
};

struct BatchCase {
    const char* name;
    int menuRow; // the row of the batch menu
    bool confirms;
    // Deleting the notes fails, after the cards and their reviews are deleted in the transaction.
    bool noteDeletionFails;
};

void PrintTo(const BatchCase& batch, std::ostream* out) { *out << batch.name; }

// The deck "Words" holds many times a page of review cards, each with a review; one more card
// lies in the deck "Other". The search page over "Words" selects them all with "全选".
class CardBatchWorkTest : public CardListTest, public testing::WithParamInterface<BatchCase> {
protected:
    static constexpr qint64 kCards = 12 * CardRows::kPageSize;

    void SetUp() override
    {
        CardListTest::SetUp();
        outside = addReview(createDeck("Other"), 30);
        addWordCards(kCards, deckId);
        db().execute(numberSeries(kCards).add("INSERT INTO revlog (id, cid, usn, ease, ivl, lastIvl, factor, time, type)"
                                              " SELECT 1710000000000 + i, 1700000000000 + i, 0, 3, 30, 10, 2500, 1000, 1"
                                              " FROM n"));
    }

    // Every card row as text, by id.
    QMap<qint64, QString> cardRows()
    {
        QMap<qint64, QString> rows;
        for (const QVariantMap& row : db().rawQuery("SELECT * FROM cards")) {
            QString text;
            for (auto it = row.begin(); it != row.end(); ++it)
                text += it.key() + "=" + it.value().toString() + ";";
            rows.insert(row.value("id").toLongLong(), text);
        }
        return rows;
    }
    // The ids whose row is not as before (changed or gone).
    static QList<qint64> changedIds(const QMap<qint64, QString>& before, const QMap<qint64, QString>& after)
    {
        QList<qint64> changed;
        for (auto it = before.begin(); it != before.end(); ++it)
            if (after.value(it.key()) != it.value())
                changed << it.key();
        return changed;
    }
    QList<qint64> ids(const SqlText& sql, const QVariantList& args)
    {
        QList<qint64> found;
        for (const QVariantMap& row : db().rawQuery(sql, args))
            found << row.value("id").toLongLong();
        return found;
    }

    QWidget* workingNote()
    {
        for (QWidget* note : window.findChildren<QWidget*>("batchWorking"))
            if (note->isVisible())
                return note;
        return nullptr;
    }

    qint64 outside = 0;
};

} // namespace

// The change of a whole list, far longer than a page, waits on its worker while the window keeps
// turning and shows that it works; let go, it changes every selected card and no other, or, when
// it fails, nothing at all and says so, keeping the selection for another try.
TEST_P(CardBatchWorkTest, AWholeListIsChangedOffTheWindowsThreadInOneTransaction)
{
    const BatchCase& batch = GetParam();
    if (batch.noteDeletionFails)
        db().execute("CREATE TRIGGER keep_notes BEFORE DELETE ON notes BEGIN SELECT RAISE(ABORT, 'kept'); END");
    const QList<qint64> deckCards = ids("SELECT id FROM cards WHERE did = ? ORDER BY id", { deckId });
    ASSERT_EQ(deckCards.size(), kCards);
    const QMap<qint64, QString> before = cardRows();
    const qint64 notes = db().count("notes");
    const qint64 reviews = db().count("revlog");

    LxDeckSeachWidget* page = openSearch(deckId);
    page->setSelectionMode(true);
    QTest::mouseClick(page->findChild<QPushButton*>("selectAll"), Qt::LeftButton);
    ASSERT_TRUE(testsupport::waitUntil([&] { return !page->batch()->isReadingIds(); }));
    ASSERT_EQ(page->batch()->selection().ids().size(), kCards);

    ChangeHold hold;
    const int toastsBefore = int(toasts().size());
    batchMenu(page, batch.menuRow);
    if (batch.confirms) {
        ASSERT_TRUE(testsupport::confirmShownDialog(window));
    }
    ASSERT_TRUE(hold.waitHeld());
    bool turned = false;
    QTimer::singleShot(0, page, [&] { turned = true; });
    EXPECT_TRUE(testsupport::waitUntil([&] { return turned; }));
    EXPECT_TRUE(page->batch()->isWorking());
    QWidget* note = workingNote();
    ASSERT_NE(note, nullptr) << "the window shows that it works";
    EXPECT_EQ(note->findChild<QLabel*>("batchWorkingText")->text(), changeLangeString("正在处理…"));
    EXPECT_EQ(int(toasts().size()), toastsBefore);
    EXPECT_EQ(cardRows(), before) << "nothing is written before the change is let go";

    hold.release();
    ASSERT_TRUE(testsupport::waitUntil([&] { return !page->batch()->isWorking(); }, 180000));
    EXPECT_TRUE(testsupport::waitUntil([&] { return workingNote() == nullptr; }));
    ASSERT_EQ(int(toasts().size()), toastsBefore + 1);
    const QList<qint64> changed = changedIds(before, cardRows());
    if (!batch.noteDeletionFails) {
        EXPECT_EQ(changed, deckCards);
        EXPECT_FALSE(changed.contains(outside));
        EXPECT_EQ(toasts().last(), changeLangeString("操作成功"));
        EXPECT_FALSE(page->selectionMode());
        EXPECT_TRUE(page->batch()->selection().ids().isEmpty());
    } else {
        EXPECT_TRUE(changed.isEmpty());
        EXPECT_EQ(db().count("notes"), notes);
        EXPECT_EQ(db().count("revlog"), reviews);
        EXPECT_EQ(toasts().last(), changeLangeString("数据出错"));
        EXPECT_TRUE(page->selectionMode());
        EXPECT_EQ(page->batch()->selection().ids().size(), kCards);
    }
}

INSTANTIATE_TEST_SUITE_P(Batches, CardBatchWorkTest,
    testing::Values(BatchCase { "SuspendEveryCard", 1, true, false }, BatchCase { "SetEveryCardNew", 3, false, false },
        BatchCase { "DeleteEveryCardFailing", 0, true, true }),
    [](const testing::TestParamInfo<BatchCase>& info) { return std::string(info.param.name); });

} // namespace card_batch_work_test
