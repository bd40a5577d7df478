#pragma once

#include "component/OverlayRoute.h"
#include "service/resource/ResourceCatalogue.h"

#include <QPointer>
#include <QVariantMap>
#include <QWidget>
#include <optional>

class QLabel;
class QPushButton;
class QStackedWidget;
class IntroductionBrowser;
class QImage;
class QVBoxLayout;

// The page of one marketplace resource: its cover and figures, the introduction, the catalogue
// of its deck tree and the card preview, the collect toggle and the download button. The
// package is downloaded into a file of our own in the cache folder and imported through the
// package import dialog; the file is removed afterwards, and the server hears of the import only
// when it succeeded.
class LxResourceDeckDetailWidget : public QWidget
{
    Q_OBJECT
public:
    explicit LxResourceDeckDetailWidget(qint64 resourceId, QWidget* parent = nullptr);

    void getDeckInfo();
    void collect();
    void selectTab(int tab);
    void downLoadFile();

    qint64 resourceId() const { return m_resourceId; }
    bool isCollected() const { return m_isCollected; }
    const std::optional<QVariantMap>& detailMap() const { return m_detailMap; }
    int selectedTab() const { return m_selectedTab; }
    const QList<ResourceCatalogue::Row>& catalogueRows() const { return m_catalogueRows; }
    // The catalogue row's arrow was tapped.
    void toggleCatalogueRow(const QString& name);
    bool hasPreview() const;
    bool isDownloading() const { return m_downloading; }
    QString downloadText() const;
    IntroductionBrowser* introduction() const { return m_introduction; }
    // The import dialog while it is open.
    OverlayRoute* importRoute() const { return m_importRoute; }

    // Whether a card_preview_url is long enough to be a preview address.
    static bool isPreviewAddress(const QVariant& url);

signals:
    // The import of the downloaded package ended (the dialog has closed).
    void importEnded(bool succeeded);

private:
    void showDetail();
    void showCollectIcon();
    void showTabs();
    void showDecksWidget();
    void showIntroduction();
    void fitIntroduction();
    void openPicture(const QImage& picture);
    void openPreview();
    void setDownloadProgress(std::optional<double> share);
    void showDownloadedBytes(qint64 received, qint64 total);
    void openImport(const QString& path);
    void finishImport(const QString& path, bool succeeded);

    qint64 m_resourceId;
    bool m_isCollected = false;
    std::optional<QVariantMap> m_detailMap;
    std::optional<QVariantMap> m_catalogueRoot;
    int m_selectedTab = 0;
    QStringList m_expandedNames;
    QList<ResourceCatalogue::Row> m_catalogueRows;
    bool m_downloading = false;
    bool m_collectPending = false;

    QPushButton* m_collectButton;
    QStackedWidget* m_body;
    QVBoxLayout* m_detailColumn = nullptr;
    QList<QPushButton*> m_tabs;
    QList<QWidget*> m_tabMarks;
    QStackedWidget* m_tabContent = nullptr;
    IntroductionBrowser* m_introduction = nullptr;
    QVBoxLayout* m_catalogue = nullptr;
    QPushButton* m_download = nullptr;
    QPointer<OverlayRoute> m_importRoute;
};
