#pragma once

#include "StudyFixture.h"

#include "page/deck/CardListPopOver.h"
#include "page/deck/LxDeckSeachWidget.h"
#include "page/deck/LxPopOverMoreWidget.h"
#include "page/deck/PopOverRow.h"

#include <optional>

// The study fixture with the steps the card list screens' tests share: the search page, its
// batch menu, and many cards written at once.
class CardListTest : public StudyTest {
protected:
    // The search page over the deck, or over the whole collection, opened as its buttons open it.
    LxDeckSeachWidget* openSearch(std::optional<qint64> did = std::nullopt)
    {
        auto* page = new LxDeckSeachWidget(did ? std::optional<DecksModel>(model(*did)) : std::nullopt);
        app().routerPush(navigator->top(), page);
        QCoreApplication::processEvents();
        return page;
    }

    // Chooses row `row` of the batch menu of the page's bar.
    static void batchMenu(QWidget* page, int row)
    {
        auto* more = page->findChild<LxPopOverMoreWidget*>("batchMore");
        ASSERT_NE(more, nullptr);
        more->openPopOver();
        ASSERT_NE(more->popOver(), nullptr);
        QTest::mouseClick(
            more->popOver()->findChild<PopOverRow*>(QStringLiteral("moreRow%1").arg(row)), Qt::LeftButton);
    }

    // `count` cards in the deck, written in one statement per table: card i (id 1700000000000 + i)
    // has the note "word i" (id 1700000000000 + i too) and is in review with interval 30.
    void addWordCards(qint64 count, qint64 did)
    {
        addGeneratedCards(count,
            "1700000000000 + i, 'g' || i, 1000000000000, 1000 + i, 0, '', 'word ' || i || char(31) || 'back',"
            " 'word ' || i, 0, 0, ''",
            "1700000000000 + i, 1700000000000 + i, ?, 0, 5000, 0, 2, 2, 100, 30, 2500, 1, 0, 0, 0, 0, 0, ''",
            { did });
    }
};
