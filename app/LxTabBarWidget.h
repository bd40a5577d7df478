#pragma once

#include <QPointer>
#include <QWidget>

class QButtonGroup;
class QLabel;
class QVBoxLayout;

// The main tab shell: 首页, 资源, 统计 and 我的 with the card editor's button between them.
// A tab page is created when its tab is shown and disposed when another tab is chosen.
// Starting the shell notes today's date, backs the collection up and reads the card-side swap.
// A notice about the collection (set aside and replaced, read-only) stays in a bar above the
// page until the user closes it.
class LxTabBarWidget : public QWidget
{
    Q_OBJECT
public:
    explicit LxTabBarWidget(QWidget* parent = nullptr);
    ~LxTabBarWidget() override;

    int currentIndex() const { return m_currentIndex; }
    QWidget* currentPage() const { return m_page; }
    void selectTab(int index);
    // Opens the card editor for a new note.
    void openEditor();
    // Imports the next package file handed to the program, on the home tab; the deck list
    // reloads when it ends and the next file follows.
    void importPendingPackages();
    QWidget* importRoute() const { return m_importRoute; }

private:
    void initState();
    void backUpData();
    // Loads the cloud voice list into globals::micSoftVoice; a failure leaves it as it was.
    void getVoiceList();
    void showPage(int index);
    void showNotice();

    int m_currentIndex = 0;
    QPointer<QWidget> m_page;
    QVBoxLayout* m_pageHolder = nullptr;
    QButtonGroup* m_tabs = nullptr;
    QWidget* m_noticeBar = nullptr;
    QLabel* m_noticeText = nullptr;
    QPointer<QWidget> m_importRoute;
};
