/*
 * Drives the card editor end to end against a test database. Each test seeds notes and cards with
 * direct inserts, pushes an LxCreatCardsWidget onto the navigator, talks to its web page through
 * runJavaScript, and then checks the rows that a save wrote. The fixture's two signal spies are
 * recreated by every open(), so counts such as infoSpy->count() >= 2 always refer to the editor
 * opened last. open() must come before typeInto and waitSaved, because both rely on the page
 * already holding its fields and on saveSpy existing. All waits poll with a sixty-second limit.
 */
#include "App.h"
#include "common/Global.h"
#include "common/Preferences.h"
#include "common/OrderedJson.h"
#include "common/ServiceConfig.h"
#include "common/Translations.h"
#include "component/CardWebPage.h"
#include "component/Navigator.h"
#include "component/OverlayRoute.h"
#include "page/edit/LxCreatCardsWidget.h"
#include "service/collection/DbService.h"
#include "support/LogCapture.h"
#include "support/NavigatorTest.h"
#include "support/QtWait.h"
#include "support/TestEnvironment.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <gtest/gtest.h>

namespace card_editor_test {

namespace {

// Separator between fields in the notes' flds column: tests join their expected field lists with
// it and split stored values on it.
const QString kSep(QChar(0x1f));

// Fixture on top of NavigatorTest that reads rows back from db() and the collection's JSON
// members, inserts fixture notes, and keeps per-editor state (a callback count and two spies) for
// the tests to inspect.
class CardEditorTest : public testsupport::NavigatorTest
{
protected:
    // Both row readers return an empty map when no row has the id, so comparing against a missing
    // row fails instead of dereferencing an empty optional.
    QVariantMap noteRow(qint64 id) { return db().queryOne("notes", "id = ?", { id }).value_or(QVariantMap()); }
    QVariantMap cardRow(qint64 id) { return db().queryOne("cards", "id = ?", { id }).value_or(QVariantMap()); }
    // Returns the row with the largest id, which the tests take as the note a save just created;
    // returns nullopt when the table is empty.
    std::optional<QVariantMap> lastNote()
    {
        const auto rows = db().rawQuery("SELECT * FROM notes ORDER BY id DESC LIMIT 1");
        return rows.isEmpty() ? std::nullopt : std::optional<QVariantMap>(rows.first());
    }
    // Reads a note type (models) or deck (decks) record by its string key from the collection and
    // converts it to the QVariantMap form the editor takes.
    QVariantMap model(const char* id) { return OrderedJson::toVariant(colMember("models")[id]).toMap(); }
    QVariantMap deck(const char* id) { return OrderedJson::toVariant(colMember("decks")[id]).toMap(); }

    // Inserts one note and one card for it directly, without the editor, and returns the card id;
    // callers reach the note through the card's nid. The fixed values (mod 5, usn 3, csum 77,
    // review state) give later checks known values to compare, so they can tell whether a save
    // left columns alone.
    qint64 addNote(const QString& flds, const QString& tags, qint64 mid = 1000000000000LL, qint64 did = 1)
    {
        const qint64 nid = db().newId("notes");
        db().insert("notes",
            { { "id", nid }, { "guid", db().newGuid() }, { "mid", mid }, { "mod", 5 }, { "usn", 3 }, { "tags", tags },
                { "flds", flds }, { "sfld", "s" }, { "csum", 77 }, { "flags", 0 }, { "data", "" } });
        const qint64 cid = db().newId("cards");
        db().insert("cards",
            { { "id", cid }, { "nid", nid }, { "did", did }, { "ord", 0 }, { "mod", 5 }, { "usn", 3 }, { "type", 2 },
                { "queue", 2 }, { "due", 9 }, { "ivl", 4 }, { "factor", 2500 }, { "reps", 6 }, { "lapses", 1 },
                { "left", 0 }, { "odue", 0 }, { "odid", 0 }, { "flags", 0 }, { "data", "" } });
        return cid;
    }

    // Opens the editor and waits until its page holds the fields.
    LxCreatCardsWidget* open(std::optional<QVariantMap> deckMap, std::optional<QVariantMap> cardMap)
    {
        // The completion callback only counts calls; the tests expect one call per successful
        // save.
        auto* editor = new LxCreatCardsWidget(std::move(deckMap), std::move(cardMap), [this] { ++callbacks; });
        // The spies are made before the push so the first editorInfoSent, which marks the page
        // holding its fields, cannot be missed. Replacing them drops any counts left from an
        // earlier editor.
        infoSpy = std::make_unique<QSignalSpy>(editor, &LxCreatCardsWidget::editorInfoSent);
        saveSpy = std::make_unique<QSignalSpy>(editor, &LxCreatCardsWidget::saveFinished);
        app().routerPush(navigator, editor);
        // EXPECT rather than ASSERT, because gtest's ASSERT cannot be used in a function that
        // returns a value. On timeout the editor is still returned, and the later checks fail.
        EXPECT_TRUE(testsupport::waitUntil([&] { return infoSpy->count() >= 1; }, 60000));
        return editor;
    }

