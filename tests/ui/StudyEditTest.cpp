/*
 * Checks that E on the study page opens the shown card's note in the card editor, and that saving
 * there writes the note to the database and refreshes the card on the study page. The js() helper
 * turns the asynchronous runJavaScript callback into a blocking call by running the event loop
 * until a result arrives, so both web views can be polled and edited. The steps keep an order: the
 * card's text must be rendered before E is pressed, and the editor must have sent its info before
 * its field is edited.
 */
#include "StudyFixture.h"

#include "common/OrderedJson.h"
#include "component/CardView.h"
#include "component/CardWebPage.h"
#include "page/edit/LxCreatCardsWidget.h"

#include <QSignalSpy>
#include <QWebEngineView>

namespace study_edit_test {

namespace {

using StudyEditTest = StudyTest;

// Returns <no answer> after 60 seconds without a result, a value no check here matches, so a stuck
// page fails the wait instead of hanging the test.
QVariant js(QWebEnginePage* page, const QString& script)
{
    std::optional<QVariant> result;
    page->runJavaScript(script, [&result](const QVariant& value) { result = value; });
    if (!testsupport::waitUntil([&] { return result.has_value(); }, 60000))
        return QStringLiteral("<no answer>");
    return *result;
}

TEST_F(StudyEditTest, EOpensTheShownCardsNoteAndTheCardShowsTheSavedText)
{
    const qint64 id = addNew(deckId);
    // The front text checked below is q followed by the note id, so nid picks out this card's
    // content.
    const qint64 nid = card(id)["nid"].toLongLong();
    QPointer<LxStudyWidget> page = open(deckId);
    CardView* view = page->cardView();
    ASSERT_TRUE(testsupport::waitUntil(
        [&] { return js(view->page(), "document.getElementById('qa') ? document.getElementById('qa').innerText : ''")
                  .toString()
                  .contains(QStringLiteral("q%1").arg(nid)); },
        60000));

    tapKey(page, Qt::Key_E);
    // E pushes the editor onto the navigator, so it is taken from the top of the stack.
    QPointer<LxCreatCardsWidget> editor = qobject_cast<LxCreatCardsWidget*>(navigator->top());
    ASSERT_TRUE(editor);
    QSignalSpy info(editor, &LxCreatCardsWidget::editorInfoSent);
    // Once editorInfoSent has fired, lastPageParameters holds the note's fields; the first entry's
    // value is the front text.
    ASSERT_TRUE(testsupport::waitUntil([&] { return info.count() >= 1; }, 60000));
    EXPECT_EQ(editor->lastPageParameters()["data"].toList().value(0).toMap()["value"].toString(),
        QStringLiteral("q%1").arg(nid));

    // Replaces the first field's content through the editor page's DOM, as typing would, before
    // saving.
    js(editor->webView()->page(),
        "(function(){var f=document.querySelectorAll('.lx-field-body')[0];f.focus();"
        "document.execCommand('selectAll');document.execCommand('insertHTML',false,'<b>edited front</b>');"
        "return true;})()");
    editor->saveBtnDidClicked();
    // Saving ends with the editor deleted or with the study page back on top; either ends the
    // wait.
    ASSERT_TRUE(testsupport::waitUntil([&] { return editor.isNull() || navigator->top() == page; }, 60000));
    // Fields in flds are separated by the 0x1f character, so section 0 is the front field.
    EXPECT_EQ(db().queryOne("notes", "id = ?", { nid })->value("flds").toString().section(QChar(0x1f), 0, 0),
        "<b>edited front</b>");
    EXPECT_TRUE(testsupport::waitUntil(
        [&] { return js(view->page(), "document.getElementById('qa') ? document.getElementById('qa').innerText : ''")
                  .toString()
                  .contains("edited front"); },
        60000));
}

}

} // namespace study_edit_test
