#pragma once

#include "component/PlaceholderPage.h"

#include <functional>

class LxAuthenWriterWidget : public PlaceholderPage {
    Q_OBJECT
public:
    explicit LxAuthenWriterWidget(std::function<void()> onApplied, QWidget* parent = nullptr);
};
