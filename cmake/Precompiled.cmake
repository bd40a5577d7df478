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
  # The file a program's moc output is compiled in is empty for most test programs; loading the
  # precompiled headers into it costs more than the few Qt headers a filled one reads. (The
  # libraries' own moc files are large and keep them.)
  get_target_property(automoc ${P_TARGET} AUTOMOC)
  get_target_property(kind ${P_TARGET} TYPE)
  if(automoc AND kind STREQUAL "EXECUTABLE")
    set_source_files_properties("${CMAKE_CURRENT_BINARY_DIR}/${P_TARGET}_autogen/mocs_compilation.cpp"
      TARGET_DIRECTORY ${P_TARGET} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
  endif()
endfunction()
set(BRILO_PCH_TEST_CORE ${BRILO_PCH_CORE} ${BRILO_PCH_TEST})
set(BRILO_PCH_TEST_UI ${BRILO_PCH_WIDGETS} ${BRILO_PCH_TEST})

# Unity builds: a target's sources are compiled in batches, each batch one translation unit, so
# the headers and the template code the sources share are compiled once per batch instead of
# once per file. A source whose file-local names clash with another's is left out by name.
option(BRILO_UNITY_BUILD "Compile each target's sources in batches" ON)
set(BRILO_UNITY_BATCH 8 CACHE STRING "Sources per batch of a unity build")

# brilo_unity(TARGET <target> [SKIP <source> ...])
function(brilo_unity)
  cmake_parse_arguments(U "" "TARGET" "SKIP" ${ARGN})
  if(NOT BRILO_UNITY_BUILD)
    return()
  endif()
  set_target_properties(${U_TARGET} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${BRILO_UNITY_BATCH})
  # A batch includes its sources, so GCC takes each for a header and warns about a class of
  # external linkage that uses a type of the file's anonymous namespace (a test fixture, a
  # member type); within one source that is sound.
  target_compile_options(${U_TARGET} PRIVATE -Wno-subobject-linkage)
  if(U_SKIP)
    set_source_files_properties(${U_SKIP} TARGET_DIRECTORY ${U_TARGET} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  endif()
endfunction()
