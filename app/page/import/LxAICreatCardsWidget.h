#pragma once

#include "component/PlaceholderPage.h"

#include <functional>

// An importer page; a plain page until this importer comes. The callback runs after cards were created.
class LxAICreatCardsWidget : public PlaceholderPage {
public:
    explicit LxAICreatCardsWidget(std::function<void()> callback, QWidget* parent = nullptr);
};
