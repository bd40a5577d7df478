#pragma once

#include <QWidget>
#include <functional>

// One backup of the backups page: its date and size, and the delete and restore buttons.
class LxMineDataCellWidget : public QWidget {
    Q_OBJECT
public:
    LxMineDataCellWidget(const QString& timeStr, const QString& fileSize, std::function<void()> onDelete,
        std::function<void()> onRestore, QWidget* parent = nullptr);
};
