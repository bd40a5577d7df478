#pragma once

#include "component/PlaceholderPage.h"

// The About page: logo, name and version, and the manual check for a newer version.
class LxAboutUsWidget : public PlaceholderPage {
    Q_OBJECT
public:
    explicit LxAboutUsWidget(QWidget* parent = nullptr);

    // Asks the home endpoint for its version record and shows the notice or "暂无版本更新".
    void checkUpdate();

    // The version notice opens this long after the reply (two seconds); tests shorten it.
    static void setNoticeDelayMsForTesting(int ms);
};
