#pragma once

#include <QWidget>
#include <optional>

// The new-version notice, shown in a dialog by the home screen and the About page.
class LxVersionShowWidget : public QWidget
{
    Q_OBJECT
public:
    explicit LxVersionShowWidget(std::optional<QString> message, QWidget* parent = nullptr);
};
