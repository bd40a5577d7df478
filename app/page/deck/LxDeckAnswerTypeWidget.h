#pragma once

#include "component/PlaceholderPage.h"
#include "service/DecksModel.h"

// A deck's cards filtered by answer (type 0), flag (1) or state (2) for practice; a plain page
// until the list comes.
class LxDeckAnswerTypeWidget : public PlaceholderPage {
    Q_OBJECT
public:
    LxDeckAnswerTypeWidget(const DecksModel& deckModel, int type, QWidget* parent = nullptr);
    int type() const { return m_type; }

private:
    int m_type;
};
