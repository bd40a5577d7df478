#pragma once

#include <QWidget>

class QStackedWidget;

// The main tab shell with 首页, 资源, 统计 and 我的. Its pages are stand-ins until the home
// screen, marketplace, statistics and Mine tab exist.
class LxTabBarWidget : public QWidget
{
    Q_OBJECT
public:
    explicit LxTabBarWidget(QWidget* parent = nullptr);

    int currentIndex() const;
    void selectTab(int index);

private:
    QStackedWidget* m_pages;
};
