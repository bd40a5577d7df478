#pragma once

#include "component/PlaceholderPage.h"

// The study-days leaderboard of the home's side panel; a plain page until the leaderboard comes.
class LxStudyTrendWidget : public PlaceholderPage {
public:
    explicit LxStudyTrendWidget(QWidget* parent = nullptr);
};
