#pragma once

#include "component/PlaceholderPage.h"

class LxMineResourceCollectionWidget : public PlaceholderPage {
    Q_OBJECT
public:
    explicit LxMineResourceCollectionWidget(QWidget* parent = nullptr);
};
