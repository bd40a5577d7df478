/*
 * Tests the card editor's toolbar tools end to end: the editor is pushed on the navigator with its
 * web page, each test presses tool buttons or calls editor methods, then reads the field HTML back
 * with JavaScript and saves, to check what reaches the notes table. open() creates two spies per
 * editor. pageCallDone counts the page calls the editor has finished; waitCalls steps on it after
 * each insert. saveFinished carries whether a save succeeded. A static file-picker hook replaces
 * the native dialog and is cleared in TearDown. Some tests check the style and colour panels
 * alone, and two check the geometry of the link dialog and the recording sheet.
 */
#include "App.h"
#include "common/OrderedJson.h"
#include "component/CardView.h"
#include "component/CardViewController.h"
#include "component/OverlayRoute.h"
#include "component/SelectPhotoDialog.h"
#include "page/edit/LxCreatCardsWidget.h"
#include "page/edit/LxCreatMathCardWidget.h"
#include "page/edit/LxCreatToolsColorWidget.h"
#include "page/edit/LxCreatToolsStylesWidget.h"
#include "page/study/LxStudyRecordWidget.h"
#include "service/speech/AudioRecordFlow.h"
#include "page/tag/LxTagCardsWidget.h"
#include "service/cards/CardRenderer.h"
#include "service/collection/DbService.h"
#include "service/files/FileService.h"
#include "service/notes/NoteSaveService.h"
#include "common/Translations.h"
#include "support/LogCapture.h"
#include "support/NavigatorTest.h"
#include "support/QtWait.h"

#include <QDir>
#include <QFrame>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <gtest/gtest.h>

namespace editor_tools_test {

namespace {

// Separates the fields inside a note's flds column.
const QString kSep(QChar(0x1f));

// Gives empty bytes when the file cannot be opened, so a missing file never equals expected
// content.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Writes nothing if the file cannot be opened; the tests then fail on the content checks that
// follow.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

class EditorToolsTest : public testsupport::NavigatorTest
{
protected:
    void TearDown() override
    {
        // The picker hook is static, so a lambda left in it would outlive the test locals it
        // captured.
        LxCreatCardsWidget::setFilePickerForTesting({});
        NavigatorTest::TearDown();
    }

    // Returns the new card's id; tags are stored as given, e.g. " alpha " with surrounding spaces,
    // and sfld defaults to "s" unless a test needs a real sort field.
    qint64 addNote(const QString& flds, const QString& tags, const QString& sfld = "s")
    {
        const qint64 nid = db().newId("notes");
        db().insert("notes",
            { { "id", nid }, { "guid", db().newGuid() }, { "mid", 1000000000000LL }, { "mod", 5 }, { "usn", 3 },
                { "tags", tags }, { "flds", flds }, { "sfld", sfld }, { "csum", 77 }, { "flags", 0 }, { "data", "" } });
        const qint64 cid = db().newId("cards");
        db().insert("cards",
            { { "id", cid }, { "nid", nid }, { "did", 1 }, { "ord", 0 }, { "mod", 5 }, { "usn", 3 }, { "type", 0 },
                { "queue", 0 }, { "due", 9 }, { "ivl", 0 }, { "factor", 2500 }, { "reps", 0 }, { "lapses", 0 },
                { "left", 0 }, { "odue", 0 }, { "odid", 0 }, { "flags", 0 }, { "data", "" } });
        return cid;
    }

    // Gives an empty map when no card row has that id.
    QVariantMap cardRow(qint64 id) { return db().queryOne("cards", "id = ?", { id }).value_or(QVariantMap()); }
    QVariantMap noteOf(qint64 cardId)
    {
        return db().queryOne("notes", "id = ?", { cardRow(cardId).value("nid") }).value_or(QVariantMap());
    }
    std::optional<QVariantMap> lastNote()
    {
        // The note with the highest id, which the tests take as the note the last save created.
        const auto rows = db().rawQuery("SELECT * FROM notes ORDER BY id DESC LIMIT 1");
        return rows.isEmpty() ? std::nullopt : std::optional<QVariantMap>(rows.first());
    }

    LxCreatCardsWidget* open(std::optional<QVariantMap> card = std::nullopt)
    {
        // The spies are made before the push so no early signal is missed; each call replaces
        // callSpy and saveSpy, so counts restart at zero for every editor opened.
        auto* editor = new LxCreatCardsWidget(std::nullopt, std::move(card), [] {});
        QSignalSpy info(editor, &LxCreatCardsWidget::editorInfoSent);
        callSpy = std::make_unique<QSignalSpy>(editor, &LxCreatCardsWidget::pageCallDone);
        saveSpy = std::make_unique<QSignalSpy>(editor, &LxCreatCardsWidget::saveFinished);
        app().routerPush(navigator, editor);
        // The first editorInfoSent marks the page as ready; web pages can be slow to start, hence
        // the 60-second limit.
        EXPECT_TRUE(testsupport::waitUntil([&] { return info.count() >= 1; }, 60000));
        return editor;
    }