    // Turns runJavaScript's asynchronous callback into a return value by waiting until the
    // callback has stored its result. After sixty seconds without an answer it returns a marker
    // string, which compares unequal to any value a test expects.
    static QVariant js(LxCreatCardsWidget* editor, const QString& script)
    {
        std::optional<QVariant> result;
        editor->webView()->page()->runJavaScript(script, [&result](const QVariant& value) { result = value; });
        if (!testsupport::waitUntil([&] { return result.has_value(); }, 60000))
            return QStringLiteral("<no answer>");
        return *result;
    }

    // Types into field i as the user would: focus, select all, then the editing command.
    static void typeInto(LxCreatCardsWidget* editor, int i, const QString& command, const QString& value)
    {
        // The command and value go through OrderedJson::dump so they reach the page as quoted
        // JavaScript string literals, with any quotes in the value escaped. Selecting all first
        // makes the command replace the field's whole content: insertText 'new' over 'old' leaves
        // just 'new'.
        const QString script = QStringLiteral(
            "(function(){var f=document.querySelectorAll('.lx-field-body')[%1];f.focus();"
            "document.execCommand('selectAll');document.execCommand(%2,false,%3);return f.innerHTML;})()")
                                   .arg(i)
                                   .arg(OrderedJson::dump(command.toStdString()), OrderedJson::dump(value.toStdString()));
        // The innerHTML the script returns is dropped; tests read fields back on their own.
        js(editor, script);
    }

    // The count is cumulative for the current editor, so a second save is awaited with 2.
    bool waitSaved(int count = 1)
    {
        return testsupport::waitUntil([&] { return saveSpy->count() >= count; }, 60000);
    }

