/*
 * Turns a score into a count of lit stars and draws five 12-pixel stars. Stars up to that count
 * are filled in the star colour and the rest are outlined. A trailing stretch keeps the stars to
 * the left.
 */
#include "page/resource/LxResourceStarWidget.h"

#include "component/AppIcons.h"
#include "component/LookColours.h"

#include <QHBoxLayout>
#include <QLabel>

int LxResourceStarWidget::litStars(double score)
{
    int lit = 0;
    // Keeps the highest k from 1 to 5 that the score reaches: 3.7 gives 3, 9 gives 5, and anything
    // below 1 (or NaN) gives 0.
    for (int k = 1; k <= 5; ++k) {
        if (score >= k)
            lit = k;
    }
    return lit;
}

LxResourceStarWidget::LxResourceStarWidget(double score, QWidget* parent)
    : QWidget(parent)
    , m_lit(litStars(score))
{
    setObjectName("LxResourceStarWidget");
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(5);
    for (int k = 1; k <= 5; ++k) {
        auto* star = new QLabel;
        star->setObjectName(k <= m_lit ? "starLit" : "starDim");
        const QIcon icon = k <= m_lit ? AppIcons::icon("star", QColor(LOOK_STAR), AppIcons::Style::Filled)
                                      : AppIcons::icon("star", QColor(LOOK_FIELD_ICON));
        star->setPixmap(icon.pixmap(12, 12));
        row->addWidget(star);
    }
    row->addStretch(1);
}
