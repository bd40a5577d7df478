#pragma once

#include <QList>
#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;
struct DeckSetEntry;
struct DecksModel;

// The deck page's summary panel: the cover and colour label, the name (tap: rename), the study
// mode switch, the totals and the progress, today's three figures and the start button.
class DeckSummaryCard : public QWidget {
    Q_OBJECT
public:
    static constexpr int kCoverSize = 88;

    explicit DeckSummaryCard(QWidget* parent = nullptr);

    // Shows the deck with its cover entry, the minutes studied today and the study mode.
    void showDeck(const DecksModel& model, const DeckSetEntry& entry, const QString& shownName, int studyMinutes,
        bool practiceMode);
    // The deck while its figures are unknown (still read, or their read failed): each figure says
    // "--", never 0, and the study button waits.
    void showUnknownFigures(const DeckSetEntry& entry, const QString& shownName, bool practiceMode);

signals:
    void nameTapped();
    void modeTapped();
    void startTapped();

private:
    void showHead(const DeckSetEntry& entry, const QString& shownName, bool practiceMode);

    QLabel* m_cover = nullptr;
    QLabel* m_dot = nullptr;
    QPushButton* m_name = nullptr;
    QPushButton* m_mode = nullptr;
    QLabel* m_totals = nullptr;
    QProgressBar* m_bar = nullptr;
    QLabel* m_progress = nullptr;
    QList<QLabel*> m_todayNumbers;
    QPushButton* m_start = nullptr;
};
