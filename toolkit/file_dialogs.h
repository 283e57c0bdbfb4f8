#pragma once

#include <QFileDialog>

// What a file dialog asks for. Each question gets a dialog of its own that is gone when it is
// answered: Qt's dialog lists folders on a thread of its own, which would otherwise live on
// and could be busy the moment the editor starts a child process.
struct FileQuestion {
    const char* name = "";
    QString filter;
    QString defaultSuffix;
    QFileDialog::AcceptMode acceptMode = QFileDialog::AcceptOpen;
    QFileDialog::FileMode fileMode = QFileDialog::AnyFile;
};

// Asks in Qt's own dialog, so that it behaves the same everywhere and tests can answer it,
// starting in the folder given. The file chosen, or nothing when the user cancels.
// Save dialogs never ask before replacing a file.
QString askForFile(QWidget* parent, const FileQuestion& question, const QString& folder);

inline const QString mapFilter = "Area Map  (*.map)";
