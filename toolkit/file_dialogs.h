#pragma once

#include <QFileDialog>

// Qt's own file dialog, so that it behaves the same everywhere and tests can answer it.
// Save dialogs never ask before replacing a file.
QFileDialog* createFileDialog(QWidget* parent, const char* name, const QString& filter, const QString& defaultSuffix,
                              QFileDialog::AcceptMode mode, QFileDialog::FileMode fileMode);

inline const QString mapFilter = "Area Map  (*.map)";
