/*
 * Exercises the extras around a displayed card: the tag bar with its chips and link counter, the
 * image gallery, the linked-cards sheet with its back-link grid and speech player, the voice
 * chosen per deck, and the share picture with its text fitting. Tests build on StudyTest's
 * database and window. A card is shown by pushing a page holding a CardView onto the navigator,
 * and sheets opened over it are found by searching the visible OverlayRoute children. SetUp
 * installs the card sheets after the base setup, and TearDown resets every static opener and
 * handler so that one test's hooks never reach the next.
 */
#include "StudyFixture.h"

#include "common/Translations.h"
#include "component/CardTagBar.h"
#include "component/CardView.h"
#include "component/CardViewController.h"
#include "component/CardWebPage.h"
#include "component/ImageGalleryWidget.h"
#include "component/OverlayRoute.h"
#include "component/RepaintBoundaryUtils.h"
#include "component/TTSPlayer.h"
#include "page/card/CardAtWidget.h"
#include "page/card/CardViewSheets.h"
#include "page/deck/CardGridView.h"
#include "page/deck/LxDeckCardWidget.h"
#include "page/deck/LxReviewCardsWidget.h"
#include "page/study/LxStudyShareWidget.h"
#include "page/tag/LxTagCardsWidget.h"
#include "page/tag/LxTagListWidget.h"
#include "service/cards/LinkedCardsRules.h"

#include <QFileInfo>
#include <QImageReader>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QSignalSpy>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWebEngineView>

namespace {

class CardExtrasTest : public StudyTest {
protected:
    void SetUp() override
    {
        StudyTest::SetUp();
        CardViewSheets::install();
    }
    void TearDown() override
    {
        // Static openers persist between tests, so each is reset to an empty function before the
        // base teardown.
        CardView::setImageGalleryOpener({});
        CardView::setLinkedCardsOpener({});
        CardView::setTagCardsOpener({});
        CardView::setTagListOpener({});
        CardAtWidget::setReviewOpener({});
        LxStudyShareWidget::setShareHandler({});
        StudyTest::TearDown();
    }

    // Returns the first T inside a visible overlay route, or nullptr. Hidden routes are skipped,
    // so a sheet that has stepped aside or is closing is not found.
    template <typename T> T* sheetOf()
    {
        for (OverlayRoute* route : window.findChildren<OverlayRoute*>())
            if (route->isVisible())
                if (T* content = route->findChild<T*>())
                    return content;
        return nullptr;
    }

    // Goes from card to note through the card row's nid. The setters below write the notes row
    // directly, so a view already showing the card picks up the change only when told to read the
    // note again.
    qint64 noteOf(qint64 cardId) { return card(cardId).value("nid").toLongLong(); }
    void setTags(qint64 cardId, const QString& tags)
    {
        db().update("notes", { { "tags", tags } }, "id = ?", { noteOf(cardId) });
    }
    void setFields(qint64 cardId, const QString& flds)
    {
        db().update("notes", { { "flds", flds } }, "id = ?", { noteOf(cardId) });
    }
    // Dereferences the optional, so the note must exist.
    QString storedTags(qint64 cardId)
    {
        return db().queryOne("notes", "id = ?", { noteOf(cardId) })->value("tags").toString();
    }

