#pragma once

#include <QWidget>

// The marketplace tab. Browsing and downloading shared decks come with the marketplace.
class LxResourceWidget : public QWidget
{
    Q_OBJECT
public:
    explicit LxResourceWidget(QWidget* parent = nullptr);
};
