#pragma once

#include <QWidget>

// The statistics tab. The charts come with the statistics screens.
class LxDataRelogWidget : public QWidget
{
    Q_OBJECT
public:
    explicit LxDataRelogWidget(QWidget* parent = nullptr);
};