    // Builds a page holding a CardView and its controller, both parented to the page so they go
    // with it, then pushes the page and waits until the view has loaded its card.
    CardView* showCard(qint64 cardId)
    {
        auto* page = new QWidget;
        auto* layout = new QVBoxLayout(page);
        auto* controller = new CardViewController(cardId, page);
        auto* view = new CardView(db(), controller, {}, page);
        layout->addWidget(view);
        navigator->push(page);
        EXPECT_TRUE(testsupport::waitUntil([&] { return view->viewCard().has_value(); }, 60000));
        return view;
    }
};

TEST_F(CardExtrasTest, TagChipsAddATagAndTheLinkCounter)
{
    // target links to other and linking, and linking's note links back to target.
    const qint64 target = addReview(deckId);
    const qint64 other = addReview(deckId);
    const qint64 linking = addReview(deckId);
    // Stored as a::b, these tags show as the chips a and b.
    setTags(target, "a::b");
    // The card links to two cards; one note links back to it.
    setFields(target,
        QString("q <span class=\"qv-card\" data-card-id=\"%1\">@x</span>"
                "<span class=\"qv-card\" data-card-id=\"%2\">@y</span>\x1f"
                "a")
            .arg(other)
            .arg(linking));
    setFields(linking, QString("<span class=\"qv-card\" data-card-id=\"%1\">@t</span>\x1f"
                               "b")
                           .arg(target));
    CardView* view = showCard(target);
    CardTagBar* bar = view->tagBar();
    EXPECT_EQ(bar->chipTexts(), QStringList({ "a", "b" }));
    // The counter reads two outgoing links and one back-link.
    EXPECT_EQ(bar->counterText(), changeLangeString("双链") + " 2 1");
    EXPECT_TRUE(bar->isVisible());

    // The add-tag button opens the tag list; the typed tag goes in front.
    QTest::mouseClick(bar->addTagButton(), Qt::LeftButton);
    auto* list = sheetOf<LxTagListWidget>();
    ASSERT_NE(list, nullptr);
    list->input()->setText("c");
    // A typed tag goes first in the stored list: 'c' added to 'a::b' gives 'c::a::b'.
    list->addTypedTag();
    EXPECT_EQ(storedTags(target), "c::a::b");
    EXPECT_EQ(bar->chipTexts(), QStringList({ "c", "a", "b" }));
    // The tag list sheet closes after adding.
    EXPECT_TRUE(testsupport::waitUntil([&] { return sheetOf<LxTagListWidget>() == nullptr; }, 60000));

    // A tag the note has already: the toast, nothing changed.
    log.clear();
    view->addTagToNote("a");
    // The toast text reaches the log with its errrorText: prefix, which the check matches.
    EXPECT_TRUE(log.contains("errrorText:" + changeLangeString("已添加相同标签")));
    EXPECT_EQ(storedTags(target), "c::a::b");
    EXPECT_EQ(bar->chipTexts(), QStringList({ "c", "a", "b" }));

    // Changed elsewhere (a tag deleted from the collection): the note is read again.
    setTags(target, "b");
    view->reloadNote();
    EXPECT_EQ(bar->chipTexts(), QStringList({ "b" }));

    // The counter opens the linked-cards sheet on its first page.
    QTest::mouseClick(bar->counterButton(), Qt::LeftButton);
    auto* sheet = sheetOf<CardAtWidget>();
    ASSERT_NE(sheet, nullptr);
    // The sheet opens at index 0, the first outgoing link, which is other.
    EXPECT_EQ(sheet->linkCount(), 2);
    EXPECT_EQ(sheet->currentIndex(), 0);
    EXPECT_EQ(sheet->linkCard().value("id").toLongLong(), other);
}

TEST_F(CardExtrasTest, ANoteWithoutTagsShowsOnlyTheAddButtonAndAChipListsItsCards)
{
    const qint64 bare = addReview(deckId);
    const qint64 tagged = addReview(deckId);
    const qint64 longer = addReview(deckId);
    // x::日 carries the tag 日, while 日语 only begins with it.
    setTags(tagged, "x::日");
    setTags(longer, "日语");
    CardView* view = showCard(bare);
    EXPECT_TRUE(view->tagBar()->chipTexts().isEmpty());
    EXPECT_TRUE(view->tagBar()->addTagButton()->isVisible());
    EXPECT_EQ(view->tagBar()->counterText(), changeLangeString("双链") + " 0 0");

    // A note with no tags stores the new tag on its own, with no separator.
    view->addTagToNote("日");
    EXPECT_EQ(storedTags(bare), "日");
    EXPECT_EQ(view->tagBar()->chipTexts(), QStringList({ "日" }));

    // The chip lists the cards that carry the whole tag, not "日语".
    QTest::mouseClick(view->tagBar()->chip("日"), Qt::LeftButton);
    auto* cards = sheetOf<LxTagCardsWidget>();
    ASSERT_NE(cards, nullptr);
    // bare (now tagged) and tagged make two; longer is not counted.
    EXPECT_EQ(cards->grid()->count(), 2);
}

TEST_F(CardExtrasTest, GalleryStartsAtTheTappedImage)
{
    EXPECT_EQ(ImageGalleryWidget::startIndex({ "/u/a.png", "/u/b.png", "/u/b.png" }, "/u/b.png"), 1);
    EXPECT_EQ(ImageGalleryWidget::startIndex({ "/u/a.png" }, "/u/gone.png"), 0);
    EXPECT_EQ(ImageGalleryWidget::localPath("file:///u/dog%20two.jpg"), "/u/dog two.jpg");
    EXPECT_EQ(ImageGalleryWidget::localPath("/u/%E7%8C%AB.png"), "/u/猫.png");
    EXPECT_EQ(ImageGalleryWidget::positionText(1, 5), "2/5");
    EXPECT_EQ(ImageGalleryWidget::positionText(0, 1), "");

    // With the preference off, the tap still emits the request but no gallery opens.
    app().sp().setBool("clickImageFullScreenEnable", false);
    // Turned off: a tap on an image opens nothing.
    auto openThroughCardView = [&] {
        // Each call adds a fresh card with three images and clicks the second one, whose id is b.
        const qint64 id = addReview(deckId);
        setFields(id, "<img src=\"a.png\"><img id=\"b\" src=\"b.png\"><img src=\"c.png\">\x1f"
                      "x");
        CardView* view = showCard(id);
        QSignalSpy requested(view, &CardView::imageGalleryRequested);
        // The click is retried on every poll until it takes, and window.tapped keeps it to one
        // click per page.
        EXPECT_TRUE(testsupport::waitUntil(
            [&] {
                // Once per page: every click would open another gallery.
                view->page()->runJavaScript(
                    "var b = document.getElementById('b'); if (b && !window.tapped) { window.tapped = true; b.click(); }");
                return requested.count() > 0;
            },
            60000));
    };
    openThroughCardView();
    EXPECT_EQ(sheetOf<ImageGalleryWidget>(), nullptr);

    // Removing the preference restores the default, which opens the gallery.
    app().sp().remove("clickImageFullScreenEnable");
    openThroughCardView();
    ImageGalleryWidget* gallery = nullptr;
    ASSERT_TRUE(testsupport::waitUntil([&] { return (gallery = sheetOf<ImageGalleryWidget>()) != nullptr; }, 60000));
    EXPECT_EQ(gallery->count(), 3);
    // The gallery starts at the tapped image, the second of three.
    EXPECT_EQ(gallery->currentIndex(), 1);
    QTest::keyClick(gallery, Qt::Key_Right);
    EXPECT_EQ(gallery->currentIndex(), 2);
    QTest::keyClick(gallery, Qt::Key_Right);
    // Right at the last image stays there: there is no wrap-around.
    EXPECT_EQ(gallery->currentIndex(), 2);
    // A tap closes it.
    QTest::mouseClick(gallery, Qt::LeftButton);
    EXPECT_TRUE(testsupport::waitUntil([&] { return sheetOf<ImageGalleryWidget>() == nullptr; }, 60000));
}

TEST_F(CardExtrasTest, LinkedCardsSheetOpensOnItsStartPage)
{
    const qint64 a = addReview(deckId);
    const qint64 b = addReview(deckId);
    const qint64 c = addReview(deckId);
    const QStringList ids { QString::number(a), QString::number(b), QString::number(c) };

    // Start index 2 of three links opens on the third card, c.
    CardAtWidget sheet(ids, {}, 2);
    EXPECT_EQ(sheet.currentIndex(), 2);
    EXPECT_EQ(sheet.linkCard().value("id").toLongLong(), c);
    EXPECT_EQ(sheet.positionText(), "3/3");
    // Tab texts are built from translated pieces around the count.
    EXPECT_EQ(sheet.tabText(0), changeLangeString("链接") + "3" + changeLangeString("张"));
    EXPECT_EQ(sheet.tabText(1), changeLangeString("被链接") + "0" + changeLangeString("张"));
    EXPECT_FALSE(sheet.answerButton()->isHidden());
    EXPECT_EQ(sheet.answerButton()->text(), changeLangeString("查看答案"));
    sheet.onTapShowAnswer();
    EXPECT_TRUE(sheet.showingAnswer());
    EXPECT_EQ(sheet.answerButton()->text(), changeLangeString("显示问题"));
    // Paging shows the front of the other card.
    sheet.showPage(0);
    // Paging returns to the question side.
    EXPECT_FALSE(sheet.showingAnswer());
    EXPECT_EQ(sheet.positionText(), "1/3");
    EXPECT_EQ(sheet.linkCard().value("id").toLongLong(), a);

    // A link id that is not a number is left out; a start beyond the links loads no card.
    CardAtWidget odd({ "x", QString::number(b) }, {}, 5);
    // 'x' is dropped, leaving one link; start 5 is out of range, so the index reads 0 and no card
    // loads.
    EXPECT_EQ(odd.linkCount(), 1);
    EXPECT_EQ(odd.currentIndex(), 0);
    EXPECT_TRUE(odd.linkCard().isEmpty());
    EXPECT_TRUE(odd.answerButton()->isHidden());
    EXPECT_EQ(odd.positionText(), "");
    // A link card that is gone leaves the controls hidden.
    CardAtWidget gone({ "12345" }, {}, 0);
    EXPECT_TRUE(gone.linkCard().isEmpty());
    EXPECT_TRUE(gone.answerButton()->isHidden());
}

TEST_F(CardExtrasTest, BackLinkGridAndClosingStopsReadingAloud)
{
    const qint64 a = addReview(deckId);
    const qint64 b = addReview(deckId);
    const QVariantList backLinks { card(a), card(b) };
    // No outgoing links and two back-links, so the sheet starts without a card view.
    auto* sheet = new CardAtWidget({}, backLinks, 0);
    App::ModalOptions options;
    options.height = 700;
    OverlayRoute* route = app().modalPage(navigator->top(), sheet, options);
    // Waits until the modal has laid the sheet out at a width of 480, from which the cell width
    // below is computed.
    ASSERT_TRUE(testsupport::waitUntil([&] { return sheet->isVisible() && sheet->width() == 480; }, 60000));
    EXPECT_EQ(sheet->tabText(0), changeLangeString("链接") + "0" + changeLangeString("张"));
    EXPECT_EQ(sheet->tabText(1), changeLangeString("被链接") + "2" + changeLangeString("张"));
    EXPECT_TRUE(sheet->answerButton()->isHidden());
    EXPECT_EQ(sheet->cardView(), nullptr);

    // The back-link tab shows a grid whose cells appear later, so cellAt is polled until both
    // exist.
    QTest::mouseClick(sheet->tabButton(1), Qt::LeftButton);
    EXPECT_EQ(sheet->tabIndex(), 1);
    QList<QWidget*> cells;
    ASSERT_TRUE(testsupport::waitUntil([&] {
        cells.clear();
        for (int i = 0; i < 2; ++i)
            if (QWidget* cell = sheet->gridArea()->cellAt(i))
                cells.append(cell);
        return cells.size() == 2;
    }));
    // The cells are the card lists' own cells, at the width the rule gives.
    QList<qint64> shown;
    for (QWidget* cell : cells) {
        // The cell width is LinkedCardsRules::cellWidth for the sheet's 480, truncated to int.
        EXPECT_EQ(cell->width(), int(LinkedCardsRules::cellWidth(480)));
        auto* cardCell = qobject_cast<LxDeckCardWidget*>(cell);
        ASSERT_NE(cardCell, nullptr);
        EXPECT_FALSE(cardCell->selectionMode());
        EXPECT_TRUE(cardCell->noteMap().has_value());
        shown.append(cardCell->card().value("id").toLongLong());
    }
    // The order of the cells is not checked, so the ids are sorted before comparing.
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, QList<qint64>({ std::min(a, b), std::max(a, b) }));

