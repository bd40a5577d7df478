#pragma once

#include <QWidget>
#include <functional>

class SelectMark;

// One file of the read-aloud cache: the selection mark, its name and size, and a play button.
// A click on the row or its mark toggles the selection.
class LxMineAudioCellWidget : public QWidget {
    Q_OBJECT
public:
    LxMineAudioCellWidget(const QString& fileName, const QString& fileSize, bool selected,
        std::function<void(const QString&)> onSelect, std::function<void(const QString&)> onPlay,
        QWidget* parent = nullptr);
    void setSelected(bool selected);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QString m_fileName;
    SelectMark* m_mark;
    std::function<void(const QString&)> m_onSelect;
};
