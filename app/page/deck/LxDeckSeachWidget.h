#pragma once

#include "component/PlaceholderPage.h"

// The card search over the whole collection; a plain page until the search comes.
class LxDeckSeachWidget : public PlaceholderPage {
public:
    explicit LxDeckSeachWidget(QWidget* parent = nullptr);
};
