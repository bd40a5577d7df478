#pragma once

#include "service/resource/ResourcePaging.h"

#include <QWidget>

class ResourceListView;

// The resources the user has collected, in pages of 20, with the marketplace's cells; a click
// opens the resource's page.
class LxMineResourceCollectionWidget : public QWidget
{
    Q_OBJECT
public:
    explicit LxMineResourceCollectionWidget(QWidget* parent = nullptr);

    void getDecksList(bool isLoadMore);

    const QVariantList& resourceList() const { return m_paging.rows(); }
    const ResourcePaging& paging() const { return m_paging; }
    ResourceListView* listView() const { return m_list; }

private:

    ResourceListView* m_list;
    ResourcePaging m_paging;
};
