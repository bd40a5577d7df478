#pragma once

#include "common/OrderedJson.h"
#include "service/decks/DeckOptionsEditor.h"

#include <QVariantMap>
#include <QWidget>
#include <optional>

class CollectionFollower;
class DeckSettingRow;
class QLabel;
class SwitchButton;

// The advanced options "高级设置" of the options group that a deck uses: steps, intervals,
// factors and the lapse settings. Each confirmed entry is stored at once and the rows are read
// again from the stored group; a refused entry is explained and changes nothing. The group
// changed elsewhere while the screen is open is read again too.
class LxDeckMoreSettingWidget : public QWidget
{
    Q_OBJECT
public:
    using Member = DeckOptionsEditor::Member;

    explicit LxDeckMoreSettingWidget(QVariantMap deckMap, QWidget* parent = nullptr);

    // Reads the group again from the collection and shows it.
    void refreshData();
    // Stores an entry of a row's dialog, as its confirm button does.
    void saveEntry(Member member, const QString& text);
    void setLeechSuspends(bool on);
    // Opens the row's edit dialog.
    void editRow(Member member);

    QString shownValue(Member member) const;

private:
    struct RowDef;
    static const QList<RowDef>& rowDefs();
    void redraw();

    QVariantMap m_deckMap;
    std::optional<OJson> m_group;
    QHash<int, DeckSettingRow*> m_rows;
    SwitchButton* m_leechSwitch = nullptr;
    QLabel* m_notice = nullptr;
    CollectionFollower* m_changes = nullptr;
};
