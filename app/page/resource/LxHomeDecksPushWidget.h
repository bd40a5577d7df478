#pragma once

#include "component/PlaceholderPage.h"
#include "service/collection/BackgroundWork.h"
#include "service/decks/DecksModel.h"

#include <QList>
#include <QPointer>
#include <QVariantMap>
#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTemporaryDir;
class OverlayRoute;

// The progress panel of a publish: the picture, the progress line and a close button.
class LxDecksExportingWidget : public QWidget {
    Q_OBJECT
public:
    explicit LxDecksExportingWidget(QWidget* parent = nullptr);
    // Replaces the shown line.
    std::function<void(const QString& text)> changeTextCallback;
    QString text() const;

signals:
    void closeRequested();

private:
    QLabel* m_text;
};

// One choice list (stages or labels) of the publish form: tapping a row hands its map to the
// callback and closes the page. No row is ticked when the page opens.
class LxDeckPushChoicePage : public PlaceholderPage {
    Q_OBJECT
public:
    LxDeckPushChoicePage(const QString& title, const QList<QVariantMap>& entries, const QString& idKey,
        const QString& textKey, std::function<void(const QVariantMap&)> onChosen, QWidget* parent = nullptr);
};

class LxDeckPushSelectStageWidget : public LxDeckPushChoicePage {
    Q_OBJECT
public:
    LxDeckPushSelectStageWidget(const QList<QVariantMap>& stages, std::function<void(const QVariantMap&)> onChosen,
        QWidget* parent = nullptr);
};

class LxDeckPushSelectTagWidget : public LxDeckPushChoicePage {
    Q_OBJECT
public:
    LxDeckPushSelectTagWidget(const QList<QVariantMap>& labels, std::function<void(const QVariantMap&)> onChosen,
        QWidget* parent = nullptr);
};

// The publish form of a top-level deck: name, introduction, stage, label and price. Publishing
// writes the deck as a package on a worker thread, uploads it and posts the form.
class LxHomeDecksPushWidget : public PlaceholderPage {
    Q_OBJECT
public:
    explicit LxHomeDecksPushWidget(const DecksModel& deckModel, QWidget* parent = nullptr);
    ~LxHomeDecksPushWidget() override;

    void exportDeck();

private:
    void loadCovers();
    void loadStages();
    void loadLabels();
    void chooseStage(const QVariantMap& stage);
    void chooseLabel(const QVariantMap& label);
    void refreshChoices();
    void onPackageBuilt(bool ok, const QString& path, int cardCount);
    void publish(const QVariantMap& uploadReply);
    void closePanel();

    DecksModel m_deckModel;
    QList<QVariantMap> m_covers;
    QString m_cover;
    QList<QVariantMap> m_stages;
    std::optional<QVariantMap> m_stage;
    QList<QVariantMap> m_labels;
    std::optional<QVariantMap> m_label;
    int m_cardCount = 0;
    QString m_fileSize;

    QLineEdit* m_name;
    QPlainTextEdit* m_introduction;
    QLineEdit* m_price;
    QPushButton* m_stageRow;
    QPushButton* m_labelRow;
    QPushButton* m_publishButton;
    QPointer<LxDecksExportingWidget> m_panel;
    QPointer<OverlayRoute> m_panelRoute;
    std::unique_ptr<QTemporaryDir> m_workFolder;
    // The package being built; the page waits for it when it goes (the work folder is its).
    background::Job m_worker;
    bool m_building = false;
    bool m_busy = false;
};
