#pragma once

#include <QPushButton>
#include <QWidget>
#include <functional>
#include <optional>

// One button of the selection toolbar: 66 x 44, its label and a thin separator at the right.
class SelectionToolBarButton : public QPushButton
{
    Q_OBJECT
public:
    SelectionToolBarButton(const QString& label, std::function<void()> onTap, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The toolbar shown over selected card text in place of the standard one: 复制, 朗读 and 查词,
// each only when its action is given. It floats inside its parent, above the selection (or
// below it when there is no room above).
class CustomTextSelectionToolbar : public QWidget
{
    Q_OBJECT
public:
    CustomTextSelectionToolbar(std::function<void()> copy, std::function<void()> read,
        std::function<void()> lookUp, QWidget* parent);

    QStringList labels() const;
    // primary: the top centre of the selection; secondary: its bottom centre (parent coordinates).
    void place(const QPoint& primary, std::optional<QPoint> secondary);

protected:
    void paintEvent(QPaintEvent* event) override;
};
