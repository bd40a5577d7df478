/*
 * Fixture shared by the study-page UI tests: each test starts from an empty collection with one
 * deck, Words, and a Navigator sized to its 480 by 800 window. Helpers add new, learning and
 * review cards, build the deck model a page is opened with, push a study page through the app
 * router, send keys straight to a widget, tap answer buttons by label, read the count labels and
 * collect toasts from the captured log. TearDown deletes the navigator before the base TearDown
 * runs.
 */
#pragma once

#include "App.h"
#include "common/Global.h"
#include "common/Preferences.h"
#include "component/Navigator.h"
#include "core/CollectionFixture.h"
#include "page/study/LxStudySelectAnswerWidget.h"
#include "page/study/LxStudyWidget.h"
#include "service/decks/DecksService.h"
#include "service/study/StudyPreferences.h"
#include "support/LogCapture.h"
#include "support/QtWait.h"
#include "support/QtPrinters.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>

// A collection made by the program with one deck to study, a window with a page stack, and
// card flips without the flip delay. Pages are opened the way the home tab opens them.
class StudyTest : public CollectionTest {
protected:
    void SetUp() override
    {
        CollectionTest::SetUp();
        openEmptyCollection();
        deckId = createDeck("Words");
        app().sp().setBool("enableCardFlip", false);
        StudyPreferences(app().sp()).setFlipAnimation(false);
        window.resize(480, 800);
        navigator = new Navigator(&window);
        navigator->resize(480, 800);
        navigator->push(new QWidget); // the shell under the study page
        window.show();
    }
    void TearDown() override
    {
        // Deleted here rather than left to window, a member that is destroyed only after TearDown
        // has returned.
        delete navigator;
        navigator = nullptr;
        CollectionTest::TearDown();
    }

    void setNewSpread(int value)
    {
        // Reads the whole conf member, changes newSpread and writes the object back.
        OJson conf = colMember("conf");
        conf["newSpread"] = value;
        setColMember("conf", conf);
    }
    // Integer division of the millisecond clock, e.g. 12345 ms gives 12.
    qint64 nowSecond() const { return now() / 1000; }

    // A new card; due orders new cards, so tests pass 1 and 2 to fix which one is shown first.
    qint64 addNew(qint64 did, qint64 due = 0) { return addCard(did, 0, 0, due); }
    qint64 addLearning(qint64 did, qint64 due, int left = 1001)
    {
        // The card is added first and its left column then overwritten, 1001 unless given.
        const qint64 id = addCard(did, 1, 1, due);
        db().update("cards", { { "left", left } }, "id = ?", { id });
        return id;
    }
    // Due on the current study day index, so the review card is due today.
    qint64 addReview(qint64 did, int ivl = 3) { return addCard(did, 2, 2, db().studyDay().index, ivl); }

    qint64 revlogRows(qint64 cid) { return db().count("revlog", "cid = ?", { cid }); }

    DecksModel model(qint64 did)
    {
        // The decks member is keyed by the deck id as a string.
        QVariantMap record = OrderedJson::toVariant(colMember("decks")[std::to_string(did)]).toMap();
        return decks().todayDeckInfoMap(record);
    }
    LxStudyWidget* open(qint64 did, LxStudyWidget::Options options = {})
    {
        // The back callback only counts calls in backCalls.
        auto* page = new LxStudyWidget(
            model(did), [this] { ++backCalls; }, std::move(options));
        app().routerPush(navigator->top(), page);
        // One event pass after the push; tests still wait for the page's content before checking
        // it.
        QCoreApplication::processEvents();
        return page;
    }

    static void sendKey(QWidget* target, QEvent::Type type, Qt::Key key, bool autoRepeat = false)
    {
        // Only space and A to Z carry text; letters are lower-cased, so Key_E sends e, while keys
        // such as Key_3 send empty text.
        const QString text = key == Qt::Key_Space  ? QStringLiteral(" ")
            : key >= Qt::Key_A && key <= Qt::Key_Z ? QString(QChar(key)).toLower()
                                                   : QString();
        QKeyEvent event(type, key, Qt::NoModifier, text, autoRepeat);
        // sendEvent delivers synchronously to the target, without needing focus or the window
        // system.
        QApplication::sendEvent(target, &event);
    }
    static void tapKey(QWidget* target, Qt::Key key)
    {
        sendKey(target, QEvent::KeyPress, key);
        sendKey(target, QEvent::KeyRelease, key);
    }

    // Shows the answer with the space key when needed, then taps the button with the label.
    static void answer(LxStudyWidget* page, const QString& label)
    {
        if (!page->isAnswerShown())
            tapKey(page, Qt::Key_Space);
        // An ASSERT here returns from this helper only; the calling test goes on running after a
        // failure.
        ASSERT_TRUE(page->isAnswerShown());
        ASSERT_NE(page->answerBar(), nullptr);
        for (QPushButton* button : page->answerBar()->findChildren<QPushButton*>()) {
            // Buttons are matched by their answerLabel property, not their shown text.
            if (button->property("answerLabel").toString() == label) {
                QTest::mouseClick(button, Qt::LeftButton);
                return;
            }
        }
        FAIL() << "no answer button " << label.toStdString();
    }

    static QString counter(LxStudyWidget* page, const char* name)
    {
        auto* label = page->findChild<QLabel*>(QString("count") + name);
        return label ? label->text() : QStringLiteral("<none>");
    }
    static QString counters(LxStudyWidget* page)
    {
        // Joins the three counts in new, learning, review order, e.g. 2/0/1.
        return counter(page, "New") + "/" + counter(page, "Learning") + "/" + counter(page, "Review");
    }

    QStringList toasts() const
    {
        QStringList shown;
        // Toasts are the log lines with the errrorText: prefix, which is cut off.
        for (const QString& message : log.messages())
            if (message.startsWith("errrorText:"))
                shown << message.mid(QStringLiteral("errrorText:").size());
        return shown;
    }

    static bool closed(const QPointer<LxStudyWidget>& page)
    {
        // The QPointer turns null once the page is deleted; waitUntil's default timeout bounds the
        // wait.
        return testsupport::waitUntil([&] { return page.isNull(); });
    }

    DecksService decks() { return DecksService(AppCore::instance().db()); }
    qint64 deckId = 0;
    QWidget window;
    Navigator* navigator = nullptr;
    int backCalls = 0;
    testsupport::LogCapture log;
};
