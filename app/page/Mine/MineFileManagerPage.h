#pragma once

#include "service/files/LocalFiles.h"

#include <QStringList>
#include <QWidget>
#include <functional>
#include <map>

class QHBoxLayout;
class QLabel;
class QScrollArea;
class QVBoxLayout;

// The one design of the media manager and the read-aloud cache manager: the files of a folder
// shown in pages of 20 (the next page whenever the end of the list is in view: scrolled to it,
// or shown whole in a tall window), a selection kept for as long as the page lives, "全选" and
// "删除文件". F5 lists the folder again.
class MineFileManagerPage : public QWidget {
    Q_OBJECT
public:
    // false: lists the folder again and shows the first page; true: shows the next page.
    void getDataList(bool loadMore);

    const QList<LocalFiles::Entry>& totalFileList() const { return m_total; }
    const QList<LocalFiles::Entry>& shownFileList() const { return m_shown; }
    const QStringList& selectedNames() const { return m_selected; }
    // The folder holds no file: the page says so in one line.
    bool showsEmptyState() const;

    // "全选": empties the selection when every shown file is selected, else selects them all.
    void selectAllShown();
    void toggleSelected(const QString& fileName);
    // "删除文件": asks, then deletes the selected files and lists the folder again.
    void confirmDelete();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

    MineFileManagerPage(const QString& title, const QString& objectName, QWidget* parent);
    // Builds the page; the derived page's actions go into `bar` before the delete action.
    void build(const std::function<void(QHBoxLayout* bar)>& addActions);

    virtual QString folder() const = 0;
    virtual QList<LocalFiles::Entry> listFolder() const = 0;
    // Fills in what the rows of one page show beyond name and size (the use test).
    virtual void completePage(QList<LocalFiles::Entry>&) { }
    // A row; it calls `select` with its name when clicked, and `setSelected` changes its mark.
    struct Row {
        QWidget* widget;
        std::function<void(bool)> setSelected;
    };
    virtual Row makeRow(const LocalFiles::Entry& entry, bool selected) = 0;
    // A pull-up when everything is shown.
    virtual void noMoreData() { }
    // The one line shown in place of the rows when the folder holds no file.
    virtual QString emptyText() const = 0;

    void addToSelection(const QStringList& names);
    void showMarks();

private:
    void appendPage();
    void rebuildRows();
    // Once the rows are laid out: the next page when the list's end is in view.
    void scheduleEndCheck();
    void showMoreWhileEndInView();

    QString m_title;
    QList<LocalFiles::Entry> m_total;
    QList<LocalFiles::Entry> m_shown;
    QStringList m_selected;
    QScrollArea* m_scroll = nullptr;
    QLabel* m_empty = nullptr;
    QWidget* m_rows = nullptr;
    QVBoxLayout* m_rowLayout = nullptr;
    std::map<QString, std::function<void(bool)>> m_marks;
    bool m_endCheckPending = false;
};
