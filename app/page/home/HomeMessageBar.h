#pragma once

#include <QFrame>

class QLabel;

// The home's message bar: the server's message or the study summary, opened by a tap on the
// bar, closed for the day by its close button.
class HomeMessageBar : public QFrame {
    Q_OBJECT
public:
    explicit HomeMessageBar(QWidget* parent = nullptr);

    void setText(const QString& text);
    QString text() const;

signals:
    void tapped();
    void closeTapped();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QLabel* m_text;
};
