#pragma once

#include <QWidget>
#include <functional>
#include <optional>

class QPushButton;

// One row of a deck or catalogue tree: the indent of its depth, the open or closed arrow (the
// only part that reacts: onTap), the name and an optional count. It keeps no state; opening and
// closing is its caller's.
class LxResourceDeckMenuWidget : public QWidget
{
    Q_OBJECT
public:
    LxResourceDeckMenuWidget(bool expanded, int level, std::function<void()> onTap, const QString& name, int number,
        std::optional<bool> hideNumber = std::nullopt, QWidget* parent = nullptr);

    static int indentFor(int level) { return (level - 2) * 10 + 12; }

    QPushButton* arrow() const { return m_arrow; }

signals:
    // A press and release on the row outside the arrow area (the deck picker selects the deck).
    void rowTapped();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QPushButton* m_arrow = nullptr;
};
