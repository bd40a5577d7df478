#pragma once

#include <QWidget>
#include <functional>

class QHBoxLayout;
class SelectMark;

// A file row of the file managers: the selection mark, the file's name and size, and room at the
// end for what the row offers. A click on the row or its mark toggles the selection.
class MineFileCell : public QWidget {
    Q_OBJECT
public:
    void setSelected(bool selected);

protected:
    MineFileCell(const QString& objectName, const QString& rowName, const QString& fileName, const QString& fileSize,
        bool selected, std::function<void(const QString&)> onSelect, QWidget* parent);
    // Adds `widget` at the end of the row.
    void addTrailing(QWidget* widget);
    const QString& fileName() const { return m_fileName; }
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QString m_fileName;
    SelectMark* m_mark;
    QHBoxLayout* m_row;
    std::function<void(const QString&)> m_onSelect;
};