    // Incremented by the callback given to every editor and never reset, so it sums over all the
    // editors opened in one test.
    int callbacks = 0;
    // Receives one emission each time the page is handed fields: at open, after a create-mode
    // save, and after each note-type change.
    std::unique_ptr<QSignalSpy> infoSpy;
    std::unique_ptr<QSignalSpy> saveSpy;
};

TEST_F(CardEditorTest, ANewNoteIsHandedEmptyFieldsAndSavedFromWhatWasTyped)
{
    const QVariantMap basic = model("1000000000000");
    LxCreatCardsWidget* editor = open(std::nullopt, std::nullopt);
    const QVariantMap handed = editor->lastPageParameters();
    EXPECT_EQ(handed["tplId"].toLongLong(), basic["id"].toLongLong());
    EXPECT_EQ(handed["tplName"].toString(), basic["name"].toString());
    QVariantList fields;
    // Expected hand-off: every field of the type with an empty value and the type's own
    // placeholder, or the default placeholder text when the field has none.
    for (const QVariant& field : basic["flds"].toList()) {
        const QVariantMap f = field.toMap();
        fields.append(QVariantMap { { "name", f["name"] }, { "value", "" },
            { "placeholder", f.contains("placeholder") ? f["placeholder"].toString() : QString("请输入内容") } });
    }
    EXPECT_EQ(handed["data"].toList(), fields);
    EXPECT_EQ(js(editor, "document.querySelectorAll('.lx-field-body').length").toInt(), fields.size());

    // Field 0 gets markup and a cloze that must reach flds verbatim; field 1 gets plain text.
    typeInto(editor, 0, "insertHTML", "<b>bold</b> and {{c1::cloze}}");
    typeInto(editor, 1, "insertText", "answer");
    const qint64 notesBefore = db().count("notes");
    // The save button is found by its object name and clicked, taking the same path as a user.
    QTest::mouseClick(editor->findChild<QPushButton*>("editorSave"), Qt::LeftButton);
    ASSERT_TRUE(waitSaved());
    // saveFinished's first argument reports success.
    EXPECT_TRUE(saveSpy->at(0).at(0).toBool());
    ASSERT_EQ(db().count("notes"), notesBefore + 1);

    const auto note = lastNote();
    ASSERT_TRUE(note);
    // Fields are joined in order with the separator, and the HTML is kept exactly as typed.
    EXPECT_EQ(note->value("flds").toString(), "<b>bold</b> and {{c1::cloze}}" + kSep + "answer");
    // sfld is the first field without tags: '<b>bold</b> and {{c1::cloze}}' becomes 'bold and
    // {{c1::cloze}}', with the cloze markers kept.
    EXPECT_EQ(note->value("sfld").toString(), "bold and {{c1::cloze}}");
    EXPECT_EQ(note->value("mid").toLongLong(), basic["id"].toLongLong());
    EXPECT_EQ(note->value("tags").toString(), "");
    const auto card = db().queryOne("cards", "nid = ?", { note->value("id") });
    ASSERT_TRUE(card);
    // With no deck given, the card goes into the first deck of the collection's decks object.
    EXPECT_EQ(card->value("did").toLongLong(), colMember("decks").begin().value()["id"].get<qint64>());
    EXPECT_GT(card->value("id").toLongLong(), note->value("id").toLongLong());

    // Create mode stays open and starts again with empty fields.
    ASSERT_TRUE(testsupport::waitUntil([&] { return infoSpy->count() >= 2; }, 60000));
    EXPECT_EQ(js(editor, "document.querySelectorAll('.lx-field-body')[0].innerHTML").toString(), "");
    EXPECT_EQ(navigator->top(), editor);
    EXPECT_EQ(callbacks, 1);
    // A successful save also sets the syncStates preference.
    EXPECT_EQ(AppCore::instance().sp().getBool("syncStates"), true);
}

TEST_F(CardEditorTest, TheShortcutsMakeAClozeAndSave)
{
    LxCreatCardsWidget* editor = open(std::nullopt, std::nullopt);
    // After this, field 0's first text node reads 'capital Paris', so offsets 8 to 13 in the range
    // set below select exactly 'Paris'.
    typeInto(editor, 0, "insertText", "capital Paris");
    // Select "Paris" and press Ctrl+W in the page, then Ctrl+S.
    js(editor, "(function(){var f=document.querySelectorAll('.lx-field-body')[0];var t=f.firstChild;"
               "var r=document.createRange();r.setStart(t,8);r.setEnd(t,13);var s=getSelection();"
               "s.removeAllRanges();s.addRange(r);return true;})()");
    // QTest key events are sent to the view's focus proxy, the child widget that receives input
    // for the page.
    QWidget* surface = editor->webView()->focusProxy();
    ASSERT_NE(surface, nullptr);
    // Keys reach the page only once its view has the focus and the page knows it.
    editor->window()->activateWindow();
    surface->setFocus();
    // Both sides are polled: the widget must hold Qt focus, and the page must report focus with
    // the selection still on 'Paris'; otherwise Ctrl+W would have nothing to act on.
    ASSERT_TRUE(testsupport::waitUntil(
        [&] {
            return surface->hasFocus()
                && js(editor, "document.hasFocus() && String(getSelection()) === 'Paris'").toBool();
        },
        60000));
    // Ctrl+W wraps the selection as cloze 1.
    QTest::keyClick(surface, Qt::Key_W, Qt::ControlModifier);
    ASSERT_TRUE(testsupport::waitUntil(
        [&] { return js(editor, "document.querySelectorAll('.lx-field-body')[0].innerHTML").toString()
                         == "capital {{c1::Paris}}"; },
        60000));
    const qint64 notesBefore = db().count("notes");
    // Ctrl+S saves in the same way as the button.
    QTest::keyClick(surface, Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(waitSaved());
    EXPECT_EQ(db().count("notes"), notesBefore + 1);
    const auto note = lastNote();
    // Field 1 was left empty, so flds ends with the separator and nothing after it.
    EXPECT_EQ(note->value("flds").toString(), "capital {{c1::Paris}}" + kSep);
}

TEST_F(CardEditorTest, AnUntouchedImportedNoteIsSavedByteIdentical)
{
    // Markup whose exact bytes could easily change on a round trip through a page: attributes, a
    // table, a self-closed br, entities, a sound tag, a cloze hint and inline styles. A save with
    // nothing typed must store all of it unchanged.
    const QStringList fields {
        R"(<div class="x">front <font color="#ff0000">red</font></div><table><tr><td>1</td><td>2</td></tr></table>)",
        R"(<img src="a b.png"> [sound:x.mp3] {{c1::y::hint}}<br/>&#39;quoted&#39; &amp; <span style="color: red">s</span>)",
    };
    // Tags are stored with :: between them and come back from the editor as a list.
    const qint64 cardId = addNote(fields.join(kSep), "imported::tag");
    const QVariantMap card = cardRow(cardId);
    const qint64 noteId = card["nid"].toLongLong();
    const QVariantMap noteBefore = noteRow(noteId);
    const QVariantMap cardBefore = cardRow(cardId);

    // QPointer, because in edit mode the editor is deleted after saving.
    QPointer<LxCreatCardsWidget> editor = open(deck("1"), card);
    const QVariantList handed = editor->lastPageParameters()["data"].toList();
    ASSERT_EQ(handed.size(), 2);
    EXPECT_EQ(handed[0].toMap()["value"].toString(), fields[0]);
    EXPECT_EQ(handed[1].toMap()["value"].toString(), fields[1]);
    EXPECT_EQ(editor->tagList(), (QStringList { "imported", "tag" }));

    // Called directly, without touching the page, so the fields are exactly those handed in.
    editor->saveBtnDidClicked();
    // Edit mode closes after the save and tells the opener.
    ASSERT_TRUE(testsupport::waitUntil([&] { return editor.isNull() || navigator->top() != editor; }, 60000));
    EXPECT_EQ(callbacks, 1);
    const QVariantMap noteAfter = noteRow(noteId);
    EXPECT_EQ(noteAfter["flds"].toString(), fields.join(kSep));
    EXPECT_EQ(noteAfter["tags"].toString(), "imported::tag");
    // Identity and bookkeeping columns must come through unchanged; mod and sfld are not compared.
    for (const char* column : { "id", "guid", "mid", "usn", "csum", "flags", "data" })
        EXPECT_EQ(noteAfter[column], noteBefore[column]) << column;
    // The card row must be identical apart from mod: copying the new mod into the expected row
    // makes the comparison cover every other column.
    QVariantMap expectedCard = cardBefore;
    expectedCard["mod"] = cardRow(cardId)["mod"];
    EXPECT_EQ(cardRow(cardId), expectedCard);
}

TEST_F(CardEditorTest, GoingBackWithTypedChangesAsksFirst)
{
    // Nothing typed: back leaves at once, by the arrow or by Esc.
    for (const bool byEsc : { false, true }) {
        QPointer<LxCreatCardsWidget> editor = open(std::nullopt, std::nullopt);
        // Escape is sent to the editor widget, not to the page.
        if (byEsc)
            QTest::keyClick(editor, Qt::Key_Escape);
        else
            QTest::mouseClick(editor->findChild<QPushButton*>("editorBack"), Qt::LeftButton);
        EXPECT_TRUE(testsupport::waitUntil([&] { return editor.isNull(); }, 60000)) << byEsc;
    }

    // For each button of the leave question: whether the editor closes, and whether a note is
    // written.
    const struct {
        const char* button;
        bool leaves;
        bool stored;
    } answers[] = {
        { "leaveCancel", false, false },
        { "leaveDiscard", true, false },
        { "leaveSave", true, true },
    };
    for (const auto& answer : answers) {
        SCOPED_TRACE(answer.button);
        const qint64 notesBefore = db().count("notes");
        QPointer<LxCreatCardsWidget> editor = open(std::nullopt, std::nullopt);
        typeInto(editor, 0, "insertText", "typed");
        // With typed text, Escape raises the question instead of closing.
        QTest::keyClick(editor, Qt::Key_Escape);
        ASSERT_TRUE(testsupport::waitUntil([&] { return editor->leaveQuestion() != nullptr; }, 60000));
        EXPECT_EQ(navigator->top(), editor.data()) << "nothing is thrown away before the answer";
        QTest::mouseClick(editor->leaveQuestion()->findChild<QPushButton*>(answer.button), Qt::LeftButton);
        if (answer.leaves) {
            EXPECT_TRUE(testsupport::waitUntil([&] { return editor.isNull(); }, 60000));
        } else {
            EXPECT_TRUE(testsupport::waitUntil([&] { return editor->leaveQuestion() == nullptr; }, 60000));
        }
        EXPECT_EQ(db().count("notes"), notesBefore + (answer.stored ? 1 : 0));
        if (answer.stored) {
            // startsWith, because the separator and the empty field 1 follow the typed text.
            EXPECT_TRUE(lastNote()->value("flds").toString().startsWith("typed"));
        }
        // Only the cancel case gets here, since the other two answers destroy the editor.
        if (editor) {
            // Still open with the text: Esc on the question is its 取消, then the way out.
            QTest::keyClick(editor, Qt::Key_Escape);
            ASSERT_TRUE(testsupport::waitUntil([&] { return editor->leaveQuestion() != nullptr; }, 60000));
            QTest::keyClick(editor->leaveQuestion(), Qt::Key_Escape);
            ASSERT_TRUE(testsupport::waitUntil([&] { return editor->leaveQuestion() == nullptr; }, 60000));
            EXPECT_EQ(navigator->top(), editor.data());
            editor->close();
        }
    }
}

TEST_F(CardEditorTest, AnEditWritesTheChangedFieldAndMovesTheCardToTheChosenDeck)
{
    // Field 1 holds markup that must survive untouched while field 0 is replaced.
    const qint64 cardId = addNote("old" + kSep + "<i>keep</i>", "");
    const QVariantMap card = cardRow(cardId);
    LxCreatCardsWidget* editor = open(deck("1"), card);
    typeInto(editor, 0, "insertText", "new");
    QVariantMap other = deck("1");
    other["id"] = 4242;
    // Adds a second deck by copying deck 1's record under id 4242 and the name Other, then writes
    // the whole decks object back to the col row so the save can find that deck.
    OJson decks = colMember("decks");
    OJson record = decks["1"];
    record["id"] = 4242;
    record["name"] = "Other";
    decks["4242"] = record;
    db().update("col", { { "decks", OrderedJson::dump(decks) } }, "id = 1");
    // The chosen deck is handed to the editor directly, and its displayed name follows the record.
    editor->setCurrentDeck(OrderedJson::toVariant(record).toMap());
    EXPECT_EQ(editor->showDeckName(), "Other");
    editor->saveBtnDidClicked();
    ASSERT_TRUE(waitSaved());
    EXPECT_EQ(noteRow(card["nid"].toLongLong())["flds"].toString(), "new" + kSep + "<i>keep</i>");
    // sfld follows the new first field.
    EXPECT_EQ(noteRow(card["nid"].toLongLong())["sfld"].toString(), "new");
    // The existing card row's did now names the chosen deck.
    EXPECT_EQ(cardRow(cardId)["did"].toLongLong(), 4242);
}

TEST_F(CardEditorTest, TheChoiceTypeStoresItsOptionsAsPlainText)
{
    // The second choice type, as a collection that has it holds it: its "options" field is stored as text.
    QVariantMap choice = model("1000000000003");
    // Registers a copy of that type under a new id with its second field renamed 'options', then
    // writes the models JSON back so the editor can resolve the type.
    choice["id"] = 1701364758755LL;
    QVariantList named = choice["flds"].toList();
    QVariantMap second = named[1].toMap();
    second["name"] = "options";
    named[1] = second;
    choice["flds"] = named;
    OJson models = colMember("models");
    models["1701364758755"] = OrderedJson::fromVariant(choice);
    db().update("col", { { "models", OrderedJson::dump(models) } }, "id = 1");
    LxCreatCardsWidget* editor = open(std::nullopt, std::nullopt);
    // Switching the type after opening refills the page, so a second editorInfoSent is awaited.
    editor->setCurrentModel(choice);
    ASSERT_TRUE(testsupport::waitUntil([&] { return infoSpy->count() >= 2; }, 60000));
    EXPECT_EQ(editor->lastPageParameters()["tplId"].toLongLong(), 1701364758755LL);
    const QVariantList names = choice["flds"].toList();
    int options = -1;
    // Each field gets distinct bold markup (f0, f1, ...) so fields can be told apart; the options
    // field is then overwritten.
    for (int i = 0; i < names.size(); ++i) {
        if (names[i].toMap()["name"].toString() == "options")
            options = i;
        typeInto(editor, i, "insertHTML", QStringLiteral("<b>f%1</b>").arg(i));
    }
    ASSERT_GE(options, 0);
    // Two block lines: stored as plain text, the tags go and the contents join, giving 'AB'.
    typeInto(editor, options, "insertHTML", "<div>A</div><div>B</div>");
    editor->saveBtnDidClicked();
    ASSERT_TRUE(waitSaved());
    const auto note = lastNote();
    const QStringList stored = note->value("flds").toString().split(kSep);
    ASSERT_EQ(stored.size(), names.size());
    EXPECT_EQ(stored[options], "AB");
    // The first field that is not options keeps its markup: with options at index 1, field 0 must
    // read '<b>f0</b>'.
    EXPECT_EQ(stored[options == 0 ? 1 : 0], QStringLiteral("<b>f%1</b>").arg(options == 0 ? 1 : 0));
    EXPECT_EQ(note->value("mid").toLongLong(), 1701364758755LL);
}

TEST_F(CardEditorTest, AnUnreadablePageAnswerIsAnErrorAndTwoSavesAtOnceSaveOnce)
{
    LxCreatCardsWidget* editor = open(std::nullopt, std::nullopt);
    const qint64 notesBefore = db().count("notes");
    // Captures log output so the error text can be checked.
    testsupport::LogCapture log;
    // Replaces onSavedH5 in the page with a function returning a number, an answer the editor
    // cannot read as the JSON string it expects.
    js(editor, "window.onSavedH5 = function () { return 42; }; true;");
    editor->saveBtnDidClicked();
    ASSERT_TRUE(waitSaved());
    EXPECT_FALSE(saveSpy->at(0).at(0).toBool());
    // The failure is reported through the translated error text.
    EXPECT_TRUE(log.contains(changeLangeString("保存失败")));
    EXPECT_EQ(db().count("notes"), notesBefore);

    // A well-formed answer: a JSON string whose message.data lists name/value pairs for the
    // fields.
    js(editor, "window.onSavedH5 = function () { return JSON.stringify({message: {data: "
               "[{name: 'a', value: 'q'}, {name: 'b', value: ''}]}}); }; true;");
    // Three save requests in a row, two direct and one by click, while the first may still be
    // running.
    editor->saveBtnDidClicked();
    editor->saveBtnDidClicked();
    QTest::mouseClick(editor->findChild<QPushButton*>("editorSave"), Qt::LeftButton);
    // The second saveFinished belongs to this batch. waitForQueued then lets any late queued
    // emissions arrive, so the count check below would catch a third.
    ASSERT_TRUE(waitSaved(2));
    ASSERT_TRUE(testsupport::waitForQueued());
    EXPECT_EQ(saveSpy->count(), 2);
    // The three requests write exactly one note.
    EXPECT_EQ(db().count("notes"), notesBefore + 1);
}

TEST_F(CardEditorTest, ThePageKeepsToItsBundleAndRunsNoScriptOfTheFields)
{
    // Field content that would set window.ran if element handlers or javascript: links ran; its
    // value (1 or 2) shows which one ran.
    const qint64 cardId = addNote(R"(<img src="missing.png" onerror="window.ran = 1">)" + kSep
            + R"(<a href="javascript:window.ran = 2">x</a>)",
        "");
    LxCreatCardsWidget* editor = open(deck("1"), cardRow(cardId));
    // The page carries its own Content-Security-Policy meta tag, which must restrict scripts to
    // the page's own origin.
    const QString policy
        = js(editor, "document.querySelector('meta[http-equiv=\"Content-Security-Policy\"]').content").toString();
    EXPECT_TRUE(policy.contains("script-src 'self';")) << policy.toStdString();
    // The image's error handler was refused by the policy: the error event is seen, nothing ran.
    EXPECT_TRUE(testsupport::waitUntil(
        [&] { return js(editor, "document.querySelector('.lx-field-body img').complete").toBool(); }, 60000));
    // undefined means that neither the onerror handler nor the link set window.ran.
    EXPECT_EQ(js(editor, "String(window.ran)").toString(), "undefined");

    // The page is a CardWebPage, whose refused signal reports the navigations it blocks.
    auto* page = qobject_cast<CardWebPage*>(editor->webView()->page());
    ASSERT_NE(page, nullptr);
    QSignalSpy refused(page, &CardWebPage::refused);
    // A navigation to an outside site must be refused, and the page must keep its fields.
    js(editor, "location.href = 'https://example.com/'; true;");
    ASSERT_TRUE(testsupport::waitUntil([&] { return refused.count() >= 1; }, 60000));
    EXPECT_EQ(refused.at(0).at(0).toUrl().host(), "example.com");
    // Still two fields, so the page was not replaced.
    EXPECT_EQ(js(editor, "document.querySelectorAll('.lx-field-body').length").toInt(), 2);
}

TEST_F(CardEditorTest, TheWebEditingHintNamesTheSiteUntilItIsClosedForGood)
{
    Preferences& sp = AppCore::instance().sp();
    // Configured web editor URL paired with the site the hint shows: a trailing slash is dropped,
    // and a value that is not https falls back to the default.
    const struct {
        const char* configured; // the preference's value, nullptr for none
        QString shown;
    } cases[] = {
        { nullptr, ServiceConfig::kDefaultWebEditorUrl },
        { "https://edit.example.org/", "https://edit.example.org" },
        { "http://edit.example.org/", ServiceConfig::kDefaultWebEditorUrl }, // not https: not used
    };
    // Each case sets or clears the preference, then opens a new editor and checks the hint it
    // shows.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.configured ? c.configured : "default");
        if (c.configured)
            sp.setString(ServiceConfig::kWebEditorUrlKey, c.configured);
        else
            sp.remove(ServiceConfig::kWebEditorUrlKey);
        QPointer<LxCreatCardsWidget> editor = open(std::nullopt, std::nullopt);
        // editorTipsShown stays false while the hint is visible and turns true only once the hint
        // is closed.
        ASSERT_NE(editor->editorTips(), nullptr);
        EXPECT_TRUE(editor->editorTips()->isVisible());
        EXPECT_FALSE(editor->editorTipsShown());
        auto* text = editor->editorTips()->findChild<QLabel*>("editorWebTipsText");
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->text(), changeLangeString("网页端编辑请访问") + " " + c.shown);
        // Above the tag row, in the tool area.
        EXPECT_LT(editor->editorTips()->mapTo(editor, QPoint()).y(), editor->tagRow()->mapTo(editor, QPoint()).y());
        // Each editor is closed without touching the hint, so the closed-for-good flag stays
        // unset.
        editor->close();
        ASSERT_TRUE(testsupport::waitUntil([&] { return editor.isNull(); }, 60000));
    }
    EXPECT_FALSE(sp.getBool("hasShowEditorTips").has_value()) << "opening alone stores nothing";

