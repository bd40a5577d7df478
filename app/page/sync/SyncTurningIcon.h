#pragma once

#include <QIcon>
#include <QWidget>

class QVariantAnimation;

// An icon that turns about its centre, one turn per two seconds, while a sync runs; drawn over
// an optional backdrop icon (the dialog's cloud).
class SyncTurningIcon : public QWidget {
    Q_OBJECT
public:
    SyncTurningIcon(const QIcon& icon, int iconSize, const QIcon& backdrop = {}, int backdropSize = 0,
        QWidget* parent = nullptr);

    void start();
    void stop();
    bool isTurning() const;
    // The current turn in degrees.
    double angle() const { return m_angle; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QIcon m_icon;
    int m_iconSize;
    QIcon m_backdrop;
    int m_backdropSize;
    double m_angle = 0;
    QVariantAnimation* m_turn;
};
