#pragma once

#include <QPointer>
#include <QWidget>

class AiAnswerView;
class AiWaitNote;
class AiMemoryAid;
class CustomTextSelectionToolbar;
class OverlayRoute;
class QLabel;
class ClipPlayer;
class QPushButton;
class QStackedWidget;
class QTextEdit;
class QVBoxLayout;

// The AI memory aid of one card, a bottom sheet: the service's explanation of the card content
// (streamed in, rendered from Markdown, saved for the next opening), and the card content itself
// as selectable text whose selection can be copied, read aloud or looked up.
class LxStudyAIRememberWidget : public QWidget
{
    Q_OBJECT
public:
    LxStudyAIRememberWidget(
        const QString& deckName, const QString& cardContent, const QString& voiceId, QWidget* parent = nullptr);
    ~LxStudyAIRememberWidget() override;

    // Opens the sheet over the context page, as high as the window less 44.
    static OverlayRoute* open(QWidget* context, const QString& deckName, const QString& cardContent,
        const QString& voiceId);

    // The saved answer, or the streamed request for it.
    void getAIDescription();
    static void saveAiDescription(const QString& cardContent, const QString& text);

    // 0: the AI answer, 1: the card content.
    int tab() const { return m_tab; }
    void setTab(int tab);
    const QString& answer() const { return m_answer; }
    const QString& cardContent() const { return m_cardContent; }
    AiAnswerView* answerView() const { return m_answerView; }
    // The progress or failure of the answer's request.
    AiWaitNote* waitNote() const { return m_waitNote; }
    QTextEdit* contentView() const { return m_contentView; }
    // The selection toolbar while one is shown.
    CustomTextSelectionToolbar* selectionToolbar() const;

    // The bar's 复制: the card content.
    void copyContent();
    // The toolbar's actions on the selected card text.
    void copySelection();
    void readSelection();
    void lookUpSelection();
    QString selectedText() const;
    // The last selection read aloud.
    const QString& lastPlayedFile() const { return m_lastPlayedFile; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildBar();
    void redraw();
    void showAnswer(const QString& answer);
    void requestEnded(bool complete);
    // The toolbar for the current selection, or none when nothing is selected.
    void buildContextMenu();
    void dropToolbar();
    void playFile(const QString& path);

    QString m_deckName;
    QString m_cardContent;
    QString m_voiceId;
    int m_tab = 0;
    QString m_answer;
    QString m_lastPlayedFile;
    QPointer<AiMemoryAid> m_request;

    QStackedWidget* m_pages = nullptr;
    AiAnswerView* m_answerView = nullptr;
    AiWaitNote* m_waitNote = nullptr;
    QVBoxLayout* m_answerColumn = nullptr;
    QTextEdit* m_contentView = nullptr;
    QPushButton* m_tabButtons[2] = {};
    QPointer<CustomTextSelectionToolbar> m_toolbar;
    ClipPlayer* m_player = nullptr;
};
