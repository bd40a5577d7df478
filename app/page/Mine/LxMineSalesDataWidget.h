#pragma once

#include "component/PlaceholderPage.h"

class LxMineSalesDataWidget : public PlaceholderPage {
    Q_OBJECT
public:
    explicit LxMineSalesDataWidget(QWidget* parent = nullptr);
};
