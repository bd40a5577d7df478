#pragma once

#include "component/PlaceholderPage.h"

class LxMineMediaManagerWidget : public PlaceholderPage {
    Q_OBJECT
public:
    explicit LxMineMediaManagerWidget(QWidget* parent = nullptr);
};
