#pragma once

#include "component/PlaceholderPage.h"

// A creator's sales page: it leads to the earnings centre and to the (still empty) reviews.
class LxMineSalesDataWidget : public PlaceholderPage {
    Q_OBJECT
public:
    explicit LxMineSalesDataWidget(QWidget* parent = nullptr);
};
