#pragma once

#include <QFrame>
#include <functional>

// The colour filter's menu: all decks, then the seven labels; a choice sets
// the home list's colour filter (App::ScreenState) and calls the callback.
class LxDeckColorMenuWidget : public QFrame {
    Q_OBJECT
public:
    explicit LxDeckColorMenuWidget(std::function<void()> callback, QWidget* parent = nullptr);
    void choose(int colorIndex);

private:
    std::function<void()> m_callback;
};
