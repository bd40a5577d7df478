/*
 * Base page for the file managers: it lists a folder's files in pages and keeps a selection by
 * file name. build lays out the top bar, the empty-state line and the scrolling rows, then loads
 * the first page. getDataList(false) reads the whole folder into m_total and rebuilds the rows
 * from its first page. getDataList(true) appends only the next slice. m_marks maps each shown name
 * to its row's mark setter, so showMarks can update every mark after any selection change. A
 * queued check loads more pages while the list's end is in view.
 */
#include "page/Mine/MineFileManagerPage.h"

#include "App.h"
#include "common/Translations.h"
#include "component/LookColours.h"
#include "page/Mine/MinePageParts.h"
#include "page/deck/CardListChrome.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QVBoxLayout>

MineFileManagerPage::MineFileManagerPage(const QString& title, const QString& objectName, QWidget* parent)
    : QWidget(parent)
    , m_title(title)
{
    setObjectName(objectName);
    setAttribute(Qt::WA_StyledBackground);
    // The object-name selector keeps this background from cascading into child widgets.
    setStyleSheet(QStringLiteral("#%1 { background: " LOOK_PAGE "; }").arg(objectName));
}

void MineFileManagerPage::build(const std::function<void(QHBoxLayout*)>& addActions)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 12, 16, 0);
    QHBoxLayout* bar = MinePageParts::topBar(this, m_title);
    QPushButton* all = MinePageParts::action(changeLangeString("全选"), "selectAll");
    connect(all, &QPushButton::clicked, this, &MineFileManagerPage::selectAllShown);
    bar->addWidget(all);
    // Resulting bar order: back, title, select-all, the derived page's actions, delete.
    addActions(bar);
    QPushButton* remove = MinePageParts::action(changeLangeString("删除文件"), "deleteFiles");
    connect(remove, &QPushButton::clicked, this, &MineFileManagerPage::confirmDelete);
    bar->addWidget(remove);
    column->addLayout(bar);

    m_empty = new QLabel(emptyText());
    m_empty->setObjectName("fileListEmpty");
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setWordWrap(true);
    m_empty->setStyleSheet("color: " LOOK_TEXT_EMPTY "; font-size: 15px; padding: 40px 0 0 0;");
    m_empty->hide();
    column->addWidget(m_empty);

    m_rows = new QWidget;
    m_rowLayout = new QVBoxLayout(m_rows);
    m_rowLayout->setContentsMargins(0, 8, 0, 16);
    m_rowLayout->setSpacing(10);
    // This stretch stays the last item. Rows are inserted before it, and rebuildRows removes
    // everything but it.
    m_rowLayout->addStretch(1);
    m_scroll = CardListChrome::listScroll(m_rows, objectName() + "Rows");
    column->addWidget(m_scroll, 1);
    // Scrolling to the end of the list is the pull-up that shows the next page.
    QScrollBar* scrollBar = m_scroll->verticalScrollBar();
    connect(scrollBar, &QScrollBar::valueChanged, this, [this, scrollBar](int value) {
        // maximum() is 0 when the list does not scroll; that case is left to the end check.
        if (scrollBar->maximum() > 0 && value >= scrollBar->maximum())
            getDataList(true);
    });
    // A list shorter than its window has no end to scroll to: whenever the rows or the window
    // change size, the end in view shows the next page by itself.
    connect(scrollBar, &QScrollBar::rangeChanged, this, &MineFileManagerPage::scheduleEndCheck);
    m_rows->installEventFilter(this);
    m_scroll->viewport()->installEventFilter(this);
    auto* refresh = new QShortcut(QKeySequence::Refresh, this);
    connect(refresh, &QShortcut::activated, this, [this] { getDataList(false); });
    // Loading comes last, so the scroll connections and event filters already watch the first
    // rows.
    getDataList(false);
}

void MineFileManagerPage::getDataList(bool loadMore)
{
    if (!loadMore) {
        // The selection is not cleared, so names selected before a reload stay selected if the
        // files are still listed.
        m_total = listFolder();
        m_shown.clear();
        appendPage();
        rebuildRows();
        return;
    }
    // With pages of 20 and 45 files, one call at 40 shown adds 5 rows. The next call finds 45
    // shown and reports noMoreData.
    if (m_total.size() > m_shown.size()) {
        const int from = m_shown.size();
        appendPage();
        // Only the new entries get rows. Existing rows and their marks are untouched.
        for (int i = from; i < m_shown.size(); ++i) {
            const LocalFiles::Entry& entry = m_shown[i];
            Row row = makeRow(entry, m_selected.contains(entry.fileName));
            m_marks[entry.fileName] = row.setSelected;
            m_rowLayout->insertWidget(m_rowLayout->count() - 1, row.widget);
        }
    } else {
        noMoreData();
    }
}

