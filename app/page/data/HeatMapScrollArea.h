#pragma once

#include <QDate>
#include <QScrollArea>

class StudyHeatMap;

// The year heat map in a sideways scrolling strip. It opens on the last day of the range (today
// in the current year) at the right edge, so the weeks just studied are in view rather than
// January; it keeps that place through resizes until the user scrolls it.
class HeatMapScrollArea : public QScrollArea
{
    Q_OBJECT
public:
    explicit HeatMapScrollArea(QWidget* parent = nullptr);

    StudyHeatMap* heatMap() const { return m_map; }
    // Shows the days from `first` to `last` and scrolls to `last`.
    void showRange(const QDate& first, const QDate& last);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void scrollToFocus();

    StudyHeatMap* m_map = nullptr;
    bool m_userScrolled = false;
};
