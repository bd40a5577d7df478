#pragma once

#include <QWidget>

// Shown instead of the program's screens when the collection database cannot be opened, so
// that nothing runs against a missing database.
class StartupErrorWidget : public QWidget
{
    Q_OBJECT
public:
    explicit StartupErrorWidget(const QString& detail, QWidget* parent = nullptr);
};
