#pragma once

#include "component/PlaceholderPage.h"

#include <functional>

// An importer page; a plain page until this importer comes. The callback runs after cards were created.
class LxTextImportWidget : public PlaceholderPage {
public:
    explicit LxTextImportWidget(std::function<void()> callback, QWidget* parent = nullptr);
};
