/*
 * Stands in for the system photo services so UI tests can script the answers and afterwards
 * inspect what was asked. Each call first bumps a counter or appends to a list, then answers at
 * once through the given callback with the preset field. The caller therefore sees the reply
 * before the call returns, so tests set the answer fields before they trigger the sheet.
 */
#pragma once

#include "component/PhotoPlatform.h"

#include <QStringList>

namespace testsupport {

// Answers like the system would, and records what the sheet asked.
class FakePhotoPlatform : public PhotoPlatform {
public:
    Permission status = Permission::Granted;
    Permission requestAnswer = Permission::Granted;
    std::optional<QString> pickAnswer;
    std::optional<QString> cropAnswer;

    int statusQueries = 0;
    int permissionRequests = 0;
    QStringList picks; // "library", "camera" or "media"
    QStringList crops; // the paths handed to the cropper

    Permission storagePermissionStatus() override
    {
        ++statusQueries;
        return status;
    }
    void requestStoragePermission(std::function<void(Permission)> answer) override
    {
        ++permissionRequests;
        answer(requestAnswer);
    }
    void pickImage(QWidget*, Source source, PathCallback done) override
    {
        // Any source other than Camera is recorded as "library".
        picks << (source == Source::Camera ? "camera" : "library");
        done(pickAnswer);
    }
    void pickMedia(QWidget*, PathCallback done) override
    {
        picks << "media";
        done(pickAnswer);
    }
    void cropImage(QWidget*, const QString& path, PathCallback done) override
    {
        crops << path;
        done(cropAnswer);
    }
};

} // namespace testsupport
