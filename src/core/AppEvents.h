#pragma once

#include <QString>

// Every application event name, defined once. The names are part of the pages'
// interface and are used exactly as spelt here (misspellings included).
namespace AppEvents {
// Navigation, posted by the main window on every sidebar change.
inline const QString closeLoadView = QStringLiteral("closeLoadView");
inline const QString dissVC = QStringLiteral("dissVC");
inline const QString deselectTable = QStringLiteral("deselectTable");
inline const QString listcancel = QStringLiteral("listcancel");
inline const QString hideLoadIndicator = QStringLiteral("hideLoadInicator");
inline const QString configCopyButton = QStringLiteral("configCopyButton");
inline const QString loadTable = QStringLiteral("loadTable");
// Loading indicator of the web page import.
inline const QString loadIndicator = QStringLiteral("loadInicator");
// Import.
inline const QString homeFileImport = QStringLiteral("homeFileImport");
inline const QString fileimport = QStringLiteral("fileimport");
inline const QString homeUrlimport = QStringLiteral("homeUrlimport");
inline const QString urlimport = QStringLiteral("urlimport");
inline const QString closeWindow = QStringLiteral("closeWindow");
// Summary and duplicate panels.
inline const QString loadSummary = QStringLiteral("loadSummary");
inline const QString requestSummary = QStringLiteral("requestSummary");
inline const QString hideSummary = QStringLiteral("hideSummary");
inline const QString loadDuplicate = QStringLiteral("loadDuplicate");
inline const QString requestDuplicate = QStringLiteral("requestDuplicate");
inline const QString hideDuplicate = QStringLiteral("hideDuplicate");
// Template download.
inline const QString cancelDownload = QStringLiteral("cancelDownlaod");
// Observed, kept as entry points for future senders.
inline const QString requestEmotion = QStringLiteral("requestEmotion");
inline const QString showMidView = QStringLiteral("showMidView");
inline const QString closeMidView = QStringLiteral("closeMidView");

// The only payload key.
inline const QString contentKey = QStringLiteral("content");
} // namespace AppEvents
