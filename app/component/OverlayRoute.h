#pragma once

#include <QPointer>
#include <QVariant>
#include <QWidget>
#include <functional>

class QVariantAnimation;

// A dialog, bottom sheet or side drawer shown over the window on a dimmed barrier, closed with a
// value.
class OverlayRoute : public QWidget
{
    Q_OBJECT
public:
    // Left: a drawer from the window's left edge, as tall as the window.
    enum class Placement { Center, Bottom, Left };

    struct Options
    {
        Placement placement = Placement::Center;
        bool barrierDismissible = false;
        bool escapeCloses = false; // the system back action
        std::function<void()> escapeAction; // Esc runs this instead of closing (a dialog's cancel)
        bool draggable = false; // bottom sheets: drag down to close
        int height = 0; // bottom sheets: 0 sizes to the content
        int width = 0; // drawers: 0 sizes to the content
        int transitionMs = 180;
        double slideFraction = 0.03;
        QColor barrierColor = QColor(0, 0, 0, 0x8A);
    };

    OverlayRoute(QWidget* context, QWidget* content, Options options);

    QWidget* content() const { return m_content; }
    // Closes the route once; later calls do nothing.
    void close(const QVariant& value = {});
    // The route that shows this widget, if any.
    static OverlayRoute* of(QWidget* widget);

signals:
    void closed(const QVariant& value);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool isTopRoute() const;
    bool handleEscape();
    void layoutContent(double progress);

    QWidget* m_content;
    Options m_options;
    bool m_closed = false;
    double m_progress = 0;
    int m_dragOffset = 0;
    int m_dragStartY = -1;
    QVariantAnimation* m_animation;
};
