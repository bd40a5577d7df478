#pragma once

#include "component/PlaceholderPage.h"

class LxMineDataBaseWidget : public PlaceholderPage {
    Q_OBJECT
public:
    explicit LxMineDataBaseWidget(QWidget* parent = nullptr);
};
