#pragma once

#include "service/resource/ResourcePaging.h"

#include <QVariantList>
#include <QWidget>

class QHBoxLayout;
class QLineEdit;
class ResourceListView;

// The marketplace tab: the resources the maker's server offers, filtered by a stage (a
// top-level category), a label of that stage or a searched title, in pages of 20. A search runs
// over the whole marketplace while the chips keep their selection; a chip tap ends the search.
class LxResourceWidget : public QWidget
{
    Q_OBJECT
public:
    explicit LxResourceWidget(QWidget* parent = nullptr);

    void getStageList();
    void getTagList(bool reloadList);
    void getDecksList(bool isLoadMore);
    void serachDecks(const QString& text);
    void selectStage(qint64 stageId);
    void selectLabel(qint64 labelId);

    const QVariantList& stageList() const { return m_stageList; }
    const QVariantList& resourceList() const { return m_paging.rows(); }
    qint64 selectedLabelId() const { return m_selectedLabelId; }
    const ResourcePaging& paging() const { return m_paging; }
    ResourceListView* listView() const { return m_list; }

private:
    void showStages();
    void showLabels();
    void openDetail(qint64 resourceId);

    QLineEdit* m_searchController;
    QHBoxLayout* m_stageRow;
    QHBoxLayout* m_labelRow;
    ResourceListView* m_list;
    QVariantList m_stageList;
    QVariantList m_labelList;
    qint64 m_selectedStageId = 0;
    qint64 m_selectedLabelId = 0;
    QString m_searchTitle;
    ResourcePaging m_paging;
    // Label replies for an earlier stage tap are dropped.
    quint64 m_labelGeneration = 0;
};
