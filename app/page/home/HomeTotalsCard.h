#pragma once

#include <optional>

#include <QFrame>

class QLabel;

// The home's header card: today's date over the new and review cards due today and the days
// studied so far.
class HomeTotalsCard : public QFrame {
    Q_OBJECT
public:
    explicit HomeTotalsCard(QWidget* parent = nullptr);

    // A figure that is unknown (its table could not be read) shows as "--", never as 0.
    void showTotals(const QString& title, std::optional<qint64> newTotal, std::optional<qint64> reviewTotal,
        std::optional<int> studyDays);

private:
    QLabel* m_title;
    QLabel* m_newTotal = nullptr;
    QLabel* m_reviewTotal = nullptr;
    QLabel* m_dayTotal = nullptr;
};