    // A tap on a cell opens the review pager over all back-links at that cell; the sheet steps
    // aside while the pager is open and comes back when it closes.
    QTest::mouseClick(cells.at(1), Qt::LeftButton);
    // The pager becomes the navigator's current widget while the route is hidden.
    LxReviewCardsWidget* pager = nullptr;
    ASSERT_TRUE(testsupport::waitUntil([&] { return (pager = qobject_cast<LxReviewCardsWidget*>(navigator->currentWidget())); }, 60000));
    ASSERT_EQ(pager->cardList()->size(), 2);
    EXPECT_EQ(pager->currentIndex(), 1);
    EXPECT_EQ(pager->cardList()->at(1).value("id"), backLinks.at(1).toMap().value("id"));
    EXPECT_FALSE(route->isVisible());
    // Leaving the pager brings back both the route and the sheet.
    pager->leave();
    EXPECT_TRUE(testsupport::waitUntil([&] { return route->isVisible() && sheet->isVisible(); }, 60000));

    // The sheet owns its player: closing the sheet ends what it reads.
    QPointer<TTSPlayer> player(sheet->player());
    ASSERT_TRUE(player);
    route->close();
    // The QPointer turns null once the player has been deleted.
    EXPECT_TRUE(testsupport::waitUntil([&] { return player.isNull(); }, 60000));
}

