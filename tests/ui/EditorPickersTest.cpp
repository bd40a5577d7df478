/*
 * Exercises the editor's pickers: the deck tree and sub-deck dialog of LxSelectDecksWidget, and
 * the note-type grid and custom-type list of LxSelectModelWidget. Each picker is pushed onto the
 * fixture's navigator. The helpers read deck rows in on-screen order after flushing deferred
 * deletions and activating layouts, so each assertion sees the tree as it stands after an expand
 * or collapse. Changes are checked against the collection's decks and models JSON and the notes
 * table, through colMember and db().
 */
#include "App.h"
#include "common/Global.h"
#include "common/OrderedJson.h"
#include "common/Translations.h"
#include "component/Navigator.h"
#include "component/OverlayRoute.h"
#include "page/edit/LxSelectDecksWidget.h"
#include "page/edit/LxSelectModelWidget.h"
#include "page/resource/LxResourceDeckMenuWidget.h"
#include "service/collection/DbService.h"
#include "support/LogCapture.h"
#include "support/NavigatorTest.h"
#include "support/QtWait.h"
#include "support/TestEnvironment.h"

#include <QContextMenuEvent>
#include <QLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class EditorPickersTest : public testsupport::NavigatorTest
{
protected:

    // Ids count up from 100 in the order given, so the first name gets 100 and the second gets
    // 101.
    static QVariantList decks(const QStringList& names)
    {
        QVariantList list;
        qint64 id = 100;
        for (const QString& name : names)
            list.append(QVariantMap { { "id", id++ }, { "name", name } });
        return list;
    }

    // The rows on screen, top to bottom, with their arrows' state.
    static QList<LxResourceDeckMenuWidget*> rows(QWidget* page)
    {
        // Rows hidden by a collapse are deleted later. Flushing deferred deletes keeps them out of
        // findChildren.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        auto found = page->findChildren<LxResourceDeckMenuWidget*>();
        // Sorting by y matches the screen order only once layouts are active, which rowNames
        // ensures first.
        std::sort(found.begin(), found.end(), [](QWidget* a, QWidget* b) { return a->y() < b->y(); });
        return found;
    }
    static QStringList rowNames(QWidget* page)
    {
        // Activating the page layout and each "deckRows" layout gives rows their final positions
        // before they are sorted.
        page->layout()->activate();
        for (QWidget* w : page->findChildren<QWidget*>("deckRows"))
            w->layout()->activate();
        QStringList names;
        for (auto* row : rows(page))
            names << row->findChild<QLabel*>("deckMenuName")->text();
        return names;
    }
    // Returns the first shown row whose label matches, or nullptr when none does.
    static LxResourceDeckMenuWidget* rowNamed(QWidget* page, const QString& name)
    {
        for (auto* row : rows(page))
            if (row->findChild<QLabel*>("deckMenuName")->text() == name)
                return row;
        return nullptr;
    }

};

TEST_F(EditorPickersTest, DeckTreeOpensAndClosesInNaturalOrderAndHandsBackTheTappedDeck)
{
    QVariantMap chosen;
    // The input is unsorted: "B" gets id 100, "A::2" gets 101, "A" 102, "A::10" 103 and "A::2::x"
    // 104.
    auto* picker = new LxSelectDecksWidget(decks({ "B", "A::2", "A", "A::10", "A::2::x" }), 0, std::nullopt,
        [&](const QVariantMap& deck) { chosen = deck; });
    app().routerPush(navigator, picker);
    // Only top-level decks show at first, ordered by name.
    EXPECT_EQ(rowNames(picker), (QStringList { "A", "B" }));

    struct Step
    {
        QString arrow;
        QStringList shown;
    };
    // Each step taps one row's arrow and expects the shown list. Children sort naturally, so
    // "A::2" comes before "A::10". In the last step, collapsing "A" also hides the child of the
    // open "A::2".
    for (const Step& step : QList<Step> { { "A", { "A", "A::2", "A::10", "B" } },
             { "A::2", { "A", "A::2", "A::2::x", "A::10", "B" } }, { "A", { "A", "B" } } }) {
        auto* row = rowNamed(picker, step.arrow);
        ASSERT_NE(row, nullptr) << step.arrow.toStdString();
        QTest::mouseClick(row->arrow(), Qt::LeftButton);
        ASSERT_TRUE(testsupport::waitUntil([&] { return rowNames(picker) == step.shown; }))
            << rowNames(picker).join(",").toStdString();
    }
    // After the final step, "A" is collapsed and its arrow reports it.
    EXPECT_TRUE(rowNamed(picker, "A")->arrow()->property("expanded").toBool() == false);
    // The two checked depths differ by 10: depth 2 gives 12 and depth 3 gives 22.
    EXPECT_EQ(LxResourceDeckMenuWidget::indentFor(2), 12);
    EXPECT_EQ(LxResourceDeckMenuWidget::indentFor(3), 22);

    QPointer<LxSelectDecksWidget> alive(picker);
    auto* b = rowNamed(picker, "B");
    // The tap lands near the row's right edge, away from its arrow, so it selects the deck instead
    // of toggling it.
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(b->width() - 20, b->height() / 2));
    EXPECT_EQ(chosen.value("name").toString(), "B");
    // "B" came first in the input, so it carries id 100.
    EXPECT_EQ(chosen.value("id").toLongLong(), 100);
    // After a choice the picker is either deleted or no longer on top of the navigator.
    ASSERT_TRUE(testsupport::waitUntil([&] { return alive.isNull() || navigator->top() != alive; }));
}

