# Precompiled headers: nearly all of a translation unit's compile time here is parsing Qt and
# standard headers, so each layer gets one precompiled set of the headers that layer uses most.
# Each set holds only what its layer may include: the core set has no Qt Widgets or WebEngine.
# A set is made once and reused by targets compiled with the same flags (REUSE_FROM); a
# library's set cannot serve an executable (-fPIC against -fPIE), so tests have their own.
option(BRILO_PRECOMPILED_HEADERS "Precompile the common Qt and standard headers" ON)

set(BRILO_PCH_STD <algorithm> <functional> <map> <memory> <optional> <set> <utility> <vector>)
set(BRILO_PCH_CORE
  ${BRILO_PCH_STD}
  <QByteArray> <QDateTime> <QDir> <QFile> <QFileInfo> <QHash> <QJsonArray> <QJsonDocument>
  <QJsonObject> <QList> <QObject> <QPointer> <QRegularExpression> <QString> <QStringList>
  <QTimer> <QUrl> <QVariant> <QVariantMap> <QNetworkAccessManager> <QNetworkReply>
  <QNetworkRequest>)
set(BRILO_PCH_WIDGETS
  ${BRILO_PCH_CORE}
  <QApplication> <QHBoxLayout> <QImage> <QKeyEvent> <QLabel> <QLineEdit> <QMouseEvent>
  <QPainter> <QPainterPath> <QPixmap> <QPushButton> <QScrollArea> <QToolButton> <QVBoxLayout>
  <QWidget>)
set(BRILO_PCH_TEST <gtest/gtest.h> <QSignalSpy> <QTemporaryDir> <QTest>)

# brilo_pch(TARGET <target> SET <name of a header list>) or brilo_pch(TARGET <target> FROM <donor>)
function(brilo_pch)
  cmake_parse_arguments(P "" "TARGET;SET;FROM" "" ${ARGN})
  if(NOT BRILO_PRECOMPILED_HEADERS)
    return()
  endif()
  if(P_FROM)
    target_precompile_headers(${P_TARGET} REUSE_FROM ${P_FROM})
  else()
    target_precompile_headers(${P_TARGET} PRIVATE ${${P_SET}})
  endif()
endfunction()
set(BRILO_PCH_TEST_CORE ${BRILO_PCH_CORE} ${BRILO_PCH_TEST})
set(BRILO_PCH_TEST_UI ${BRILO_PCH_WIDGETS} ${BRILO_PCH_TEST})
