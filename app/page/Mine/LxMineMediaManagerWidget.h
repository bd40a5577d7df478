#pragma once

#include "page/Mine/MineFileManagerPage.h"

// The media manager of the Mine tab: the media files of the user folder, each marked as used
// or unused by the collection; "未使用" adds the shown unused files to the selection.
class LxMineMediaManagerWidget : public MineFileManagerPage {
    Q_OBJECT
public:
    explicit LxMineMediaManagerWidget(QWidget* parent = nullptr);

    // "未使用".
    void selectUnused();

protected:
    QString folder() const override;
    QString emptyText() const override;
    QList<LocalFiles::Entry> listFolder() const override;
    void completePage(QList<LocalFiles::Entry>& page) override;
    Row makeRow(const LocalFiles::Entry& entry, bool selected) override;
    void noMoreData() override;
};
