#pragma once

#include <QWidget>
#include <functional>

class QSlider;
class QToolButton;

// The "布局样式" sheet: font size, vertical layout, alignment and background of the card text.
// Every choice is stored at once in the card-look preferences and the opener is called so that
// it refreshes its card view.
class LxStudyStyleSettingWidget : public QWidget
{
    Q_OBJECT
public:
    explicit LxStudyStyleSettingWidget(std::function<void()> changeCallBack, QWidget* parent = nullptr);

    double fontSize() const { return m_fontSize; }

    // The sheet's actions, as its controls call them.
    void setFontSize(double value);
    void toggleLayout(const QString& value);
    void toggleAlign(const QString& value);
    void chooseBackColor(const QString& color); // "" = no background
    void reset();

    static const QStringList& backColors();

private:
    void initState();
    void redraw();
    void toggle(QString& field, const QString& key, const QString& value);

    std::function<void()> m_changeCallBack;
    double m_fontSize = 10.0;
    QString m_layoutStr;
    QString m_alignStr;
    QString m_backColorStr;

    QSlider* m_slider = nullptr;
    QList<QToolButton*> m_layoutButtons;
    QList<QToolButton*> m_alignButtons;
    QList<QToolButton*> m_colorButtons;
};