TEST_F(CardExtrasTest, LinkCardsAreReadWithTheVoiceOfTheirOwnDeck)
{
    const qint64 sub = createDeck("Verbs", "Words");
    const qint64 id = addReview(sub);
    decks().getAllTopDecks();
    globals::uiLanguageCode = "en";
    CardAtWidget sheet({ QString::number(id) }, {}, 0);
    // With nothing configured, the question side uses the default voice id shown.
    EXPECT_EQ(sheet.voiceForShownSide(), "BV503_streaming");
    app().sp().setString(QString("huoShanPerson_%1_back").arg(sub), "zh_female_voice");
    app().sp().setString(QString("huoShanPerson_%1_back").arg(deckId), "top_deck_voice");
    // Back-side voices for the sub-deck and the top deck do not change the question side.
    EXPECT_EQ(sheet.voiceForShownSide(), "BV503_streaming");
    sheet.onTapShowAnswer();
    // On the answer side, the voice set for the card's own sub-deck wins over the top deck's.
    EXPECT_EQ(sheet.voiceForShownSide(), "zh_female_voice");
}

TEST_F(CardExtrasTest, SharePictureIsWrittenAsADecodablePng)
{
    // contentString drops the first field, strips markup from the rest, and joins them with a
    // newline.
    auto* share = new LxStudyShareWidget("apple", "apple\x1f<b>苹果</b>\x1fred", "Fruit");
    // Kept off screen but shown, so the widget still lays out and paints.
    share->setAttribute(Qt::WA_DontShowOnScreen);
    share->show();
    EXPECT_EQ(share->contentString(), "苹果\nred");
    std::optional<QString> shared;
    // The handler receives the path of the written file in place of a real share.
    LxStudyShareWidget::setShareHandler([&](QWidget*, const QString& path) { shared = path; });

    struct Case {
        int look;
        QColor frame;
    };
    // Two looks, each identified by the colour of the frame pixel at (2, 2).
    for (const Case& c : { Case { 0, QColor("#A7E59A") }, Case { 2, QColor("#4A68CA") } }) {
        shared.reset();
        QTest::mouseClick(share->styleButton(c.look), Qt::LeftButton);
        EXPECT_EQ(share->styleIndex(), c.look);
        QTest::mouseClick(share->exportButton(), Qt::LeftButton);
        ASSERT_TRUE(shared);
        EXPECT_TRUE(shared->endsWith(".png"));
        QImageReader reader(*shared);
        EXPECT_EQ(reader.format(), "png");
        const QImage picture = reader.read();
        ASSERT_FALSE(picture.isNull()) << reader.errorString().toStdString();
        // The image is captured at the device pixel ratio, so its size is the widget's size times
        // that ratio.
        const qreal ratio = share->picture()->devicePixelRatioF();
        EXPECT_EQ(picture.size(), share->picture()->size() * ratio);
        EXPECT_EQ(picture.pixelColor(2, 2), c.frame);
        // Each written file is removed after it is checked.
        QFile::remove(*shared);
    }

    // Without a registered area nothing is written.
    delete share;
    EXPECT_FALSE(RepaintBoundaryUtils::captureImage().ok());
}