    static QVariant js(QWebEngineView* view, const QString& script)
    {
        std::optional<QVariant> result;
        // The callback fills a local captured by reference, so the wait below must finish before
        // the function returns.
        view->page()->runJavaScript(script, [&result](const QVariant& value) { result = value; });
        if (!testsupport::waitUntil([&] { return result.has_value(); }, 60000))
            return QStringLiteral("<no answer>");
        return *result;
    }

    static QString field(LxCreatCardsWidget* editor, int i)
    {
        // Reads the i-th field body's innerHTML, the same markup the tests compare after inserts.
        return js(editor->webView(), QStringLiteral("document.querySelectorAll('.lx-field-body')[%1].innerHTML").arg(i))
            .toString();
    }

    // Puts the caret into field i, as a click of the user would.
    static void focusField(LxCreatCardsWidget* editor, int i)
    {
        // The range is collapsed to the end of the field's contents, so whatever is inserted next
        // is appended after the existing text.
        js(editor->webView(),
            QStringLiteral("(function(){var f=document.querySelectorAll('.lx-field-body')[%1];f.focus();"
                           "var r=document.createRange();r.selectNodeContents(f);r.collapse(false);"
                           "var s=getSelection();s.removeAllRanges();s.addRange(r);setCkeditorFirstPosition();})()")
                .arg(i));
    }

    // The count is cumulative for the current editor, so waitCalls(2) means the second page call
    // has finished.
    bool waitCalls(int count) { return testsupport::waitUntil([&] { return callSpy->count() >= count; }, 60000); }

    bool save(LxCreatCardsWidget* editor)
    {
        const int before = saveSpy->count();
        QTest::mouseClick(editor->findChild<QPushButton*>("editorSave"), Qt::LeftButton);
        // A timeout and a save that reports failure both return false.
        return testsupport::waitUntil([&] { return saveSpy->count() > before; }, 60000)
            && saveSpy->last().at(0).toBool();
    }

    // The user media folder, where picked and recorded files are copied to.
    QString userFolder() { return FileService::getUserFilePath(); }