TEST_F(EditorPickersTest, ASubDeckIsCreatedUnderTheGivenParentOrAtTheTopAfterClearingIt)
{
    QVariantList all;
    // The picker starts from the collection's real decks, and the first record serves as the
    // parent.
    const OJson records = colMember("decks");
    for (auto it = records.begin(); it != records.end(); ++it)
        all.append(OrderedJson::toVariant(it.value()));
    const QVariantMap parent = all.first().toMap();
    const QString parentName = parent["name"].toString();
    auto* picker = new LxSelectDecksWidget(all, 0, parent, [](const QVariantMap&) {});
    app().routerPush(navigator, picker);

    // Opens the sub-deck dialog, optionally clears the parent, types a name, confirms, and waits
    // until the dialog is gone. An ASSERT failing in here returns only from the lambda.
    auto create = [&](const QString& name, bool clearParent) {
        QPointer<OverlayRoute> route = picker->creatSubDecks();
        ASSERT_TRUE(route);
        auto* shownParent = route->findChild<QLabel*>("subDeckParent");
        EXPECT_EQ(shownParent->text(), parentName);
        if (clearParent) {
            QTest::mouseClick(route->findChild<QPushButton*>("subDeckClearParent"), Qt::LeftButton);
            EXPECT_EQ(shownParent->text(), "无");
        }
        route->findChild<QLineEdit*>("subDeckName")->setText(name);
        QTest::mouseClick(route->findChild<QPushButton*>("confirmOk"), Qt::LeftButton);
        ASSERT_TRUE(testsupport::waitUntil([&] { return route.isNull(); }));
    };
    create("Child", false);
    QStringList names;
    const OJson after = colMember("decks");
    for (auto it = after.begin(); it != after.end(); ++it)
        names << QString::fromStdString(it.value()["name"].get<std::string>());
    // A sub-deck is stored under its full path, joined to the parent with "::".
    EXPECT_TRUE(names.contains(parentName + "::Child")) << names.join(",").toStdString();
    // The tree collapsed to its top level and holds the new deck once its parent opens.
    EXPECT_FALSE(rowNames(picker).contains(parentName + "::Child"));
    QTest::mouseClick(rowNamed(picker, parentName)->arrow(), Qt::LeftButton);
    ASSERT_TRUE(testsupport::waitUntil([&] { return rowNames(picker).contains(parentName + "::Child"); }));

    // With the parent cleared, the new deck is created at the top level.
    create("Top", true);
    QPointer<OverlayRoute> again = picker->creatSubDecks();
    // The cleared parent carries over to later dialogs from the same picker.
    EXPECT_EQ(again->findChild<QLabel*>("subDeckParent")->text(), "无"); // stays cleared while the page lives
    QTest::mouseClick(again->findChild<QPushButton*>("confirmCancel"), Qt::LeftButton);
    // Cancel closes the dialog without changes, and the earlier "Top" is listed among the
    // top-level rows.
    EXPECT_TRUE(rowNames(picker).contains("Top"));

    // A taken name adds nothing, and the picker says nothing.
    testsupport::LogCapture log;
    const QStringList before = rowNames(picker);
    // Confirming a name already taken closes the dialog with no new row and no toast.
    QPointer<OverlayRoute> taken = picker->creatSubDecks();
    taken->findChild<QLineEdit*>("subDeckName")->setText("Top");
    QTest::mouseClick(taken->findChild<QPushButton*>("confirmOk"), Qt::LeftButton);
    ASSERT_TRUE(testsupport::waitUntil([&] { return taken.isNull(); }));
    EXPECT_TRUE(log.toasts().isEmpty());
    EXPECT_EQ(rowNames(picker), before);
}

