#pragma once

#include <QDate>
#include <QMap>
#include <QWidget>
#include <functional>

// A calendar heat map of one year: a column per week, a row per weekday (Monday on top), each
// day a 20-pixel cell coloured by its heat value; days without a value are white, outlined.
// The day whose cards the page shows is ringed in dark.
class StudyHeatMap : public QWidget
{
    Q_OBJECT
public:
    explicit StudyHeatMap(QWidget* parent = nullptr);

    // The days from `first` to `last`, inclusive, and the colour of each day's value.
    void setRange(const QDate& first, const QDate& last);
    void setValues(const QMap<QDate, qint64>& values, std::function<QString(qint64)> colourOf);

    // The day ringed as the one shown (none when invalid or outside the range).
    void setMarkedDay(const QDate& day);
    QDate markedDay() const { return m_marked; }

    QDate firstDay() const { return m_first; }
    QDate lastDay() const { return m_last; }
    // The cell of a day in widget coordinates (empty when the day is outside the range).
    QRect cellRect(const QDate& day) const;
    // The colour a day is painted in.
    QColor colourOf(const QDate& day) const;

    QSize sizeHint() const override;

signals:
    void dayTapped(const QDate& day);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QDate gridStart() const;

    QDate m_first;
    QDate m_last;
    QDate m_marked;
    QMap<QDate, qint64> m_values;
    std::function<QString(qint64)> m_colourOf;
};