    std::unique_ptr<QSignalSpy> callSpy;
    std::unique_ptr<QSignalSpy> saveSpy;
    QTemporaryDir picked;
};

}

TEST_F(EditorToolsTest, PickedFilesGoIntoTheNoteByKindWithoutReplacingOtherMedia)
{
    testsupport::LogCapture log;
    LxCreatCardsWidget* editor = open();
    const QString folder = userFolder();
    // A file with the same name already sits in the user folder; the picked picture must be stored
    // as photo-1.JPG and leave this one untouched.
    writeFile(QDir(folder).filePath("photo.JPG"), "another note's picture");
    QStringList queue;
    // Picked in this order: a picture, a sound, a video and a pdf; names keep their upper-case
    // extensions.
    for (const auto& [name, bytes] : { std::pair { "photo.JPG", "picked picture" }, std::pair { "song.MP3", "ID3" },
             std::pair { "clip.webm", "webm" }, std::pair { "report.pdf", "%PDF" } }) {
        writeFile(QDir(picked.path()).filePath(name), bytes);
        queue << QDir(picked.path()).filePath(name);
    }
    // Each picker call takes the next queued path and returns an empty path once the queue is
    // empty.
    LxCreatCardsWidget::setFilePickerForTesting([&queue](QWidget*) { return queue.isEmpty() ? QString() : queue.takeFirst(); });

    focusField(editor, 0);
    editor->toolButton("图片")->click();
    ASSERT_TRUE(waitCalls(1));
    editor->toolButton("文件插入")->click();
    ASSERT_TRUE(waitCalls(2));
    editor->toolButton("图片")->click();
    ASSERT_TRUE(waitCalls(3));
    // The pdf is refused with a toast only, so the test waits on the log rather than on a page
    // call.
    editor->toolButton("文件插入")->click(); // the pdf
    ASSERT_TRUE(testsupport::waitUntil([&] { return log.contains("errrorText:不支持的文件格式"); }));
    EXPECT_EQ(callSpy->count(), 3);
    EXPECT_FALSE(QFileInfo::exists(QDir(folder).filePath("report.pdf")));
    EXPECT_EQ(readFile(QDir(folder).filePath("photo.JPG")), "another note's picture");
    EXPECT_EQ(readFile(QDir(folder).filePath("photo-1.JPG")), "picked picture");

    // The picture, sound and video appear in pick order: an img tag, a sound tag and a video
    // element.
    EXPECT_EQ(field(editor, 0), R"(<img src="photo-1.JPG">[sound:song.MP3]<video src="clip.webm" controls=""></video>)");
    ASSERT_TRUE(save(editor));
    EXPECT_TRUE(lastNote()->value("flds").toString().startsWith(
        R"(<img src="photo-1.JPG">[sound:song.MP3]<video src="clip.webm" controls=""></video>)" + kSep));
}

TEST_F(EditorToolsTest, TagsAreAddedOnceRemovedAfterAskingAndStoredWithTheNote)
{
    testsupport::LogCapture log;
    // The second note's tag merely contains "alpha", so the tag's card sheet must list only the
    // first note's card.
    const qint64 cid = addNote("front" + kSep + "back", " alpha ");
    addNote("other" + kSep + "", " xalphay ");
    LxCreatCardsWidget* editor = open(cardRow(cid));
    EXPECT_EQ(editor->tagList(), QStringList({ "alpha" }));

    // Adding an existing tag logs a toast and leaves the list unchanged; the chips follow the list
    // in order.
    editor->addTag("beta");
    editor->addTag("alpha");
    EXPECT_TRUE(log.contains("errrorText:" + changeLangeString("已添加相同标签")));
    EXPECT_EQ(editor->tagList(), QStringList({ "alpha", "beta" }));
    QStringList chips;
    for (QWidget* chip : editor->tagRow()->findChildren<QWidget*>("tagChip"))
        chips << chip->property("tag").toString();
    EXPECT_EQ(chips, QStringList({ "alpha", "beta" }));

    // The tag's cards: whole tags only, not notes whose tag merely contains it.
    QToolButton* alphaChip = nullptr;
    for (QWidget* chip : editor->tagRow()->findChildren<QWidget*>("tagChip"))
        if (chip->property("tag") == "alpha")
            alphaChip = chip->findChild<QToolButton*>("tagChipText");
    ASSERT_TRUE(alphaChip);
    alphaChip->click();
    LxTagCardsWidget* sheet = nullptr;
    ASSERT_TRUE(testsupport::waitUntil([&] { return (sheet = window.findChild<LxTagCardsWidget*>()) != nullptr; }));
    ASSERT_EQ(sheet->cardsList()->size(), 1);
    EXPECT_EQ(sheet->cardsList()->at(0).value("id").toLongLong(), cid);
    OverlayRoute::of(sheet)->close();

    QToolButton* remove = nullptr;
    for (QWidget* chip : editor->tagRow()->findChildren<QWidget*>("tagChip"))
        if (chip->property("tag") == "alpha")
            remove = chip->findChild<QToolButton*>("tagChipDelete");
    ASSERT_TRUE(remove);
    remove->click();
    QPushButton* ok = nullptr;
    ASSERT_TRUE(testsupport::waitUntil([&] { return (ok = window.findChild<QPushButton*>("confirmOk")) != nullptr; }));
    // The removal waits for the confirm button; the list changes only after OK.
    EXPECT_EQ(editor->tagList(), QStringList({ "alpha", "beta" })) << "nothing is removed before the confirmation";
    ok->click();
    EXPECT_TRUE(testsupport::waitUntil([&] { return log.contains("errrorText:" + changeLangeString("标签已移除～")); }));
    EXPECT_EQ(editor->tagList(), QStringList({ "beta" }));

    ASSERT_TRUE(save(editor));
    // Saving stores only "beta" in the note's tags.
    EXPECT_EQ(NoteSaveService::splitTags(noteOf(cid).value("tags").toString()), QStringList({ "beta" }));
}

TEST_F(EditorToolsTest, PanelsOpenOneAtATimeAndTheirCommandsFormatTheSelection)
{
    LxCreatCardsWidget* editor = open();
    // Style opens, then colour replaces it; clicking colour again closes it, leaving no panel
    // open.
    editor->toolButton("样式")->click();
    ASSERT_TRUE(editor->stylePanel());
    EXPECT_TRUE(editor->toolButton("样式")->property("open").toBool());
    editor->toolButton("颜色")->click();
    EXPECT_FALSE(editor->stylePanel());
    ASSERT_TRUE(editor->colorPanel());
    editor->toolButton("颜色")->click();
    EXPECT_FALSE(editor->colorPanel());
    EXPECT_FALSE(editor->stylePanel());

    // Types "word" into field 0 and selects it all, so the panel command applies to that text.
    js(editor->webView(), "(function(){var f=document.querySelectorAll('.lx-field-body')[0];f.focus();"
                          "document.execCommand('insertText',false,'word');document.execCommand('selectAll');"
                          "setCkeditorFirstPosition();})()");
    editor->toolButton("样式")->click();
    // Counts are taken from here, after the panel opened, so each command adds one page call.
    const int before = callSpy->count();
    editor->stylePanel()->entry("bold")->click();
    ASSERT_TRUE(waitCalls(before + 1));
    EXPECT_EQ(field(editor, 0), "<b>word</b>");
    // The page reports the bold state back and the panel marks its entry.
    EXPECT_TRUE(testsupport::waitUntil([&] { return editor->stylePanel()->isMarked("bold"); }));
    EXPECT_TRUE(editor->stylePanel()->entry("bold")->property("marked").toBool());

    editor->toolButton("颜色")->click();
    js(editor->webView(), "(function(){var f=document.querySelectorAll('.lx-field-body')[0];f.focus();"
                          "document.execCommand('selectAll');setCkeditorFirstPosition();})()");
    // Text colour entry 1 wraps the selection in a font color attribute.
    editor->colorPanel()->textEntry(1)->click();
    ASSERT_TRUE(waitCalls(before + 2));
    EXPECT_TRUE(field(editor, 0).contains(R"(color="#ec5858")")) << field(editor, 0).toStdString();
}

TEST(EditorPanels, TheStylePanelStartsFromThePagesSizeAndTheSliderSendsWholeSizes)
{
    QList<QVariantMap> sent;
    const struct {
        QVariant reported;
        QString label;
        QStringList marked;
    } cases[] = {
        { "18px", "字号 18", {} },
        { "16px", "字号 16", { "16px" } },
        { "big", "字号 12", {} },
        { 20, "字号 12", {} },
        { "-3px", "字号 12", {} },
    };
    for (const auto& c : cases) {
        LxCreatToolsStylesWidget panel({ { "fontSize", c.reported }, { "alignment", "center" } },
            [&sent](const QVariantMap& command) { sent << command; });
        EXPECT_EQ(panel.sizeLabel()->text(), changeLangeString("字号 ") + c.label.section(u' ', 1)) << c.reported.toString().toStdString();
        QStringList marked;
        for (const char* size : { "14px", "16px", "20px" })
            if (panel.entry("fontSize", size)->property("marked").toBool())
                marked << size;
        EXPECT_EQ(marked, c.marked);
        // The reported alignment marks its entry and no other.
        EXPECT_TRUE(panel.entry("alignment", "center")->property("marked").toBool());
        EXPECT_FALSE(panel.entry("alignment", "left")->property("marked").toBool());
    }

    LxCreatToolsStylesWidget panel({}, [&sent](const QVariantMap& command) { sent << command; });
    sent.clear();
    // Position 0 is sent as "8px", so the slider's lowest value is 8; 100 and 37 go out unchanged
    // as whole px sizes.
    for (const auto& [position, size] : { std::pair { 0, "8px" }, std::pair { 100, "100px" }, std::pair { 37, "37px" } }) {
        panel.slider()->setSliderDown(true);
        panel.slider()->setSliderPosition(position);
        // Moving the slider while it is held down sends nothing; the release sends one command
        // with the final size.
        EXPECT_TRUE(sent.isEmpty()) << "nothing is sent while dragging";
        panel.slider()->setSliderDown(false);
        ASSERT_EQ(sent.size(), 1);
        EXPECT_EQ(sent.takeFirst(), (QVariantMap { { "style", "fontSize" }, { "value", size } }));
    }
}

TEST(EditorPanels, ColourMarksFollowTheChoicesUntilThePanelCloses)
{
    QList<QVariantMap> sent;
    LxCreatToolsColorWidget panel([&sent](const QVariantMap& command) { sent << command; });
    // The text colour mark follows each click, moving from entry 3 to entry 0.
    panel.textEntry(3)->click();
    EXPECT_EQ(panel.textColorIndex(), 3);
    EXPECT_TRUE(panel.textEntry(3)->property("marked").toBool());
    panel.textEntry(0)->click();
    EXPECT_EQ(panel.textColorIndex(), 0);
    EXPECT_FALSE(panel.textEntry(3)->property("marked").toBool());

    // The background index stays 2 after entry 0 is clicked, yet every click still sends its
    // command.
    panel.bgEntry(2)->click();
    panel.bgEntry(0)->click();
    EXPECT_EQ(panel.bgColorIndex(), 2);
    EXPECT_TRUE(panel.bgEntry(2)->property("marked").toBool());
    // Four commands in click order, each a style name with a colour value.
    EXPECT_EQ(sent,
        (QList<QVariantMap> { { { "style", "fontColor" }, { "value", "#59AA70" } },
            { { "style", "fontColor" }, { "value", "#000000" } },
            { { "style", "fontBackgroundColor" }, { "value", "#FFE4B0" } },
            { { "style", "fontBackgroundColor" }, { "value", "#FFFFFF" } } }));
}

TEST_F(EditorToolsTest, LinksAreInsertedOnlyForWebAndMailAddresses)
{
    testsupport::LogCapture log;
    LxCreatCardsWidget* editor = open();
    focusField(editor, 1);
    EXPECT_FALSE(editor->insertLink("run", "javascript:alert(1)"));
    EXPECT_FALSE(editor->insertLink("file", "file:///etc/passwd"));
    EXPECT_FALSE(editor->insertLink("blank", "https://"));
    // Markup in the name and quotes and '&' in the address are escaped in the stored link.
    EXPECT_TRUE(editor->insertLink("Docs <b>", "https://example.com/?a=1&b=\"2\""));
    ASSERT_TRUE(waitCalls(1));
    // An empty name makes the address itself the link text.
    EXPECT_TRUE(editor->insertLink("", "mailto:team@example.com"));
    ASSERT_TRUE(waitCalls(2));
    EXPECT_EQ(field(editor, 1),
        R"(<a href="https://example.com/?a=1&amp;b=&quot;2&quot;">Docs &lt;b&gt;</a><a href="mailto:team@example.com">mailto:team@example.com</a>)");
    // The page refuses what the dialog would refuse, whoever calls it.
    EXPECT_EQ(js(editor->webView(), R"js(insertCustomLink({"linkText":"x","linkUrl":"javascript:alert(1)"}))js").toBool(), false);
}

TEST_F(EditorToolsTest, TheLinkDialogShowsBothLabelledFieldsAtFullHeight)
{
    LxCreatCardsWidget* editor = open();
    // The link dialog is opened from its tool button, found by its object name.
    editor->findChild<QToolButton*>(QStringLiteral("tool_链接"))->click();
    QFrame* card = nullptr;
    ASSERT_TRUE(testsupport::waitUntil([&] {
        card = window.findChild<QFrame*>("confirmCard");
        return card && card->isVisible();
    }));
    // The fields sit straight in the card, not in an inner content box.
    EXPECT_EQ(card->findChild<QFrame*>("confirmContentBox"), nullptr);
    const QRect inside = card->rect();
    const char* names[] = { "linkNameLabel", "linkName", "linkAddressLabel", "linkAddress", "linkHelp" };
    QRect previous;
    for (const char* name : names) {
        QWidget* widget = card->findChild<QWidget*>(name);
        ASSERT_TRUE(widget) << name;
        EXPECT_TRUE(widget->isVisible()) << name;
        const QRect shown(widget->mapTo(card, QPoint(0, 0)), widget->size());
        // A wrapping label needs the height of its text at the width it was given.
        const int needed = widget->hasHeightForWidth() ? widget->heightForWidth(shown.width())
                                                       : widget->sizeHint().height();
        EXPECT_GE(shown.height(), needed) << name;
        EXPECT_TRUE(inside.contains(shown)) << name;
        // One under the other, never over each other.
        if (previous.isValid()) {
            // QRect::bottom() is top + height − 1, so GE allows a field to start on the previous
            // one's last pixel row.
            EXPECT_GE(shown.top(), previous.bottom()) << name;
        }
        previous = shown;
    }
    auto* ok = card->findChild<QPushButton*>("confirmOk");
    ASSERT_TRUE(ok);
    // The OK button sits below the last field.
    EXPECT_GT(ok->mapTo(card, QPoint(0, 0)).y(), previous.bottom());
    EXPECT_EQ(card->findChild<QLabel*>("linkNameLabel")->text(), changeLangeString("名称"));
    EXPECT_EQ(card->findChild<QLabel*>("linkAddressLabel")->text(), changeLangeString("链接网址"));
}

// The recording sheet the editor opens holds its title, counter, a line that says why a
// recording cannot be kept, and its buttons, each whole and none over another.
TEST_F(EditorToolsTest, TheRecordingSheetHoldsItsButtonsBelowAProblemLine)
{
    LxCreatCardsWidget* editor = open();
    editor->findChild<QToolButton*>(QStringLiteral("tool_录音"))->click();
    LxStudyRecordWidget* sheet = nullptr;
    ASSERT_TRUE(testsupport::waitUntil([&] {
        sheet = window.findChild<LxStudyRecordWidget*>();
        return sheet && sheet->isVisible();
    }));
    // The line as the sheet shows it for a recording whose playback check was given up.
    auto* problem = sheet->findChild<QLabel*>("recordProblem");
    ASSERT_TRUE(problem);
    // The line gets its longest case, the unchecked-playback text; processEvents lets the layout
    // settle before it is measured.
    problem->setText(changeLangeString(QString::fromUtf8(AudioRecordFlow::kUnchecked)));
    problem->show();
    QCoreApplication::processEvents();
    const QRect inside = sheet->rect();
    const char* names[] = { "recordTitle", "recordSeconds", "recordProblem", "recordCentre" };
    QRect previous;
    for (const char* name : names) {
        QWidget* widget = sheet->findChild<QWidget*>(name);
        ASSERT_TRUE(widget) << name;
        const QRect shown(widget->mapTo(sheet, QPoint(0, 0)), widget->size());
        // A wrapping label needs the height of its text at the width it was given.
        const int needed = widget->hasHeightForWidth() ? widget->heightForWidth(shown.width())
                                                       : widget->sizeHint().height();
        EXPECT_GE(shown.height(), needed) << name;
        EXPECT_TRUE(inside.contains(shown)) << name << " ends at " << shown.bottom() << " of " << inside.height();
        if (previous.isValid()) {
            // GT here, unlike the link dialog's GE, so no two widgets share a pixel row.
            EXPECT_GT(shown.top(), previous.bottom()) << name;
        }
        previous = shown;
    }
}

TEST_F(EditorToolsTest, ACardLinkIsStoredAsTheLinkTheCardRendererFinds)
{
    testsupport::LogCapture log;
    // The target's sort field is "apple@fruit"; the stored link text keeps only the part before
    // '@', giving "@apple".
    const qint64 target = addNote("apple@fruit" + kSep + "b", "", "apple@fruit");
    LxCreatCardsWidget* editor = open();
    focusField(editor, 0);
    editor->insertCardLink(cardRow(target));
    ASSERT_TRUE(waitCalls(1));
    ASSERT_TRUE(save(editor));
    const QString flds = lastNote()->value("flds").toString();
    EXPECT_TRUE(flds.startsWith(CardRenderer::cardLinkMarker(target) + ">@apple</span>")) << flds.toStdString();
    // The renderer finds exactly the target card's id in the saved field.
    EXPECT_EQ(CardRenderer::findCardLinks(flds), QStringList({ QString::number(target) }));

    QVariantMap gone = cardRow(target);
    // A card whose note id matches no note only logs a toast.
    gone["nid"] = 42;
    editor->insertCardLink(gone);
    EXPECT_TRUE(log.contains("errrorText:" + changeLangeString("没找到对应的笔记")));
}

TEST_F(EditorToolsTest, AFormulaFromTheFormulaEditorIsTypesetInTheCardViewer)
{
    LxCreatCardsWidget* editor = open();
    focusField(editor, 0);
    editor->toolButton("样式")->click();
    editor->stylePanel()->entry("math")->click();
    LxCreatMathCardWidget* math = nullptr;
    // The formula page opens on the navigator from the style panel's math entry.
    ASSERT_TRUE(testsupport::waitUntil([&] { return (math = navigator->findChild<LxCreatMathCardWidget*>()) != nullptr; }));

    // "完成" before the page is there does nothing and keeps the page open.
    math->finish();
    ASSERT_TRUE(testsupport::waitUntil([&] { return math->isPageLoaded(); }, 60000));
    // An empty formula inserts nothing and the page still answers scripts.
    math->doneButton()->click(); // an empty formula: nothing to insert
    EXPECT_TRUE(js(math->webView(), "1").toInt() == 1);
    EXPECT_EQ(callSpy->count(), 0);

    js(math->webView(), R"js(setFormulaTex('\\frac{a}{b} < \\sqrt{2}'))js");
    EXPECT_GT(js(math->webView(), "document.querySelectorAll('#preview .katex').length").toInt(), 0);
    // The guard turns null when Done closes and deletes the formula page.
    QPointer<LxCreatMathCardWidget> guard(math);
    math->doneButton()->click();
    ASSERT_TRUE(waitCalls(1));
    EXPECT_TRUE(testsupport::waitUntil([&] { return guard.isNull(); }));
    ASSERT_TRUE(save(editor));
    const QString flds = lastNote()->value("flds").toString();
    // The formula is stored as its TeX source inside an lx-math span, with '<' escaped as &lt;.
    EXPECT_TRUE(flds.startsWith(R"(<span class="lx-math">\(\frac{a}{b} &lt; \sqrt{2}\)</span>)")) << flds.toStdString();

    // The card just saved is taken as the one with the highest id.
    const qint64 cardId = db().rawQuery("SELECT id FROM cards ORDER BY id DESC LIMIT 1").first().value("id").toLongLong();
    auto* controller = new CardViewController(cardId, navigator);
    auto* view = new CardView(db(), controller, {}, navigator);
    view->resize(400, 400);
    view->show();
    QSignalSpy loaded(view, &CardView::pageLoaded);
    view->showFront();
    ASSERT_TRUE(testsupport::waitUntil([&] { return loaded.count() >= 1; }, 60000));
    // The viewer typesets the formula once; its annotation holds the source with '<' unescaped.
    ASSERT_TRUE(testsupport::waitUntil(
        [&] { return js(view->findChild<QWebEngineView*>(), "document.querySelectorAll('#qa .katex').length").toInt() == 1; },
        60000));
    EXPECT_EQ(js(view->findChild<QWebEngineView*>(), "document.querySelector('#qa .katex annotation').textContent").toString(),
        R"(\frac{a}{b} < \sqrt{2})");
}

TEST_F(EditorToolsTest, TheEditorShowsFormulasTypesetAndTheNoteKeepsTheirSource)
{
    const QString front
        = QStringLiteral(R"(面积 <span class="lx-math">\(\pi r^2 &lt; 4\)</span> 和 \[\sum_{i=1}^{n} i\])");
    // This back formula holds a cloze mark, so it must stay as raw source in the editor.
    const QString back = QStringLiteral(R"(挖空 \(a{{c1::b}}\))");
    const qint64 cid = addNote(front + kSep + back, "");
    LxCreatCardsWidget* editor = open(cardRow(cid));
    QWebEngineView* view = editor->webView();
    const auto count = [&](int fieldIndex, const char* selector) {
        return js(view,
            QStringLiteral("document.querySelectorAll('.lx-field-body')[%1].querySelectorAll('%2').length")
                .arg(fieldIndex)
                .arg(QLatin1String(selector)))
            .toInt();
    };
    // Both formulas of the front are typeset, the block one as a block; a formula holding a cloze
    // stays as its source, whose marks the user must see.
    EXPECT_EQ(count(0, ".lx-tex .katex"), 2);
    EXPECT_EQ(count(0, ".lx-tex .katex-display"), 1);
    EXPECT_EQ(count(1, ".lx-tex"), 0);
    EXPECT_EQ(
        js(view,
            "document.querySelectorAll('.lx-field-body')[0].querySelector('.lx-tex annotation').textContent")
            .toString(),
        R"(\pi r^2 < 4)");
    // Showing them changed nothing: leaving asks nothing, and an untouched note saves as it was.
    EXPECT_FALSE(js(view, "hasUnsavedChangesH5()").toBool());

    // Typing in the field stores the formulas as they were written.
    focusField(editor, 0);
    // Typing '。' at the end is the only change; the saved front is the original source plus '。'.
    js(view, "document.execCommand('insertText', false, '。')");
    ASSERT_TRUE(js(view, "hasUnsavedChangesH5()").toBool());
    ASSERT_TRUE(save(editor));
    EXPECT_EQ(noteOf(cid).value("flds").toString(), front + "。" + kSep + back);
}

TEST_F(EditorToolsTest, ATableFromTheToolbarSpansTheFieldWithCellsToTypeIn)
{
    LxCreatCardsWidget* editor = open();
    focusField(editor, 0);
    // The table button inserts a 2×2 table, which gives the four cells checked below.
    editor->toolButton("表格")->click();
    ASSERT_TRUE(waitCalls(1));
    QWebEngineView* view = editor->webView();
    const double fieldWidth = js(view, "document.querySelector('.lx-field-body').clientWidth").toDouble();
    const QVariantList cells = js(view,
        "Array.from(document.querySelectorAll('.lx-field-body table td')).map(function (c) {"
        " var r = c.getBoundingClientRect(); return [r.width, r.height]; })")
                                   .toList();
    ASSERT_EQ(cells.size(), 4);
    for (const QVariant& cell : cells) {
        // Each of the two columns takes about half the field, each row a line of text.
        EXPECT_GT(cell.toList().at(0).toDouble(), fieldWidth * 0.4);
        EXPECT_GE(cell.toList().at(1).toDouble(), 20.0);
    }
    ASSERT_TRUE(save(editor));
    // The stored table carries an inline style with full width and fixed layout.
    EXPECT_TRUE(lastNote()->value("flds").toString().contains(R"(style="width: 100%; table-layout: fixed;")"))
        << lastNote()->value("flds").toString().toStdString();
}

TEST_F(EditorToolsTest, WhatIsInsertedRightAfterAFormulaIsStoredBesideItNotInsideIt)
{
    // A file picked after a formula must land after its span, not inside it.
    const QString formula = QStringLiteral(R"(<span class="lx-math">\(x^2\)</span>)");
    writeFile(QDir(picked.path()).filePath("after.png"), "picture");
    writeFile(QDir(picked.path()).filePath("after.mp3"), "ID3");
    const struct {
        const char* name;
        const char* tool;
        QString pickedFile;
        QString stored; // what follows the formula in the stored field
    } cases[] = {
        { "table", "表格", {}, R"(<table border="1")" },
        { "picture", "图片", QDir(picked.path()).filePath("after.png"), R"(<img src="after.png">)" },
        { "sound", "文件插入", QDir(picked.path()).filePath("after.mp3"), "[sound:after.mp3]" },
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        const QString file = row.pickedFile;
        LxCreatCardsWidget::setFilePickerForTesting([file](QWidget*) { return file; });
        // A fresh editor per row gives new spies, so waitCalls(1) and waitCalls(2) count from zero
        // each time.
        LxCreatCardsWidget* editor = open();
        focusField(editor, 0);
        editor->insertFormulaHtml(formula);
        ASSERT_TRUE(waitCalls(1));
        editor->toolButton(row.tool)->click();
        ASSERT_TRUE(waitCalls(2));
        // The formula stays typeset, alone in its wrapper.
        EXPECT_EQ(js(editor->webView(),
                      "Array.from(document.querySelectorAll('.lx-field-body .lx-math')).map(function (w) {"
                      " return w.childNodes.length + ':' + w.firstChild.className; }).join()")
                      .toString(),
            "1:lx-tex");
        ASSERT_TRUE(save(editor));
        const QString flds = lastNote()->value("flds").toString();
        EXPECT_TRUE(flds.startsWith(formula + row.stored)) << flds.toStdString();
        // The editor is popped so the next row's editor is the one shown.
        app().routerPop(editor);
    }
}

TEST_F(EditorToolsTest, AFinishedClipIsCopiedUnderTheTimeAndInsertedAsASound)
{
    LxCreatCardsWidget* editor = open();
    focusField(editor, 1);
    // The clip's own name is not kept; it is copied under a 13-digit name, with "-n" added on a
    // clash.
    const QString clip = QDir(picked.path()).filePath("0f3a_BV001_streaming.mp3");
    writeFile(clip, "ID3 clip");
    editor->insertClip(clip);
    ASSERT_TRUE(waitCalls(1));
    const QString html = field(editor, 1);
    static const QRegularExpression sound(QStringLiteral("^\\[sound:([0-9]{13}(-[0-9]+)?\\.mp3)\\]$"));
    const QRegularExpressionMatch match = sound.match(html);
    ASSERT_TRUE(match.hasMatch()) << html.toStdString();
    EXPECT_EQ(readFile(QDir(userFolder()).filePath(match.captured(1))), "ID3 clip");
    // The source clip stays where it was.
    EXPECT_EQ(readFile(clip), "ID3 clip");

    // A clip that is gone inserts nothing.
    editor->insertClip(QDir(picked.path()).filePath("gone.mp3"));
    editor->insertClip("");
    EXPECT_EQ(field(editor, 1), html);
}

// The recorder writes into the user folder: its file is inserted under the time, and the folder
// does not keep a second copy of the sound under the recorder's name.
TEST_F(EditorToolsTest, ARecordingIsInsertedAsASoundAndNotLeftBesideIt)
{
    LxCreatCardsWidget* editor = open();
    focusField(editor, 1);
    const QStringList before = QDir(userFolder()).entryList(QDir::Files | QDir::Hidden);
    // The recording already lies in the user folder under a 13-digit name.
    const QString recording = QDir(userFolder()).filePath("1699999999999.m4a");
    writeFile(recording, "recorded sound");
    editor->insertRecording(recording);
    ASSERT_TRUE(waitCalls(1));
    const QString html = field(editor, 1);
    static const QRegularExpression sound(QStringLiteral("^\\[sound:([0-9]{13}(-[0-9]+)?\\.m4a)\\]$"));
    const QRegularExpressionMatch match = sound.match(html);
    ASSERT_TRUE(match.hasMatch()) << html.toStdString();
    EXPECT_EQ(readFile(QDir(userFolder()).filePath(match.captured(1))), "recorded sound");
    QStringList expected = before;
    expected << match.captured(1);
    expected.sort();
    QStringList after = QDir(userFolder()).entryList(QDir::Files | QDir::Hidden);
    after.sort();
    // After the insert the folder holds the earlier files plus one new name, so the recorder's own
    // file is no longer there.
    EXPECT_EQ(after, expected);
}

TEST_F(EditorToolsTest, TheScanButtonOpensThePhotoSheetForTextRecognition)
{
    LxCreatCardsWidget* editor = open();
    // The scan button opens the photo sheet in the window.
    editor->toolButton("OCR扫描")->click();
    EXPECT_TRUE(testsupport::waitUntil([&] { return window.findChild<SelectPhotoDialog*>() != nullptr; }));
}

} // namespace editor_tools_test
