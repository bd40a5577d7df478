/*
 * Lists the media files of the user folder through MineFileManagerPage, which calls the overrides
 * here for the folder, its listing, the empty text and each row. completePage marks each entry of
 * a page as used or unused by asking the open collection about that page's names. selectUnused
 * adds the shown unused entries to the selection.
 */
#include "page/Mine/LxMineMediaManagerWidget.h"

#include "App.h"
#include "common/Log.h"
#include "common/Translations.h"
#include "page/Mine/LxMineMediaCellWidget.h"
#include "page/Mine/MinePageParts.h"
#include "service/files/FileService.h"

#include <QHBoxLayout>
#include <QPushButton>

LxMineMediaManagerWidget::LxMineMediaManagerWidget(QWidget* parent)
    : MineFileManagerPage(changeLangeString("媒体管理"), "LxMineMediaManagerWidget", parent)
{
    // The callback adds the extra button to the bar that the base page builds.
    build([this](QHBoxLayout* bar) {
        QPushButton* unused = MinePageParts::action(changeLangeString("未使用"), "selectUnused");
        connect(unused, &QPushButton::clicked, this, &LxMineMediaManagerWidget::selectUnused);
        bar->addWidget(unused);
    });
}

QString LxMineMediaManagerWidget::emptyText() const { return changeLangeString("还没有媒体文件，卡片里的图片、音频和视频会出现在这里"); }

QString LxMineMediaManagerWidget::folder() const { return FileService::getUserFilePath(); }

QList<LocalFiles::Entry> LxMineMediaManagerWidget::listFolder() const { return LocalFiles::mediaFiles(folder()); }

void LxMineMediaManagerWidget::completePage(QList<LocalFiles::Entry>& page)
{
    // With no open collection the entries keep the hasUse they got from the listing.
    if (!app().hasDb())
        return;
    QStringList names;
    for (const LocalFiles::Entry& entry : page)
        names << entry.fileName;
    // Only this page's names are asked about, so there is one query per page. If it fails, the
    // flags stay as they were listed.
    const ResultOf<QSet<QString>> used = LocalFiles::readUsedNames(app().db(), names);
    if (used.ok())
        for (LocalFiles::Entry& entry : page)
            entry.hasUse = used.data.contains(entry.fileName);
}

MineFileManagerPage::Row LxMineMediaManagerWidget::makeRow(const LocalFiles::Entry& entry, bool selected)
{
    auto* cell = new LxMineMediaCellWidget(entry.fileName, entry.fileSize, entry.hasUse, selected,
        [this](const QString& name) { toggleSelected(name); });
    // The returned setter lets the base page change the mark without rebuilding the row.
    return { cell, [cell](bool on) { cell->setSelected(on); } };
}

void LxMineMediaManagerWidget::noMoreData() { applog::i("dataList>totalFileList_NoMoreData"); }

void LxMineMediaManagerWidget::selectUnused()
{
    QStringList unused;
    // Only shown entries count, so files on pages not loaded yet are not selected.
    for (const LocalFiles::Entry& entry : shownFileList())
        if (!entry.hasUse)
            unused << entry.fileName;
    addToSelection(unused);
}
