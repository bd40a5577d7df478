#pragma once

#include "page/import/ImportTextBox.h"
#include "service/import/CardImportJob.h"

#include <QTextCursor>
#include <QWidget>
#include <functional>

class ImportProgressPanel;
class ImportTargetRows;
class QLineEdit;

// Makes many notes at once from typed or loaded text: the text is cut into cards at the card
// separator and each card into fields at the field separator. The callback runs when the page
// is closed.
class LxTextImportWidget : public QWidget
{
    Q_OBJECT
public:
    explicit LxTextImportWidget(std::function<void()> callback, QWidget* parent = nullptr);
    ~LxTextImportWidget() override;

    ImportTargetRows* targets() const { return m_targets; }
    ImportTextBox* content() const { return m_content; }
    // The box's text as the cards are cut from it: a line the box shows in several pieces is
    // one line here.
    QString contentText() const;

    // The longest piece of one line the box shows as one of its blocks: the box lays a block out
    // whole whenever it changes, so a text of one long line is shown in pieces of this size.
    static constexpr qsizetype kLongestShownPiece = 4096;
    // Tests show a text in pieces of a few characters, to have many of them in a short text.
    void setLongestShownPiece(qsizetype longest) { m_longestShownPiece = longest; }
    // The most a paste of short lines puts into the box at once, as one step undo takes back.
    static constexpr qsizetype kLongestQuickPaste = 64 * 1024;
    QLineEdit* fieldSeparator() const { return m_fieldSeparator; }
    QLineEdit* cardSeparator() const { return m_cardSeparator; }

    ImportProgressPanel* progressPanel() const { return m_panel; }

    // The content replaced by the file's text (what the ".txt" button does with the picked file).
    // Read on a worker under the progress panel; jobFinished once it is shown.
    void loadTextFile(const QString& path);
    // One run over the content: a note with one card per piece, written on a worker under the
    // progress panel; jobFinished once it has been toasted.
    void creatCards();
    // A file is being read or put into the box, or cards written; the page takes no other
    // action meanwhile.
    bool isBusy() const;

signals:
    void jobFinished();

protected:
    // While the page is busy the box takes no typing, undo or redo: a paste is answered.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void pickTextFile();
    void showExample();
    // afterWork runs when the work has ended, also when the page is gone by then.
    void runJob(CardImportJob::Work work, const QString& firstText, std::function<void()> done,
        std::function<void()> afterWork = {});
    // Puts a loaded text into the box in place of its text, a piece at a time, a few milliseconds
    // per event-loop turn: laid out at once, a text of 100,000 cards holds the window for seconds.
    // An empty text empties the box the same way.
    void fillContent(const QString& text);
    // A pasted text with a line too long for one block, or too long to lay out at once, goes in
    // the same way, in place of the selection. A paste while the page is busy is refused.
    bool pasteText(const QString& pasted);
    // Puts `text` in place of the selection of `at`, as one step undo takes back; the box's
    // cursor goes after its first `cursorAfter` characters.
    void startFill(QTextCursor at, QString text, qsizetype cursorAfter);
    void fillNextPieces();
    // Inserts m_filling[from, to) at the cursor, going on in a block of its own wherever a line
    // would pass the longest shown piece.
    void insertShownPieces(QTextCursor& cursor, qsizetype from, qsizetype to);
    // Where a line is best cut before `limit`: after a card separator or a space near it, never
    // inside a character.
    qsizetype pieceEnd(qsizetype from, qsizetype limit) const;

    std::function<void()> m_callback;
    ImportTargetRows* m_targets = nullptr;
    QLineEdit* m_fieldSeparator = nullptr;
    QLineEdit* m_cardSeparator = nullptr;
    ImportTextBox* m_content = nullptr;
    qsizetype m_longestShownPiece = kLongestShownPiece;
    ImportProgressPanel* m_panel = nullptr;
    CardImportJob* m_job = nullptr;
    // A fill is under way: what it replaces is being taken out, or its text put in.
    bool filling() const { return !m_fillAt.isNull(); }
    // The text being put into the box and how far it has come.
    QString m_filling;
    qsizetype m_filled = 0;
    // How much of what the fill replaces is still to be taken out, after m_fillAt.
    qsizetype m_removing = 0;
    // Where the next piece goes; null when no fill is under way.
    QTextCursor m_fillAt;
    // Whether the next turn of the fill joins the undo step its last edit ended.
    bool m_fillJoins = false;
    // Where the box's cursor goes when all is in: after m_cursorAfter characters of the text.
    qsizetype m_cursorAfter = 0;
    QTextCursor m_cursorMark;
};
