#pragma once

#include "component/PlaceholderPage.h"

#include <QList>
#include <QVariantMap>

class QLabel;
class QVBoxLayout;

// The withdrawal records with their review state (at most the first 200).
class LxWithDrawListWidget : public PlaceholderPage {
    Q_OBJECT
public:
    explicit LxWithDrawListWidget(QWidget* parent = nullptr);

    void getMoneyData();
    // The review state shown for a record's status.
    static QString statusText(int status);

private:
    void getMoneyList();

    QList<QVariantMap> m_withdrawList;
    QVBoxLayout* m_rows;
    QLabel* m_failure = nullptr;
};