bool MineFileManagerPage::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == m_rows || (m_scroll && watched == m_scroll->viewport()))
        && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
        scheduleEndCheck();
    return QWidget::eventFilter(watched, event);
}

void MineFileManagerPage::scheduleEndCheck()
{
    // The scroll range follows a resize of the rows only after this event: look once it is done.
    if (m_endCheckPending)
        return;
    m_endCheckPending = true;
    QMetaObject::invokeMethod(this, &MineFileManagerPage::showMoreWhileEndInView, Qt::QueuedConnection);
}

void MineFileManagerPage::showMoreWhileEndInView()
{
    m_endCheckPending = false;
    // Nothing is loaded while the page is hidden or when every file is already shown.
    if (!m_scroll || !m_scroll->isVisible() || m_total.size() <= m_shown.size())
        return;
    // Rows added but not laid out yet: their resize comes back here.
    if (m_rows->sizeHint().height() > m_rows->height())
        return;
    const QScrollBar* bar = m_scroll->verticalScrollBar();
    // When the list fits its window, maximum and value are both 0, so another page loads. The new
    // rows resize m_rows, which schedules the next check. Loading repeats until the list overflows
    // or is complete.
    if (bar->value() >= bar->maximum())
        getDataList(true);
}

void MineFileManagerPage::appendPage()
{
    // mid() clamps at the end, so the last page may be shorter. completePage fills it in before it
    // is shown.
    QList<LocalFiles::Entry> page = m_total.mid(m_shown.size(), LocalFiles::kPageSize);
    completePage(page);
    m_shown.append(page);
}

void MineFileManagerPage::rebuildRows()
{
    m_marks.clear();
    // Everything but the trailing stretch is removed. Widgets are destroyed once control returns
    // to the event loop.
    while (m_rowLayout->count() > 1) {
        QLayoutItem* item = m_rowLayout->takeAt(0);
        if (item->widget())
            item->widget()->deleteLater();
        delete item;
    }
    for (const LocalFiles::Entry& entry : m_shown) {
        Row row = makeRow(entry, m_selected.contains(entry.fileName));
        m_marks[entry.fileName] = row.setSelected;
        m_rowLayout->insertWidget(m_rowLayout->count() - 1, row.widget);
    }
    // Depends on the whole folder, not on what is shown.
    m_empty->setVisible(m_total.isEmpty());
}

bool MineFileManagerPage::showsEmptyState() const { return m_empty && !m_empty->isHidden(); }

void MineFileManagerPage::showMarks()
{
    // Every shown row is set, whether or not its state changed.
    for (const auto& [name, setSelected] : m_marks)
        setSelected(m_selected.contains(name));
}

void MineFileManagerPage::selectAllShown()
{
    // With no files shown, allSelected stays true and the selection is cleared.
    bool allSelected = true;
    for (const LocalFiles::Entry& entry : m_shown)
        allSelected = allSelected && m_selected.contains(entry.fileName);
    if (allSelected) {
        m_selected.clear();
    } else {
        // Both branches start from an empty selection, so selecting all drops names that are not
        // shown.
        m_selected.clear();
        for (const LocalFiles::Entry& entry : m_shown)
            m_selected << entry.fileName;
    }
    showMarks();
}

void MineFileManagerPage::addToSelection(const QStringList& names)
{
    for (const QString& name : names)
        if (!m_selected.contains(name))
            m_selected << name;
    showMarks();
}

void MineFileManagerPage::toggleSelected(const QString& fileName)
{
    // removeOne returns false when the name was absent, and the name is then added.
    if (!m_selected.removeOne(fileName))
        m_selected << fileName;
    showMarks();
}

void MineFileManagerPage::confirmDelete()
{
    App::ConfirmOptions options;
    options.confirmText = changeLangeString("确认删除");
    // The page may be destroyed while the question is open; the callback checks for that before
    // touching it.
    QPointer<MineFileManagerPage> self(this);
    app().confirm(
        this,
        [self] {
            if (!self)
                return;
            // The names stay selected; a later delete skips the files that are gone.
            LocalFiles::deleteFiles(self->folder(), self->m_selected);
            app().toast(changeLangeString("删除成功"));
            self->getDataList(false);
        },
        changeLangeString("删除此媒体文件，将不可再找到了"), changeLangeString("确定删除此媒体文件吗？"), options);
}