    QPointer<LxCreatCardsWidget> editor = open(std::nullopt, std::nullopt);
    // Closing the hint deletes it, sets the flag, and stores hasShowEditorTips.
    QTest::mouseClick(editor->editorTips()->findChild<QToolButton*>("editorWebTipsClose"), Qt::LeftButton);
    EXPECT_EQ(editor->editorTips(), nullptr);
    EXPECT_TRUE(editor->editorTipsShown());
    EXPECT_EQ(sp.getBool("hasShowEditorTips"), std::optional<bool>(true));
    // The label's removal is polled for, since it may come after the click returns.
    EXPECT_TRUE(testsupport::waitUntil([&] { return editor->findChild<QLabel*>("editorWebTipsText") == nullptr; }));
    editor->close();
    ASSERT_TRUE(testsupport::waitUntil([&] { return editor.isNull(); }, 60000));
    // A new editor reads the stored flag and creates no hint.
    editor = open(std::nullopt, std::nullopt);
    EXPECT_EQ(editor->editorTips(), nullptr) << "closed for good";
    EXPECT_TRUE(editor->editorTipsShown());
}

TEST_F(CardEditorTest, ANoteWhoseTypeIsGoneKeepsItsFieldsAndIsNotSavedUnderAnother)
{
    const QStringList stored { "front", "<b>back</b>", "third", "" };
    // The note's mid, 4242, names a type that is not among the collection's models.
    const qint64 cardId = addNote(stored.join(kSep), "kept", 4242);
    const QVariantMap card = cardRow(cardId);
    const qint64 noteId = card["nid"].toLongLong();
    const QVariantMap before = noteRow(noteId);
    LxCreatCardsWidget* editor = open(deck("1"), card);
    // The editor reports the absent type's id and still hands all four stored fields to the page
    // in order.
    EXPECT_EQ(editor->missingModelId(), 4242);
    const QVariantList handed = editor->lastPageParameters()["data"].toList();
    ASSERT_EQ(handed.size(), stored.size());
    for (int i = 0; i < stored.size(); ++i)
        EXPECT_EQ(handed[i].toMap()["value"].toString(), stored[i]) << i;
    // tplId stays the absent id, and the type label shows it inside the translated text.
    EXPECT_EQ(editor->lastPageParameters()["tplId"].toLongLong(), 4242);
    EXPECT_EQ(editor->findChild<QLabel*>("editorModelName")->text(), changeLangeString("模板不存在（%1）").arg(4242));

    // Saving is refused with the missing type named; nothing changes, the editor stays.
    testsupport::LogCapture log;
    typeInto(editor, 0, "insertText", "changed");
    editor->saveBtnDidClicked();
    ASSERT_TRUE(waitSaved());
    EXPECT_FALSE(saveSpy->at(0).at(0).toBool());
    EXPECT_TRUE(log.contains(changeLangeString("此笔记的模板（%1）已不存在，请先更换模板再保存").arg(4242)));
    // The whole row, mod included, is unchanged after the refused save.
    EXPECT_EQ(noteRow(noteId), before);
    EXPECT_EQ(navigator->top(), editor);

    // Another type is chosen: the typed fields go over by position and the note saves under it.
    editor->setCurrentModel(model("1000000000001"));
    ASSERT_TRUE(testsupport::waitUntil([&] { return infoSpy->count() >= 2; }, 60000));
    EXPECT_EQ(editor->missingModelId(), 0);
    // The guard is needed because a successful save in edit mode may delete the editor; the wait
    // accepts either outcome.
    QPointer<LxCreatCardsWidget> guard(editor);
    editor->saveBtnDidClicked();
    ASSERT_TRUE(testsupport::waitUntil([&] { return guard.isNull() || saveSpy->count() >= 2; }, 60000));
    const QVariantMap after = noteRow(noteId);
    EXPECT_EQ(after["mid"].toLongLong(), 1000000000001LL);
    // Fields carry over by position: the typed first field and the three stored ones, including
    // the empty fourth.
    EXPECT_EQ(after["flds"].toString(), (QStringList { "changed", "<b>back</b>", "third", "" }).join(kSep));
    EXPECT_EQ(after["tags"].toString(), "kept");
}

TEST_F(CardEditorTest, ChangingTheNoteTypeKeepsWhatWasTypedAndTheTags)
{
    const qint64 cardId = addNote("old" + kSep + "<i>keep</i>", "stored");
    const QVariantMap card = cardRow(cardId);
    QPointer<LxCreatCardsWidget> editor = open(deck("1"), card);
    typeInto(editor, 0, "insertText", "typed");
    // Tag changes stay in the editor until the save.
    editor->addTag("added");
    editor->removeTag("stored");
    // The new type has four fields: values carry over by position, and the extra fields start
    // empty.
    editor->setCurrentModel(model("1000000000004"));
    ASSERT_TRUE(testsupport::waitUntil([&] { return infoSpy->count() >= 2; }, 60000));
    QStringList handed;
    for (const QVariant& field : editor->lastPageParameters()["data"].toList())
        handed << field.toMap()["value"].toString();
    EXPECT_EQ(handed, (QStringList { "typed", "<i>keep</i>", "", "" }));
    // The page shows the carried value, not a blank field.
    EXPECT_EQ(js(editor, "document.querySelectorAll('.lx-field-body')[0].innerHTML").toString(), "typed");
    EXPECT_EQ(editor->tagList(), QStringList { "added" });

    // Back to a type with fewer fields: by position again, the rest is not kept.
    editor->setCurrentModel(model("1000000000000"));
    ASSERT_TRUE(testsupport::waitUntil([&] { return infoSpy->count() >= 3; }, 60000));
    handed.clear();
    for (const QVariant& field : editor->lastPageParameters()["data"].toList())
        handed << field.toMap()["value"].toString();
    EXPECT_EQ(handed, (QStringList { "typed", "<i>keep</i>" }));
    // The third and fourth values were dropped by the two-field type and do not come back when the
    // four-field type is chosen again.
    editor->setCurrentModel(model("1000000000004"));
    ASSERT_TRUE(testsupport::waitUntil([&] { return infoSpy->count() >= 4; }, 60000));

    // The page holds the carried text as its start; going back still asks before dropping it.
    QTest::keyClick(editor, Qt::Key_Escape);
    ASSERT_TRUE(testsupport::waitUntil([&] { return editor->leaveQuestion() != nullptr; }, 60000));
    QTest::mouseClick(editor->leaveQuestion()->findChild<QPushButton*>("leaveSave"), Qt::LeftButton);
    ASSERT_TRUE(testsupport::waitUntil([&] { return editor.isNull(); }, 60000));
    const QVariantMap note = noteRow(card["nid"].toLongLong());
    EXPECT_EQ(note["mid"].toLongLong(), 1000000000004LL);
    EXPECT_EQ(note["flds"].toString(), (QStringList { "typed", "<i>keep</i>", "", "" }).join(kSep));
    EXPECT_EQ(note["tags"].toString(), "added");

    // A new note: what was typed moves along too.
    editor = open(std::nullopt, std::nullopt);
    // Field 1 is typed while field 0 stays empty, which shows that carrying works by position
    // beyond the first field.
    typeInto(editor, 1, "insertText", "answer");
    editor->setCurrentModel(model("1000000000002"));
    ASSERT_TRUE(testsupport::waitUntil([&] { return infoSpy->count() >= 2; }, 60000));
    EXPECT_EQ(js(editor, "document.querySelectorAll('.lx-field-body')[1].innerHTML").toString(), "answer");
}

}

} // namespace card_editor_test
