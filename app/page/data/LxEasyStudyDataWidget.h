#pragma once

#include "component/PlaceholderPage.h"

// The study record page; shows the home's summary sentence until the full record comes.
class LxEasyStudyDataWidget : public PlaceholderPage {
public:
    explicit LxEasyStudyDataWidget(const QString& summary, QWidget* parent = nullptr);
};
