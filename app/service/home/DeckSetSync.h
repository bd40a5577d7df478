#pragma once

#include <QObject>
#include <QString>
#include <functional>

// The cover store's exchanges with the maker's server: the upload of the whole map, the
// download merged into the local map, and the start-up order of the two. Requests are tied to
// this object: destroying it drops what is still on its way.
class DeckSetSync : public QObject {
    Q_OBJECT
public:
    using Done = std::function<void(bool succeeded)>;

    explicit DeckSetSync(QObject* parent = nullptr);

    // POST "api/resource/ResourceCoverImageSetup" with the map's text; succeeded when the
    // server answered result code 1.
    void upload(const QString& mapText, Done done = {});
    // GET "api/resource/ResourceCoverImageContent": the server's entries replace the local
    // ones of the same decks; decks only known locally keep their entries and the merged map
    // is sent back so that the server learns them.
    void download(Done done = {});
    // Once per start of the home screen: a map never uploaded is uploaded first and, when
    // that worked, downloaded; otherwise only the download runs.
    void reconcile(Done done = {});
};
