#pragma once

#include <QList>
#include <QStringList>
#include <QVariantMap>
#include <QWidget>
#include <functional>

class QToolButton;

// The colour panel above the editor's toolbar: a row of text colours and a row of background
// colours, each led by a "no colour" entry. The chosen swatch of each row carries a mark until
// the panel closes (it is made afresh each time it opens).
class LxCreatToolsColorWidget : public QWidget
{
    Q_OBJECT
public:
    explicit LxCreatToolsColorWidget(std::function<void(const QVariantMap&)> colorCallback, QWidget* parent = nullptr);

    int textColorIndex() const { return m_textColorIndex; }
    int bgColorIndex() const { return m_bgColorIndex; }
    // 0: the no-colour entry, 1 to 6: the swatches.
    QToolButton* textEntry(int index) const { return m_textEntries.value(index); }
    QToolButton* bgEntry(int index) const { return m_bgEntries.value(index); }

private:
    void chooseText(int index);
    void chooseBackground(int index);
    void refreshMarks();

    std::function<void(const QVariantMap&)> m_colorCallback;
    int m_textColorIndex = 0;
    int m_bgColorIndex = 0;
    QStringList m_textColors { "#EC5858", "#FAA150", "#59AA70", "#43A6ED", "#727BCF", "#744CE5" };
    QStringList m_bgColors { "#FFC9C9", "#FFE4B0", "#FDFF98", "#A8FFB1", "#A8D5FF", "#C4A8FF" };
    QList<QToolButton*> m_textEntries;
    QList<QToolButton*> m_bgEntries;
};