TEST_F(EditorPickersTest, NoteTypeGridColumnsFollowTheWidth)
{
    // The id passed is the first of the five built-in type ids checked in the last test.
    auto* picker = new LxSelectModelWidget(1000000000000LL, [](const QVariantMap&) {});
    app().routerPush(navigator, picker);
    struct Case
    {
        int width;
        int columns;
    };
    // The widths are not in ascending order, so the column count must follow shrinking as well as
    // growing.
    for (const Case& c : QList<Case> { { 400, 2 }, { 800, 5 }, { 500, 3 } }) {
        picker->resize(c.width, 600);
        EXPECT_EQ(picker->columnCount(), c.columns) << c.width;
    }
    // A fresh collection gives five built-in tiles and no other types.
    EXPECT_EQ(picker->findChildren<QPushButton*>("modelTile").size(), 5);
    EXPECT_TRUE(picker->otherTypes().isEmpty());
}

TEST_F(EditorPickersTest, ACustomTypeInUseIsDeletedAfterTheCountIsShown)
{
    OJson models = colMember("models");
    // Copies one built-in type's JSON under two new ids and names, so that two custom types exist.
    for (const auto& [id, name] : QList<QPair<qint64, QString>> { { 20, "Vocabulary" }, { 30, "Grammar" } }) {
        OJson type = models["1000000000000"];
        type["id"] = id;
        type["name"] = name.toStdString();
        models[QString::number(id).toStdString()] = type;
    }
    // The edited models JSON is written back to the col row so the picker reads it.
    db().update("col", { { "models", OrderedJson::dump(models) } }, "id = 1");
    const qint64 nid = db().newId("notes");
    // One note uses type 20, so the delete confirmation should report a count of 1.
    db().insert("notes",
        { { "id", nid }, { "guid", db().newGuid() }, { "mid", 20 }, { "mod", 0 }, { "usn", 0 }, { "tags", "" },
            { "flds", "a\x1f" "b" }, { "sfld", "a" }, { "csum", 0 }, { "flags", 0 }, { "data", "" } });

    QVariantMap chosen;
    // Type 20 is passed as the current type, and its row is expected to show the tick button.
    auto* picker = new LxSelectModelWidget(20, [&](const QVariantMap& type) { chosen = type; });
    app().routerPush(navigator, picker);
    ASSERT_EQ(picker->otherTypes().size(), 2);
    QWidget* row = nullptr;
    for (QWidget* candidate : picker->findChildren<QWidget*>("otherTypeRow"))
        if (candidate->property("modelId").toLongLong() == 20)
            row = candidate;
    ASSERT_NE(row, nullptr);
    EXPECT_NE(row->findChild<QPushButton*>("typeTick"), nullptr);
    // A context-menu event on the row reveals its delete button.
    QContextMenuEvent reveal(QContextMenuEvent::Mouse, QPoint(10, 10), row->mapToGlobal(QPoint(10, 10)));
    QCoreApplication::sendEvent(row, &reveal);
    auto* remove = row->findChild<QPushButton*>("deleteType");
    ASSERT_TRUE(remove->isVisible());
    QTest::mouseClick(remove, Qt::LeftButton);
    auto* dialog = window.findChild<OverlayRoute*>();
    ASSERT_NE(dialog, nullptr);
    const QString content = dialog->findChild<QLabel*>("confirmContent")->text();
    EXPECT_TRUE(content.contains("1")) << content.toStdString();
    // The title is built from the translated word and the type's name.
    EXPECT_EQ(dialog->findChild<QLabel*>("confirmTitle")->text(), changeLangeString("删除") + " Vocabulary ?");
    QTest::mouseClick(dialog->findChild<QPushButton*>("confirmOk"), Qt::LeftButton);
    // The delete takes effect once the custom list drops from two entries to one.
    ASSERT_TRUE(testsupport::waitUntil([&] { return picker->otherTypes().size() == 1; }));

    const OJson after = colMember("models");
    EXPECT_FALSE(after.contains("20"));
    EXPECT_TRUE(after.contains("30"));
    // All five built-in types remain in the models JSON.
    for (const char* id : { "1000000000000", "1000000000001", "1000000000002", "1000000000003", "1000000000004" })
        EXPECT_TRUE(after.contains(id)) << id;
    // The note that used the deleted type is still in the table.
    EXPECT_EQ(db().count("notes", "id = ?", { nid }), 1);
    // Deleting a type never calls the selection callback.
    EXPECT_TRUE(chosen.isEmpty());
}

}
