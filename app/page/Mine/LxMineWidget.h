#pragma once

#include <QWidget>

// The Mine tab. Profile, settings and sign-out come with the account screens.
class LxMineWidget : public QWidget
{
    Q_OBJECT
public:
    explicit LxMineWidget(QWidget* parent = nullptr);
};
