#pragma once

#include <QWidget>
#include <functional>

class SelectMark;

// One media file: the selection mark, its name and size, and whether the collection uses it.
// A click on the row or its mark toggles the selection.
class LxMineMediaCellWidget : public QWidget {
    Q_OBJECT
public:
    LxMineMediaCellWidget(const QString& fileName, const QString& fileSize, bool hasUse, bool selected,
        std::function<void(const QString&)> onSelect, QWidget* parent = nullptr);
    void setSelected(bool selected);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QString m_fileName;
    SelectMark* m_mark;
    std::function<void(const QString&)> m_onSelect;
};