TEST(ShareTextFit, ALongAnswerIsCutToTheLinesThatFit)
{
    QFont font = QApplication::font();
    font.setPointSize(14);
    // Line height used for fitting: 1.4 times the font's height.
    const double lineHeight = QFontMetricsF(font).height() * 1.4;

    // With room for three lines, a short text fits whole and is not cut.
    const auto whole = LxStudyShareWidget::fitText("short answer", font, 300, lineHeight * 3, lineHeight);
    EXPECT_FALSE(whole.cut);
    EXPECT_EQ(whole.lines, QStringList({ "short answer" }));

    const QString longText = QString("很长的答案").repeated(100);
    // 3.5 lines of room hold 3 whole lines. The last line ends with an ellipsis, and no line
    // exceeds the 300 width beyond a half-pixel rounding margin.
    const auto cut = LxStudyShareWidget::fitText(longText, font, 300, lineHeight * 3.5, lineHeight);
    EXPECT_TRUE(cut.cut);
    ASSERT_EQ(cut.lines.size(), 3);
    EXPECT_TRUE(cut.lines.last().endsWith(QChar(0x2026)));
    for (const QString& line : cut.lines)
        EXPECT_LE(QFontMetricsF(font).horizontalAdvance(line), 300.5);

    // Line breaks of the answer are kept.
    const auto lines = LxStudyShareWidget::fitText("one\ntwo", font, 300, lineHeight * 3, lineHeight);
    EXPECT_EQ(lines.lines, QStringList({ "one", "two" }));
    // Less than one line of room yields no lines at all.
    EXPECT_TRUE(LxStudyShareWidget::fitText("x", font, 300, lineHeight * 0.5, lineHeight).lines.isEmpty());
}

}
