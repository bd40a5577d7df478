#pragma once

#include "component/PlaceholderPage.h"

class LxMineAudioManagerWidget : public PlaceholderPage {
    Q_OBJECT
public:
    explicit LxMineAudioManagerWidget(QWidget* parent = nullptr);
};
