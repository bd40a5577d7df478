#pragma once

#include <QWidget>

// The home tab. The deck list comes with the home screen.
class Sarvi_HomeWidget : public QWidget
{
    Q_OBJECT
public:
    explicit Sarvi_HomeWidget(QWidget* parent = nullptr);
};
