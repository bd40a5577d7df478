#pragma once

#include <QStringList>
#include <QWidget>

class QHBoxLayout;
class QScrollArea;
class QToolButton;

// The row laid over the bottom of a card: the note's tags as chips followed by the add-tag
// button, scrolling sideways when they do not fit, and the link counter on the right.
class CardTagBar : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kHeight = 32;

    explicit CardTagBar(QWidget* parent = nullptr);

    void setTags(const QStringList& tags);
    void setLinkCounts(int links, int backLinks);

    QStringList chipTexts() const;
    QString counterText() const;
    QToolButton* chip(const QString& tag) const;
    QToolButton* addTagButton() const { return m_addButton; }
    QToolButton* counterButton() const { return m_counter; }

signals:
    void tagClicked(const QString& tag);
    void addTagClicked();
    void linkCounterClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QToolButton* makeButton(const QString& text, bool withIcon);

    QScrollArea* m_scroll = nullptr;
    QWidget* m_chipsArea = nullptr;
    QHBoxLayout* m_chips = nullptr;
    QList<QToolButton*> m_tagButtons;
    QToolButton* m_addButton = nullptr;
    QToolButton* m_counter = nullptr;
};
