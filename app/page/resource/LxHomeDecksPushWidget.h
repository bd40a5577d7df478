#pragma once

#include "component/PlaceholderPage.h"
#include "service/DecksModel.h"

// The publish page of a deck; a plain page until publishing comes.
class LxHomeDecksPushWidget : public PlaceholderPage {
public:
    explicit LxHomeDecksPushWidget(const DecksModel& deckModel, QWidget* parent = nullptr);
};
